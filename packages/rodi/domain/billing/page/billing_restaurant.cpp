/*
 * Runs the kitchen tickets, bills, voids and table changes of a restaurant billing page. Actions
 * read the cart, the running order and the page parameter and start work on the cubits; the
 * on...State methods take the cubits' answers and tell the socket channel, print, clear the cart
 * or leave for the tables. A void keeps its printable ticket in the pending fields from submission
 * until a success or error state takes it. Coroutines can outlive the page, so those that need it
 * after a wait hold a QPointer, and prints hold shared ownership of the printer holder.
 */
#include "rodi/domain/billing/page/billing_restaurant.h"

#include <map>

#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/occupy_table_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kRestaurantTag = QStringLiteral("BillingRestaurant");
const QString kPrinted = QStringLiteral("PRINTED");

// The timer lives in the coroutine frame and so exists until the wait ends. It is single-shot, and
// awaiting it resumes the coroutine at that one timeout.
QCoro::Task<void> restaurantTimerPause(std::chrono::milliseconds duration) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

QString restaurantJsonText(const zt_core::Json& json) { return QString::fromStdString(json.dump()); }

const TableOrderVoidKotSuccess* voidSuccessOf(const TableOrderCubitState& state) {
    return std::get_if<TableOrderVoidKotSuccess>(&state);
}

// Only the ids and their order count: { 1, 2 } and { 2, 1 } differ. A null entry makes the lists
// differ even against another null, and mirrorTableOrder then initialises the cart again.
bool restaurantSameIds(const std::vector<zt_core::DiscountPtr>& a, const std::vector<zt_core::DiscountPtr>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i] || a[i]->id != b[i]->id) return false;
    }
    return true;
}

bool restaurantSameCharges(const std::vector<zt_core::ApplyCharge>& a, const std::vector<zt_core::ApplyCharge>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A charge without its data stands as -1, so two such charges at the same place count as
        // equal.
        const auto idOf = [](const zt_core::ApplyCharge& c) { return c.chargeData ? c.chargeData->additionalChargeID : -1; };
        if (idOf(a[i]) != idOf(b[i])) return false;
    }
    return true;
}

// The batch or variant id when set and not 0, else the product id.
qint64 restaurantLineKey(const zt_core::CartItem& line) {
    // Product 40 with variant 900 gives 900; with variant 0 or no variant it gives 40.
    return line.batchVariantId && *line.batchVariantId != 0 ? *line.batchVariantId : line.productId;
}

}  // namespace

BillingRestaurant::BillingRestaurant(BillingPageState& page) : page_(page) {}

BillingRestaurant::~BillingRestaurant() = default;

void BillingRestaurant::setServices(BillingRestaurantServices services) { services_ = std::move(services); }

void BillingRestaurant::setSocketOperations(DedoDodiSocketOperationsBloc* socket) {
    socket_ = socket;
    // The sale tells its table free itself, after its booking's table step:
    // this page may be gone by then, the app-wide channel is not.
    std::function<void(qint64)> tell;
    if (socket) {
        // The callback captures the guarded channel and nothing of the page. Called after the page
        // has closed it still sends, and called after the channel is gone it does nothing.
        const QPointer<DedoDodiSocketOperationsBloc> channel(socket);
        tell = [channel](qint64 tableId) {
            if (channel) channel->add(SyncEmptyTablesEvent{{tableId}, true});
        };
    }
    // A build without the order services sells nothing to tell.
    try {
        // For a null socket an empty function is passed, which stands in place of a callback given
        // earlier.
        page_.holders().createOrder().setTableFreed(std::move(tell));
    } catch (const std::exception&) {
    }
}

DedoDodiSocketOperationsBloc* BillingRestaurant::socketOperations() const { return socket_.data(); }

void BillingRestaurant::setPrinters(GetPrinterCubit* printers) { printers_ = printers; }

// A raw pointer for immediate use. Code that waits takes printersHeld() and keeps the shared
// pointer, because a holder owned here could otherwise go with the page.
GetPrinterCubit* BillingRestaurant::printers() { return printersHeld().get(); }

std::shared_ptr<GetPrinterCubit> BillingRestaurant::printersHeld() {
    // The app-wide holder outlives every page; it is not owned here.
    if (printers_) return std::shared_ptr<GetPrinterCubit>(std::shared_ptr<void>(), printers_.data());
    // Made on first need and kept, so later prints share one holder. A print still running when
    // the page goes keeps it alive through its own copy.
    if (!ownPrinters_) {
        ownPrinters_ =
            std::make_shared<GetPrinterCubit>(zt_core::injectOrNull<PrinterUseCase>(), zt_core::injectOrNull<ReceiptSettingUseCase>());
    }
    return ownPrinters_;
}

// The helper receives the printer holder by reference, so the caller has to keep the pointer from
// printersHeld() until the print has ended.
std::unique_ptr<PrintHelper> BillingRestaurant::makePrintHelper(GetPrinterCubit& printers) const {
    if (services_.printHelper) return services_.printHelper(printers);
    return std::make_unique<PrintHelper>(printers);
}

PrintSessionValues BillingRestaurant::printSession() const {
    return services_.printSession ? services_.printSession() : PrintSessionValues::fromSession();
}

// Looks the use case up on first need and stores it in services_.orders, from where coroutines
// copy the shared pointer. The result can be null, which callers have to handle; the next call
// then looks again.
DedoDodiOrderUseCase* BillingRestaurant::orders() {
    if (!services_.orders) services_.orders = zt_core::injectOrNull<DedoDodiOrderUseCase>();
    return services_.orders.get();
}

// The channel is optional: without one, or once it has been destroyed, the event is dropped and
// the caller carries on.
template <typename Event>
void BillingRestaurant::tell(Event event) {
    if (socket_) socket_->add(std::move(event));
}

// ---- kitchen tickets ----

