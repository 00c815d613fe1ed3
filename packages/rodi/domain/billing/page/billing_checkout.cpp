/*
 * Carries a cart from the proceed button to a sale, sales order, quotation or proforma invoice,
 * then reacts to the outcome. The proceed flows are coroutines that ask the host for checks,
 * details and payment and finally hand a request to the order holder. Its states come back through
 * onCreateOrderState, which shows the result, clears or keeps the cart and starts the printing.
 * Dialogs and prints can outlast the page, so the flows hold this object by QPointer and check it
 * after a wait. install must run before an outcome can be seen.
 */
#include "rodi/domain/billing/page/billing_checkout.h"

#include <QPointer>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/customer/customer_type.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kCheckoutTag = QStringLiteral("BillingCheckout");

// The page's payment screen as the hand-over's host, with the page's own
// liveness and its close of a prefilled cart.
class CheckoutPaymentScreen : public PaymentHandOverHost {
public:
    CheckoutPaymentScreen(BillingPageState& page, BillingCheckoutHost& host) : page_(page), host_(host) {}
    // Both have to hold: the hand-over asks this after its waits, and either the billing page or
    // the payment screen may have gone by then.
    bool stillShown() const override { return page_.mounted() && host_.paymentScreen().stillShown(); }
    QCoro::Task<bool> ensureBilling() override { return host_.paymentScreen().ensureBilling(); }
    QCoro::Task<bool> ensureDayAndShiftOpened() override { return host_.paymentScreen().ensureDayAndShiftOpened(); }
    QCoro::Task<bool> ensureSlotDiscountsValid() override { return host_.paymentScreen().ensureSlotDiscountsValid(); }
    // Errors of the hand-over appear on the billing page's host, not on the payment screen's.
    void showError(const QString& message) override { page_.host().showSnackBar(message); }
    QCoro::Task<QVariant> openPaymentPage(PaymentPageOpening opening) override {
        return host_.paymentScreen().openPaymentPage(std::move(opening));
    }
    bool canClosePage() const override { return page_.mounted(); }
    void closePage() override { page_.host().closePage(); }
    void showOrderFailure(const QString& message, std::optional<zt_core::CreateOrder> order,
                          std::function<void()> retry, std::function<void()> sold,
                          std::optional<zt_core::HoldOrder> heldOrder, std::function<void()> heldOrderBack) override {
        host_.paymentScreen().showOrderFailure(message, std::move(order), std::move(retry), std::move(sold),
                                               std::move(heldOrder), std::move(heldOrderBack));
    }

private:
    BillingPageState& page_;
    BillingCheckoutHost& host_;
};

// The cast holds because the BillingCheckout constructor fills the holder with exactly this type.
// Another kind of host in that member would make the static_cast undefined.
CheckoutPaymentScreen& checkoutScreenOf(std::unique_ptr<PaymentHandOverHost>& holder) {
    return static_cast<CheckoutPaymentScreen&>(*holder);
}

// Reads the id whether the reply carries text or a number: "42" and 42 both give 42 as text.
// Strings are taken out first, since dump would keep their quotation marks. A missing or null id
// gives none.
std::optional<QString> salesOrderIdOf(const zt_core::Json& data) {
    if (!data.is_object() || !data.contains("salesOrderID")) return std::nullopt;
    const zt_core::Json& id = data["salesOrderID"];
    if (id.is_string()) return QString::fromStdString(id.get<std::string>());
    if (id.is_null()) return std::nullopt;
    return QString::fromStdString(id.dump());
}

zt_core::StorePrintData checkoutStorePrintData() {
    const auto& session = zt_auth::SessionManager::instance();
    const auto& meta = session.cachedMeta();
    // Before the session has its cached store data, the document is printed with an empty store
    // block.
    if (!meta) return {};
    return buildStorePrintData(meta->store, meta->chain, session.receiptImagePath());
}

}  // namespace

// The services are looked up inside the coroutines, when a question is asked and not when the
// sources are built. An exception thrown by the configuration lookup therefore arrives at the
// await in generationBlockReason, which catches it.
SalesGateSources SalesGateSources::fromLocator() {
    SalesGateSources s;
    s.config = [](QString service, zt_core::SalesOrderConfigScope scope) -> QCoro::Task<zt_core::ResolvedOperationConfig> {
        const auto helper = zt_core::CoreDependencyInjection::inject<zt_core::SalesOrderConfigHelper>();
        co_return co_await helper->forOperation(service, zt_core::SalesOrderConfigEventCode::generation, scope);
    };
    s.customer = [](qint64 id) -> QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>> {
        const auto customers = zt_core::CoreDependencyInjection::inject<GetCustomerUseCase>();
        co_return co_await customers->call(id);
    };
    return s;
}

BillingCheckout::BillingCheckout(BillingPageState& page, std::shared_ptr<const BillingParam> param,
                                 BillingCheckoutHost& host, SalesGateSources gate, QObject* parent)
    : QObject(parent), page_(page), host_(host), gate_(std::move(gate)) {
    screen_ = std::make_unique<CheckoutPaymentScreen>(page_, host_);
    param_ = std::move(param);
}

