/*
 * Loads one order's detail and publishes it as state, choosing between the back office and the
 * till's own tables. A fetch emits Loading, then tries the local copy for a waiting void, the
 * local copy for an unsent order, the server, and the local copy once more if the server answers
 * with an error. The local copy is read from the DAOs by buildLocal and put together by
 * localDetail. A generation counter, the closed flag and a guarded pointer are checked after the
 * awaits, so an overtaken or orphaned fetch emits nothing. The first fetch also starts a change
 * watch, which repeats the last request by force.
 */
#include "rodi/domain/orders/order_detail_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kDetailTag = QStringLiteral("OrderDetailCubit");

// Either id is enough to make the line part of a bundle; refundedOrderItems relies on this to
// treat negative quantities differently there.
bool isBundleLine(const zt_core::OrderDetailItem& line) { return line.bundleId || line.bundleSubId; }

// Copies the group first and then clears its lines, so the bundle ids, price and quantity of the
// group survive the filtering. The order of groups and lines is kept, and the input is left
// untouched.
template <typename Keep>
std::vector<zt_core::GroupedOrderDetailItem> keepLines(const std::vector<zt_core::GroupedOrderDetailItem>& groups,
                                                       Keep keep) {
    std::vector<zt_core::GroupedOrderDetailItem> out;
    for (const zt_core::GroupedOrderDetailItem& group : groups) {
        zt_core::GroupedOrderDetailItem kept = group;
        kept.items.clear();
        for (const zt_core::OrderDetailItem& line : group.items) {
            if (keep(line)) kept.items.push_back(line);
        }
        if (!kept.items.empty()) out.push_back(std::move(kept));
    }
    return out;
}

// Optional columns that are absent become empty texts, which OrderDetailFigures::referenceLines
// takes as "no line to show". The manual entry flag turns into the text "true" or "false" because
// the detail carries it as text, and referenceLines compares it as such.
zt_core::OrderPaymentDetail paymentOf(const zt_database::OrderTransactions& row) {
    zt_core::OrderPaymentDetail p;
    p.paymentType = row.paymentType;
    p.amount = row.amount;
    p.lastFourDigits = row.lastFourDigits.value_or(QString());
    p.transactionId = row.transactionID;
    p.manualEntry = row.manualEntry ? QStringLiteral("true") : QStringLiteral("false");
    p.cardType = row.cardType.value_or(QString());
    p.referenceID = row.referenceID;
    p.bankRRN = row.bankRRN.value_or(QString());
    p.loyaltyName = row.loyaltyName.value_or(QString());
    return p;
}

// The local copy of the order, when the till holds it (and, waitingOnly,
// when the order itself still waits in the outbox).
QCoro::Task<std::optional<zt_core::OrderDetail>> buildLocal(OrderDetailServices services, bool waitingOnly,
                                                           QString orderId, QString storeId) {
    // Without a database the DAOs are null; answering nothing here lets the caller go on to the
    // server or to its error message.
    if (!services.outbox || !services.orders || !services.items || !services.payments) co_return std::nullopt;
    auto taskReading = services.outbox->getByIdempotencyKey(orderId);
    const std::optional<zt_database::SyncOutboxRecord> task = co_await std::move(taskReading);
    auto voidReading = services.outbox->hasPendingCancelledRefundForOrderId(orderId);
    const bool voidPending = co_await std::move(voidReading);
    // The outbox is looked up with the order id as key, so the task type is checked as well: an
    // entry of another type, or one already synced, does not make the order a waiting one.
    const bool waiting = task && task->taskType == QLatin1String("order") && !task->isSynced;
    if (waitingOnly && !waiting) co_return std::nullopt;
    auto rowReading = services.orders->getActiveOrderByOrderId(orderId);
    const std::optional<zt_database::Orders> row = co_await std::move(rowReading);
    // An outbox entry alone is not enough: without an active order row there is nothing to build
    // from, even when the order waits.
    if (!row) co_return std::nullopt;
    auto itemReading = services.items->getItemsByOrderId(orderId);
    const std::vector<zt_database::OrderItems> items = co_await std::move(itemReading);
    auto paymentReading = services.payments->getByOrderIds({orderId});
    const std::vector<zt_database::OrderTransactions> payments = co_await std::move(paymentReading);
    co_return OrderDetailCubit::localDetail(*row, items, payments, storeId, waiting, voidPending);
}

}  // namespace