void BillingRestaurant::createKot(bool shouldPrint, std::optional<QString> orderId, std::optional<QString> orderRefId) {
    // An empty cart makes no ticket, so the callers need not test for lines themselves.
    const cart::CartItemState* cartState = page_.holders().cart().itemState();
    if (!cartState || cartState->items->empty()) return;
    std::optional<qint64> channelId;
    if (const auto* loaded = std::get_if<BillingChannelLoaded>(&page_.holders().channels().state())) {
        if (loaded->selectedChannel) channelId = loaded->selectedChannel->channelID;
    }
    // A QSR page without a QsrBillingParam hands its lines straight to printQsrKot. Other pages
    // need a parameter and go through the cart's print action, which settles the kind of order
    // from it; orderId is used by the first path only.
    if (page_.isQsr() && !page_.paramAs<QsrBillingParam>()) {
        // The lines are copied by value, because the cart can be cleared or changed while the save
        // is still running.
        std::vector<zt_core::CartItem> lines;
        for (const cart::CartItemPtr& line : cartState->allCartItems()) lines.push_back(*line);
        auto saving = page_.holders().createKot().printQsrKot(page_.holders().calculateCart().state().amountDetail,
                                                              std::move(lines), std::move(orderId),
                                                              std::move(orderRefId), shouldPrint,
                                                              page_.holders().selectedCustomer().state());
        zt_logging::runGuarded(std::move(saving), kRestaurantTag);
        return;
    }
    if (!page_.param()) return;
    // A printKot action set on cartActions_ takes the place of the built-in one and receives the
    // same arguments.
    if (cartActions_.printKot) {
        cartActions_.printKot(shouldPrint, channelId, std::move(orderRefId), selectedCustomer());
    } else {
        cartPrintKot(shouldPrint, channelId, std::move(orderRefId), selectedCustomer());
    }
}

// The command is taken by value: the cubit state it came from can be replaced while the ticket
// prints. With shouldPrint false or ticket printing switched off nothing is printed and nothing is
// marked.
QCoro::Task<void> BillingRestaurant::printKotReceipt(zt_core::CreateKotCommand command, bool shouldPrint) {
    if (!shouldPrint || !zt_core::SettingHelper::isKotPrintEnabled()) co_return;
    // The page usually leaves for the tables screen while this prints: the
    // mark does not need it.
    QPointer<BillingPageState> page(&page_);
    // Called for its side effect: it fills services_.orders, which the next line copies. Without
    // it the copy could still be null at the first ticket, and a printed ticket would stay
    // unmarked.
    orders();
    const std::shared_ptr<DedoDodiOrderUseCase> held = services_.orders;
    const std::shared_ptr<GetPrinterCubit> printers = printersHeld();
    const zt_core::KotPrintData data =
        KotPrintDataHelper(printSession()).getDedoDodiKotPrintData(command.order, command.kot, command.orderItems);
    // Declared after printers, so it is destroyed before the holder it refers to.
    std::unique_ptr<PrintHelper> helper = makePrintHelper(*printers);
    auto printing = helper->printKot(data);
    const GenericPrintResponse response = co_await std::move(printing);
    // The mark comes ahead of the page test on purpose. Moved below it, a ticket that finished
    // printing after the page had closed would never be marked.
    if (response.success && held) {
        auto marking = held->updateKotPrintStatus(command.kot.kotNumber, command.order.orderID);
        co_await std::move(marking);
    }
    if (!page || !page->mounted()) co_return;
    if (response.success) page->host().showSnackBar(QStringLiteral("KOT Printed"), BillingPageHost::SnackKind::success);
    page->host().showPrinterError(response);
}

QCoro::Task<void> BillingRestaurant::markKotPrinted(QString orderId) {
    DedoDodiOrderUseCase* useCase = orders();
    if (!useCase) co_return;
    // The copy keeps the use case alive through the waits below, which do not touch the page.
    const std::shared_ptr<DedoDodiOrderUseCase> held = services_.orders;
    auto reading = held->getKotsByOrderId(orderId);
    const zt_core::Resource<std::vector<zt_core::KotDTO>> kots = co_await std::move(reading);
    const auto* found = std::get_if<zt_core::Result<std::vector<zt_core::KotDTO>>>(&kots);
    if (!found) co_return;
    for (const zt_core::KotDTO& kot : found->data) {
        // Tickets already marked are passed over, so running this again for the same order writes
        // only those still open.
        if (kot.printStatus == kPrinted) continue;
        auto marking = held->updateKotPrintStatus(kot.kotNumber, orderId);
        co_await std::move(marking);  // a failed mark is left as it is
    }
}

// The ticket cubit's id wins over the running order's. An empty string counts as no id, so a blank
// first id falls through to the second, and two blanks give nullopt.
std::optional<QString> BillingRestaurant::activeKotOrderId() const {
    const std::optional<QString>& kotOrder = page_.holders().createKot().activeOrderId();
    if (kotOrder && !kotOrder->isEmpty()) return kotOrder;
    const std::optional<QString>& tableOrder = page_.holders().tableOrder().current().orderId;
    if (tableOrder && !tableOrder->isEmpty()) return tableOrder;
    return std::nullopt;
}

// The same id as activeKotOrderId, but given only on a QSR page with the captain app setting on;
// nullopt otherwise.
std::optional<QString> BillingRestaurant::qsrKotOrderId() const {
    if (!page_.isQsr() || !zt_core::SettingHelper::isCaptainAppEnabled()) return std::nullopt;
    return activeKotOrderId();
}

void BillingRestaurant::afterOrderCreated(const QString& createdOrderId) {
    if (!page_.isQsr()) return;
    const cart::CartItemState* cartState = page_.holders().cart().itemState();
    if (!cartState) return;
    zt_logging::debugConsolePrint(QStringLiteral("QSR _createKot: orderRefId=") + createdOrderId +
                                  QStringLiteral(", cartItems=") + QString::number(cartState->items->size()));
    // Saved without printing: false is shouldPrint. The new order's id goes in as the reference,
    // with no order id, so the ticket can be traced to its sale.
    createKot(false, std::nullopt, createdOrderId);
}

void BillingRestaurant::afterSalePrinted() {
    if (!page_.isQsr()) return;
    // Takes activeKotOrderId and not qsrKotOrderId, so the marking does not depend on the captain
    // app setting. Without an active order there is nothing to mark.
    if (const std::optional<QString> orderId = activeKotOrderId()) {
        zt_logging::runGuarded(markKotPrinted(*orderId), kRestaurantTag);
    }
}

QCoro::Task<void> BillingRestaurant::printPendingVoidKot(TableOrderVoidKotSuccess state) {
    // Nothing is pending when the void matched no order line, or when an earlier success already
    // took the ticket.
    if (!pendingVoidKotItems_ || pendingVoidKotItems_->empty()) co_return;
    // With ticket printing off the lines and the number are dropped here, so they cannot come out
    // with a later void after the setting is switched on.
    if (!zt_core::SettingHelper::isKotPrintEnabled()) {
        pendingVoidKotItems_.reset();
        pendingVoidKotNumber_.reset();
        co_return;
    }
    QPointer<BillingPageState> page(&page_);
    QString serverName;
    if (state.tablePaxInfo && state.tablePaxInfo->tableServer) serverName = state.tablePaxInfo->tableServer->userName;
    std::optional<QString> tableName;
    if (const auto* table = page_.paramAs<DedoDodiBillingParam>()) tableName = table->tableName;
    // Built before the pending fields are emptied, since it reads all three of them; the finished
    // data then no longer depends on them.
    const zt_core::KotPrintData data = KotPrintDataHelper(printSession())
                                           .getDedoDodiVoidKotPrintData(*pendingVoidKotItems_,
                                                                        pendingVoidKotNumber_.value_or(0),
                                                                        state.orderId.value_or(QString()), serverName,
                                                                        tableName, pendingVoidReason_.value_or(QString()));
    // Emptied before the print, so a second success while it runs cannot
    // print the same ticket again.
    pendingVoidKotItems_.reset();
    pendingVoidKotNumber_.reset();
    pendingVoidReason_.reset();
    const std::shared_ptr<GetPrinterCubit> printers = printersHeld();
    std::unique_ptr<PrintHelper> helper = makePrintHelper(*printers);
    auto printing = helper->printVoidKot(data);
    const GenericPrintResponse response = co_await std::move(printing);
    // A failed print is reported while the page is there, but the ticket is not put back into the
    // pending fields.
    if (page && page->mounted()) page->host().showPrinterError(response);
}