PaymentHandOver& BillingCheckout::handOver() {
    // Made at the first payment: the order holder it needs is made with it.
    if (!handOver_) {
        handOver_ = std::make_unique<PaymentHandOver>(handOverHolders(), param_, checkoutScreenOf(screen_));
        connect(handOver_.get(), &PaymentHandOver::paymentSucceeded, this, [this] { page_.orderCompleted = true; });
    }
    return *handOver_;
}

BillingCheckout::~BillingCheckout() {
    // Cut here because QObject's own disconnect comes only in the base destructor, after the
    // members of this class are already destroyed.
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

PaymentHandOverHolders BillingCheckout::handOverHolders() const {
    BillingStateHolders& h = page_.holders();
    PaymentHandOverHolders holders;
    holders.cart = &h.cart();
    holders.calculateCart = &h.calculateCart();
    holders.selectedCustomer = &h.selectedCustomer();
    holders.createOrder = &h.createOrder();
    holders.channels = &h.channels();
    // Only a restaurant order hands over its table order; for other sales the field keeps its
    // default.
    if (page_.param() && page_.param()->isRestaurantOrder()) holders.tableOrder = &h.tableOrder();
    holders.tablePax = &h.selectedTablePax();
    return holders;
}

bool BillingCheckout::mounted() const { return page_.mounted(); }

void BillingCheckout::install() {
    BillingStateHolders& h = page_.holders();
    // A build without the order services still opens the page; it only
    // cannot save.
    try {
        // The holders are asked for inside the try, since asking can throw when their services are
        // missing. A connection made before the throw stays in the list and is cut by the
        // destructor like the others.
        connections_.push_back(connect(&h.createOrder(), &zt_core::StateNotifier::stateChanged, this,
                                       [this] { onCreateOrderState(); }));
        connections_.push_back(connect(&h.getCustomer(), &zt_core::StateNotifier::stateChanged, this,
                                       [this] { onGetCustomerState(); }));
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("The checkout cannot save here: %1").arg(QString::fromUtf8(e.what())), kCheckoutTag);
    }
}

// ---- proceed ----

QCoro::Task<void> BillingCheckout::handleProceedTap() {
    // The online check waits, and the page can be closed meanwhile. The guard is tested before any
    // member is touched; only then may mounted() be called.
    QPointer<BillingCheckout> self(this);
    host_.closeDetailSheet();
    const bool online = co_await host_.paymentScreen().ensureBilling();
    if (!self || !online || !mounted()) co_return;
    // The mode is read after the wait, so the flow follows the mode in force now. The three
    // document modes finish inside the switch; only a sale goes on below it.
    switch (page_.billingMode()) {
        case BillingMode::proformaInvoice:
            co_await startProformaFlow(zt_core::SettingHelper::isEnableRecordPaymentPI());
            co_return;
        case BillingMode::salesOrder:
            co_await startSalesTransactionFlow(OrderTransactionType::salesOrder);
            co_return;
        case BillingMode::salesQuotation:
            co_await startSalesTransactionFlow(OrderTransactionType::salesQuotation);
            co_return;
        case BillingMode::sale:
            break;
    }
    if (page_.host().isLargeWindow() || (page_.param() && page_.param()->isRestaurantOrder())) {
        // Its button shows only with a cart; an empty one is no payment for 0.
        if (!page_.cartOptions().hasItems()) co_return;
        co_await navigateToPayment();
    } else {
        navigateToCartPage();
    }
}

// Mirrors the last branch of handleProceedTap, where a large window or a restaurant order goes
// straight to payment and the rest to the cart page. Change the two together, or the button will
// announce a different step from the one it takes.
bool BillingCheckout::proceedOpensPayment(bool largeWindow) const {
    if (page_.billingMode() != BillingMode::sale) return false;
    return largeWindow || (page_.param() && page_.param()->isRestaurantOrder());
}

QCoro::Task<void> BillingCheckout::navigateToPayment() { co_await handOver().navigateToPayment(); }

QCoro::Task<void> BillingCheckout::handlePaymentShortcut() {
    // A second press while the first is still waiting is dropped, so two payment pages cannot open
    // from the shortcut.
    if (paymentShortcutRunning_) co_return;
    paymentShortcutRunning_ = true;
    QPointer<BillingCheckout> self(this);
    host_.closeDetailSheet();
    const bool online = co_await host_.paymentScreen().ensureBilling();
    if (!self) co_return;
    if (online && mounted()) co_await navigateToPayment();
    // The flag is a member and can be reset only while the object lives. It is also reset when the
    // till was offline or the page was left, so that the shortcut works again.
    if (self) paymentShortcutRunning_ = false;
}

void BillingCheckout::navigateToCartPage() {
    if (!mounted()) return;
    host_.openCartPage();
}

// ---- results ----

