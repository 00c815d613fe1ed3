/*
 * Serves the dining screens: floors, rooms and tables with their running totals, the orders and
 * kitchen tickets behind them, bill printing, and the check on who may touch a table's order.
 * One-shot reads go through resourceOf, and writes through diningDone, which reduces their answer
 * to true or an Error; a few calls hand the repository's own task through, so their failures are
 * thrown at the awaiter. Streams are split into a data and an error callback. LiveTableList joins
 * tables and order totals again after each change and needs listen() before it emits anything.
 */
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"

#include <QPointer>

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/database/watch_query.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

using Tables = zt_data_source::TableRepository;
using Orders = zt_data_source::DedoDodiOrderRepository;

const QString kDiningTag = QStringLiteral("DiningUseCases");

// A repository write whose answer the caller needs only as done.
template <typename Repository, typename Call>
QCoro::Task<zt_core::Resource<bool>> diningDone(std::shared_ptr<Repository> repository, Call call) {
    // The inner lambda captures nothing and takes the repository and the call as parameters,
    // because a coroutine copies its parameters into its own frame. Captures would stay in the
    // temporary lambda and be gone once this statement ends, while the task may still be running.
    return zt_core::blockResource<bool>(
        [](std::shared_ptr<Repository> r, Call c) -> QCoro::Task<bool> {
            auto step = c(*r);
            co_await std::move(step);
            // Reached when the write has finished without throwing. A throw skips it and goes to
            // blockResource, so a Result here means done and does not carry what the repository
            // answered.
            co_return true;
        }(std::move(repository), std::move(call)));
}

// The repository's stream as Results; its first failure one Error, then silence.
template <typename T>
std::pair<zt_data_source::StreamData<T>, zt_data_source::StreamError> diningResourceStream(ResourceStreamData<T> onData) {
    return resourceStream<T>(std::move(onData));
}

}  // namespace

std::vector<TablesData> mapTables(const std::vector<zt_database::Tables>& rows, const QHash<qint64, double>& totals) {
    std::vector<TablesData> out;
    out.reserve(rows.size());
    for (const zt_database::Tables& row : rows) {
        // A merged row gets no card of its own, so the answer can be shorter than the input; an
        // index into one is no index into the other.
        if (row.isMerged) continue;
        const double sum = totals.value(row.tableID, 0.0);
        // The values are matched to the fields of TablesData by position, so a field added or
        // moved there has to be followed here. The three text lists without a null check are taken
        // as the row has them, while missing merged and split ids become empty strings. A negative
        // total is shown as 0.0.
        out.push_back(TablesData{row.tableID, row.seatCountMax, row.name,
                                 zt_core::tableStatusFromValue(row.currentTableStatus), row.isMerged,
                                 row.mergedTableNames, row.mergedTableIds.value_or(QString()),
                                 row.splitTableIDs.value_or(QString()), row.orderStartTime,
                                 row.isSplitTable, sum > 0 ? sum : 0.0});
    }
    return out;
}

// Reads the floors once and keeps just id and name. No floors give a Result with an empty list,
// not an Error; a failed read becomes the Error.
QCoro::Task<zt_core::Resource<std::vector<FloorsData>>> GetFloorsUseCase::getFloors() {
    return resourceOf<std::vector<FloorsData>>(tables_, [](Tables& r) -> QCoro::Task<std::vector<FloorsData>> {
        auto read = r.getAllFloorsFromDB();
        const std::vector<zt_database::Floors> rows = co_await std::move(read);
        std::vector<FloorsData> out;
        for (const auto& f : rows) out.push_back({f.floorID, f.floorName});
        co_return out;
    });
}

QCoro::Task<zt_core::Resource<std::vector<RoomsData>>> GetRoomsUseCase::getRoomsByFloorId(qint64 floorId) {
    // This lambda is itself a coroutine and reads floorId through its capture. That holds because
    // heldCall keeps the lambda in its own frame until the await is over.
    return resourceOf<std::vector<RoomsData>>(tables_, [floorId](Tables& r) -> QCoro::Task<std::vector<RoomsData>> {
        auto read = r.getAllRoomsByFloorIdFromDB(floorId);
        const std::vector<zt_database::Rooms> rows = co_await std::move(read);
        std::vector<RoomsData> out;
        for (const auto& room : rows) out.push_back({room.roomID, room.roomName});
        co_return out;
    });
}