// Uses the given amounts when there are some, as for a split bill, and else those the calculator
// holds at the call. The amounts of the single lines come from the calculator in both cases.
QCoro::Task<void> BillingRestaurant::printDedoDodiBill(std::vector<zt_core::CartItem> lines, zt_core::OrderDTO order,
                                                       std::optional<zt_core::AmountDetail> amountDetail) {
    QPointer<BillingPageState> page(&page_);
    const cart::CalculateCartState priced = page_.holders().calculateCart().state();
    const zt_core::AmountDetail amounts = amountDetail.value_or(priced.amountDetail);
    // The helper is given a std::map keyed by qint64, so the calculator's own container is copied
    // over entry by entry.
    std::map<qint64, zt_core::AmountDetail> lineAmounts;
    for (auto it = priced.lineAmountDetails.cbegin(); it != priced.lineAmountDetails.cend(); ++it) {
        lineAmounts.emplace(it.key(), it.value());
    }
    auto& session = zt_auth::SessionManager::instance();
    zt_core::StorePrintData store;
    std::optional<QString> upiId;
    QString currency;
    // Without cached session data the bill is still built, with a default store block, no UPI id
    // and an empty currency.
    if (const std::optional<zt_core::SessionMeta>& meta = session.cachedMeta()) {
        store = buildStorePrintData(meta->store, meta->chain, session.receiptImagePath());
        if (!meta->store.upiId.isEmpty()) upiId = meta->store.upiId;
        currency = meta->chain.currencyCode;
    }
    zt_core::OrderPrintData data;
    try {
        data = OrderPrintDataHelper(printSession())
                   .getDedoDodiOrderPrintData(lines, order, amounts, lineAmounts, store, upiId, currency);
    } catch (const std::exception& e) {
        // A stored customer text that is no object: the bill is not printed.
        if (page && page->mounted()) page->host().showSnackBar(QString::fromUtf8(e.what()));
        co_return;
    }
    const std::shared_ptr<GetPrinterCubit> printers = printersHeld();
    std::unique_ptr<PrintHelper> helper = makePrintHelper(*printers);
    auto printing = helper->printOrder(data);
    const GenericPrintResponse response = co_await std::move(printing);
    if (!page || !page->mounted()) co_return;
    std::function<void()> reprint;
    // A reprint is offered only when the response says that nothing was printed, so a bill that
    // came out in part is not offered again as a whole.
    if (response.nothingPrinted) {
        // Everything is captured by value, since the action can run long after this coroutine
        // ended. It keeps amountDetail and not amounts: a bill without its own amounts is priced
        // from the calculator again at the reprint.
        reprint = [page, lines, order, amountDetail] {
            if (page) zt_logging::runGuarded(page->restaurant().printDedoDodiBill(lines, order, amountDetail), kRestaurantTag);
        };
    }
    page->host().showPrinterError(response, std::move(reprint));
}

QCoro::Task<void> BillingRestaurant::printSplitBills(std::vector<SplitBillPrintJob> jobs) {
    // The page may close while a bill prints: only the guard is read after a wait.
    QPointer<BillingPageState> page(&page_);
    // Each bill is awaited before the next begins, so they print in the order of the jobs. A print
    // that reports a failure does not stop the rest, as printDedoDodiBill shows it and returns.
    for (SplitBillPrintJob& job : jobs) {
        if (!page) co_return;
        auto printing = page->restaurant().printDedoDodiBill(std::move(job.items), std::move(job.order), job.amountDetail);
        co_await std::move(printing);
    }
    if (!page) co_return;
    // Leaving comes after the last bill; done earlier, it could close the page and end the loop at
    // the next guard test.
    auto leaving = page->restaurant().returnToTablesAfterClosingViewDetail();
    co_await std::move(leaving);
}

// ---- bills ----

void BillingRestaurant::openPrintBillDialog(bool shouldPrint) {
    QPointer<BillingPageState> page(&page_);
    // The dialog can be answered after the page is gone, so the callback goes through the guard
    // and does not capture this.
    page_.host().showPrintBillConfirmation(shouldPrint, [page, shouldPrint] {
        if (page && page->mounted()) page->restaurant().dedoDodiBillPrint(shouldPrint);
    });
}

void BillingRestaurant::dedoDodiBillPrint(bool shouldPrint) {
    // A page opened without a parameter has no table or take-away to bill. Otherwise a printBill
    // action set on cartActions_ stands in for cartPrintBill.
    if (!page_.param()) return;
    if (cartActions_.printBill) {
        cartActions_.printBill(shouldPrint);
    } else {
        cartPrintBill(shouldPrint);
    }
}

void BillingRestaurant::reOpenBill() {
    if (!page_.param()) return;
    if (cartActions_.reOpenBill) {
        cartActions_.reOpenBill();
    } else {
        cartReOpenBill();
    }
}

// ---- the cart's print actions ----