void BillingCheckout::checkHoldOrderAndDelete(const std::optional<QString>& heldOrderId) {
    // An id passed in wins over the cart's. The fallback is read from the cart, so callers run
    // this before they add ClearCartEvent. Only ids beginning with "TO" are deleted: "TO12" goes,
    // "12" or an empty optional does nothing.
    const std::optional<QString>& pending = heldOrderId ? heldOrderId : page_.holders().cart().orderId;
    if (pending && pending->startsWith(QLatin1String("TO"))) page_.holders().holdOrders().add(DeleteHoldOrder{*pending});
}

// Handles one outcome per state change. Failures that keep their request offer to send it again,
// finished documents clear or release what they came from, and a finished sale may pass through
// here twice: first as CreateOrderResult, then with its customer for the receipt.
void BillingCheckout::onCreateOrderState() {
    if (!mounted()) return;
    CreateOrderCubit& orders = page_.holders().createOrder();
    // Copied, because the branches below keep pointers into it while they call methods that may
    // move the holder to another state.
    const CreateOrderState state = orders.state();
    BillingPageHost& screen = page_.host();
    if (std::holds_alternative<CreateOrderLoading>(state)) {
        screen.showProgress(QStringLiteral("Creating Order.."));
        return;
    }
    // Any state other than loading ends the progress display, failures included.
    screen.hideProgress();
    // The retry callbacks can run long after this method, so they hold the order holder by
    // QPointer and do nothing once it is gone.
    QPointer<CreateOrderCubit> cubit(&orders);
    if (const auto* ready = std::get_if<CreateOrderReadyToPrintWithCustomer>(&state)) {
        zt_logging::runGuarded(tryPrint(ready->result, ready->customer), kCheckoutTag);
    } else if (const auto* failed = std::get_if<SalesQuotationUpdateError>(&state)) {
        const auto request = failed->request;
        host_.showRetryAlert(QStringLiteral("Sales Quotation Update Failed"), failed->message, [cubit, request] {
            // The second argument tells an update (true) from a creation (false). Each retry has
            // to repeat the value of its own failure, or an edited quotation would be sent as a
            // new one.
            if (cubit) cubit->sendSalesQuotation(request, true);
        });
    } else if (std::holds_alternative<SalesQuotationUpdated>(state)) {
        screen.showSnackBar(QStringLiteral("Sales Quotation updated successfully"), BillingPageHost::SnackKind::success);
        page_.holders().cart().add(cart::ClearCartEvent{});
        screen.closePage();
    } else if (const auto* failed = std::get_if<SalesQuotationError>(&state)) {
        const auto request = failed->request;
        host_.showRetryAlert(QStringLiteral("Sales Quotation Creation Failed"), failed->message, [cubit, request] {
            if (cubit) cubit->sendSalesQuotation(request, false);
        });
    } else if (const auto* created = std::get_if<SalesQuotationCreated>(&state)) {
        // The held order goes first, while the cart still knows its id; the clear follows.
        checkHoldOrderAndDelete();
        page_.holders().cart().add(cart::ClearCartEvent{});
        const QString message = created->reply.message;
        host_.showLiteSuccess(message.isEmpty() ? QStringLiteral("Sales Quotation created successfully") : message);
    } else if (const auto* failed = std::get_if<SalesOrderError>(&state)) {
        const auto request = failed->request;
        host_.showRetryAlert(QStringLiteral("Sales Order Creation Failed"), failed->message, [cubit, request] {
            if (cubit) cubit->sendSalesOrder(request);
        });
    } else if (const auto* created = std::get_if<SalesOrderCreated>(&state)) {
        checkHoldOrderAndDelete();
        // The quotation has been turned into an order. Forgetting its id keeps the next order from
        // being tied to it and lifts the block that disableAddProduct puts on a counter sale.
        page_.sourceQuotationId.reset();
        page_.holders().cart().add(cart::ClearCartEvent{});
        const QString message = created->reply.message;
        zt_logging::runGuarded(tryPrintSalesOrder(created->request, message, salesOrderIdOf(created->reply.data)),
                               kCheckoutTag);
        host_.showLiteSuccess(message.isEmpty() ? QStringLiteral("Sales Order created successfully") : message);
    } else if (const auto* failed = std::get_if<CreateProformaOrderError>(&state)) {
        const auto request = failed->request;
        host_.showRetryAlert(QStringLiteral("We couldn't create the proforma invoice."), failed->message,
                             [cubit, request] {
                                 if (cubit) cubit->sendProforma(request);
                             });
    } else if (const auto* failed = std::get_if<CreateOrderError>(&state)) {
        // Without a kept order there is nothing to send again, so only the message is shown.
        if (!failed->order) {
            screen.showSnackBar(failed->message);
            return;
        }
        const zt_core::CreateOrder order = *failed->order;
        // The kept sale took its held order off hold: the count follows.
        if (failed->heldOrder) page_.holders().holdOrders().add(GetHoldOrderCount{});
        // Given up, the sale puts its held order back: counted again, or the
        // page would say none is held while the list offers it.
        QPointer<HoldOrderBloc> holds(&page_.holders().holdOrders());
        host_.paymentScreen().showOrderFailure(failed->message, order, [cubit, order] {
            if (cubit) cubit->createOrderNow(order);
        }, leaveTableWhenSold(order), failed->heldOrder, [holds] {
            if (holds) holds->add(GetHoldOrderCount{});
        });
    } else if (const auto* held = std::get_if<HoldOrderCreated>(&state)) {
        // Held from the leave dialog: a word only, the page is being left.
        if (held->flag) {
            screen.showSnackBar(QStringLiteral("Hold order created: ") + held->order.orderID,
                                BillingPageHost::SnackKind::success);
            return;
        }
        const zt_core::HoldOrder order = held->order;
        page_.holders().holdOrders().add(GetHoldOrderCount{});
        page_.holders().cart().add(cart::ClearCartEvent{});
        host_.openHoldSuccess(order);
    } else if (const auto* created = std::get_if<ProformaInvoiceCreated>(&state)) {
        // With the flag set, a proforma invoice leaves the held order in place, and only a later
        // sale takes it off.
        if (!heldOrderOnlyOnSale_) checkHoldOrderAndDelete();
        host_.openProformaSuccess(*created);
        zt_logging::runGuarded(tryPrintProforma(*created), kCheckoutTag);
    } else if (const auto* result = std::get_if<CreateOrderResult>(&state)) {
        page_.orderCompleted = true;
        checkHoldOrderAndDelete(result->heldOrderId);
        // A settled table with no running order left was told free to the
        // store's other terminals by the sale itself (leaveTableOf).
        const CreateOrderResult kept = *result;
        // A quick-service sale's kitchen ticket is stored and told to the
        // other terminals under the order just made.
        page_.restaurant().afterOrderCreated(kept.order.orderID);
        QPointer<BillingCheckout> self(this);
        host_.openOrderSuccess(kept, [self, kept] {
            if (!self) return;
            std::optional<zt_core::CustomerDetail> customer;
            // The customer is looked up when the reprint is asked for, not when the page opens:
            // the read started below has usually not finished by then. Without a read customer the
            // receipt prints without one.
            if (const auto* read = std::get_if<GetCustomerResult>(&self->page_.holders().getCustomer().state()))
                customer = read->customer;
            zt_logging::runGuarded(self->tryPrint(kept, customer), kCheckoutTag);
        });
        const auto& customers = kept.order.customers;
        // With a customer the receipt waits for the details: the read ends in onGetCustomerState,
        // which passes both to the order holder, and the ready state then prints. Without a
        // customer it prints right away. Printing here in both cases would give two receipts.
        if (customers && !customers->empty()) {
            zt_logging::runGuarded(page_.holders().getCustomer().getCustomer(customers->front().customer.customerID),
                                   kCheckoutTag);
        } else {
            zt_logging::runGuarded(tryPrint(kept, std::nullopt), kCheckoutTag);
        }
    }
}