// A bundle is one item to the reader however many lines it holds: a bundle of 3 lines beside a
// plain group of 2 lines gives 1 + 2 = 3.
int OrderDetailViewData::activeItemCount() const {
    int count = 0;
    for (const zt_core::GroupedOrderDetailItem& group : activeItems) {
        count += (group.bundleSubId || group.bundleId) ? 1 : static_cast<int>(group.items.size());
    }
    return count;
}

OrderDetailServices OrderDetailServices::fromLocator() {
    using zt_core::CoreDependencyInjection;
    OrderDetailServices s;
    // The use case is looked up on each call, not when the services are made, and the local
    // variable holds it in the coroutine's frame until the answer is in.
    s.detail = [](zt_core::OrderDetailRequest request) -> QCoro::Task<zt_core::Resource<zt_core::OrderDetail>> {
        auto useCase = CoreDependencyInjection::inject<GetOrderDetailUseCase>();
        auto call = useCase->call(std::move(request));
        co_return co_await std::move(call);
    };
    // Without a database the detail comes from the server alone.
    if (CoreDependencyInjection::isRegistered<zt_database::SyncOutboxDao>()) {
        // Registration of the outbox DAO stands for all four: the other three are injected without
        // a check of their own, so they must be registered along with it.
        s.outbox = CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
        s.orders = CoreDependencyInjection::inject<zt_database::OrderDao>();
        s.items = CoreDependencyInjection::inject<zt_database::OrderItemDao>();
        s.payments = CoreDependencyInjection::inject<zt_database::OrderTransactionDao>();
    }
    // Read from the session at each call, so a refetch after a change uses the store signed in at
    // that moment.
    s.storeId = [] { return zt_auth::SessionManager::instance().storeID(); };
    s.changes = &LocalOrderChanges::forCurrentDatabase;
    return s;
}

OrderDetailCubit::OrderDetailCubit(OrderDetailServices services, QObject* parent)
    : Cubit(OrderDetailInitial{}, parent), services_(std::move(services)) {}

OrderDetailCubit::~OrderDetailCubit() { close(); }

// The flag makes a fetch still waiting on an answer stop at its next check, and dropping changes_
// ends the watch. Calling it again does no harm, which matters because the destructor calls it
// too.
void OrderDetailCubit::close() {
    closed_ = true;
    changes_.reset();
}

// Started by the first fetch that gets past its early returns. The tried flag is set before the
// attempt, so a watch that throws is logged once and not attempted on later fetches; the detail
// still loads, but no longer follows local changes.
void OrderDetailCubit::ensureLocalChangeWatchers() {
    if (watchTried_ || changes_) return;
    watchTried_ = true;
    try {
        // The callback holds a guarded pointer, so a change reported after the cubit is gone does
        // nothing.
        QPointer<OrderDetailCubit> self(this);
        changes_ = services_.changes(QString(), [self] {
            if (self) self->onLocalChange();
        });
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(QString::fromUtf8(e.what()), kDetailTag);
    }
}

// The refetch must be forced, as the order id equals lastOrderId_ and fetchOrderDetail would
// otherwise return at once. Only the order id and the store are carried over from the earlier
// request; without a signed-in store the id sent is -1.
void OrderDetailCubit::onLocalChange() {
    if (closed_ || !lastOrderId_) return;
    zt_core::OrderDetailRequest request;
    request.orderID = *lastOrderId_;
    request.storeID = QString::number(services_.storeId().value_or(-1));
    zt_logging::runGuarded(fetchOrderDetail(std::move(request), true), kDetailTag);
}

QCoro::Task<std::optional<zt_core::OrderDetail>> OrderDetailCubit::tryBuildLocalOrderDetail(bool waitingOnly,
                                                                                          QString orderId,
                                                                                          QString storeId) {
    return buildLocal(services_, waitingOnly, std::move(orderId), std::move(storeId));
}

