/*
 * Builds the page for choosing a credit note's customer and hands the choice to whoever awaits
 * navigate(). A tap on a search result or a list row goes through handleCustomerTap() into
 * selection_; that change starts a read by customer_, and the first result pops the route with the
 * record. The cubits are children of the page and are wired up before the first list page is
 * requested. The add button works apart from this chain, through a replaceable hook.
 */
#include "rodi/app/ui/customer/issue_credit/customers_issue_credit_page.h"

#include <QLabel>
#include <QPushButton>
#include <QListView>
#include <QVBoxLayout>

#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/customer/list/customer_list_view.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {
const QString kIssueCreditTag = QStringLiteral("CustomersIssueCreditPage");
}

// Returns a reference to one function-local std::function, so assigning through it changes the add
// button of existing pages as well as new ones; openAddCustomer() tests it at each click.
std::function<void(QWidget*)>& CustomersIssueCreditPage::addCustomerHook() {
    // What the add page saves is not picked here: the picker lists it when it
    // is next opened.
    static std::function<void(QWidget*)> hook = [](QWidget* context) {
        // The context goes in as a coroutine parameter, which is copied into the coroutine's
        // frame. A capture would live in the temporary lambda, gone after this statement while the
        // coroutine may still be suspended.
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
    // Leaving without a pick yields a variant that holds no IssueCreditPick, which becomes nullopt
    // here.
    if (!answer.canConvert<IssueCreditPick>()) co_return std::nullopt;
    co_return answer.value<IssueCreditPick>().customer;
}

CustomersIssueCreditPage::CustomersIssueCreditPage(CustomersIssueCreditServices services, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("customersIssueCreditPage"));
    // A QWidget subclass needs this attribute to paint a style sheet background; the id selector
    // below keeps the colour off the child widgets.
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
    // Both tap callbacks hold the page through a QPointer, which turns null when the page is
    // destroyed, so a late call does nothing.
    QPointer<CustomersIssueCreditPage> self(this);
    field.onResultSelected = [self](const zt_core::SearchCustomerResult& result) {
        if (self) self->handleCustomerTap(result.customerId);
    };
    body->addWidget(services.search ? new cart::CustomerSearchField(field, *services.search, this)
                                    : new cart::CustomerSearchField(field, cart::CustomerSearchServices::fromLocator(), this));
    listView_ = new CustomerListView(customers_, selection_, [self](qint64 id) {
        if (self) self->handleCustomerTap(id);
    }, this);
    listView_->list()->setObjectName(QStringLiteral("issueCreditCustomerList"));
    body->addWidget(listView_, 1);
    column->addLayout(body, 1);
    // The selection change, not the tap itself, starts the read; a cleared selection starts none.
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        const auto& chosen = selection_->state().selected;
        if (chosen) zt_logging::runGuarded(customer_->getCustomer(*chosen, false), kIssueCreditTag);
    });
    connect(customer_, &zt_core::StateNotifier::stateChanged, this, [this] {
        const auto* found = std::get_if<GetCustomerResult>(&customer_->state());
        if (!found || picked_) return;
        // Set before the pop, so that another result from customer_ during or after it cannot pop
        // a second route. States without a result leave the page open.
        picked_ = true;
        zt_core::AppNavigator::pop(this, QVariant::fromValue(IssueCreditPick{found->customer}));
    });
    // Started last, when the list view already listens, so that a state emitted straight from this
    // call is not missed.
    zt_logging::runGuarded(customers_->getCustomers(1), kIssueCreditTag);
}

QString CustomersIssueCreditPage::badgeText() const { return listView_->badgeText(); }

QListView* CustomersIssueCreditPage::list() const { return listView_->list(); }

void CustomersIssueCreditPage::handleCustomerTap(qint64 customerId) { selection_->select(customerId); }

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

}  // namespace rodi

#include "moc_customers_issue_credit_page.cpp"