// The services and the order are captured by value, so the store can still be told that the table
// is free after this checkout has been destroyed. Only the step back to the tables needs the
// checkout itself.
std::function<void()> BillingCheckout::leaveTableWhenSold(const zt_core::CreateOrder& order) {
    QPointer<BillingCheckout> self(this);
    const CreateOrderServices services = page_.holders().createOrder().services();
    return [self, services, order] { zt_logging::runGuarded(leaveSoldTable(self, services, order), kCheckoutTag); };
}

QCoro::Task<void> BillingCheckout::leaveSoldTable(QPointer<BillingCheckout> self, CreateOrderServices services,
                                                  zt_core::CreateOrder order) {
    // It tells the store the table is free when no order is left on it.
    auto leaving = CreateOrderCubit::leaveTableOf(std::move(services), order);
    co_await std::move(leaving);
    // The table has been left at the store by now. What remains is navigation, which makes sense
    // only while a table's page is still shown.
    if (!self || !self->mounted()) co_return;
    if (!self->page_.paramAs<DedoDodiBillingParam>()) co_return;
    self->page_.host().popToTables();
}

void BillingCheckout::onGetCustomerState() {
    if (!mounted()) return;
    const GetCustomerState& state = page_.holders().getCustomer().state();
    if (const auto* read = std::get_if<GetCustomerResult>(&state)) {
        CreateOrderCubit& orders = page_.holders().createOrder();
        // The holder can also change when no sale is waiting for its receipt. The customer is
        // passed on only while the order holder still stands at a finished sale; otherwise the
        // read has no effect here.
        if (const auto* result = std::get_if<CreateOrderResult>(&orders.state()))
            orders.createOrderReadyToPrintWithCustomer(*result, read->customer);
    } else if (const auto* failed = std::get_if<GetCustomerError>(&state)) {
        page_.host().showSnackBar(failed->message);
    }
}

// ---- printing ----