QCoro::Task<void> OrderDetailCubit::fetchOrderDetail(zt_core::OrderDetailRequest request, bool force) {
    if (closed_) co_return;
    if (!force && lastOrderId_ && *lastOrderId_ == request.orderID) co_return;
    // Recorded before any answer is in, so a second unforced request for the same order is ignored
    // while the first runs, and also after it has failed; a retry has to pass force.
    lastOrderId_ = request.orderID;
    ensureLocalChangeWatchers();
    emitState(OrderDetailLoading{});
    // Each fetch takes the next number. If fetch 4 is still waiting when fetch 5 starts,
    // generation_ becomes 5 and the answer of 4 no longer matches.
    const quint64 mine = ++generation_;
    QPointer<OrderDetailCubit> self(this);
    // A copy in the coroutine's frame keeps the DAOs and functions usable when the cubit is
    // destroyed during an await; from here on the cubit itself is reached only through self.
    const OrderDetailServices services = services_;
    // Needed after an await and before touching the cubit. The pointer is tested first, since the
    // other two tests read members of the cubit.
    const auto current = [&self, mine] { return self && !self->closed_ && mine == self->generation_; };

    // A full void waiting to be sent: the server's copy does not show it yet.
    try {
        bool voidWaiting = false;
        if (services.outbox) {
            auto probe = services.outbox->hasPendingCancelledRefundForOrderId(request.orderID);
            voidWaiting = co_await std::move(probe);
        }
        if (voidWaiting) {
            // Not limited to waiting orders: the order itself may have been sent long ago while
            // only its void still waits. When no local copy can be built, the fetch carries on
            // below.
            auto local = buildLocal(services, false, request.orderID, request.storeID);
            std::optional<zt_core::OrderDetail> detail = co_await std::move(local);
            if (!current()) co_return;
            if (detail) {
                self->emitState(OrderDetailResult{std::move(*detail)});
                co_return;
            }
        }
    } catch (const std::exception& e) {
        // A failed local reading is logged and does not end the fetch; the steps below still run.
        zt_logging::LogEngine::instance().error(QString::fromUtf8(e.what()), kDetailTag);
    }
    if (!current()) co_return;

    {
        // Here only an order whose own save still waits in the outbox counts; a synced one gives
        // nothing and is asked of the server.
        auto local = buildLocal(services, true, request.orderID, request.storeID);
        std::optional<zt_core::OrderDetail> unsynced = co_await std::move(local);
        if (!current()) co_return;
        if (unsynced) {
            self->emitState(OrderDetailResult{std::move(*unsynced)});
            co_return;
        }
    }

    auto call = services.detail(request);
    const zt_core::Resource<zt_core::OrderDetail> answer = co_await std::move(call);
    if (!current()) co_return;
    if (const auto* found = std::get_if<zt_core::Result<zt_core::OrderDetail>>(&answer)) {
        self->emitState(OrderDetailResult{found->data});
        co_return;
    }
    const QString message = std::get<zt_core::Error<zt_core::OrderDetail>>(answer).message;
    // The server has failed, so a stored copy will do even if it is already synced. The server's
    // message was taken beforehand and is shown only when there is no such copy.
    auto local = buildLocal(services, false, request.orderID, request.storeID);
    std::optional<zt_core::OrderDetail> fallback = co_await std::move(local);
    if (!current()) co_return;
    if (fallback) {
        self->emitState(OrderDetailResult{std::move(*fallback)});
    } else {
        self->emitState(OrderDetailError{message});
    }
}

std::vector<zt_core::GroupedOrderDetailItem> OrderDetailCubit::activeOrderItems(
    const std::vector<zt_core::GroupedOrderDetailItem>& groups) {
    return keepLines(groups, [](const zt_core::OrderDetailItem& line) { return line.quantityOrdered > 0; });
}

std::vector<zt_core::GroupedOrderDetailItem> OrderDetailCubit::refundedOrderItems(
    const std::vector<zt_core::GroupedOrderDetailItem>& groups) {
    // A line can be in both lists: one with 2 ordered and a void quantity of 1 is active and
    // refunded alike.
    return keepLines(groups, [](const zt_core::OrderDetailItem& line) {
        if (isBundleLine(line) && line.quantityOrdered < 0) return false;
        return line.voidQuantity > 0 || line.isVoid;
    });
}

OrderDetailViewData OrderDetailCubit::buildViewData(const zt_core::OrderDetail& detail) {
    OrderDetailViewData view;
    view.activeItems = activeOrderItems(detail.items);
    view.refundedItems = refundedOrderItems(detail.items);
    view.hasRefundedItems = !view.refundedItems.empty();
    // An order without any lines is not fully refunded: at least one voided line is required
    // besides the lack of active ones.
    view.isFullyRefunded = view.activeItems.empty() && view.hasRefundedItems;
    return view;
}