void BillingRestaurant::cartPrintKot(bool shouldPrint, std::optional<qint64> channelId, std::optional<QString> orderRefId,
                                     std::optional<zt_core::SelectedCustomer> customer) {
    const cart::CartItemState* cartState = page_.holders().cart().itemState();
    if (!cartState || cartState->items->empty()) return;
    // The customer is looked for in three places, the first hit winning: the argument, the page's
    // holder, then the running order. Home delivery below refuses the order if all three are
    // empty.
    if (!customer) customer = page_.holders().selectedCustomer().state();
    if (!customer) customer = page_.holders().tableOrder().current().selectedCustomer;
    cart::CalculateCartCubit& calculator = page_.holders().calculateCart();
    const zt_core::AmountDetail amounts = calculator.state().amountDetail;
    const QString discounts = HoldOrderRestoreMapper::serializeDiscountDetails(
        cartState->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{}));
    // Which charges count is left to the calculator, given the manual flag, the priced amounts and
    // the cart's own list. An unset list is passed as an empty one.
    const QString charges = HoldOrderRestoreMapper::serializeChargesDetails(calculator.effectiveAppliedCharges(
        cartState->chargeAppliedManually, amounts,
        cartState->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{})));
    std::vector<zt_core::CartItem> lines;
    for (const cart::CartItemPtr& line : cartState->cartItems()) lines.push_back(*line);
    CreateKotCubit& kots = page_.holders().createKot();
    if (const auto* table = page_.paramAs<DedoDodiBillingParam>()) {
        // Guests and server chosen on this page win over those stored with the running order.
        std::optional<zt_core::TablePaxInfo> pax = page_.holders().selectedTablePax().state();
        if (!pax) pax = page_.holders().tableOrder().current().tablePaxInfo;
        zt_logging::runGuarded(kots.printKot(amounts, std::move(lines), channelId, charges, discounts, shouldPrint,
                                             std::move(customer), table->tableId, table->tableName, std::move(pax)),
                               kRestaurantTag);
        return;
    }
    // QSR and home delivery only refine the order type of a take-away, so a page of either kind
    // must also answer to TakeawayBillingParam to get past this test.
    const auto* takeaway = page_.paramAs<TakeawayBillingParam>();
    if (!takeaway) return;
    QString orderType = zt_core::orderModeValue(zt_core::OrderMode::takeAway);
    if (page_.paramAs<QsrBillingParam>()) {
        orderType = QStringLiteral("QSR");
    } else if (page_.paramAs<HomeDeliveryBillingParam>()) {
        // Both checks stand before the save, so a refused delivery leaves the cart as it was. Of
        // the customer's addresses only the first is looked at.
        if (!customer) {
            page_.host().showSnackBar(QStringLiteral("A customer is required for this home delivery order."));
            return;
        }
        if (customer->address.empty() || !customer->address.front().isAddressValid()) {
            page_.host().showSnackBar(QStringLiteral("A delivery address is required for home delivery orders."));
            return;
        }
        orderType = zt_core::orderModeValue(zt_core::OrderMode::delivery);
    }
    std::optional<QString> orderId = takeaway->orderId;
    // While the cubit still holds an earlier take-away save, the next ticket joins that order. If
    // the first save made order "A1" on a page opened without an order id, the second goes out
    // under "A1" too, and the reference passed in is replaced by the first one's.
    if (const auto* earlier = std::get_if<TakeawayPrinted>(&kots.state())) {
        orderId = earlier->command.order.orderID;
        orderRefId = earlier->command.order.orderRefID;
    }
    zt_logging::runGuarded(kots.printTakeaway(amounts, std::move(lines), channelId, charges, discounts, std::move(orderId),
                                              std::move(orderRefId), orderType, shouldPrint, std::move(customer)),
                           kRestaurantTag);
}

void BillingRestaurant::cartPrintBill(bool shouldPrint) {
    const cart::CartItemState* cartState = page_.holders().cart().itemState();
    // The bill is made from the running order's lines. Lines still waiting in the cart would be
    // missing from it, so they hold the bill back until they are sent.
    if (cartState && !cartState->items->empty()) return;
    const TableOrderState& order = page_.holders().tableOrder().current();
    if (order.items.empty()) return;
    cart::CalculateCartCubit& calculator = page_.holders().calculateCart();
    const zt_core::AmountDetail amounts = calculator.state().amountDetail;
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;
    // Without ticket lines in the cart its discounts and charges say nothing about this order, so
    // the order's stored ones count, and the calculator is asked only if no charge is stored. With
    // ticket lines the cart's values win, as they may carry changes made on this page.
    if (!cartState || cartState->existingKotItems.empty()) {
        discounts = order.discounts;
        charges = order.charges.empty() ? calculator.effectiveAppliedCharges(false, amounts) : order.charges;
    } else {
        discounts = cartState->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
        charges = calculator.effectiveAppliedCharges(
            cartState->chargeAppliedManually, amounts,
            cartState->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{}));
    }
    std::optional<zt_core::TablePaxInfo> pax = page_.holders().selectedTablePax().state();
    if (!pax) pax = order.tablePaxInfo;
    std::optional<QString> orderId;
    std::optional<qint64> tableId;
    // A table's bill is requested by table id alone and a take-away's by order id, where the
    // parameter's id wins over the loaded order's. Another kind of page prints no bill.
    if (const auto* table = page_.paramAs<DedoDodiBillingParam>()) {
        tableId = table->tableId;
    } else if (const auto* takeaway = page_.paramAs<TakeawayBillingParam>()) {
        orderId = takeaway->orderId ? takeaway->orderId : order.orderId;
    } else {
        return;
    }
    zt_logging::runGuarded(page_.holders().createKot().printBill(
                               order.items, HoldOrderRestoreMapper::serializeChargesDetails(charges),
                               HoldOrderRestoreMapper::serializeDiscountDetails(discounts), shouldPrint,
                               amounts.total(), amounts, std::move(orderId), tableId, std::move(pax)),
                           kRestaurantTag);
}

void BillingRestaurant::cartReOpenBill() {
    const auto* table = page_.paramAs<DedoDodiBillingParam>();
    // Reopening goes by table id, so a take-away is left out, and a table whose order has no items
    // has no bill to reopen.
    if (!table || !page_.holders().tableOrder().current().hasItems()) return;
    zt_logging::runGuarded(page_.holders().createKot().reOpenBill(table->tableId), kRestaurantTag);
}

// ---- the ticket holder's answers ----

void BillingRestaurant::leaveTable() {
    // When doDoreroRir() holds, only the detail sheet is closed and the page stays; otherwise the
    // sheet is closed and the page goes back to the tables.
    if (zt_core::doDoreroRir()) {
        closeViewDetailBottomSheet();
        return;
    }
    zt_logging::runGuarded(returnToTablesAfterClosingViewDetail(), kRestaurantTag);
}