QCoro::Task<void> BillingCheckout::tryPrint(CreateOrderResult result, std::optional<zt_core::CustomerDetail> customer) {
    QPointer<BillingCheckout> self(this);
    const std::shared_ptr<GetPrinterCubit> printers = host_.printers();
    if (!printers) co_return;
    // A quick-service ticket carries the kitchen order's number as its bill number.
    // A table's dishes went to the kitchen ticket by ticket as they were
    // ordered: its settled bill sends none of them there again.
    std::optional<zt_core::KotPrintData> kot;
    if (result.order.orderType != QLatin1String("Dine In")) {
        kot = KotPrintDataHelper().getKotPrintData(result.order, result.orderSummary, page_.restaurant().qsrKotOrderId());
    }
    const GenericPrintResponse response =
        co_await printSaleReceipt(printers, result, customer, std::move(kot));
    if (!self) co_return;
    // A second try is offered only when nothing came out at all. After a partial print, running
    // the job again would repeat the part already on paper.
    std::function<void()> reprint = response.nothingPrinted ? receiptReprint(result, customer) : nullptr;
    // The success page covers billing by now: a failed receipt is still told.
    if (!mounted()) {
        if (!response.success) host_.showPrinterResult(response, std::move(reprint));
        co_return;
    }
    // The tickets are marked printed by their own outcome; with no kitchen
    // printer in the job, by the sale's as before.
    if (response.kotPrinted.value_or(response.success)) page_.restaurant().afterSalePrinted();
    host_.showPrinterResult(response, std::move(reprint));
}

// Packs the sale into a callback that owns its data, since the button may be pressed after the
// print coroutine has ended. A reprint that again prints nothing is given a fresh callback, so the
// cashier can keep trying.
std::function<void()> BillingCheckout::receiptReprint(CreateOrderResult result,
                                                      std::optional<zt_core::CustomerDetail> customer) {
    QPointer<BillingCheckout> self(this);
    return [self, result = std::move(result), customer = std::move(customer)] {
        if (self) zt_logging::runGuarded(self->reprintReceipt(result, customer), kCheckoutTag);
    };
}

QCoro::Task<void> BillingCheckout::reprintReceipt(CreateOrderResult result,
                                                  std::optional<zt_core::CustomerDetail> customer) {
    QPointer<BillingCheckout> self(this);
    const std::shared_ptr<GetPrinterCubit> printers = host_.printers();
    if (!printers) co_return;
    // No kitchen ticket is passed, so a reprint produces the receipt alone and the kitchen does
    // not get the dishes a second time.
    const GenericPrintResponse response = co_await printSaleReceipt(printers, result, customer, std::nullopt);
    if (!self) co_return;
    host_.showPrinterResult(response, response.nothingPrinted ? receiptReprint(result, customer) : nullptr);
}

QCoro::Task<GenericPrintResponse> BillingCheckout::printSaleReceipt(std::shared_ptr<GetPrinterCubit> printers,
                                                                   CreateOrderResult result,
                                                                   std::optional<zt_core::CustomerDetail> customer,
                                                                   std::optional<zt_core::KotPrintData> kot) {
    if (!printers) co_return GenericPrintResponse{};
    const zt_core::OrderPrintData receipt = OrderPrintDataHelper().getOrderPrintData(
        result.orderSummary, result.order, result.payments, customer, checkoutStorePrintData());
    // PrintHelper is given the printers by reference. The shared pointer is a by-value parameter
    // of this coroutine and so keeps them alive until the print has finished.
    PrintHelper helper(*printers);
    co_return co_await helper.printOrder(receipt, std::move(kot));
}

QCoro::Task<void> BillingCheckout::tryPrintSalesOrder(zt_core::CreateSalesOrderRequest request, QString message,
                                                      std::optional<QString> salesOrderId) {
    QPointer<BillingCheckout> self(this);
    const std::shared_ptr<GetPrinterCubit> printers = host_.printers();
    if (!printers) co_return;
    const zt_core::OrderPrintData document =
        OrderPrintDataHelper().getSalesOrderPrintDataFromRequest(request, message, salesOrderId, checkoutStorePrintData());
    PrintHelper helper(*printers);
    const GenericPrintResponse response = co_await helper.printSalesOrder(document);
    // Unlike a sale's receipt, the outcome of this print is told only while the billing page is
    // shown.
    if (self && mounted()) host_.showPrinterResult(response);
}

QCoro::Task<void> BillingCheckout::tryPrintProforma(ProformaInvoiceCreated created) {
    QPointer<BillingCheckout> self(this);
    const std::shared_ptr<GetPrinterCubit> printers = host_.printers();
    if (!printers) co_return;
    const zt_core::ProformaPrintData document =
        OrderPrintDataHelper().getProformaPrintData(created.request, created.report, checkoutStorePrintData());
    PrintHelper helper(*printers);
    const GenericPrintResponse response = co_await helper.printProforma(document);
    // The proforma's print outcome follows the same rule and is dropped once the page has been
    // left.
    if (self && mounted()) host_.showPrinterResult(response);
}

