#include "rodi/app/ui/customer/issue_credit/customers_issue_credit_page.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/customer/list/customer_tile.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {
const QString kIssueCreditTag = QStringLiteral("CustomersIssueCreditPage");
}

std::function<void(QWidget*)>& CustomersIssueCreditPage::addCustomerHook() {
    // What the add page saves is not picked here: the picker lists it when it
    // is next opened.
    static std::function<void(QWidget*)> hook = [](QWidget* context) {
        zt_logging::runGuarded(
            [](QWidget* from) -> QCoro::Task<void> { co_await AddCustomerPage::navigate(from); }(context),
            kIssueCreditTag);
    };
    return hook;
}

QCoro::Task<std::optional<zt_core::CustomerDetail>> CustomersIssueCreditPage::navigate(
    QWidget* context, CustomersIssueCreditServices services) {
    auto* page = new CustomersIssueCreditPage(std::move(services));
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, page);
    if (!answer.canConvert<IssueCreditPick>()) co_return std::nullopt;
    co_return answer.value<IssueCreditPick>().customer;
}

CustomersIssueCreditPage::CustomersIssueCreditPage(CustomersIssueCreditServices services, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("customersIssueCreditPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#customersIssueCreditPage { background: #F5F7FA; }"));
    customers_ = new GetCustomersCubit(services.list, this);
    selection_ = new zt_core::SingleSelectionCubit<qint64>(std::nullopt, this);
    customer_ = new GetCustomerCubit(services.customer, this);

    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 12, 0);
    bar->addWidget(new zt_widgets::ActionAppBar(texts->customers(), {}, true, this), 1);
    auto* add = new QPushButton(QStringLiteral("+"), this);
    add->setObjectName(QStringLiteral("issueCreditAddCustomer"));
    add->setFixedSize(36, 36);
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this, [this] { openAddCustomer(); });
    bar->addWidget(add);
    column->addLayout(bar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(12);
    cart::CustomerSearchField::Options field;
    field.plainField = true;
    QPointer<CustomersIssueCreditPage> self(this);
    field.onResultSelected = [self](const zt_core::SearchCustomerResult& result) {
        if (self) self->handleCustomerTap(result.customerId);
    };
    body->addWidget(services.search ? new cart::CustomerSearchField(field, *services.search, this)
                                    : new cart::CustomerSearchField(field, cart::CustomerSearchServices::fromLocator(), this));
    badge_ = new QLabel(this);
    badge_->setObjectName(QStringLiteral("customerCountBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setStyleSheet(QStringLiteral("background: #E4F4FF; border-radius: 10px; padding: 2px 10px;"));
    badge_->hide();
    body->addWidget(badge_, 0, Qt::AlignHCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("issueCreditCustomerList"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    listHost_ = new QWidget;
    listLayout_ = new QVBoxLayout(listHost_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(8);
    scroll_->setWidget(listHost_);
    body->addWidget(scroll_, 1);
    column->addLayout(body, 1);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &CustomersIssueCreditPage::scrollListener);

    connect(customers_, &zt_core::StateNotifier::stateChanged, this, &CustomersIssueCreditPage::rebuildList);
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        const auto& chosen = selection_->state().selected;
        if (chosen) zt_logging::runGuarded(customer_->getCustomer(*chosen, false), kIssueCreditTag);
        rebuildList();
    });
    connect(customer_, &zt_core::StateNotifier::stateChanged, this, [this] {
        const auto* found = std::get_if<GetCustomerResult>(&customer_->state());
        if (!found || picked_) return;
        picked_ = true;
        zt_core::AppNavigator::pop(this, QVariant::fromValue(IssueCreditPick{found->customer}));
    });
    rebuildList();
    zt_logging::runGuarded(customers_->getCustomers(1), kIssueCreditTag);
}

QString CustomersIssueCreditPage::badgeText() const { return badge_->isHidden() ? QString() : badge_->text(); }

void CustomersIssueCreditPage::handleCustomerTap(qint64 customerId) { selection_->select(customerId); }

void CustomersIssueCreditPage::scrollListener(int value) {
    const int end = scroll_->verticalScrollBar()->maximum();
    if (!rebuilding_ && end > 0 && value == end) customers_->loadMore();
}

void CustomersIssueCreditPage::openAddCustomer() {
    if (const auto& hook = addCustomerHook()) {
        hook(this);
        return;
    }
    auto* note = new NotBuiltPage(QStringLiteral("Add Customer"),
                                  QStringLiteral("The add-customer page is not available in this build yet."));
    note->setObjectName(QStringLiteral("addCustomerPage"));
    zt_core::AppNavigator::openAdaptivePush(this, note);
}

void CustomersIssueCreditPage::rebuildList() {
    const int keptOffset = scroll_->verticalScrollBar()->value();
    rebuilding_ = true;
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    const auto texts = zt_widgets::textsOf(this);
    const GetCustomersState& state = customers_->state();
    const auto centred = [this](const QString& text, const char* name) {
        auto* label = new QLabel(text, listHost_);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        listLayout_->addWidget(label, 1);
    };
    const GetCustomersResult* shown = nullptr;
    if (const auto* more = std::get_if<GetCustomersLoadingMore>(&state)) shown = more;
    else if (const auto* result = std::get_if<GetCustomersResult>(&state)) shown = result;
    badge_->setVisible(shown != nullptr);
    if (const auto* error = std::get_if<GetCustomersError>(&state)) {
        centred(error->message, "customerListError");
        rebuilding_ = false;
        return;
    }
    if (!shown) {
        centred(QStringLiteral("Loading…"), "customerListProgress");
        rebuilding_ = false;
        return;
    }
    badge_->setText(QStringLiteral("%1/%2").arg(shown->customers.size()).arg(shown->totalCount));
    if (shown->customers.empty()) {
        centred(texts->no_customers(), "noCustomers");
        rebuilding_ = false;
        return;
    }
    const std::optional<qint64> chosen = selection_->state().selected;
    QPointer<CustomersIssueCreditPage> self(this);
    for (const auto& customer : shown->customers) {
        const qint64 id = customer.customerID;
        listLayout_->addWidget(new CustomerTile(
            customer, [self, id] { if (self) self->handleCustomerTap(id); }, chosen && *chosen == id, listHost_));
    }
    if (std::holds_alternative<GetCustomersLoadingMore>(state)) centred(QStringLiteral("Loading…"), "customerListMore");
    listLayout_->addStretch(1);
    // The rebuilt list keeps its place once the new rows are laid out.
    QTimer::singleShot(0, this, [self, keptOffset] {
        if (!self) return;
        self->scroll_->verticalScrollBar()->setValue(keptOffset);
        self->rebuilding_ = false;
    });
}

}  // namespace rodi

#include "moc_customers_issue_credit_page.cpp"
