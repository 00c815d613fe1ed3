/*
 * Builds the customers page and ties three cubits to it: the paged list, the selected id and the
 * lookup of one customer. A tap in the list or on a search result goes through one handler, which
 * either selects and loads the customer beside the list or opens the detail page. A change of the
 * lookup's state rebuilds the detail pane. Adding and editing both end in putSaved(), which brings
 * list, selection and detail to the saved record together.
 */
#include "rodi/app/ui/customer/list/customers_page.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/customer/detail/customer_detail_view.h"
#include "rodi/app/ui/customer/list/customer_list_view.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/customers/get_customers_cubit.h"
#include "zt_core/navigation/navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {
const QString kCustomersPageTag = QStringLiteral("CustomersPage");
}  // namespace

CustomersPage* CustomersPage::withBlocProvider() { return new CustomersPage(); }

QCoro::Task<QVariant> CustomersPage::navigate(QWidget* context) {
    co_return co_await rodiNavigate(context, QStringLiteral("/customers"), withBlocProvider());
}

// The tab object is shared with each detail body made later, so it outlives the rebuilds of the
// pane.
CustomersPage::CustomersPage(QWidget* parent) : QWidget(parent), selectedTab_(std::make_shared<CustomerDetailTab>()) {
    setObjectName(QStringLiteral("customersPage"));
    // The cubits come before the widgets, because the list view takes two of them and
    // renderDetail() reads the third. As children of the page they go when it goes.
    customers_ = new GetCustomersCubit({}, this);
    selection_ = new zt_core::SingleSelectionCubit<qint64>(std::nullopt, this);
    customer_ = new GetCustomerCubit({}, this);
    const auto texts = zt_widgets::textsOf(this);

    // Back closes the page, or, opened as the first page, goes home.
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 4, 12, 4);
    auto* back = new QPushButton(QStringLiteral("←"), bar);
    back->setObjectName(QStringLiteral("customersBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFlat(true);
    back->setFixedSize(40, 40);
    connect(back, &QPushButton::clicked, this, [this] {
        zt_core::Navigator* nav = zt_core::Navigator::of(this);
        if (nav && nav->canPop()) zt_core::AppNavigator::pop(this);
        else rodiPopToHome(this);
    });
    barRow->addWidget(back);
    auto* title = new QLabel(texts->customers(), bar);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    barRow->addWidget(title, 1);

    auto* listPane = new QWidget;
    auto* listColumn = new QVBoxLayout(listPane);
    listColumn->setContentsMargins(12, 12, 12, 12);
    listColumn->setSpacing(10);
    auto* searchRow = new QHBoxLayout;
    cart::CustomerSearchField::Options field;
    field.plainField = true;
    // The callbacks below sit in child widgets and may run late; a QPointer turns null once the
    // page is destroyed, so such a call does nothing.
    QPointer<CustomersPage> self(this);
    field.onResultSelected = [self](const zt_core::SearchCustomerResult& result) {
        if (self) self->handleCustomerTap(result.customerId);
    };
    // The search field passes on a prepared param for the form; the "+" button opens the same form
    // with none.
    field.onAddCustomer = [self](const zt_core::AddCustomerParam& param) {
        if (self) zt_logging::runGuarded(self->openAddCustomer(param), kCustomersPageTag);
    };
    searchRow->addWidget(new cart::CustomerSearchField(field, cart::CustomerSearchServices::fromLocator(), listPane), 1);
    auto* add = new QPushButton(QStringLiteral("+"), listPane);
    add->setObjectName(QStringLiteral("customersAddButton"));
    add->setAccessibleName(QStringLiteral("Add customer"));
    add->setFixedSize(50, 50);
    add->setCursor(Qt::PointingHandCursor);
    add->setToolTip(QStringLiteral("Add New Customer"));
    add->setStyleSheet(QStringLiteral("QPushButton { font-size: 26px; color: white; background: #F68E1E; border-radius: 10px; }"
                                      "QPushButton:focus { border: 2px solid #2A6AB4; }"));
    connect(add, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->openAddCustomer(std::nullopt), kCustomersPageTag);
    });
    searchRow->addWidget(add);
    listColumn->addLayout(searchRow);
    listView_ = new CustomerListView(customers_, selection_, [self](qint64 id) {
        if (self) self->handleCustomerTap(id);
    }, listPane);
    listColumn->addWidget(listView_, 1);

    detailPane_ = new QWidget;
    detailPane_->setObjectName(QStringLiteral("customerDetailPane"));
    auto* detailColumn = new QVBoxLayout(detailPane_);
    detailColumn->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(bar, listPane, detailPane_, 0.3, QColor(0xF5, 0xF7, 0xFA), this);
    column->addWidget(scaffold_);
    // Connected first, then drawn once by hand, since the state the lookup starts in sends no
    // signal to this slot.
    connect(customer_, &zt_core::StateNotifier::stateChanged, this, &CustomersPage::renderDetail);
    renderDetail();
    // The first read starts last, when the list view and the detail pane that go with it already
    // stand.
    zt_logging::runGuarded(customers_->getCustomers(1), kCustomersPageTag);
}