// ---- sales orders and quotations ----

zt_core::SalesOrderConfigScope BillingCheckout::configScope() const {
    // Each part of the scope starts at "ALL" with id -1 and is narrowed only by a real value.
    // Channel 7 in store 12 gives CHANNEL 7, STORE 12, ALL -1; with the default channel -1 the
    // first pair stays ALL -1. The third pair is not narrowed here.
    QString sourceType = QStringLiteral("ALL");
    qint64 sourceId = -1;
    if (const auto* loaded = std::get_if<BillingChannelLoaded>(&page_.holders().channels().state())) {
        if (loaded->selectedChannel && loaded->selectedChannel->channelID != -1) {
            sourceType = QStringLiteral("CHANNEL");
            sourceId = loaded->selectedChannel->channelID;
        }
    }
    QString locationType = QStringLiteral("ALL");
    qint64 locationId = -1;
    if (const auto store = zt_auth::SessionManager::instance().storeID()) {
        locationType = QStringLiteral("STORE");
        locationId = *store;
    }
    return zt_core::SalesOrderConfigScope(sourceType, sourceId, locationType, locationId, QStringLiteral("ALL"), -1);
}

bool BillingCheckout::isConvertingSQToSO() const {
    // All three are needed: the page is in sales order mode, it was opened with a prefilled cart,
    // and it still remembers the quotation. The last turns false once the order has been created,
    // because the id is reset then.
    return page_.billingMode() == BillingMode::salesOrder && page_.paramAs<InitialCartBillingParam>() &&
           page_.sourceQuotationId.has_value();
}

std::optional<SalesGenerationBlock> BillingCheckout::configBlock(const zt_core::ResolvedOperationConfig& config,
                                                                 OrderTransactionType kind, int newLines) {
    const bool quotation = kind == OrderTransactionType::salesQuotation;
    const QString blockKey = quotation ? QStringLiteral("blockQuotationCreation") : QStringLiteral("blockSalesOrderCreation");
    // The blocking policy is asked before the permission, so an operation that is both permitted
    // and blocked stays blocked. Both give the same reason, and the item limit is looked at only
    // after them.
    if (config.boolean(QStringLiteral("VALIDATION_POLICY"), blockKey)) return SalesGenerationBlock::notAllowed;
    if (!config.boolean(QStringLiteral("PERMISSION"), QStringLiteral("allowed"))) return SalesGenerationBlock::notAllowed;
    const qint64 max =
        config.integer(quotation ? QStringLiteral("maxItemPerQuotation") : QStringLiteral("maxItemPerOrder"));
    // A limit of 0 or less means no limit. The limit counts lines, not quantities, and is
    // inclusive: with a limit of 10, ten lines pass and eleven are refused.
    if (max > 0 && max < newLines) return SalesGenerationBlock::maxItems;
    return std::nullopt;
}

QString BillingCheckout::blockMessage(SalesGenerationBlock block) {
    switch (block) {
        case SalesGenerationBlock::notAllowed:
            return QStringLiteral("This action isn't allowed for the current sales configuration.");
        case SalesGenerationBlock::maxItems:
            return QStringLiteral("This order exceeds the maximum number of items allowed by the sales configuration.");
        case SalesGenerationBlock::customerType:
            return QStringLiteral("This customer type isn't allowed to create this order by the sales configuration.");
    }
    return {};
}