// Stores the repositories and starts nothing, so the owner can connect to the tables signal before
// the first list arrives.
LiveTableList::LiveTableList(std::shared_ptr<Tables> tables, std::shared_ptr<Orders> orders)
    : tables_(std::move(tables)), orders_(std::move(orders)) {}

LiveTableList::~LiveTableList() = default;

// Subscribes to both sources and then asks for a first list. A second call returns at once, so the
// watches are not set up twice.
void LiveTableList::listen() {
    if (listening_) return;
    listening_ = true;
    // The callbacks hold a QPointer, which turns null when the list is destroyed, so a late
    // notification does nothing instead of reaching a dead object.
    QPointer<LiveTableList> self(this);
    tableWatch_ = tables_->observeDBChanges([self](const std::vector<zt_database::Tables>&) {
        if (self) self->refresh();
    });
    // The delivered orders are ignored, as are the table rows above: a notification is just a
    // signal to read both sources again. A failure of this stream also triggers a refresh, and if
    // the database itself is failing, that read reports it as an Error.
    orderWatch_ = orders_->observeOngoingOrders(
        [self](const std::vector<zt_core::OngoingOrderDTO>&) {
            if (self) self->refresh();
        },
        [self](std::exception_ptr) {
            if (self) self->refresh();
        });
    // Asked for by hand so that the first list does not depend on either watch firing on its own.
    refresh();
}

// Lets one read run at a time and folds the requests that arrive meanwhile into a single further
// one. Three changes during a read set runAgain_ three times but cause one more read, so two lists
// are emitted in all, and the last read starts after the last change.
void LiveTableList::refresh() {
    if (running_) {
        runAgain_ = true;
        return;
    }
    running_ = true;
    zt_logging::runGuarded(runRefresh(), kDiningTag);
}

// Does one read of tables and totals and emits the outcome. The list may be destroyed while a read
// is pending, so the repositories are copied into the frame first and no member is touched between
// the first await and the check of self.
QCoro::Task<void> LiveTableList::runRefresh() {
    QPointer<LiveTableList> self(this);
    const auto tableRepository = tables_;
    const auto orderRepository = orders_;
    // Filled in either by the try block or by the handler, so it holds a value by the time it is
    // emitted, and success and failure share the same check of self below.
    std::optional<zt_core::Resource<std::vector<TablesData>>> update;
    try {
        auto readRows = tableRepository->getAllTablesFromDB();
        const std::vector<zt_database::Tables> rows = co_await std::move(readRows);
        auto readTotals = orderRepository->getActiveOrderTotalsByTable();
        const QHash<qint64, double> totals = co_await std::move(readTotals);
        update = zt_core::Result<std::vector<TablesData>>{mapTables(rows, totals)};
    } catch (...) {
        const zt_core::detail::CaughtFailure caught = zt_core::detail::classifyFailure(std::current_exception());
        update = zt_core::Error<std::vector<TablesData>>{caught.message, -1};
    }
    // From here on members are used again, which is allowed only if the object outlived the reads.
    if (!self) co_return;
    // Emitted while running_ is still true: a slot that calls refresh() just sets runAgain_ and
    // does not start a second read inside this one.
    emit tables(*update);
    running_ = false;
    // running_ has to be false before this call, or refresh() would only set the flag again and no
    // read would follow. The flag is cleared first so that the new run begins with no request
    // pending.
    if (runAgain_) {
        runAgain_ = false;
        refresh();
    }
}

// The caller owns the list, and the updates last as long as it keeps it. It stays idle until
// listen() is called.
std::unique_ptr<LiveTableList> GetTablesUseCase::getTables() const {
    return std::make_unique<LiveTableList>(tables_, orders_);
}

QCoro::Task<zt_core::Resource<std::vector<TablesData>>> GetTablesUseCase::getTablesByRoomId(qint64 roomId) {
    // heldCall keeps just the table repository alive, so the order repository is held by the
    // lambda's own shared pointer.
    const auto orders = orders_;
    return resourceOf<std::vector<TablesData>>(
        tables_, [roomId, orders](Tables& r) -> QCoro::Task<std::vector<TablesData>> {
            auto read = r.getAllTablesByRoomIdFromDB(roomId);
            const std::vector<zt_database::Tables> rows = co_await std::move(read);
            // The totals are read without a room filter; mapTables looks up the ones for the rows
            // it was given, so totals of other rooms drop out.
            auto readTotals = orders->getActiveOrderTotalsByTable();
            const QHash<qint64, double> totals = co_await std::move(readTotals);
            co_return mapTables(rows, totals);
        });
}

