/*
 * Holds the running order of one table, or one order named by its id, and keeps it current. A load
 * finds the order, builds a complete state from its KOTs, items and table status, emits it and
 * then follows the order with three watches. The watches carry no data into the state: they only
 * ask for a re-read, and requests that arrive during one are merged. A table without an order gets
 * a single watch that waits for one to appear. Void submission runs on the same state and ends in
 * a new load. Coroutines check a QPointer after a wait, since the cubit may be gone by then.
 */
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"

#include <functional>

#include <QPointer>

#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

// A watch may be dropped from inside its own callback: delete it later.
void dropTableOrderWatch(std::unique_ptr<QObject>& watch) {
    // release() leaves the pointer null at once, so a second drop does nothing, while the object
    // lives on until the event loop deletes it.
    if (watch) watch.release()->deleteLater();
}

// Null means the read failed. The pointer refers into r and is valid only as long as r is.
template <typename T>
const T* tableOrderResult(const zt_core::Resource<T>& r) {
    const auto* ok = std::get_if<zt_core::Result<T>>(&r);
    return ok ? &ok->data : nullptr;
}

// Call it only after tableOrderResult gave null; on a successful value std::get throws.
template <typename T>
QString tableOrderFailure(const zt_core::Resource<T>& r) {
    return std::get<zt_core::Error<T>>(r).message;
}

// A watch's value as what the holder does with it: a failure's message, or
// none for a value, which starts a re-read.
template <typename T>
std::function<void(const zt_core::Resource<T>&)> tableOrderWatchValue(
    std::function<void(const std::optional<QString>&)> onValue) {
    // For an optional order, a success that holds no order still counts as a value, so a vanished
    // order starts a re-read and not an error.
    return [onValue](const zt_core::Resource<T>& r) {
        onValue(tableOrderResult(r) ? std::nullopt : std::optional<QString>(tableOrderFailure(r)));
    };
}

}  // namespace

TableOrderCubit::TableOrderCubit(std::shared_ptr<DedoDodiOrderUseCase> orders, std::shared_ptr<VoidKotUseCase> voids,
                                 QObject* parent)
    : Cubit(TableOrderState{}, parent),
      orders_(orders ? std::move(orders) : zt_core::CoreDependencyInjection::inject<DedoDodiOrderUseCase>()),
      voids_(voids ? std::move(voids) : zt_core::CoreDependencyInjection::inject<VoidKotUseCase>()) {}

TableOrderCubit::~TableOrderCubit() = default;

// Gives the common part of whichever state is held. The reference points into the held state, so
// copy what is needed before emitting the next one.
const TableOrderState& TableOrderCubit::current() const {
    return std::visit([](const auto& s) -> const TableOrderState& { return s; }, state());
}

void TableOrderCubit::emitPlain(TableOrderState next) {
    if (!closed_) emitState(std::move(next));
}

// Keeps what is on the screen and replaces only the message. The copy is a plain TableOrderState,
// so a void loading, error or success state ends here too.
void TableOrderCubit::emitError(const QString& message) {
    TableOrderState next = current();
    next.error = message;
    emitPlain(std::move(next));
}

// Reads KOTs, then items, then the table status, and emits nothing on success. None means that the
// cubit is gone or that the error has already been emitted, so callers must not report it again.
QCoro::Task<std::optional<TableOrderState>> TableOrderCubit::snapshotOf(zt_core::OrderDTO order, qint64 tableId) {
    QPointer<TableOrderCubit> self(this);
    const auto orders = orders_;
    auto readKots = orders->getKotsByOrderId(order.orderID);
    const auto kots = co_await std::move(readKots);
    if (!self) co_return std::nullopt;
    if (!tableOrderResult(kots)) {
        emitError(tableOrderFailure(kots));
        co_return std::nullopt;
    }
    auto readItems = orders->getItemsByOrderId(order.orderID);
    const auto items = co_await std::move(readItems);
    if (!self) co_return std::nullopt;
    if (!tableOrderResult(items)) {
        emitError(tableOrderFailure(items));
        co_return std::nullopt;
    }
    QString statusText = order.orderStatus;
    // A negative id means no table, and the order's own status is used: -1 skips the read, while 0
    // still asks for table 0.
    if (tableId >= 0) {
        auto readStatus = orders->getTableStatusByTableId(QString::number(tableId));
        const auto status = co_await std::move(readStatus);
        if (!self) co_return std::nullopt;
        // A failed status read counts as a free table.
        statusText = tableOrderResult(status) ? *tableOrderResult(status) : QStringLiteral("OPEN");
    }
    // Starts from a fresh state, so the void selection is not carried over; a caller that wants to
    // keep it copies it in, as runRefresh does.
    TableOrderState next;
    next.kots = *tableOrderResult(kots);
    next.items = *tableOrderResult(items);
    next.orderId = order.orderID;
    next.orderRefId = order.orderRefID;
    next.tableId = tableId;
    next.channelId = order.channelId;
    if (!order.customerDetails.isEmpty()) {
        const zt_core::Json customer = zt_core::parseJsonTextOrLog(order.customerDetails.toStdString(),
                                                                   QStringLiteral("An order's customer details"),
                                                                   QStringLiteral("TableOrderCubit"));
        // Text that does not yield a JSON object leaves the customer unset, and the order is still
        // shown.
        if (customer.is_object()) next.selectedCustomer = zt_core::SelectedCustomer::fromJson(customer);
    }
    next.tablePaxInfo = tablePaxInfoFromOrder(order);
    next.discounts = HoldOrderRestoreMapper::parseDiscountDetails(order.discountDetails);
    next.charges = HoldOrderRestoreMapper::parseChargesDetails(order.chargesDetails);
    next.status = zt_core::tableStatusFromValue(statusText);
    co_return next;
}