void BillingRestaurant::onCreateKotState() {
    // A copy, because the branches below clear the cart and start new cubit work. That can replace
    // the cubit's state while the pointers taken from this variant are still in use.
    const CreateKotState state = page_.holders().createKot().state();
    BillingPageHost& host = page_.host();
    using Snack = BillingPageHost::SnackKind;
    if (const auto* error = std::get_if<CreateKotError>(&state)) {
        host.showSnackBar(QStringLiteral("Bill Printed Failed: ") + error->message);
    } else if (std::holds_alternative<BillReOpened>(state)) {
        if (const auto* table = page_.paramAs<DedoDodiBillingParam>()) tell(SyncReOpenBillEvent{table->tableId});
        host.showSnackBar(QStringLiteral("Bill Re-Opened"), Snack::warning);
        leaveTable();
    } else if (const auto* bill = std::get_if<BillPrinted>(&state)) {
        tell(SyncBillPrintEvent{bill->order});
        host.showSnackBar(QStringLiteral("Bill Printed"), Snack::success);
        // A QCoro task runs at once up to its first wait, so the bill has read its prices and
        // session data before leaveTable() begins to close the page.
        if (bill->shouldPrint) zt_logging::runGuarded(printDedoDodiBill(bill->items, bill->order), kRestaurantTag);
        leaveTable();
    } else if (const auto* takeaway = std::get_if<TakeawayPrinted>(&state)) {
        tell(SyncTakeawayOrderEvent{takeaway->command});
        // Cleared before the saved order is loaded again: the lines just sent return as ticket
        // lines through mirrorTableOrder and do not stand beside their unsent copies.
        page_.holders().cart().add(cart::ClearCartEvent{});
        page_.prefill().loadTakeawayOrder(takeaway->command.order.orderID);
        host.showSnackBar(QStringLiteral("Order Saved"), Snack::success);
        zt_logging::runGuarded(printKotReceipt(takeaway->command, takeaway->shouldPrint), kRestaurantTag);
    } else if (const auto* qsr = std::get_if<QsrKotPrinted>(&state)) {
        tell(SyncTakeawayOrderEvent{qsr->command});
        page_.holders().cart().add(cart::ClearCartEvent{});
        // Loaded directly and not through loadTakeawayOrder, which does nothing on a page without
        // a take-away parameter, and such pages take the QSR path.
        zt_logging::runGuarded(page_.holders().tableOrder().loadItemsByOrderId(qsr->command.order.orderID),
                               kRestaurantTag);
        host.showSnackBar(QStringLiteral("Order Saved"), Snack::success);
        zt_logging::runGuarded(printKotReceipt(qsr->command, qsr->shouldPrint), kRestaurantTag);
    } else if (const auto* kot = std::get_if<KotPrinted>(&state)) {
        tell(SyncKotPrintEvent{kot->command});
        host.showSnackBar(QStringLiteral("KOT Saved"), Snack::success);
        // Started before leaving. The coroutine owns its command and its shared pointers, so the
        // ticket can finish and be marked after the page has gone.
        zt_logging::runGuarded(printKotReceipt(kot->command, kot->shouldPrint), kRestaurantTag);
        leaveTable();
    }
}

// ---- table and navigation ----

void BillingRestaurant::checkHoldOrderAndDelete() {
    const std::optional<QString>& held = page_.holders().cart().orderId;
    // Only a pending id that begins with "TO" is deleted as a held order; other ids, and a cart
    // without one, are left alone.
    if (held && held->startsWith(QStringLiteral("TO"))) page_.holders().holdOrders().add(DeleteHoldOrder{*held});
}

bool BillingRestaurant::closeViewDetailBottomSheet() { return page_.host().closeViewDetailSheet(); }

QCoro::Task<void> BillingRestaurant::returnToTablesAfterClosingViewDetail() {
    QPointer<BillingPageState> page(&page_);
    if (closeViewDetailBottomSheet()) {
        // The pause of 250 ms separates the closing of the sheet from the pop of the page, and is
        // skipped when no sheet was open. A pause given through the services replaces the timer.
        auto waiting = services_.pause ? services_.pause(std::chrono::milliseconds(250))
                                       : restaurantTimerPause(std::chrono::milliseconds(250));
        co_await std::move(waiting);
    }
    // Tested after the wait, since the page can be closed by other means during the pause.
    if (page && page->mounted()) page->host().popToTables();
}

std::optional<zt_core::SelectedCustomer> BillingRestaurant::selectedCustomer() const {
    // A choice made on this page goes before the customer stored with the running order; the
    // result is nullopt when neither exists.
    if (const auto& chosen = page_.holders().selectedCustomer().state()) return chosen;
    return page_.holders().tableOrder().current().selectedCustomer;
}

QCoro::Task<void> BillingRestaurant::occupyTableIfNeeded() {
    const auto* table = page_.paramAs<DedoDodiBillingParam>();
    if (!table) co_return;
    const cart::CartItemState* cartState = page_.holders().cart().itemState();
    const bool hasItems = cartState && !cartState->items->empty();
    // Whether the table becomes occupied is decided by the cubit. This side only reports the
    // status the page was opened with and whether the cart holds a line.
    auto occupying = page_.holders().occupyTable().occupyIfNeeded(table->tableStatus, hasItems, table->tableId);
    co_await std::move(occupying);
}

void BillingRestaurant::onOccupyTableState() {
    const OccupyTableState& state = page_.holders().occupyTable().state();
    if (const auto* error = std::get_if<OccupyTableError>(&state)) {
        page_.host().showSnackBar(error->message);
    } else if (std::holds_alternative<OccupyTableSuccess>(state)) {
        if (const auto* table = page_.paramAs<DedoDodiBillingParam>()) {
            // Announced after the success state only, so other listeners do not hear of an
            // occupied table that was not stored as such.
            tell(SyncReserveTableEvent{table->tableId, QStringLiteral("OCCUPIED"),
                                       zt_core::DateTimeUtils::getCurrentDate()});
        }
    }
}

bool BillingRestaurant::saleUnderWay() const {
    // createOrder() can throw in a build without the order services, as setSocketOperations also
    // expects. Such a page has no sale running, hence false.
    try {
        return std::holds_alternative<CreateOrderLoading>(page_.holders().createOrder().state());
    } catch (const std::exception&) {
        return false;
    }
}

void BillingRestaurant::onTableOrderGone() {
    // The last seen id is replaced on each call before anything returns, so the next call compares
    // with the present order.
    const std::optional<QString> previous = lastTableOrderId_;
    lastTableOrderId_ = page_.holders().tableOrder().current().orderId;
    // Only the step from an id to none goes on. From "A1" to none the order is gone; from none to
    // none, or from "A1" to "B2", nothing is closed.
    if (!previous || lastTableOrderId_) return;
    if (page_.orderCompleted || !page_.paramAs<DedoDodiBillingParam>()) return;
    // The table's own sale, being saved, leaves its table before its answer
    // is handed on: that is no table freed elsewhere, and the sale's result
    // (its success page, its receipt) leads on from here.
    if (saleUnderWay()) return;
    // With another route above this page, closing one route would not be enough to leave it, so
    // everything down to the tables is popped.
    if (page_.host().isCurrentRoute()) {
        page_.host().closePage();
    } else {
        page_.host().popToTables();
    }
}