QCoro::Task<bool> BillingCheckout::isCustomerTypeBlocked(zt_core::ResolvedOperationConfig config, qint64 customerId) {
    const QStringList allowed = config.stringList(QStringLiteral("PERMISSION"), QStringLiteral("customerTypes"));
    // An empty list allows every customer type, so no customer is read for it. The same goes for
    // an id of 0 or less and for a gate without a customer source.
    if (allowed.isEmpty() || customerId <= 0 || !gate_.customer) co_return false;
    const zt_core::Resource<zt_core::CustomerDetail> read = co_await gate_.customer(customerId);
    const auto* found = std::get_if<zt_core::Result<zt_core::CustomerDetail>>(&read);
    // A customer that could not be read does not stop the document; only a type that is known and
    // not listed does.
    if (!found) co_return false;
    const zt_core::CustomerType type = found->data.info.customerType;
    const QString key = zt_core::customerTypeKey(type);
    for (const QString& entry : allowed) {
        // Compared without regard to case, so a configured "Retail" would match a key "RETAIL".
        if (entry.compare(key, Qt::CaseInsensitive) == 0) co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<SalesGenerationBlock>> BillingCheckout::generationBlockReason(OrderTransactionType kind,
                                                                                        int newLines, qint64 customerId) {
    // A gate without a configuration source blocks nothing. This differs from a source that fails,
    // which blocks below.
    if (!gate_.config) co_return std::nullopt;
    const QString service = kind == OrderTransactionType::salesQuotation ? QStringLiteral("SALES_QUOTATION")
                                                                          : QStringLiteral("SALES_ORDER");
    zt_core::ResolvedOperationConfig config;
    try {
        auto resolving = gate_.config(service, configScope());
        config = co_await std::move(resolving);
    } catch (const std::exception& e) {
        // Without the configuration's answer no document is made, as the
        // menu offers none before it.
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("Sales configuration unavailable: %1").arg(QString::fromUtf8(e.what())), kCheckoutTag);
        co_return SalesGenerationBlock::notAllowed;
    }
    // The checks on the configuration alone come first, so the customer is read only when nothing
    // else has refused the document.
    if (const auto block = configBlock(config, kind, newLines)) co_return block;
    if (co_await isCustomerTypeBlocked(config, customerId)) co_return SalesGenerationBlock::customerType;
    co_return std::nullopt;
}

// Takes a sales order or a quotation from the cart to the order holder: cart and customer checks,
// the configuration's gate, the details page, then for an order the payment. Leaving any step ends
// the flow without creating anything.
QCoro::Task<void> BillingCheckout::startSalesTransactionFlow(OrderTransactionType kind) {
    QPointer<BillingCheckout> self(this);
    BillingStateHolders& h = page_.holders();
    BillingPageHost& screen = page_.host();
    const cart::CartItemState* state = h.cart().itemState();
    if (!state || state->cartItems().empty()) {
        screen.showSnackBar(QStringLiteral("No cart items available"), BillingPageHost::SnackKind::warning);
        co_return;
    }
    qint64 customerId = 0;
    // The customer selected on the page wins over the one kept in the cart, and 0 stands for none.
    // The id is fixed here and used for both the gate and the document, so the customer checked is
    // the customer billed.
    if (const auto& selected = h.selectedCustomer().state()) customerId = selected->id;
    else if (state->customer) customerId = state->customer->id;
    if (customerId == 0) {
        screen.showSnackBar(QStringLiteral("Customer details are required for this order. Add a customer to proceed."),
                            BillingPageHost::SnackKind::warning);
        co_return;
    }
    // Counts cart lines: one line with a quantity of 5 is 1.
    const int newLines = static_cast<int>(state->cartItems().size());
    const std::optional<SalesGenerationBlock> block = co_await generationBlockReason(kind, newLines, customerId);
    if (!self || !mounted()) co_return;
    if (block) {
        screen.showSnackBar(blockMessage(*block), BillingPageHost::SnackKind::warning);
        co_return;
    }
    std::optional<qint64> channelId;
    if (const auto* loaded = std::get_if<BillingChannelLoaded>(&h.channels().state())) {
        if (loaded->selectedChannel) channelId = loaded->selectedChannel->channelID;
    }
    const cart::CartItemState current = *h.cart().itemState();
    const cart::CalculateCartState priced = h.calculateCart().state();
    SalesDetailsOpening opening;
    opening.kind = kind;
    opening.amountDetail = priced.amountDetail;
    opening.bundleChildAmounts = priced.bundleChildAmounts;
    for (const cart::CartItemPtr& line : current.cartItems()) opening.newLines.push_back(*line);
    opening.lineAmounts = priced.lineAmountDetails;
    const auto* initial = page_.paramAs<InitialCartBillingParam>();
    // An order starts with the plan stored in the cart. A quotation takes its date and notes from
    // the prefilled parameter, so editing one shows what it had.
    if (kind == OrderTransactionType::salesOrder) {
        opening.initialDeliveryPlan = current.deliveryPlanDetails;
    } else if (initial) {
        opening.initialReferenceDate = initial->expiryDate;
        opening.initialNotes = initial->notes;
    }
    const std::optional<SalesTransactionDraft> draft = co_await host_.openSalesDetails(std::move(opening));
    if (!self || !draft || !mounted()) co_return;
    if (kind == OrderTransactionType::salesQuotation) {
        // A prefilled cart that carries a quotation id is an edit of that quotation and updates
        // it; anything else creates a new one. Quotations finish here, without a payment.
        if (initial && initial->quotationId) {
            h.createOrder().updateSalesQuotation(*draft, channelId, customerId, *initial->quotationId);
        } else {
            h.createOrder().createSalesQuotation(*draft, channelId, customerId);
        }
        co_return;
    }
    // The plan is stored in the cart before the payment page opens. If the payment is broken off
    // and the flow started again, the details page opens with the plan already entered.
    cart::SetDeliveryPlanEvent plan;
    plan.deliveryPlanDetails = draft->deliveryPlan;
    h.cart().add(plan);
    PaymentPageOpening payment;
    payment.request = PaymentHandOver::paymentRequest(priced.amountDetail);
    payment.itemSummary = current.itemSummary();
    payment.orderId = h.cart().orderId;
    const QVariant answer = co_await host_.paymentScreen().openPaymentPage(std::move(payment));
    if (!self || !mounted()) co_return;
    // The payment page answers with a success object only after a payment. Any other type, such as
    // the empty variant of a closed page, ends the flow with the cart and its plan kept.
    if (answer.metaType() != QMetaType::fromType<zt_payment::ZTPaymentSuccess>()) co_return;
    const auto success = answer.value<zt_payment::ZTPaymentSuccess>();
    // The source quotation is read here, after the payment and before the created state resets it,
    // so the order is still linked to the quotation it came from.
    h.createOrder().createSalesOrder(*draft, channelId, customerId, success.payments, page_.sourceQuotationId);
}

// ---- proforma invoices ----

std::optional<ProformaOpening> BillingCheckout::proformaOpeningOf(const cart::CartItemState& state,
                                                                   const cart::CalculateCartState& priced) {
    ProformaOpening opening;
    for (const cart::CartItemPtr& line : state.cartItems()) {
        // One bundle line refuses the whole invoice: three plain lines and a bundle give no
        // opening, not an opening with three lines. The caller turns the empty result into a
        // message.
        if (line->bundle.has_value()) return std::nullopt;
        opening.newLines.push_back(*line);
    }
    opening.amountDetail = priced.amountDetail;
    opening.lineAmounts = priced.lineAmountDetails;
    opening.bundleChildAmounts = priced.bundleChildAmounts;
    return opening;
}

// Takes the cart to a proforma invoice: discounts are reviewed, the details entered, the payment
// collected if asked for, and the request sent. Each step may be declined, which ends the flow.
QCoro::Task<void> BillingCheckout::startProformaFlow(bool collectPayment) {
    QPointer<BillingCheckout> self(this);
    BillingStateHolders& h = page_.holders();
    BillingPageHost& screen = page_.host();
    const cart::CartItemState* state = h.cart().itemState();
    if (!state || state->cartItems().empty()) {
        screen.showSnackBar(QStringLiteral("No cart items available"), BillingPageHost::SnackKind::warning);
        co_return;
    }
    const bool reviewed = co_await host_.stripCustomDiscounts();
    if (!self || !reviewed || !mounted()) co_return;
    // Read again, because the review of the discounts waits and may have changed the cart. The
    // earlier pointer must not be used after that wait.
    const cart::CartItemState* now = h.cart().itemState();
    if (!now) {
        screen.showSnackBar(QStringLiteral("No cart items available"), BillingPageHost::SnackKind::warning);
        co_return;
    }
    std::optional<ProformaOpening> opening = proformaOpeningOf(*now, h.calculateCart().state());
    if (!opening) {
        screen.showSnackBar(QString::fromLatin1(kProformaBundleMessage));
        co_return;
    }
    const std::optional<RequestNewProforma> request = co_await host_.openNewProforma(std::move(*opening));
    if (!self || !request || !mounted()) co_return;
    // Without a payment step the invoice is sent at once, with the payments argument left to its
    // default.
    if (!collectPayment) {
        handleCreateProforma(*request);
        co_return;
    }
    const auto payments = co_await collectProformaPayment(*request);
    // An empty optional means that the payment was not completed, so no invoice is made. It is not
    // the same as a completed payment with an empty list, which would go on.
    if (!self || !payments || !mounted()) co_return;
    handleCreateProforma(*request, *payments);
}

QCoro::Task<std::optional<std::vector<zt_core::OrderPayment>>> BillingCheckout::collectProformaPayment(
    RequestNewProforma request) {
    QPointer<BillingCheckout> self(this);
    BillingStateHolders& h = page_.holders();
    PaymentPageOpening payment;
    payment.request = PaymentHandOver::paymentRequest(request.amountDetail);
    // The cart may have lost its item state while the details page was open; the payment then
    // opens without an item summary.
    if (const auto* state = h.cart().itemState()) payment.itemSummary = state->itemSummary();
    payment.orderId = h.cart().orderId;
    const QVariant answer = co_await host_.paymentScreen().openPaymentPage(std::move(payment));
    // Only this object's life is checked here. Whether the page is still shown is left to
    // startProformaFlow, which tests it right after this returns.
    if (!self || answer.metaType() != QMetaType::fromType<zt_payment::ZTPaymentSuccess>()) co_return std::nullopt;
    co_return answer.value<zt_payment::ZTPaymentSuccess>().payments;
}

void BillingCheckout::handleCreateProforma(RequestNewProforma request, std::vector<zt_core::OrderPayment> payments) {
    BillingStateHolders& h = page_.holders();
    const cart::CartItemState* state = h.cart().itemState();
    if (!state) {
        page_.host().showSnackBar(QStringLiteral("No cart items available"), BillingPageHost::SnackKind::warning);
        return;
    }
    std::optional<qint64> customerId;
    // Taken from the cart, not from the page's selected customer. An id of 0 or less is treated as
    // no customer, and the invoice is then created without one.
    if (state->customer && state->customer->id > 0) customerId = state->customer->id;
    h.createOrder().createProforma(std::move(request), customerId, std::move(payments));
}

}  // namespace rodi

#include "moc_billing_checkout.cpp"