// True means a snapshot was built and handed to emitPlain. False covers a failed read, whose error
// is already out, and a cubit that is gone.
QCoro::Task<bool> TableOrderCubit::emitOrderState(zt_core::OrderDTO order, qint64 tableId) {
    QPointer<TableOrderCubit> self(this);
    auto build = snapshotOf(std::move(order), tableId);
    std::optional<TableOrderState> next = co_await std::move(build);
    if (!self || !next) co_return false;
    emitPlain(std::move(*next));
    co_return true;
}

QCoro::Task<void> TableOrderCubit::loadItemsByTableId(qint64 tableId) { return load(tableId, QString()); }

QCoro::Task<void> TableOrderCubit::loadItemsByOrderId(QString orderId) { return load(std::nullopt, orderId); }

// The common path of both public loads: a missing tableId means the order is looked up by orderId,
// otherwise orderId is ignored.
QCoro::Task<void> TableOrderCubit::load(std::optional<qint64> tableId, QString orderId) {
    if (closed_) co_return;
    QPointer<TableOrderCubit> self(this);
    const bool byOrder = !tableId;
    ++loadGeneration_;  // a re-read still out belongs to what was shown before
    stopEmptyTableWatcher();
    // Puts the state back to a plain one before the read starts, so a void result from earlier
    // does not stay current while loading.
    emitPlain(current().withVoidItems(current().voidItems));
    dropTableOrderWatch(kotWatch_);
    dropTableOrderWatch(itemWatch_);
    const auto orders = orders_;
    try {
        auto read = byOrder ? orders->getActiveOrderByOrderId(orderId) : orders->getActiveOrderByTableId(*tableId);
        const auto found = co_await std::move(read);
        if (!self) co_return;
        if (!tableOrderResult(found)) {
            emitError(tableOrderFailure(found));
            co_return;
        }
        // Two levels: the read itself succeeded, but it may have found no active order. The second
        // case is no error and is handled below.
        const std::optional<zt_core::OrderDTO> order = *tableOrderResult(found);
        if (!order) {
            // Nothing is followed any more, so no re-read brings the old order back.
            dropOrderWatches();
            followedOrderId_.reset();
            // A named order that is gone empties the screen; an empty table waits.
            if (byOrder) {
                emitPlain(TableOrderState{});
            } else {
                startEmptyTableWatcher(*tableId);
            }
            co_return;
        }
        // A load by order takes the table from the order found; a load by table keeps the table
        // that was asked for.
        const qint64 table = byOrder ? order->tableID : *tableId;
        auto emitted = emitOrderState(*order, table);
        const bool shown = co_await std::move(emitted);
        if (!self) co_return;
        // Following starts only after the snapshot was built; when a read failed, the error stays
        // and no new watches are made.
        if (shown) follow(order->orderID, table, byOrder);
    } catch (const std::exception& e) {
        if (self) emitError(QString::fromUtf8(e.what()));
    }
}

