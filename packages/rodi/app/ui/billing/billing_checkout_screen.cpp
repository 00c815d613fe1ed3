/*
 * Shows what the checkout logic asks for on one selling page: alerts, success pages, the cart page
 * and the document pages. The constructor builds the checkout on the page's state with this object
 * as its host, then, if pending payment records are registered, a payment holder whose states feed
 * the recovery object. The openers test the guarded page pointer first and do nothing, or answer
 * empty or false, once the page is gone. Static hooks hold the functions that open some of the
 * pages, so one assignment changes them for every screen.
 */
#include "rodi/app/ui/billing/billing_checkout_screen.h"

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/cart_page_more_opener.h"
#include "rodi/app/ui/billing/e_way_form_page.h"
#include "rodi/app/ui/cart/cart_page.h"
#include "rodi/app/ui/cart/dedo_dodi_cart_page.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/sales_documents/new_proforma_invoice_page.h"
#include "rodi/app/ui/sales_documents/sales_transaction_details_page.h"
#include "rodi/app/utils/discount_guards.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_sale_ports.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "zt_core/models/restaurant/order_status_model.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/payment_recovery/pending_payment_recovery_dialog.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"
#include "zt_payment/presentation/blocs/recovery/pending_payment_recovery.h"

namespace rodi {

namespace {
const QString kCheckoutScreenTag = QStringLiteral("BillingCheckoutScreen");
}

// Takes the state and the parameter from the page, so the page must have built its state before it
// makes this screen.
BillingCheckoutScreen::BillingCheckoutScreen(BillingPage* page)
    : BillingCheckoutScreen(page, page->pageState(), page->param()) {}

BillingCheckoutScreen::BillingCheckoutScreen(QWidget* page, BillingPageState& state,
                                             std::shared_ptr<const BillingParam> param)
    : page_(page), state_(&state), screen_(page, &state.holders().selectedCustomer()) {
    // The callback holds a guarded pointer: once the state is destroyed it answers false instead
    // of reading a dead object.
    QPointer<BillingPageState> alive(&state);
    screen_.shown = [alive] { return alive && alive->host().stillShown(); };
    screen_.clearsCart = &state.holders().cart();
    // The checkout receives this object as its host, so page_, state_ and screen_ are ready before
    // this line. The first pair of brackets after salesGateHook fetches the stored function, the
    // second runs it to get the sources.
    checkout_ = std::make_unique<BillingCheckout>(state, std::move(param), *this, salesGateHook()());
    checkout_->install();
    // Without registered records paymentBloc_ and recovery_ stay null, and openRecoveryDialog()
    // and pollPendingPayment() then return at once.
    if (zt_core::CoreDependencyInjection::isRegistered<zt_database::PendingPaymentDao>()) {
        // A service that cannot be built costs only the pending-payment check: the exception ends
        // in a logged warning and the page can still sell.
        try {
            paymentBloc_ = new zt_payment::PaymentBloc(zt_payment::PaymentBlocServices::fromLocator(), page);
            recovery_ = std::make_unique<BillingPaymentRecovery>(state, checkout_->handOver(), *this);
            // Connected before the check is added below, so recovery_ hears every state the check
            // causes. The lambda uses `this`, which is why the destructor deletes the payment
            // holder and with it the connection.
            QObject::connect(paymentBloc_, &zt_core::StateNotifier::stateChanged, page, [this] {
                if (recovery_ && paymentBloc_) recovery_->onPaymentState(paymentBloc_->state());
            });
            paymentBloc_->add(zt_payment::CheckPendingPaymentsEvent{});
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().warning(
                QStringLiteral("No pending-payment check: %1").arg(QString::fromUtf8(e.what())), kCheckoutScreenTag);
        }
    }
}

void BillingCheckoutScreen::openRecoveryDialog(const zt_database::PendingPaymentEntityData& record,
                                               PaymentRecoveryActions actions) {
    // Both are needed: the dialog opens over the page and works on the payment holder. The three
    // actions are then moved into the dialog's callbacks, so `actions` is empty afterwards.
    if (!page_ || !paymentBloc_) return;
    zt_widgets::PendingPaymentRecoveryCallbacks callbacks;
    callbacks.onProceedToPayment = std::move(actions.proceed);
    callbacks.onStartNewOrder = std::move(actions.startNewOrder);
    callbacks.onFinished = std::move(actions.finished);
    auto* recovery = new zt_payment::PendingPaymentRecovery(record, zt_payment::PendingPaymentRecoveryServices::fromLocator());
    recoveryDialog_ = zt_widgets::PendingPaymentRecoveryDialog::open(page_, paymentBloc_, recovery, std::move(callbacks));
}

// The guarded pointer turns null when the dialog is destroyed, so this also answers false after a
// dialog that went without closeRecoveryDialog().
bool BillingCheckoutScreen::isRecoveryDialogOpen() const { return !recoveryDialog_.isNull(); }

void BillingCheckoutScreen::closeRecoveryDialog() {
    if (recoveryDialog_) zt_core::AppNavigator::pop(recoveryDialog_);
    // Cleared by hand, so isRecoveryDialogOpen() is false at once, whether or not the popped
    // widget has been destroyed by then.
    recoveryDialog_.clear();
}

void BillingCheckoutScreen::showErrorAlert(const QString& title, const QString& message) {
    if (!page_) return;
    zt_core::AlertDialogOptions options;
    options.message = message;
    options.showNegativeButton = false;
    zt_core::openAlertDialog(page_, QStringLiteral("Ok"), title, options);
}

// Only queues the request; the answer comes back as a state of the payment holder, through the
// connection made in the constructor.
void BillingCheckoutScreen::pollPendingPayment(const zt_database::PendingPaymentEntityData& record) {
    if (!paymentBloc_) return;
    zt_payment::PollPendingPaymentStatusEvent poll;
    poll.paymentMode = zt_payment::recoveryPaymentMode();
    poll.record = record;
    paymentBloc_->add(poll);
}

BillingCheckoutScreen::~BillingCheckoutScreen() {
    // The dialog reads the payment holder: both go with the page.
    closeRecoveryDialog();
    delete paymentBloc_;
    paymentBloc_ = nullptr;
    // recovery_ was built on the checkout's hand-over, so it is released before checkout_. The
    // payment holder is already gone here, and no state can reach recovery_ any more.
    recovery_.reset();
    checkout_.reset();
    printers_.reset();
}

// Returns the function object by reference, so assigning to it replaces the opener for every
// screen in the process until it is assigned again.
std::function<void(QWidget*, std::shared_ptr<const BillingParam>)>& BillingCheckoutScreen::cartPageHook() {
    // The pushed cart page works on the billing screen's own holders, so a
    // line changed there is the screen's line.
    static std::function<void(QWidget*, std::shared_ptr<const BillingParam>)> hook =
        [](QWidget* page, std::shared_ptr<const BillingParam>) {
            auto* billing = qobject_cast<BillingPage*>(page);
            // Only a BillingPage has the holders used below; over another kind of selling page the
            // default does nothing.
            if (!billing) return;
            BillingPageState& state = billing->pageState();
            // A restaurant order gets the table cart page on the page's own fine-dine holders;
            // none of the quotation values below apply to it.
            if (billing->param() && billing->param()->isRestaurantOrder()) {
                zt_logging::runGuarded(cart::DedoDodiCartPage::navigate(page, billing->param(), billing->fineDineHolders()),
                                       QStringLiteral("BillingCheckout"));
                return;
            }
            std::optional<QString> editQuotationId;
            std::optional<QString> convertQuotationId;
            std::optional<QString> notes;
            std::optional<QDateTime> referenceDate;
            if (const auto* initial = state.paramAs<InitialCartBillingParam>()) {
                // The quotation's id counts as the one being edited only in quotation mode. In
                // another mode editQuotationId stays empty, while the source quotation, the notes
                // and the date are still passed on.
                if (state.billingMode() == BillingMode::salesQuotation) editQuotationId = initial->quotationId;
                convertQuotationId = initial->sourceQuotationId;
                notes = initial->notes;
                referenceDate = initial->expiryDate;
            }
            cart::CartPageServices services = cart::CartPageServices::fromLocator();
            services.billingParam = billing->param();
            services.moreOptions = cartPageMoreOpener(&state);
            zt_logging::runGuarded(cart::CartPage::navigate(page, cart::CartPageHolders::of(state.holders()),
                                                            state.billingMode(), editQuotationId, notes, referenceDate,
                                                            convertQuotationId, std::move(services)),
                                   QStringLiteral("BillingCheckout"));
        };
    return hook;
}

std::function<QCoro::Task<std::optional<SalesTransactionDraft>>(QWidget*, SalesDetailsOpening)>&
BillingCheckoutScreen::salesDetailsHook() {
    // The opening is taken by value, so each part can be moved into the details page without
    // copying the lines and amounts.
    static std::function<QCoro::Task<std::optional<SalesTransactionDraft>>(QWidget*, SalesDetailsOpening)> hook =
        [](QWidget* context, SalesDetailsOpening o) {
            return SalesTransactionDetailsPage::navigate(context, std::move(o.amountDetail), std::move(o.bundleChildAmounts),
                                                         std::move(o.newLines), std::move(o.lineAmounts), o.kind,
                                                         std::move(o.initialDeliveryPlan), std::move(o.initialNotes),
                                                         o.initialReferenceDate);
        };
    return hook;
}

std::function<QCoro::Task<std::optional<RequestNewProforma>>(QWidget*, ProformaOpening)>&
BillingCheckoutScreen::newProformaHook() {
    static std::function<QCoro::Task<std::optional<RequestNewProforma>>(QWidget*, ProformaOpening)> hook =
        [](QWidget* context, ProformaOpening o) {
            ProformaInvoiceParam param;
            param.cartItems = std::move(o.newLines);
            param.amountDetail = std::move(o.amountDetail);
            param.lineAmounts = std::move(o.lineAmounts);
            param.bundleChildAmounts = std::move(o.bundleChildAmounts);
            return NewProformaInvoicePage::navigate(context, std::move(param));
        };
    return hook;
}

// The default asks the locator on each call, which happens when a screen is constructed, so
// services registered before that moment are found.
std::function<SalesGateSources()>& BillingCheckoutScreen::salesGateHook() {
    static std::function<SalesGateSources()> hook = [] { return SalesGateSources::fromLocator(); };
    return hook;
}

QCoro::Task<void> BillingCheckoutScreen::openEWayBillForm() {
    // Local guarded pointers, because the page and this screen may be gone when the form closes.
    // After the co_await only these locals are used, never a member.
    QPointer<QWidget> page = page_;
    QPointer<BillingPageState> state = state_;
    if (!page || !state) co_return;
    BillingStateHolders& holders = state->holders();
    if (!holders.selectedCustomer().state()) {
        state->host().showSnackBar(QStringLiteral("Please add customer first"), BillingPageHost::SnackKind::warning);
        co_return;
    }
    const std::optional<EWayBillFormDetails> details =
        co_await EWAyFormPage::navigate(page, std::nullopt, &holders.selectedCustomer());
    // A form closed without details leaves the e-way bill details already set on the order
    // creation as they are.
    if (!page || !state || !details) co_return;
    state->holders().createOrder().setEWayBillFormDetails(details);
}

// A page that is not a BillingPage opens no cart page from here: the cast gives null and the hook
// is not called.
void BillingCheckoutScreen::openCartPage() {
    if (auto* billing = qobject_cast<BillingPage*>(page_.data())) cartPageHook()(billing, billing->param());
}

// The retry action runs only when the "Retry" button is tapped; closing the alert another way
// drops it.
void BillingCheckoutScreen::showRetryAlert(const QString& title, const QString& message, std::function<void()> retry) {
    if (!page_) return;
    zt_core::AlertDialogOptions options;
    options.message = message;
    options.onPositiveTap = std::move(retry);
    zt_core::openAlertDialog(page_, QStringLiteral("Retry"), title, options);
}

void BillingCheckoutScreen::showLiteSuccess(const QString& message) {
    if (page_) zt_widgets::LiteSuccessDialog::open(page_, message);
}

void BillingCheckoutScreen::openOrderSuccess(const CreateOrderResult& result, std::function<void()> printReceipt) {
    if (!page_) return;
    OrderSuccessPage::Options options;
    options.onPrintReceipt = std::move(printReceipt);
    const zt_core::StatusScreenModel model = zt_core::OrderStatusModel::fromSummary(result.orderSummary, result.payments);
    zt_logging::runGuarded(OrderSuccessPage::navigate(page_, model, false, options), kCheckoutScreenTag);
}

void BillingCheckoutScreen::openProformaSuccess(const ProformaInvoiceCreated& created) {
    if (!page_) return;
    const zt_core::StatusScreenModel model = zt_core::PIStatusModel{created.report};
    zt_logging::runGuarded(OrderSuccessPage::navigate(page_, model), kCheckoutScreenTag);
}

void BillingCheckoutScreen::openHoldSuccess(const zt_core::HoldOrder& held) {
    if (!page_) return;
    // The success page needs just the held total and the order id, so nothing else of the held
    // order is passed.
    const zt_core::StatusScreenModel model = zt_core::HoldOrderSuccessParam{held.amountDetail.total(), held.orderID};
    zt_logging::runGuarded(OrderSuccessPage::navigate(page_, model), kCheckoutScreenTag);
}

// Both use cases are required: with one of them missing the result is null, and callers must be
// ready for a till without printers.
std::shared_ptr<GetPrinterCubit> BillingCheckoutScreen::printersFromLocator() {
    using zt_core::CoreDependencyInjection;
    if (!CoreDependencyInjection::isRegistered<PrinterUseCase>() ||
        !CoreDependencyInjection::isRegistered<ReceiptSettingUseCase>()) {
        return nullptr;
    }
    return std::make_shared<GetPrinterCubit>(CoreDependencyInjection::inject<PrinterUseCase>(),
                                             CoreDependencyInjection::inject<ReceiptSettingUseCase>());
}

// Made at the first request and then shared. A null result is not remembered: the next call looks
// in the locator again, so use cases registered later are still found.
std::shared_ptr<GetPrinterCubit> BillingCheckoutScreen::printers() {
    if (!printers_) printers_ = printersFromLocator();
    return printers_;
}

void BillingCheckoutScreen::showPrinterResult(const GenericPrintResponse& response, std::function<void()> reprint) {
    if (!page_) return;
    // The receipt prints while the success page covers billing: the cashier
    // is told in the window, or a failed print would go unseen.
    QWidget* context = page_->isVisible() ? static_cast<QWidget*>(page_.data()) : page_->window();
    PrinterErrorHelper::showPrinterErrorMessage(context, response, std::move(reprint));
}

// Answers with no draft when the page has gone, so the caller needs no separate test for it.
QCoro::Task<std::optional<SalesTransactionDraft>> BillingCheckoutScreen::openSalesDetails(SalesDetailsOpening opening) {
    if (!page_) co_return std::nullopt;
    co_return co_await salesDetailsHook()(page_, std::move(opening));
}

QCoro::Task<std::optional<RequestNewProforma>> BillingCheckoutScreen::openNewProforma(ProformaOpening opening) {
    if (!page_) co_return std::nullopt;
    co_return co_await newProformaHook()(page_, std::move(opening));
}

// False means the discounts were not stripped, which is also the answer without a page or state.
QCoro::Task<bool> BillingCheckoutScreen::stripCustomDiscounts() {
    if (!page_ || !state_) co_return false;
    // A cart that is not in its item state leaves `ports` as default-built, and the helper is
    // still asked with it.
    CartItemState ports;
    if (const cart::CartItemState* state = state_->holders().cart().itemState()) {
        ports = salePortStateOf(*state);
    }
    co_return co_await ProformaCustomDiscountGuardHelper::stripCustomDiscountsWithConfirmation(page_, ports);
}

}  // namespace rodi