void BillingRestaurant::mirrorTableOrder() {
    const TableOrderCubitState& cubitState = page_.holders().tableOrder().state();
    // While a void is being stored, or after it failed, the cart keeps its present lines; the
    // order is mirrored again with the next other state.
    if (std::holds_alternative<TableOrderVoidKotLoading>(cubitState) ||
        std::holds_alternative<TableOrderVoidKotError>(cubitState)) {
        return;
    }
    // Copied, since publishing the channel, customer and guests below can run listeners that
    // change the cubit while the order is still being read.
    const TableOrderState order = page_.holders().tableOrder().current();
    BillingStateHolders& holders = page_.holders();
    if (order.channelId) {
        if (const auto* loaded = std::get_if<BillingChannelLoaded>(&holders.channels().state())) {
            for (const zt_database::Channel& channel : loaded->channels) {
                if (channel.channelID != *order.channelId) continue;
                // Selected only when it differs from the present channel, so repeated calls with
                // the same order do not announce a channel change each time.
                if (!loaded->selectedChannel || loaded->selectedChannel->channelID != channel.channelID) {
                    holders.channels().selectChannel(channel);
                }
                break;
            }
        }
    }
    // The order's customer and guests only fill gaps. What was already chosen on this page stays,
    // even if the order says otherwise.
    if (order.selectedCustomer && !holders.selectedCustomer().state()) {
        page_.customerSetByPage = true;
        holders.selectedCustomer().emitState(order.selectedCustomer);
    }
    if (order.tablePaxInfo && !holders.selectedTablePax().state()) holders.selectedTablePax().emitState(order.tablePaxInfo);
    // An empty order still goes on for a restaurant page: ticket lines left in the cart then have
    // to be removed.
    if (order.isEmpty() && !(page_.param() && page_.param()->isRestaurantOrder())) return;

    const cart::CartState& cartState = holders.cart().state();
    if (const auto* items = std::get_if<cart::CartItemState>(&cartState)) {
        // Compared place by place, so the same lines in another order count as a change. If
        // everything agrees, no event is sent and the cart is left alone; a line with quantity 2
        // in the cart and 3 in the order is enough to initialise it again.
        bool mirrors = items->existingKotItems.size() == order.items.size();
        for (std::size_t i = 0; mirrors && i < order.items.size(); ++i) {
            const zt_core::CartItem& sent = order.items[i];
            const cart::CartLinePtr& held = items->existingKotItems[i];
            if (const zt_core::CartItem* line = cart::asCartItem(held)) {
                mirrors = restaurantLineKey(*line) == restaurantLineKey(sent) && line->otherCartEqualLogic(sent) &&
                          line->qty == sent.qty && line->kotId == sent.kotId && line->kotSubId == sent.kotSubId;
            } else {
                // An entry that is not a plain cart item has no ticket ids to compare here, so key
                // and quantity decide; a null entry never matches.
                mirrors = held && held->lineKey() == restaurantLineKey(sent) && held->currentQty() == sent.qty;
            }
        }
        mirrors = mirrors &&
                  restaurantSameIds(items->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{}), order.discounts) &&
                  restaurantSameCharges(items->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{}), order.charges);
        if (mirrors) return;
    } else if (order.items.empty()) {
        return;
    }
    cart::InitializeKotCart event;
    for (const zt_core::CartItem& line : order.items) event.kotItems.push_back(cart::lineOf(line));
    event.discounts = order.discounts;
    event.charges = order.charges;
    holders.cart().add(std::move(event));
}

// ---- voids ----

bool BillingRestaurant::voidMatches(const zt_core::VoidKotItemDTO& voided, const zt_core::CartItem& line) {
    if (voided.productId != line.productId || !line.kotId || voided.kotID != *line.kotId) return false;
    // A line without a sub id counts as 1, the same default that the price update uses. The sub id
    // tells two lines of one product on one ticket apart.
    if (voided.kotSubId != line.kotSubId.value_or(1)) return false;
    return voided.batchVariantId == line.batchVariantId;
}

std::vector<zt_core::CartItem> BillingRestaurant::remainingItemsAfterVoid(const TableOrderState& state) {
    std::vector<zt_core::CartItem> out;
    for (const zt_core::CartItem& line : state.items) {
        // All matching voids are taken off one line: quantity 3 with voids of 1 and 1 leaves 1,
        // and with a void of 3 the line is dropped. The result holds copies, so the order's own
        // lines keep their quantities.
        double left = line.qty;
        for (const zt_core::VoidKotItemDTO& voided : state.voidItems) {
            if (voidMatches(voided, line)) left -= voided.qty;
        }
        if (left <= 0) continue;
        zt_core::CartItem kept = line;
        kept.qty = left;
        out.push_back(std::move(kept));
    }
    return out;
}

QCoro::Task<zt_core::AmountDetail> BillingRestaurant::calculateAmountAfterVoid() {
    const TableOrderState state = page_.holders().tableOrder().current();
    std::vector<zt_core::CartItem> remaining = remainingItemsAfterVoid(state);
    // A void of everything costs zero without asking the calculator, so the order's charges are
    // not put on an order without lines.
    if (remaining.empty()) co_return zt_core::AmountDetail::zero();
    // Priced with the charges and discounts of the running order, not with those in the cart.
    auto pricing = page_.holders().calculateCart().calculateAmountDetail(
        std::move(remaining), state.charges, state.discounts, zt_core::SettingHelper::isDisableRoundingOfFinalAmount());
    co_return co_await std::move(pricing);
}

QCoro::Task<void> BillingRestaurant::showConfirmVoidDialog() {
    QPointer<BillingPageState> page(&page_);
    auto picking = page_.host().pickVoidReason();
    const std::optional<QString> reason = co_await std::move(picking);
    // No reason means that the choice was cancelled: nothing is submitted and the selected void
    // lines stay as they are.
    if (!page || !reason) co_return;
    auto submitting = page->restaurant().submitVoidWithReason(*reason);
    co_await std::move(submitting);
}

QCoro::Task<void> BillingRestaurant::submitVoidWithReason(QString reason) {
    QPointer<BillingPageState> page(&page_);
    auto pricing = calculateAmountAfterVoid();
    const zt_core::AmountDetail amounts = co_await std::move(pricing);
    // The page owns this object, so after the wait it has to be tested before page_ or the pending
    // fields are used.
    if (!page || !page->mounted()) co_return;
    const TableOrderState state = page_.holders().tableOrder().current();
    std::vector<zt_core::CartItem> voided;
    std::optional<qint64> lastKot;
    // Each void line takes the first order line it matches, as a copy with the voided quantity: 2
    // voided from a line of 5 prints 2. A void line without a match is left off the ticket.
    for (const zt_core::VoidKotItemDTO& line : state.voidItems) {
        for (const zt_core::CartItem& item : state.items) {
            if (!voidMatches(line, item)) continue;
            zt_core::CartItem copy = item;
            copy.qty = line.qty;
            copy.bundleKotSubIds.reset();
            voided.push_back(std::move(copy));
            break;
        }
        // One number stands on the printed ticket. If the voids come from tickets 11 and 12, in
        // that order, it is 12.
        lastKot = line.kotID;
    }
    // The fields are filled before submitVoid starts, because onVoidKotState prints from them when
    // the success arrives.
    if (!voided.empty()) {
        pendingVoidKotItems_ = KotPrintDataHelper::mapCartItemsToOrderItemDtos(voided, state.orderId.value_or(QString()),
                                                                               lastKot.value_or(0));
        pendingVoidKotNumber_ = lastKot;
        pendingVoidReason_ = reason;
    }
    zt_logging::runGuarded(page_.holders().tableOrder().submitVoid(amounts), kRestaurantTag);
}