// The followed ids are set before the watches are created, because a watch that reports while
// being created leads to runRefresh, which reads them. loadByOrderId fixes how later re-reads find
// the order: by its id, or by whichever order is active on the table.
void TableOrderCubit::follow(const QString& orderId, qint64 tableId, bool loadByOrderId) {
    dropOrderWatches();
    followedOrderId_ = orderId;
    followedTableId_ = tableId;
    loadByOrderId_ = loadByOrderId;
    QPointer<TableOrderCubit> self(this);
    // One handler serves all three watches. A failure is shown and the watches stay in place; any
    // other value leads to a full re-read, so KOTs, items and order are fetched together.
    const auto onValue = [self](const std::optional<QString>& failure) {
        if (!self || self->closed_) return;
        if (failure) {
            self->emitError(*failure);
        } else {
            self->requestRefresh();
        }
    };
    kotWatch_ = orders_->observeKotsByOrderId(orderId, tableOrderWatchValue<std::vector<zt_core::KotDTO>>(onValue));
    itemWatch_ =
        orders_->observeItemsByOrderId(orderId, tableOrderWatchValue<std::vector<zt_core::CartItem>>(onValue));
    orderWatch_ =
        orders_->observeOrderByOrderId(orderId, tableOrderWatchValue<std::optional<zt_core::OrderDTO>>(onValue));
}

void TableOrderCubit::dropOrderWatches() {
    dropTableOrderWatch(kotWatch_);
    dropTableOrderWatch(itemWatch_);
    dropTableOrderWatch(orderWatch_);
}

// Asking again for the table already waited for keeps the running watch: with 7 waiting, another 7
// returns at once, while 8 replaces it.
void TableOrderCubit::startEmptyTableWatcher(qint64 tableId) {
    if (closed_ || (emptyTableWatch_ && waitingTableId_ == tableId)) return;
    stopEmptyTableWatcher();
    waitingTableId_ = tableId;
    QPointer<TableOrderCubit> self(this);
    emptyTableWatch_ = orders_->watchActiveOrderByTableId(
        tableId, [self, tableId](const zt_core::Resource<std::optional<zt_core::OrderDTO>>& r) {
            if (!self || self->closed_) return;
            const auto* order = tableOrderResult(r);
            if (!order) {
                self->emitError(tableOrderFailure(r));
                return;
            }
            // The table is still free, so the watch goes on waiting. A failure above does not end
            // the wait either.
            if (!*order) return;
            // Stopped before the order is shown, so a second report cannot start another showing
            // through this handler. Deletion is deferred, so the running lambda and its captures
            // remain usable on the next line.
            self->stopEmptyTableWatcher();
            zt_logging::runGuarded(self->showAppearedOrder(**order, tableId), QStringLiteral("TableOrderCubit"));
        });
}

QCoro::Task<void> TableOrderCubit::showAppearedOrder(zt_core::OrderDTO order, qint64 tableId) {
    QPointer<TableOrderCubit> self(this);
    auto emitted = emitOrderState(order, tableId);
    const bool shown = co_await std::move(emitted);
    // Followed by table, as in a load by table: re-reads look up the table's active order.
    if (self && shown) follow(order.orderID, tableId, false);
}

void TableOrderCubit::stopEmptyTableWatcher() {
    dropTableOrderWatch(emptyTableWatch_);
    waitingTableId_.reset();
}

// Merges bursts. If one change fires all three watches while the first re-read is out, the second
// and third only set the flag, and one further pass covers both: three requests, two passes.
void TableOrderCubit::requestRefresh() {
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshing_ = true;
    zt_logging::runGuarded(runRefresh(), QStringLiteral("TableOrderCubit"));
}

// In this do-while, continue jumps to the refreshAgain_ test and not to the top, so a dropped or
// failed pass repeats only when another request came in. A break ends the loop regardless of the
// flag.
QCoro::Task<void> TableOrderCubit::runRefresh() {
    QPointer<TableOrderCubit> self(this);
    do {
        // Cleared before the read, so a request arriving during it is kept for the next pass.
        refreshAgain_ = false;
        if (closed_ || !followedOrderId_) break;
        const auto orders = orders_;
        const bool byOrder = loadByOrderId_;
        const QString orderId = *followedOrderId_;
        const qint64 tableId = followedTableId_;
        // A load raises the counter. If this pass starts at 4 and a load makes it 5 meanwhile, the
        // result belongs to the earlier view and is discarded by the checks after each wait.
        const quint64 generation = loadGeneration_;
        auto read = byOrder ? orders->getActiveOrderByOrderId(orderId) : orders->getActiveOrderByTableId(tableId);
        const auto found = co_await std::move(read);
        if (!self) co_return;
        if (generation != loadGeneration_) continue;  // dropped; a rerun asked meanwhile still runs
        if (!tableOrderResult(found)) {
            emitError(tableOrderFailure(found));
            continue;
        }
        const std::optional<zt_core::OrderDTO> order = *tableOrderResult(found);
        if (!order) {
            // The order is no longer active, so the screen empties, unless an error is shown: its
            // message stays.
            if (!current().error) emitPlain(TableOrderState{});
            continue;
        }
        auto build = snapshotOf(*order, byOrder ? order->tableID : tableId);
        std::optional<TableOrderState> next = co_await std::move(build);
        if (!self) co_return;
        if (generation != loadGeneration_) continue;  // dropped; a rerun asked meanwhile still runs
        // snapshotOf has already emitted the error, so there is nothing to add.
        if (!next) continue;
        // The void selection survives a re-read, also one during a submission.
        next->isVoidMode = current().isVoidMode;
        // Taken from the state as it is after the reads, so lines picked while they ran are kept.
        next->voidItems = current().voidItems;
        emitPlain(std::move(*next));
    } while (refreshAgain_);
    refreshing_ = false;
}