zt_core::OrderDetail OrderDetailCubit::localDetail(const zt_database::Orders& row,
                                                   const std::vector<zt_database::OrderItems>& items,
                                                   const std::vector<zt_database::OrderTransactions>& payments,
                                                   const QString& storeId, bool waiting, bool voidPending) {
    zt_core::OrderDetail detail;
    zt_core::OrderSummaryItem& s = detail.summary;
    s.id = 0;
    bool ok = false;
    const qint64 store = storeId.trimmed().toLongLong(&ok);
    s.storeID = ok ? store : 0;
    s.orderID = row.orderID;
    s.orderType = row.orderType;
    s.orderCreationTimeLocal = row.creationDateLocal.value_or(QString());
    s.paymentStatus = row.paymentStatus.value_or(QStringLiteral("UNPAID"));
    // The order's own wait takes precedence: with both waiting, the mark is LOCAL_UNSYNCED.
    s.IRDSyncStatus = waiting ? QString::fromLatin1(kLocalUnsynced)
                              : (voidPending ? QString::fromLatin1(kVoidPending) : QString());
    s.netBill = row.subTotal;
    s.grossBill = row.totalAmount;
    s.payableAmount = row.totalAmount;
    s.discountTotalValue = row.discountAmount;
    s.taxes = row.taxAmount;
    s.totalChargeValue = 0;
    s.chargeTotal = 0;
    s.rounding = 0;
    s.isOrderRounded = 0;
    s.customersIDs = 0;
    s.invoiceNumber = row.invoiceNumber.value_or(QString());
    s.numReceiptPrints = row.numReceiptPrints;

    // The group gets no bundle ids, so activeItemCount counts its lines one by one. It is added
    // even when the order has no items; keepLines drops it later for the view.
    zt_core::GroupedOrderDetailItem group;
    for (const zt_database::OrderItems& item : items) {
        zt_core::OrderDetailItem line;
        line.productID = item.productId;
        line.productName = item.productName;
        line.orderID = item.orderID;
        line.orderSubID = QString::number(item.orderItemID);
        line.quantityOrdered = item.qty;
        line.displayQuantityOrdered = item.qty;
        line.productBasePrice = item.price;
        line.basePrice = item.price;
        line.productActualPrice = item.actualPrice.value_or(item.price);
        line.mrp = item.mrp;
        // Both line values use the list price, not the actual price: 2 at a price of 50 with an
        // actual price of 45 gives 100.
        line.itemSales = item.qty * item.price;
        line.productValue = item.qty * item.price;
        line.taxIDs = item.taxIds.value_or(QString());
        line.additionalChargeIDs = item.chargeIds.value_or(QString());
        line.displayUnitName = item.unit.value_or(item.baseUnit.value_or(QString()));
        line.soldInValue = item.soldInValue;
        line.batchID = item.batchVariantId.value_or(0);
        line.isPriceInclusive = item.priceIncludesTaxes ? 1 : 0;
        line.categoryId = item.categoryId.value_or(0);
        line.subCategoryId = item.subCategoryId.value_or(0);
        line.brandId = item.brandId.value_or(0);
        line.manufacturerID = item.manufacturerID.value_or(0);
        line.incomeHead = item.incomeHead.value_or(QString());
        group.items.push_back(std::move(line));
    }
    detail.items.push_back(std::move(group));

    // The tenders as they were stored: an invented cash line would open the
    // drawer on a reprint and start a refund from the wrong tender.
    const QString status = s.paymentStatus.toUpper();
    // Compared in upper case, so "paid" passes too. A row without a status was set to UNPAID above
    // and therefore shows no payments, even when some are stored.
    if (status == QLatin1String("PAID") || status == QLatin1String("SETTLED")) {
        for (const zt_database::OrderTransactions& payment : payments) {
            // The caller may hand in payments of several orders; only those of this row are taken.
            if (payment.orderID == row.orderID) detail.payments.push_back(paymentOf(payment));
        }
    }
    detail.customer = zt_core::OrderCustomerInfo{};
    return detail;
}

}  // namespace rodi

#include "moc_order_detail_cubit.cpp"