// Works as getTablesByRoomId does, with the rows chosen by floor. Merged tables are left out here
// too, since both end in mapTables.
QCoro::Task<zt_core::Resource<std::vector<TablesData>>> GetTablesUseCase::getTablesByFloorId(qint64 floorId) {
    const auto orders = orders_;
    return resourceOf<std::vector<TablesData>>(
        tables_, [floorId, orders](Tables& r) -> QCoro::Task<std::vector<TablesData>> {
            auto read = r.getAllTablesByFloorIdFromDB(floorId);
            const std::vector<zt_database::Tables> rows = co_await std::move(read);
            auto readTotals = orders->getActiveOrderTotalsByTable();
            const QHash<qint64, double> totals = co_await std::move(readTotals);
            co_return mapTables(rows, totals);
        });
}

// Not wrapped into a Resource: a failed read is thrown where the task is awaited, so the caller
// has to catch it.
QCoro::Task<QString> GetTablesUseCase::getTableState(qint64 tableId) {
    return heldCall(tables_, [tableId](Tables& r) { return r.getTableState(tableId); });
}

// Each set of ids arrives as a Result; no error callback is passed on, so onData gets no Error
// from here. The caller owns the returned query.
std::unique_ptr<zt_database::WatchQuery> ObserveDedoDodiTableSyncStatusUseCase::call(
    std::function<void(const zt_core::Resource<QSet<QString>>&)> onData) {
    return queue_->observePendingTableIds([onData](const QSet<QString>& ids) {
        onData(zt_core::Resource<QSet<QString>>(zt_core::Result<QSet<QString>>{ids}));
    });
}

// The one callback is split into the two the repository expects, so the caller sees values and the
// failure through the same Resource. The subscription goes to the caller, as it does in the three
// methods below.
zt_data_source::StreamSubscription DedoDodiOrderUseCase::observeOrderByOrderId(
    QString orderId, ResourceStreamData<std::optional<zt_core::OrderDTO>> onData) {
    auto [data, error] = diningResourceStream(std::move(onData));
    return orders_->observeOrderByOrderId(orderId, data, error);
}

zt_data_source::StreamSubscription DedoDodiOrderUseCase::observeItemsByOrderId(
    QString orderId, ResourceStreamData<std::vector<zt_core::CartItem>> onData) {
    auto [data, error] = diningResourceStream(std::move(onData));
    return orders_->observeItemsByOrderId(orderId, data, error);
}

zt_data_source::StreamSubscription DedoDodiOrderUseCase::observeKotsByOrderId(
    QString orderId, ResourceStreamData<std::vector<zt_core::KotDTO>> onData) {
    auto [data, error] = diningResourceStream(std::move(onData));
    return orders_->observeKotsByOrderId(orderId, data, error);
}

zt_data_source::StreamSubscription DedoDodiOrderUseCase::watchActiveOrderByTableId(
    qint64 tableId, ResourceStreamData<std::optional<zt_core::OrderDTO>> onData) {
    auto [data, error] = diningResourceStream(std::move(onData));
    return orders_->watchActiveOrderByTableId(tableId, data, error);
}