// Waits for a write and shows its failure. False also means the cubit is gone, so callers must
// stop without touching members.
QCoro::Task<bool> TableOrderCubit::orderWritten(QCoro::Task<zt_core::Resource<bool>> write) {
    QPointer<TableOrderCubit> self(this);
    const zt_core::Resource<bool> done = co_await std::move(write);
    if (!self) co_return false;
    if (!tableOrderResult(done)) {
        emitError(tableOrderFailure(done));
        co_return false;
    }
    co_return true;
}

// With an order loaded, the store is written first and the state follows only on success. Without
// one, the details are kept in the state alone.
QCoro::Task<void> TableOrderCubit::updateTablePaxInfo(zt_core::TablePaxInfo info) {
    QPointer<TableOrderCubit> self(this);
    if (const auto orderId = current().orderId) {
        const qint64 userId = info.tableServer ? info.tableServer->userId : -1;
        const QString userName = info.tableServer ? info.tableServer->userName : QString();
        bool isNumber = false;
        // Surrounding blanks are ignored: " 4 " gives 4. An empty or non-numeric size leaves
        // isNumber false, and no pax count is passed on.
        const qint64 pax = info.selectedPaxSize.value_or(QString()).trimmed().toLongLong(&isNumber);
        auto written = orderWritten(orders_->updateBillingPaxDetails(
            *orderId, userId, userName, isNumber ? std::optional<qint64>(pax) : std::nullopt));
        if (!co_await std::move(written) || !self) co_return;
    }
    // Built from the state after the write, so changes emitted while it ran are not overwritten.
    TableOrderState next = current().withVoidItems(current().voidItems);
    next.tablePaxInfo = std::move(info);
    emitPlain(std::move(next));
}

// Same order as updateTablePaxInfo: a failed write leaves the shown customer as it was. The text
// stored is the customer's toJson form, the counterpart of the fromJson in snapshotOf.
QCoro::Task<void> TableOrderCubit::updateCustomerDetails(zt_core::SelectedCustomer customer) {
    QPointer<TableOrderCubit> self(this);
    if (const auto orderId = current().orderId) {
        auto written =
            orderWritten(orders_->updateCustomerDetails(*orderId, QString::fromStdString(customer.toJson().dump())));
        if (!co_await std::move(written) || !self) co_return;
    }
    TableOrderState next = current().withVoidItems(current().voidItems);
    next.selectedCustomer = std::move(customer);
    emitPlain(std::move(next));
}

// Emits no state itself. A changed line reaches the screen through the item watch and the re-read
// it asks for.
QCoro::Task<void> TableOrderCubit::updateItemPriceByKotSubId(qint64 kotNumber, qint64 kotSubId, qint64 productId,
                                                             double price) {
    const auto orderId = current().orderId;
    if (!orderId) co_return;
    const auto orders = orders_;
    auto write = orders->updateItemPriceByKotSubId(kotNumber, kotSubId, *orderId, productId, price);
    co_await std::move(write);
}

QCoro::Task<void> TableOrderCubit::updateItemStatusByKotSubId(qint64 kotNumber, qint64 kotSubId) {
    const auto orderId = current().orderId;
    if (!orderId) co_return;
    const auto orders = orders_;
    auto write = orders->updateItemStatusByKotSubId(kotNumber, kotSubId, *orderId, QStringLiteral("DELIVERED"));
    co_await std::move(write);
}