void BillingRestaurant::onVoidKotState() {
    const TableOrderCubitState& state = page_.holders().tableOrder().state();
    BillingPageHost& host = page_.host();
    if (std::holds_alternative<TableOrderVoidKotLoading>(state)) {
        host.showProgress(QStringLiteral("Void Order Items.."));
        return;
    }
    if (const auto* failed = std::get_if<TableOrderVoidKotError>(&state)) {
        host.hideProgress();
        // The ticket of a void that was not stored must never print with a
        // later success.
        pendingVoidKotItems_.reset();
        pendingVoidKotNumber_.reset();
        pendingVoidReason_.reset();
        const QString message = failed->error.value_or(QString());
        host.showSnackBar(message.isEmpty() ? QStringLiteral("Failed to void items") : message);
        return;
    }
    const TableOrderVoidKotSuccess* success = voidSuccessOf(state);
    if (!success) return;
    host.hideProgress();
    if (page_.paramAs<DedoDodiBillingParam>()) {
        // One event for each ticket the void touched, sent whether or not this page is on top.
        for (const VoidKotSyncData& record : success->syncData) tell(SyncVoidKotEvent{record});
        // Only the page on top prints, so a success that arrives while another route covers it
        // brings no ticket from here.
        if (host.isCurrentRoute()) zt_logging::runGuarded(printPendingVoidKot(*success), kRestaurantTag);
        return;
    }
    if (page_.paramAs<TakeawayBillingParam>()) {
        // Every ticket's record, as a table's void sends them.
        if (success->syncData.empty()) return;
        for (const VoidKotSyncData& record : success->syncData) tell(SyncVoidKotEvent{record});
        // Reached only when the void brought at least one ticket record; a table's void closes no
        // route here.
        host.closeTopRoute();
    }
}

// ---- running-order update ----

void BillingRestaurant::scheduleUpdateOrderSync(bool clearCustomer, std::vector<zt_core::OrderItemDTO> orderItems) {
    // Other kinds of page have no table order to sync, so their requests end here before anything
    // is queued.
    if (!page_.paramAs<DedoDodiBillingParam>()) return;
    QPointer<BillingPageState> page(&page_);
    // After the next frame: the change that asked for it has reached its holders.
    QTimer::singleShot(0, &page_, [page, clearCustomer, orderItems = std::move(orderItems)]() mutable {
        // With the page as the timer's context object the call is dropped once the page is
        // destroyed. This test also covers a page that still exists but is no longer mounted.
        if (!page || !page->mounted()) return;
        // The items can be moved out of the mutable lambda because a single-shot timer calls it
        // once.
        zt_logging::runGuarded(page->restaurant().syncUpdateOrderIfNeeded(clearCustomer, std::move(orderItems)),
                               kRestaurantTag);
    });
}

// Builds the update from up to three sources, with the page's holders and the running order
// generally ahead of the stored row. The row can be missing, so each use of it has a fallback.
zt_core::OrderDTO BillingRestaurant::buildUpdateOrderSocketDto(const TableOrderState& state,
                                                              const std::optional<zt_core::OrderDTO>& stored,
                                                              bool clearCustomer) const {
    const auto* table = page_.paramAs<DedoDodiBillingParam>();
    BillingStateHolders& holders = page_.holders();
    zt_core::OrderDTO o;
    o.orderID = state.orderId.value_or(QString());
    o.orderRefID = state.orderRefId ? state.orderRefId : (stored ? stored->orderRefID : std::nullopt);
    // -1 stands for no known table: neither the order nor the page parameter has an id.
    o.tableID = state.tableId ? *state.tableId : (table ? table->tableId : -1);
    if (table) o.tableName = table->tableName;
    o.orderType = stored && !stored->orderType.isEmpty() ? stored->orderType : QStringLiteral("DINE_IN");
    o.orderStatus = zt_core::tableStatusValue(state.status);
    std::optional<zt_core::SelectedCustomer> customer = holders.selectedCustomer().state();
    if (!customer) customer = state.selectedCustomer;
    // clearCustomer wins over both sources. The holder or the order may still carry the removed
    // customer, and an empty text keeps that one from being written back.
    o.customerDetails = clearCustomer || !customer ? QString() : restaurantJsonText(customer->toJson());

    const cart::CalculateCartState priced = holders.calculateCart().state();
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;
    if (const cart::CartItemState* items = holders.cart().itemState()) {
        // An unset list falls back to the order's, but a list that is set and empty is kept. That
        // is how the removal of the last discount reaches the stored order.
        discounts = items->appliedDiscounts2 ? *items->appliedDiscounts2 : state.discounts;
        charges = holders.calculateCart().effectiveAppliedCharges(
            items->chargeAppliedManually, priced.amountDetail,
            items->appliedCharges ? *items->appliedCharges : state.charges);
    } else {
        discounts = state.discounts;
        // Without cart items the order's own charges count, and the calculator fills in only when
        // the order has none.
        charges = state.charges.empty() ? holders.calculateCart().effectiveAppliedCharges(false, priced.amountDetail)
                                        : state.charges;
    }
    o.discountDetails = HoldOrderRestoreMapper::serializeDiscountDetails(discounts);
    o.chargesDetails = HoldOrderRestoreMapper::serializeChargesDetails(charges);
    o.subTotal = priced.amountDetail.subtotal();
    o.taxAmount = priced.amountDetail.totalTax();
    o.discountAmount = priced.amountDetail.totalDiscount();
    o.totalAmount = priced.amountDetail.total();
    o.paymentStatus = stored ? stored->paymentStatus : std::nullopt;

    std::optional<zt_core::TablePaxInfo> pax = holders.selectedTablePax().state();
    if (!pax) pax = state.tablePaxInfo;
    const zt_core::UserInfo* server = pax && pax->tableServer ? pax->tableServer.get() : nullptr;
    // The server chosen for the table is named first, then the stored user, then -1 with an empty
    // name. Id and name come from the same source, so they cannot be mixed.
    o.billingUserId = server ? server->userId : (stored ? stored->billingUserId : -1);
    o.billingUserName = server ? server->userName : (stored ? stored->billingUserName : QString());
    bool readable = false;
    // " 4 " is read as 4. An empty text or one such as "four" leaves readable false; the stored
    // count is then kept, and without a stored row the field keeps its default.
    const qint64 paxSize = pax && pax->selectedPaxSize ? pax->selectedPaxSize->trimmed().toLongLong(&readable) : 0;
    if (readable) {
        o.paxSize = paxSize;
    } else if (stored) {
        o.paxSize = stored->paxSize;
    }
    return o;
}