QCoro::Task<zt_core::Resource<QString>> DedoDodiOrderUseCase::getTableStatusByTableId(QString tableId) {
    return resourceOf<QString>(orders_, [tableId](Orders& r) -> QCoro::Task<QString> {
        bool ok = false;
        const qint64 id = tableId.trimmed().toLongLong(&ok);
        // Thrown inside the wrapped coroutine, so the caller receives an Error and not an
        // exception. " 12 " is trimmed and read as 12, while "T4" or an empty text ends here
        // before the repository is asked.
        if (!ok) throw std::invalid_argument("Invalid table id: " + tableId.toStdString());
        auto read = r.getTableStatus(id);
        co_return co_await std::move(read);
    });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::CartItem>>> DedoDodiOrderUseCase::getItemsByOrderId(QString orderId) {
    return resourceOf<std::vector<zt_core::CartItem>>(orders_,
                                                     [orderId](Orders& r) { return r.getItemsByOrderId(orderId); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::KotDTO>>> DedoDodiOrderUseCase::getKotsByOrderId(QString orderId) {
    return resourceOf<std::vector<zt_core::KotDTO>>(orders_, [orderId](Orders& r) { return r.getKotsByOrderId(orderId); });
}

QCoro::Task<zt_core::Resource<std::optional<zt_core::OrderDTO>>> DedoDodiOrderUseCase::getActiveOrderByOrderId(
    QString orderId) {
    return resourceOf<std::optional<zt_core::OrderDTO>>(
        orders_, [orderId](Orders& r) { return r.getActiveOrderByOrderId(orderId); });
}

QCoro::Task<zt_core::Resource<std::optional<zt_core::OrderDTO>>> DedoDodiOrderUseCase::getActiveOrderByTableId(
    qint64 tableId) {
    return resourceOf<std::optional<zt_core::OrderDTO>>(
        orders_, [tableId](Orders& r) { return r.getActiveOrderByTableId(tableId); });
}

// Gives the plain list, where the two single-order reads above give a Resource; a failure surfaces
// as an exception at the await.
QCoro::Task<std::vector<zt_core::OrderDTO>> DedoDodiOrderUseCase::getActiveOrdersByTableId(qint64 tableId) {
    return heldCall(orders_, [tableId](Orders& r) { return r.getActiveOrdersByTableId(tableId); });
}

QCoro::Task<zt_core::Resource<qint64>> DedoDodiOrderUseCase::getLatestKotIdByOrderId(QString orderId) {
    return resourceOf<qint64>(orders_, [orderId](Orders& r) { return r.getLatestKotIdByOrderId(orderId); });
}

QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::closeOrder(QString orderId, qint64 tableId) {
    return diningDone(orders_, [orderId, tableId](Orders& r) { return r.closeOrder(orderId, tableId); });
}

QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::closeTakeawayOrder(QString orderId) {
    return diningDone(orders_, [orderId](Orders& r) { return r.closeTakeawayOrder(orderId); });
}

// The status is fixed to "PAID", so this call cannot take a payment back.
QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::updatePaymentStatus(QString orderId, QString orderRefId) {
    return diningDone(orders_, [orderId, orderRefId](Orders& r) {
        return r.updatePaymentStatus(orderId, orderRefId, QStringLiteral("PAID"));
    });
}

QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::updateKotPrintStatus(qint64 kotNumber, QString orderId) {
    return diningDone(orders_, [kotNumber, orderId](Orders& r) {
        return r.updateKotPrintStatus(kotNumber, orderId, QStringLiteral("PRINTED"));
    });
}

QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::updateItemStatusByKotSubId(qint64 kotNumber, qint64 kotSubId,
                                                                                    QString orderId,
                                                                                    QString itemStatus) {
    // [=] copies the parameters the body names. No member is named inside, so this is not captured
    // and the use case may be dropped while the write is pending. Naming orders_ in the body would
    // break that; the lambdas below rely on the same rule.
    return diningDone(orders_, [=](Orders& r) { return r.updateItemStatusByKotSubId(kotNumber, kotSubId, orderId, itemStatus); });
}

QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::updateItemPriceByKotSubId(qint64 kotNumber, qint64 kotSubId,
                                                                                   QString orderId, qint64 productId,
                                                                                   double price) {
    return diningDone(orders_, [=](Orders& r) {
        return r.updateItemPriceByKotSubId(kotNumber, kotSubId, orderId, productId, price);
    });
}

QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::updateAmounts(QString orderId, double discountAmount,
                                                                       double subTotal, double taxAmount,
                                                                       double totalAmount) {
    return diningDone(orders_, [=](Orders& r) {
        return r.updateAmounts(orderId, discountAmount, subTotal, taxAmount, totalAmount);
    });
}

QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::updateAdjustmentDetails(
    QString orderId, std::optional<QString> discountDetails, std::optional<QString> chargesDetails) {
    return diningDone(orders_, [=](Orders& r) {
        // Charges go before discount here, the reverse of this method's parameters. Both have the
        // same type, so a swap would compile and store each under the other.
        return r.updateAdjustmentDetails(chargesDetails, discountDetails, orderId);
    });
}

QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::updateBillingPaxDetails(QString orderId,
                                                                                 qint64 billingUserId,
                                                                                 QString billingUserName,
                                                                                 std::optional<qint64> paxSize) {
    return diningDone(orders_, [=](Orders& r) {
        return r.updateBillingPaxDetails(billingUserId, billingUserName, orderId, paxSize);
    });
}

QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::updateCustomerDetails(QString orderId,
                                                                               QString customerDetails) {
    // The customer details go first and the order id second, the other way round from the
    // parameters; both are QString.
    return diningDone(orders_, [=](Orders& r) { return r.updateCustomerDetails(customerDetails, orderId); });
}

QCoro::Task<zt_core::Resource<bool>> DedoDodiOrderUseCase::updateOrderRefId(QString orderId, QString orderRefId) {
    return diningDone(orders_, [=](Orders& r) { return r.updateOrderRefId(orderId, orderRefId); });
}

// Passes the repository's task through without a Resource, so a split that fails is thrown at the
// awaiter.
QCoro::Task<void> DedoDodiOrderUseCase::splitBill(zt_core::SplitBillSaveRequest request) {
    return heldCall(orders_, [request](Orders& r) { return r.splitBill(request); });
}

QCoro::Task<zt_core::Resource<bool>> OccupyTableUseCase::call(qint64 tableId) {
    // A card that still showed the table free (another terminal's ticket
    // has arrived since) leaves the running table as it is.
    return diningDone(tables_, [tableId](Tables& r) { return r.occupyTable(tableId); });
}

// Addressed by table id but carried out by the order repository, as is reopening a bill; occupying
// a table goes to the table repository.
QCoro::Task<zt_core::Resource<bool>> ResetTableUseCase::call(qint64 tableId) {
    return diningDone(orders_, [tableId](Orders& r) { return r.resetTable(tableId); });
}

QCoro::Task<zt_core::Resource<bool>> ReOpenBillUseCase::call(qint64 tableId) {
    return diningDone(orders_, [tableId](Orders& r) { return r.reOpenBill(tableId); });
}

// Chooses between a table bill and a takeaway bill. A table id other than -1 wins even if an order
// id is given as well: table 5 with order "A7" prints the bill of table 5, while table -1 with
// "A7" prints the takeaway bill of "A7". With neither, the answer is an Error.
QCoro::Task<zt_core::Resource<bool>> PrintBillUseCase::call(std::optional<zt_core::AmountDetail> amountDetail,
                                                           qint64 billingUserId, QString billingUserName,
                                                           QString chargesDetails, QString discountDetails,
                                                           double billAmount, std::optional<QString> orderId,
                                                           std::optional<qint64> paxSize,
                                                           std::optional<qint64> tableId) {
    zt_data_source::BillDetails details;
    details.amountDetail = amountDetail;
    // No server chosen on the bill keeps the order's own.
    if (billingUserId != -1) details.billingUserID = billingUserId;
    // An empty name is left unset, like the id of -1 above. The charges and discount texts below
    // are passed on even when empty.
    if (!billingUserName.isEmpty()) details.billingUserName = billingUserName;
    details.chargesDetails = chargesDetails;
    details.discountDetails = discountDetails;
    details.paxSize = paxSize;
    if (tableId && *tableId != -1) {
        const qint64 table = *tableId;
        return diningDone(orders_, [table, billAmount, details](Orders& r) { return r.printBill(table, billAmount, details); });
    }
    if (orderId) {
        const QString order = *orderId;
        // billAmount is not handed on for takeaway; the amounts travel in details.amountDetail,
        // which may be unset.
        return diningDone(orders_, [order, details](Orders& r) { return r.printTakeawayBill(order, details); });
    }
    // Answers with the same kind of task as the other branches without touching a repository. The
    // lambda is a coroutine called on the spot and captures nothing, since the temporary lambda
    // does not outlive this statement.
    return []() -> QCoro::Task<zt_core::Resource<bool>> {
        co_return zt_core::Resource<bool>(zt_core::Error<bool>{QStringLiteral("Either tableId or orderId must be provided"), -1});
    }();
}

// The three methods of this class take the same command and differ in the repository call they
// choose. Each answers with the number that call returns, or an Error.
QCoro::Task<zt_core::Resource<qint64>> CreateKotUseCase::call(zt_core::CreateKotCommand command) {
    return resourceOf<qint64>(orders_, [command](Orders& r) { return r.printKot(command); });
}

QCoro::Task<zt_core::Resource<qint64>> CreateKotUseCase::printTakeaway(zt_core::CreateKotCommand command) {
    return resourceOf<qint64>(orders_, [command](Orders& r) { return r.printTakeaway(command); });
}

QCoro::Task<zt_core::Resource<qint64>> CreateKotUseCase::printQsrOrder(zt_core::CreateKotCommand command) {
    return resourceOf<qint64>(orders_, [command](Orders& r) { return r.printQsrOrder(command); });
}

QCoro::Task<zt_core::Resource<bool>> VoidKotUseCase::call(std::vector<zt_core::VoidKotItemDTO> items,
                                                         zt_core::AmountDetail amountDetail) {
    // The last argument is fixed to true for every void made through this use case; callers have
    // no way to choose it.
    return diningDone(orders_, [items, amountDetail](Orders& r) { return r.voidKotItems(items, amountDetail, true); });
}

// Hands both callbacks to the repository as they are, so values and failures arrive separately and
// not as a Resource.
zt_data_source::StreamSubscription GetOngoingOrdersUseCase::observe(
    zt_data_source::StreamData<std::vector<zt_core::OngoingOrderDTO>> onData, zt_data_source::StreamError onError) {
    return orders_->observeOngoingOrders(std::move(onData), std::move(onError));
}

// Reads the ongoing orders once, logs a failure and still lets it reach the caller. The repository
// is copied into the frame so that it survives the await even if the use case is dropped.
QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> GetOngoingOrdersUseCase::execute() {
    const auto orders = orders_;
    std::exception_ptr failure;
    try {
        auto read = orders->getOngoingOrders();
        co_return co_await std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    const zt_core::detail::CaughtFailure caught = zt_core::detail::classifyFailure(failure);
    zt_logging::debugConsolePrint(QStringLiteral("Error fetching ongoing orders: ") + caught.message);
    // Throws the stored exception itself, not the classified text, so callers can still tell
    // failures apart by type.
    std::rethrow_exception(failure);
}

// Decides whether the current user may work on a table's order, with the checks that need no
// database first. With the restriction at 1 and an order billed by user 7, user 7 is allowed, user
// 9 is allowed as admin or manager, and otherwise user 9 gets needsOverride.
QCoro::Task<TableOrderAccess> TableOrderAccessUseCase::evaluate(zt_core::OrderDTO order) {
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // Missing preferences or a missing value count as 0, which turns the restriction off and lets
    // everyone through.
    const qint64 restriction = prefs ? prefs->getInt(QStringLiteral("tableOrderUserRestriction"), 0).value_or(0) : 0;
    if (restriction <= 0) co_return TableOrderAccess::allowed;
    // An order without a billing user belongs to nobody, so there is no one to protect it for.
    if (order.billingUserId <= 0) co_return TableOrderAccess::allowed;
    const std::optional<qint64> me = sessionUserIdNumber();
    // Without a readable user id this does not match, and the role check below then answers false,
    // so the result is needsOverride.
    if (me && *me == order.billingUserId) co_return TableOrderAccess::allowed;
    auto checking = isCurrentUserPrivileged();
    const bool privileged = co_await std::move(checking);
    co_return privileged ? TableOrderAccess::allowed : TableOrderAccess::needsOverride;
}

// Answers true only when a role was read and it is one of the two names below. No signed-in user,
// no role or a failed read all give false, so a database error leads to an override request and
// not to free access.
QCoro::Task<bool> TableOrderAccessUseCase::isCurrentUserPrivileged() {
    const auto users = users_;
    const std::optional<qint64> me = sessionUserIdNumber();
    if (!me) co_return false;
    try {
        auto read = users->getRoleNameForUser(*me);
        const std::optional<QString> role = co_await std::move(read);
        if (!role) co_return false;
        // Case and outer spaces do not matter, but the whole name has to match: " Manager " passes
        // and "store manager" does not.
        const QString name = role->trimmed().toLower();
        co_return name == QLatin1String("admin") || name == QLatin1String("manager");
    } catch (...) {
        co_return false;
    }
}

}  // namespace rodi

#include "moc_dining_use_cases.cpp"