// Only the mode flips; lines already selected are passed along unchanged.
void TableOrderCubit::toggleVoidMode() {
    TableOrderState next = current().withVoidItems(current().voidItems);
    next.isVoidMode = !next.isVoidMode;
    emitPlain(std::move(next));
}

// VoidSelection works out the new selection from the current state. When it returns none, nothing
// is emitted; the three methods below follow the same pattern.
void TableOrderCubit::addVoidItem(const zt_core::CartItem& line) {
    if (auto next = VoidSelection{current()}.add(line)) emitPlain(current().withVoidItems(std::move(*next)));
}
void TableOrderCubit::setVoidQty(const zt_core::CartItem& line, double qty) {
    if (auto next = VoidSelection{current()}.set(line, qty)) emitPlain(current().withVoidItems(std::move(*next)));
}
void TableOrderCubit::increaseVoidQty(const zt_core::CartItem& line) {
    if (auto next = VoidSelection{current()}.increase(line)) emitPlain(current().withVoidItems(std::move(*next)));
}
void TableOrderCubit::decreaseVoidQty(const zt_core::CartItem& line) {
    if (auto next = VoidSelection{current()}.decrease(line)) emitPlain(current().withVoidItems(std::move(*next)));
}
void TableOrderCubit::clearVoid() { emitPlain(current().withVoidItems({})); }

// Runs in fixed steps: make sure the order has a reference id, emit loading, send the void, emit
// the outcome, then load again. It works on its own copy of the selected lines, so a selection
// changed during a wait does not alter what is sent.
QCoro::Task<void> TableOrderCubit::submitVoid(zt_core::AmountDetail amounts) {
    if (closed_ || current().voidItems.empty()) co_return;
    // Selected lines always come from a loaded order; without one there is
    // nothing to void against.
    if (!current().orderId) co_return;
    QPointer<TableOrderCubit> self(this);
    emitPlain(current().withVoidItems(current().voidItems));
    std::vector<zt_core::VoidKotItemDTO> items = current().voidItems;
    std::optional<QString> refId = current().orderRefId;
    // The void lines need the reference id, so a missing or empty one is generated and stored
    // before anything is voided. If storing fails, the void is not sent.
    if (!refId || refId->isEmpty()) {
        const QString made = zt_core::CoreDependencyInjection::inject<zt_core::IDGenerator>()->generateOrderID(true);
        auto store = orders_->updateOrderRefId(*current().orderId, made);
        const auto stored = co_await std::move(store);
        if (!self) co_return;
        if (!tableOrderResult(stored)) {
            emitError(tableOrderFailure(stored));
            co_return;
        }
        refId = made;
        // The lines were copied before the id existed, so it is written into each of them here.
        for (auto& item : items) item.orderRefID = made;
    }
    if (closed_) co_return;
    // Emitted directly: emitPlain takes a TableOrderState by value and would cut this down to the
    // plain state. That is why closed_ is checked by hand just before.
    emitState(TableOrderVoidKotLoading{current().withVoidItems(items)});
    const auto voids = voids_;
    auto call = voids->call(items, amounts);
    const auto result = co_await std::move(call);
    if (!self || closed_) co_return;
    if (!tableOrderResult(result)) {
        // Built from the current state, so the selection is still there for another try.
        TableOrderVoidKotError failed{current()};
        failed.error = tableOrderFailure(result);
        emitState(std::move(failed));
        co_return;
    }
    TableOrderVoidKotSuccess done{current().withVoidItems({})};
    done.isVoidMode = false;
    // Has to run before the emission below, while current() is still the state from before the
    // success.
    done.syncData = buildVoidKotSyncData(current(), items, refId);
    emitState(std::move(done));
    const TableOrderState& now = current();
    // A missing table or an id of 0 or less reloads by order, so table 0 goes by order and table 7
    // by table. The ids are copied into the call's parameters before the load emits, which matters
    // because now refers to the held state.
    if (now.orderId && (!now.tableId || *now.tableId <= 0)) {
        auto reload = loadItemsByOrderId(*now.orderId);
        co_await std::move(reload);
    } else if (now.tableId) {
        auto reload = loadItemsByTableId(*now.tableId);
        co_await std::move(reload);
    }
}

// Drops the watches and leaves the last state in place. Reads still out may finish, but emitPlain
// then discards what they bring.
void TableOrderCubit::close() {
    stopEmptyTableWatcher();
    dropOrderWatches();
    closed_ = true;
}

}  // namespace rodi

#include "moc_table_order_cubit.cpp"