zt_core::OrderItemDTO BillingRestaurant::buildKotPriceUpdateItemDto(const zt_core::CartItem& line) const {
    zt_core::OrderItemDTO item;
    item.orderID = page_.holders().tableOrder().current().orderId.value_or(QString());
    // A line without ticket numbers is written as ticket 0, sub id 1.
    item.kotNumber = line.kotId.value_or(0);
    item.kotSubId = line.kotSubId.value_or(1);
    item.productID = line.productId;
    item.productName = line.name;
    item.qty = line.qty;
    item.voidQty = 0;
    item.price = line.price;
    item.actualPrice = line.actualPrice;
    item.mrp = line.mrp;
    item.soldIn = line.soldIn;
    item.soldInValue = line.soldInValue;
    const auto idList = [](const QStringList& ids) {
        // No ids give an empty text and not "[]"; the ids 3 and 8 become ["3","8"], as strings.
        if (ids.isEmpty()) return QString();
        zt_core::Json list = zt_core::Json::array();
        for (const QString& id : ids) list.push_back(id.toStdString());
        return restaurantJsonText(list);
    };
    item.taxIDs = idList(line.taxIds);
    item.chargeIDs = idList(line.chargeIds);
    item.batchVariantID = line.batchVariantId;
    if (line.unit) item.unit = restaurantJsonText(line.unit->toJson());
    if (line.baseUnit) item.baseUnit = restaurantJsonText(line.baseUnit->toJson());
    item.priceIncludesTaxes = line.priceIncludesTaxes;
    item.allowVariablePricing = line.allowVariablePricing;
    if (line.bundle) item.bundleItems = restaurantJsonText(line.bundle->toJson());
    if (line.batchVariant) item.batchVariant = restaurantJsonText(line.batchVariant->toJson());
    if (line.modifiers && !line.modifiers->empty()) {
        zt_core::Json list = zt_core::Json::array();
        for (const zt_core::SelectedModifier& m : *line.modifiers) list.push_back(m.toJson());
        item.modifiers = restaurantJsonText(list);
    }
    // A missing status and an empty one are treated alike, so the item goes out with a status in
    // either case.
    item.itemStatus = line.itemStatus && !line.itemStatus->isEmpty() ? *line.itemStatus : QStringLiteral("PREPARING");
    item.remarks = line.remarks;
    if (line.bundle) {
        const zt_core::BundleInfo& info = line.bundle->info;
        item.bundleId = info.bundleId;
        item.bundleName = info.bundleName;
        item.bundlePrice = info.bundlePrice;
        item.bundleQuantity = static_cast<qint64>(info.bundleQty);
        item.displayBundleItemsOnInvoice = info.displayBundleItemsOnInvoice;
    }
    // bundleId above comes from the line's bundle and this sub id from its bundleMeta; the two are
    // tested apart, since a line may carry one without the other.
    if (line.bundleMeta) item.bundleSubId = line.bundleMeta->bundleId;
    return item;
}

void BillingRestaurant::onSentLinePriceChanged(const zt_core::CartItem& line) {
    // The line is turned into its item now and not in the delayed sync, so the update carries the
    // price as it stood at this change.
    scheduleUpdateOrderSync(false, {buildKotPriceUpdateItemDto(line)});
}

QCoro::Task<void> BillingRestaurant::syncUpdateOrderIfNeeded(bool clearCustomer,
                                                             std::vector<zt_core::OrderItemDTO> orderItems) {
    if (!page_.paramAs<DedoDodiBillingParam>()) co_return;
    const TableOrderState state = page_.holders().tableOrder().current();
    // An order without an id, or one with no ticket yet, is not synced; the writes below all
    // address the order by its id.
    if (!state.orderId || state.orderId->isEmpty() || state.kots.empty()) co_return;
    // Also fills services_.orders, which is copied below to keep the use case alive through the
    // waits.
    if (!orders()) co_return;
    QPointer<BillingPageState> page(&page_);
    const std::shared_ptr<DedoDodiOrderUseCase> held = services_.orders;
    const QString orderId = *state.orderId;
    auto reading = held->getActiveOrderByOrderId(orderId);
    const zt_core::Resource<std::optional<zt_core::OrderDTO>> read = co_await std::move(reading);
    std::optional<zt_core::OrderDTO> stored;
    // A failed read leaves stored empty and the update goes on with the values of the page and the
    // running order.
    if (const auto* found = std::get_if<zt_core::Result<std::optional<zt_core::OrderDTO>>>(&read)) stored = found->data;
    // Needed before the update is built, as that reads the page's holders. The writes after it use
    // only values in this frame, so they run to their end even if the page closes meanwhile.
    if (!page || !page->mounted()) co_return;
    const zt_core::OrderDTO update = buildUpdateOrderSocketDto(state, stored, clearCustomer);

    // Each step reports its failure as a result; none stops the next.
    auto customer = held->updateCustomerDetails(orderId, update.customerDetails);
    co_await std::move(customer);
    auto billing = held->updateBillingPaxDetails(orderId, update.billingUserId, update.billingUserName, update.paxSize);
    co_await std::move(billing);
    auto details = held->updateAdjustmentDetails(orderId, update.discountDetails, update.chargesDetails);
    co_await std::move(details);
    auto amounts =
        held->updateAmounts(orderId, update.discountAmount, update.subTotal, update.taxAmount, update.totalAmount);
    co_await std::move(amounts);
    for (const zt_core::OrderItemDTO& line : orderItems) {
        // Ticket number, sub id and product together pick the stored line, so the same product on
        // another ticket of this order keeps its price.
        auto pricing = held->updateItemPriceByKotSubId(line.kotNumber, line.kotSubId.value_or(1), orderId,
                                                       line.productID, line.price);
        co_await std::move(pricing);
    }
    if (!page || !page->mounted()) co_return;
    // Sent after the writes were awaited, so it does not run ahead of the stored order. If the
    // page has gone by then, the writes stand and no event is sent from here.
    page->restaurant().tell(SyncUpdateOrderEvent{update, std::move(orderItems)});
}

}  // namespace rodi
