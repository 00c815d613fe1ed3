/*
 * Runs a small sale of one-off items: a form adds lines to a cart, the cart is priced, and the
 * priced total feeds a payment that ends in a created order. The page owns its state holders, and
 * control travels through their stateChanged signals: the cart's starts a pricing, the pricing's
 * rebuilds the payment column, and the order's replaces the editing widgets with a success screen.
 * A large window shows form, cart and payment side by side, while a smaller one walks through them
 * as stacked pages. A payment from either layout ends in completePayment, which builds the order
 * from the cart as it stands then.
 */
#include "rodi/app/ui/billing/quick_bill/quick_bill_page.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/apply_discount/discount_list_page.h"
#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/app/ui/orders/invoice/order_invoice_page.h"
#include "rodi/app/utils/hold_order_helper.h"
#include "rodi/app/utils/sale_context.h"
#include "rodi/domain/billing/page/billing_sale_ports.h"
#include "rodi/app/ui/cart/cart_page.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/billing/page/billing_checkout.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/app/ui/custom_item/add_custom_item_page.h"
#include "rodi/domain/billing/scan_mode/scan_mode_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/models/order/status_screen_model.h"
#include "zt_core/models/restaurant/order_status_model.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/order_success_page.h"

namespace rodi {

namespace {

constexpr const char* kQuickBillTag = "QuickBillPage";

// A session with no currency code falls back to INR, so the success page is given a code in either
// case.
QString quickBillCurrency() {
    const QString code = zt_auth::SessionManager::instance().currencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

// Both texts land in rich text, so a caller passing a literal < or & has to escape it first. The
// two-argument arg() fills both places in one pass, so a %2 inside the title would not be replaced
// a second time.
QLabel* quickBillNote(const QString& title, const QString& subtitle, const QString& name, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("<b>%1</b><br><span style='color:#667085'>%2</span>").arg(title, subtitle), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The embedded cart's "More": a discount, a hold and, where the store makes
// them, a proforma invoice (which the cart page starts itself).
QCoro::Task<std::optional<QString>> quickBillMoreOptions(QPointer<QuickBillPage> page, QWidget* context) {
    // The page is held weakly because the cart page keeps the callback that leads here. Without a
    // page or a context there is nothing to show the menu over, and the answer is the same as for
    // a dismissed menu.
    if (!page || !context) co_return std::nullopt;
    std::vector<zt_core::MenuOption> entries = {
        {QStringLiteral("add_discount"), QStringLiteral("Apply Discount"), true, QStringLiteral("add_discount")},
        {QStringLiteral("hold_order"), QStringLiteral("Hold Order"), true, QStringLiteral("hold_order")}};
    auto showing =
        showBillingMoreOption(context, std::move(entries), zt_core::SettingHelper::isEnableProformaInvoice(), false);
    const std::optional<QString> chosen = co_await std::move(showing);
    // The menu can stay open for as long as the cashier likes, so the page is tested again after
    // the wait.
    if (!chosen || !page) co_return std::nullopt;
    // The answer is compared with the entry's visible label, not its id: "Hold Order" matches
    // below, "hold_order" would fall through to nullopt. A changed label has to be changed here
    // too. Proforma is the one choice passed back; hold and discount are carried out here and then
    // also return nullopt.
    if (*chosen == u"Proforma Invoice") co_return chosen;
    if (*chosen == u"Hold Order") {
        // The hold's success comes back through the page's order holder.
        auto holding = HoldOrderHelper::handleHoldOrder(page, BillingMode::sale, false);
        co_await std::move(holding);
    } else if (*chosen == u"Apply Discount") {
        auto applying = page->applyDiscount();
        co_await std::move(applying);
    }
    co_return std::nullopt;
}

}  // namespace

// Returns as soon as the push has been started, so a caller that awaits it does not wait for the
// quick bill to be closed.
QCoro::Task<void> QuickBillPage::navigate(QWidget* context) {
    // The layout is chosen once, from the size of the opening window, and kept for the life of the
    // page. A null context gives the small, paged layout.
    auto* page = new QuickBillPage(context && zt_core::ContextExt::isLarge(context));
    // The lambda captures nothing and takes both pointers as parameters. Parameters are copied
    // into the coroutine's frame, whereas captures would live in the temporary lambda, which is
    // gone before the pushed page returns.
    zt_logging::runGuarded(
        [](QWidget* c, QWidget* p) -> QCoro::Task<void> { co_await zt_core::AppNavigator::push(c, p); }(context, page),
        kQuickBillTag);
    co_return;
}

// Builds in a fixed order: the widgets first, then the signal connections, then the first refresh.
// The signal handlers use the cart column and the payment panel, so connecting earlier could reach
// pointers that are still null.
QuickBillPage::QuickBillPage(bool large, QWidget* parent)
    : QWidget(parent), large_(large), holders_(BillingCatalogueSources{}, std::nullopt) {
    setObjectName(QStringLiteral("quickBillPage"));
    setAutoFillBackground(true);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(16, 12, 16, 12);
    // The title bar: a back control, and Escape, leave the page (also from
    // its success screen) so the cashier is never stuck on it.
    auto* titleBar = new QHBoxLayout;
    auto* leave = new QToolButton(this);
    leave->setObjectName(QStringLiteral("quickBillLeave"));
    leave->setText(QStringLiteral("\u2190"));
    leave->setToolTip(tr("Back"));
    leave->setAccessibleName(tr("Back"));
    leave->setFocusPolicy(Qt::StrongFocus);
    leave->setAutoRaise(true);
    leave->setStyleSheet(QStringLiteral("QToolButton#quickBillLeave{font-size:18px;padding:2px 8px;border-radius:6px;}"
                                        "QToolButton#quickBillLeave:focus{border:2px solid #2A6AB4;}"));
    connect(leave, &QToolButton::clicked, this, [this] { leavePage(); });
    titleBar->addWidget(leave);
    auto* title = new QLabel(tr("Quick Bill"), this);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    titleBar->addWidget(title, 1);
    root_->addLayout(titleBar);
    // A shortcut, not keyPressEvent: the embedded payment page takes Escape
    // for its own back, which it has none of here.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut works while the focus is on the page or one of its children, which is why the
    // page has to keep the focus inside itself when it swaps its content.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { leavePage(); });

    // Everything below the title bar hangs under this one widget, so a single hide() clears the
    // room for the success screen while the back control stays.
    editing_ = new QWidget(this);
    auto* editing = new QVBoxLayout(editing_);
    editing->setContentsMargins(0, 0, 0, 0);
    // The custom item panel.
    auto* left = new QWidget(editing_);
    left->setObjectName(QStringLiteral("quickBillCustomItem"));
    left->setStyleSheet(QStringLiteral("QWidget#quickBillCustomItem{background:#EEF4FF;border-radius:8px;}"));
    auto* l = new QVBoxLayout(left);
    l->addWidget(quickBillNote(QStringLiteral("Custom Item"), QStringLiteral("Add a one-off item to the bill"),
                               QStringLiteral("quickBillCustomItemHeader"), left));
    // The callbacks handed out below hold the page through this weak pointer, so one that fires
    // after the page is gone does nothing.
    QPointer<QuickBillPage> self(this);
    auto* form = new AddCustomItemForm(
        &holders_.cart(),
        [self](const zt_core::Product& product, const zt_core::MeasurementUnit& unit) {
            if (self) self->addCustomItem(product, unit);
        },
        left);
    form->setObjectName(QStringLiteral("quickBillForm"));
    l->addWidget(form, 1);
    // The cart: the embedded cart page, or on a large window the empty
    // cart's message while there is nothing to show.
    auto* middle = new QWidget(editing_);
    middle->setObjectName(QStringLiteral("quickBillCartCard"));
    auto* m = new QVBoxLayout(middle);
    m->setContentsMargins(0, 0, 0, 0);
    // The order in this stack matters: the empty-cart note is added first and is fetched later as
    // widget(0), the cart page comes second.
    cartColumn_ = new QStackedWidget(middle);
    cartColumn_->addWidget(quickBillNote(tr("No items in cart"), tr("Add items to start billing"),
                                         QStringLiteral("quickBillNoItems"), cartColumn_));
    cart::CartPageOptions cartOptions;
    cartOptions.showAppBar = !large_;
    cartOptions.quickBillMode = true;
    cartOptions.billingMode = BillingMode::sale;
    // The hold and the discount of the embedded cart reach the quick bill's
    // own holders through its sale ports, never the billing screen's.
    SalePortHolders ports;
    ports.cart = &holders_.cart();
    ports.calculateCart = &holders_.calculateCart();
    ports.selectedCustomer = &holders_.selectedCustomer();
    // The port keeps a plain pointer into holders_. That holds because the ports are destroyed in
    // the destructor's body, before the holders are.
    CreateOrderCubit* orders = &holders_.createOrder();
    ports.createOrder = [orders] { return orders; };
    salePorts_ = std::make_unique<BillingSalePorts>(std::move(ports));
    // Registers plain pointers to the ports under this page, so that code given the page as its
    // context can find the sale. The registration has to be withdrawn before salePorts_ is freed.
    attachSalePorts(this, {&salePorts_->cart(), &salePorts_->pricedView(), &salePorts_->selectedCustomer(),
                           &salePorts_->orderCreation()});
    cart::CartPageServices cartServices = cart::CartPageServices::fromLocator();
    // Replaces the locator's "More" menu for this cart page with the quick bill's own, which works
    // on this page's sale.
    cartServices.moreOptions = [self](QWidget* context) { return quickBillMoreOptions(self, context); };
    cartPage_ = new cart::CartPage(cartOptions, cart::CartPageHolders::of(holders_), std::move(cartServices),
                                   cartColumn_);
    cartPage_->setObjectName(QStringLiteral("quickBillCartPage"));
    cartColumn_->addWidget(cartPage_);
    m->addWidget(cartColumn_, 1);
    // The payment column: saving, the embedded payment page, or the empty card.
    paymentPanel_ = new QWidget(editing_);
    paymentPanel_->setObjectName(QStringLiteral("quickBillPaymentPanel"));
    paymentLayout_ = new QVBoxLayout(paymentPanel_);
    paymentLayout_->setContentsMargins(0, 0, 0, 0);
    noPayment_ = quickBillNote(tr("No payment available"), tr("Add items to enable payments"),
                               QStringLiteral("quickBillNoPayment"), paymentPanel_);
    // This note, the saving label and the payment page share one layout. refreshPaymentColumn
    // decides between them and leaves exactly one showing.
    paymentLayout_->addWidget(noPayment_, 1);
    saving_ = new QLabel(tr("Creating Order.."), paymentPanel_);
    saving_->setObjectName(QStringLiteral("quickBillSaving"));
    saving_->setAlignment(Qt::AlignCenter);
    saving_->hide();
    paymentLayout_->addWidget(saving_, 1);

    // The same three parts go either into a row or into a stack. On a large window pages_, back_
    // and forward_ stay null, and a null pages_ is how showPage recognises that layout.
    if (large_) {
        auto* row = new QHBoxLayout;
        row->addWidget(left, 1);
        row->addWidget(middle, 1);
        auto* divider = new QFrame(editing_);
        divider->setFrameShape(QFrame::VLine);
        divider->setStyleSheet(QStringLiteral("color:#EAECF0;"));
        row->addWidget(divider);
        row->addWidget(paymentPanel_, 1);
        editing->addLayout(row, 1);
    } else {
        // The order of adding gives the page numbers: 0 is the item form, 1 the cart, 2 the
        // payment. showPage passes the pager's number straight on as the index, so the two have to
        // agree.
        pages_ = new QStackedWidget(editing_);
        pages_->addWidget(left);
        pages_->addWidget(middle);
        pages_->addWidget(paymentPanel_);
        editing->addWidget(pages_, 1);
        auto* bar = new QHBoxLayout;
        back_ = new QPushButton(tr("Back"), editing_);
        back_->setObjectName(QStringLiteral("quickBillBack"));
        connect(back_, &QPushButton::clicked, this, [this] { goBack(); });
        forward_ = new QPushButton(editing_);
        forward_->setObjectName(QStringLiteral("quickBillForward"));
        connect(forward_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(goForward(), kQuickBillTag); });
        bar->addWidget(back_);
        bar->addStretch(1);
        bar->addWidget(forward_);
        editing->addLayout(bar);
    }
    root_->addWidget(editing_, 1);

    connect(&holders_.cart(), &zt_core::StateNotifier::stateChanged, this, [this] { onCartChanged(); });
    // A pricing failure is shown to the cashier, and the column is refreshed in either case, so a
    // payment page built for the earlier total does not stay up.
    connect(&holders_.calculateCart(), &zt_core::StateNotifier::stateChanged, this, [this] {
        if (const auto& failed = holders_.calculateCart().state().pricingError) zt_core::showSnackBar(this, *failed);
        refreshPaymentColumn();
    });
    connect(&holders_.createOrder(), &zt_core::StateNotifier::stateChanged, this, [this] { onOrderChanged(); });
    // No signal has fired yet, so the first page, the button texts and both columns are set by
    // hand.
    showPage(0);
    refreshCartColumn();
    refreshPaymentColumn();
}

// The order matters: the registration goes first, then the ports it points to. The other way
// round, a lookup in between would find freed ports.
QuickBillPage::~QuickBillPage() {
    attachSalePorts(this, {});
    salePorts_.reset();
}

// Opens the discount list with a snapshot of the cart and sends the answer back as one event.
// Closing the list without an answer leaves the cart alone, while an answer with an empty list is
// still sent to the cart.
QCoro::Task<void> QuickBillPage::applyDiscount() {
    QPointer<QuickBillPage> self(this);
    const cart::CartItemState* state = holders_.cart().itemState();
    if (!state || state->cartItems().empty()) {
        zt_core::showSnackBar(this, QStringLiteral("No cart items available to apply discount"));
        co_return;
    }
    // The lines are copied by value, because the list stays open across a wait during which the
    // cart may change its own items. For the same reason state is not used again after the wait.
    std::vector<zt_core::CartItem> lines;
    for (const auto& line : state->cartItems()) lines.push_back(*line);
    cart::CalculateCartCubit& priced = holders_.calculateCart();
    // The list opens with the discounts of the last pricing already chosen. If that pricing
    // applied none, the ones stored in the cart state are taken, and if there are none there
    // either the list starts with nothing chosen.
    std::vector<zt_core::DiscountPtr> applied = priced.lastAppliedDiscounts;
    if (applied.empty()) applied = state->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
    auto choosing = DiscountListPage::navigate(this, std::move(lines), priced.eligibleDiscounts, std::move(applied),
                                               priced.allDiscounts);
    std::optional<std::vector<zt_core::DiscountPtr>> chosen = co_await std::move(choosing);
    if (!self || !chosen) co_return;
    cart::ApplyDiscountEvent2 event;
    event.discounts = std::move(*chosen);
    holders_.cart().add(event);
}

// Turns the form's product into a cart line. The batch variant id is made from the current time
// instead of being read from the product, and the quantity of the event is the one the new line
// already carries.
void QuickBillPage::addCustomItem(const zt_core::Product& product, const zt_core::MeasurementUnit& unit) {
    auto line = std::make_shared<zt_core::CartItem>(
        quickBillCartLine(product, unit, quickBillBatchVariantId(QDateTime::currentDateTime())));
    holders_.cart().add(cart::AddItemEvent(line, line->qty, false));
}

// The single place that moves the pager and the visible page together. On a large window only the
// number is recorded, as there is neither a stack nor a button to update.
void QuickBillPage::showPage(int page) {
    pager_.currentPage = page;
    if (!pages_) return;
    pages_->setCurrentIndex(page);
    // Both buttons are derived from the pager, so they have to be updated after currentPage has
    // been set above.
    back_->setEnabled(pager_.backEnabled());
    forward_->setText(pager_.forwardLabel());
}

void QuickBillPage::goBack() { showPage(pager_.back().currentPage); }

void QuickBillPage::leavePage() { zt_core::AppNavigator::pop(this); }

QCoro::Task<void> QuickBillPage::goForward() {
    // The page number does not move while paying, so a cancelled payment leaves the cashier on the
    // payment page, from where it can be started again.
    if (pager_.onPayment()) {
        co_await payOnPaymentPage();
        co_return;
    }
    showPage(pager_.forward().currentPage);
}

// Starts the pricing of the new cart, or drops the old figures when the cart has no item state.
// The refreshes below do not wait for the pricing; its own signal refreshes the payment column
// again when the result is there.
void QuickBillPage::onCartChanged() {
    const auto* state = holders_.cart().itemState();
    if (!state) {
        holders_.calculateCart().clearCalculation();
    } else {
        zt_logging::runGuarded(
            cart::priceCartState(&holders_.calculateCart(), holders_.cart().state(), std::nullopt, true), kQuickBillTag);
    }
    refreshCartColumn();
    refreshPaymentColumn();
}

bool QuickBillPage::hasLines() const {
    // The cast is needed because cart() is reached through a non-const holder; the state is only
    // read here.
    const auto* state = const_cast<QuickBillPage*>(this)->holders_.cart().itemState();
    return state && !state->cartItems().empty();
}

void QuickBillPage::refreshCartColumn() {
    // A small window's cart page is a page of its own, shown even empty.
    cartColumn_->setCurrentWidget(hasLines() || !large_ ? static_cast<QWidget*>(cartPage_)
                                                         : cartColumn_->widget(0));
}

// Picks one of three views: saving while the order is being created, the note when there is
// nothing to pay yet, and otherwise a new payment page. A cart with two lines whose pricing has
// not finished therefore shows the note and has no payment page.
void QuickBillPage::refreshPaymentColumn() {
    if (success_) return;
    const bool loading = std::holds_alternative<CreateOrderLoading>(holders_.createOrder().state());
    // No payment of a total that is not the cart's: while it is being priced,
    // or when it cannot be, the column waits (the next priced state rebuilds it).
    const bool priced = holders_.calculateCart().isCurrent();
    saving_->setVisible(loading);
    noPayment_->setVisible(!loading && (!hasLines() || !priced));
    // Rebuilt for every priced state: the page's request is the new total.
    if (payment_) {
        // Hidden at once but deleted later: a payment reported by this very page can lead here
        // through completePayment and the order's loading state, and deleting it directly would
        // pull the object from under its own callback.
        payment_->hide();
        payment_->deleteLater();
        payment_ = nullptr;
    }
    if (loading || !hasLines() || !priced) return;
    PaymentPageOptions options;
    options.request.transactionType = QStringLiteral("payment");
    options.request.amountDetail = holders_.calculateCart().state().amountDetail;
    options.request.validatePan = false;
    // The quick bill already has a back control and shows the cart in its own column, so the
    // embedded page is reduced to the payment itself.
    options.showAppBar = false;
    options.hideBackButton = true;
    options.showBillingDetails = false;
    options.paymentViewOnly = true;
    QPointer<QuickBillPage> self(this);
    // The completion runs as a guarded task of its own, so the payment page's callback returns
    // without waiting for the order.
    options.onPaymentSuccess = [self](const zt_payment::ZTPaymentSuccess& paid) {
        if (self) zt_logging::runGuarded(self->completePayment(paid), kQuickBillTag);
    };
    payment_ = new PaymentPage(std::move(options), PaymentPageServices::fromLocator(), nullptr, paymentPanel_);
    payment_->setObjectName(QStringLiteral("quickBillPaymentPage"));
    paymentLayout_->addWidget(payment_, 1);
}

// Opens payment as a separate page for the total as it stands at this moment. An answer that does
// not hold a ZTPaymentSuccess, such as the empty one of a page that was simply left, ends here
// without an order.
QCoro::Task<void> QuickBillPage::payOnPaymentPage() {
    QPointer<QuickBillPage> self(this);
    zt_core::PaymentRequest request;
    request.transactionType = QStringLiteral("payment");
    request.amountDetail = holders_.calculateCart().state().amountDetail;
    request.validatePan = false;
    const QVariant answer = co_await PaymentPage::navigate(this, std::move(request));
    if (!self || !answer.canConvert<zt_payment::ZTPaymentSuccess>()) co_return;
    co_await completePayment(answer.value<zt_payment::ZTPaymentSuccess>());
}

// The payment is taken by value, so it lives in the coroutine's frame while the network check is
// pending and the caller's object may already be gone.
QCoro::Task<void> QuickBillPage::completePayment(zt_payment::ZTPaymentSuccess payment) {
    QPointer<QuickBillPage> self(this);
    auto guard = zt_core::CoreDependencyInjection::inject<zt_core::NetworkGuard>();
    const bool online = co_await guard->ensureBilling(this);
    if (!self || !online) co_return;
    try {
        // The cart is read after the wait, not before it, because a pointer taken earlier could
        // refer to a state that has since been replaced.
        const auto* state = holders_.cart().itemState();
        if (!state || state->cartItems().empty()) {
            zt_core::showSnackBar(this, tr("No items in cart"));
            co_return;
        }
        // A customer is optional: with none selected the id stays unset and the order is created
        // without one.
        std::optional<qint64> customerId;
        if (const auto& customer = holders_.selectedCustomer().state()) customerId = customer->id;
        // The result is not awaited here. It arrives as a new state in onOrderChanged, and the
        // catch below covers just what is thrown while the input is built or the call is started.
        holders_.createOrder().createOrder(
            quickBillCreateOrderInput(*state, holders_.calculateCart().state(), payment, customerId));
    } catch (const std::exception& e) {
        zt_core::DevLog::write(QStringLiteral("QuickBill onComplete create order failed: ") +
                               QString::fromUtf8(e.what()));
        zt_core::showSnackBar(this, tr("We couldn't create this order."));
    }
}

// A saved sale, a hold and a proforma each give a model for the success screen. Other states, such
// as loading or a failure, only refresh the payment column, so after a failed order the payment
// page is built again if the cart is still priced. Once the success screen exists, later states
// are ignored.
void QuickBillPage::onOrderChanged() {
    if (success_) return;
    const CreateOrderState& state = holders_.createOrder().state();
    // A sale, or a hold or proforma made from the embedded cart page.
    std::optional<zt_core::StatusScreenModel> model;
    if (const auto* saved = std::get_if<CreateOrderResult>(&state)) {
        model = zt_core::OrderStatusModel::fromSummary(saved->orderSummary, saved->payments);
    } else if (const auto* held = std::get_if<HoldOrderCreated>(&state)) {
        model = zt_core::HoldOrderSuccessParam{held->order.amountDetail.total(), held->order.orderID};
    } else if (const auto* proforma = std::get_if<ProformaInvoiceCreated>(&state)) {
        model = zt_core::PIStatusModel{proforma->report};
    }
    if (!model) {
        refreshPaymentColumn();
        return;
    }
    zt_widgets::OrderSuccessPageOptions options;
    options.currency = quickBillCurrency();
    QPointer<QuickBillPage> self(this);
    options.onPrintReceipt = [self] { if (self) zt_logging::runGuarded(self->printReceipt(), kQuickBillTag); };
    // The saved sale's detail and its invoice, over the success screen.
    if (const auto* saved = std::get_if<CreateOrderResult>(&state)) {
        // The id is copied into the callbacks, so a tap long after the sale does not reach back
        // into the order's state.
        const QString orderId = saved->orderSummary.orderID.value_or(QString());
        options.onViewDetails = [self, orderId] {
            if (self) zt_logging::runGuarded(OrderDetailPage::navigate(self, orderId), kQuickBillTag);
        };
        options.onViewInvoice = [self, orderId] {
            if (self) zt_logging::runGuarded(OrderInvoicePage::navigate(self, orderId, InvoiceType::order), kQuickBillTag);
        };
    }
    success_ = new zt_widgets::OrderSuccessPageWidget(*model, options, this);
    success_->setObjectName(QStringLiteral("quickBillSuccess"));
    // Hidden, not deleted: the cart page and payment page pointers still refer to widgets inside
    // it, and the signal that led here may have started from one of them.
    editing_->hide();
    root_->addWidget(success_, 1);
    // The hidden form took the focus with it; Escape needs it on the page.
    setFocus(Qt::OtherFocusReason);
}

QCoro::Task<void> QuickBillPage::printReceipt() {
    QPointer<QuickBillPage> self(this);
    // After a hold or a proforma the state holds no saved sale, so "Print Receipt" ends here and
    // prints nothing.
    const auto* saved = std::get_if<CreateOrderResult>(&holders_.createOrder().state());
    if (!saved) co_return;
    // Copied because saved points into the order holder's state, which may be replaced while the
    // printer is working.
    const CreateOrderResult kept = *saved;
    const GenericPrintResponse response =
        co_await BillingCheckout::printSaleReceipt(BillingCheckoutScreen::printersFromLocator(), kept, std::nullopt);
    // Printing does not depend on the page being open; the message does. Its retry runs this
    // method from the start and so reads the saved sale again.
    if (self) {
        PrinterErrorHelper::showPrinterErrorMessage(self, response, [self] {
            if (self) zt_logging::runGuarded(self->printReceipt(), kQuickBillTag);
        });
    }
}

}  // namespace rodi

#include "moc_quick_bill_page.cpp"