// The scaffold is asked at each tap, so the same row may load beside the list now and open a page
// after the window has been narrowed. The selection is set before the lookup starts and does not
// wait for its answer.
void CustomersPage::handleCustomerTap(qint64 customerId) {
    if (scaffold_->showsSecondary()) {
        selection_->select(customerId);
        zt_logging::runGuarded(customer_->getCustomer(customerId, true), kCustomersPageTag);
        return;
    }
    // On a narrow window the tap opens the page and leaves the selection alone.
    CustomerDetailPage::navigate(this, customerId);
}

// Replaces the whole content of the pane. The old widget is hidden at once because deleteLater()
// removes it only when control is back in the event loop; until then both would show. Deleting it
// late also lets a handler of the old body that led here finish.
void CustomersPage::renderDetail() {
    if (detail_) {
        detail_->hide();
        detail_->deleteLater();
        detail_ = nullptr;
    }
    const GetCustomerState& state = customer_->state();
    QPointer<CustomersPage> self(this);
    if (const auto* found = std::get_if<GetCustomerResult>(&state)) {
        detail_ = new CustomerDetailBody(*found, selectedTab_, [self] {
            if (self) zt_logging::runGuarded(self->handleEditCustomer(), kCustomersPageTag);
        }, customer_, detailPane_);
    } else {
        // These two stand for a state that is neither a result, an error nor loading, such as
        // before the first tap.
        QString text = QStringLiteral("No Customer Selected");
        QString name = QStringLiteral("noCustomerSelected");
        if (const auto* error = std::get_if<GetCustomerError>(&state)) {
            text = error->message;
            name = QStringLiteral("customerDetailError");
        } else if (std::holds_alternative<GetCustomerLoading>(state)) {
            text = QStringLiteral("Loading…");
            name = QStringLiteral("customerDetailProgress");
        }
        auto* label = new QLabel(text, detailPane_);
        // An error message is shown as it is; characters such as "<" are not read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        detail_ = label;
    }
    detailPane_->layout()->addWidget(detail_);
    // A child made while its parent is already visible starts out hidden.
    detail_->show();
}

// Shows a saved customer without reading it again: the record goes on top of the list, its id is
// selected and the lookup is given the full detail. Unlike a tap it does not ask for the window's
// width, so the selection moves on a narrow window too. The scroll comes last, to bring the new
// top row into view.
void CustomersPage::putSaved(const zt_core::CustomerDetail& saved) {
    customers_->putCustomerOnTop(saved.info);
    selection_->select(saved.info.customerID);
    customer_->showCustomer(saved);
    listView_->list()->scrollToTop();
}

// `param` is taken by value so that it lives in the coroutine's frame while the form is open. The
// page may be gone when the form closes, so `self` is checked before a member is touched; an empty
// result changes nothing.
QCoro::Task<void> CustomersPage::openAddCustomer(std::optional<zt_core::AddCustomerParam> param) {
    QPointer<CustomersPage> self(this);
    const auto saved = co_await AddCustomerPage::navigate(this, std::move(param));
    if (self && saved) self->putSaved(*saved);
}

// Does nothing unless a customer is loaded. `found` points into the cubit's state, which may be
// replaced while the form is open, so what the form needs is copied into `param` before the wait
// and `found` is not used after it.
QCoro::Task<void> CustomersPage::handleEditCustomer() {
    const auto* found = std::get_if<GetCustomerResult>(&customer_->state());
    if (!found) co_return;
    zt_core::AddCustomerParam param;
    param.customer = zt_core::SelectedCustomer::fromCustomerDetail(found->customer);
    QPointer<CustomersPage> self(this);
    const auto saved = co_await AddCustomerPage::navigate(this, param);
    if (self && saved) self->putSaved(*saved);
}

}  // namespace rodi

#include "moc_customers_page.cpp"
