#include "zt_data_source/implementation/table_repository_impl.h"

#include <set>
#include <stdexcept>

#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_database/daos/floor_room_daos.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

using zt_database::Tables;

// Thrown inside the transfer's transaction when a move did not come out as
// asked: the transaction undoes every step and the caller answers false.
struct TransferNotApplied : std::runtime_error {
    TransferNotApplied() : std::runtime_error("table transfer not applied") {}
};

// The pieces of a comma-separated id text, trimmed, blanks dropped, in order
// and each once.
QStringList tableIdPieces(const QStringList& texts) {
    QStringList pieces;
    for (const QString& text : texts) {
        const QString id = text.trimmed();
        if (!id.isEmpty() && !pieces.contains(id)) pieces << id;
    }
    return pieces;
}

QCoro::Task<bool> transferInTransaction(TableRepositoryDaos d, zt_core::TransferTablesData data, bool sourceHasOrder,
                                        bool sourceHasKots) {
    // The target as stored now: a peer may have started an order there since
    // the floor was drawn, and two orders must never share one table.
    auto readTarget = d.table->getTableByTableId(data.toTableId);
    const std::optional<Tables> target = co_await std::move(readTarget);
    if (!target) throw TransferNotApplied();
    if (zt_core::tableStatusFromValue(target->currentTableStatus) != zt_core::TableStatus::empty) {
        throw zt_database::TableOperationRefused("Select an empty table to transfer to");
    }
    auto openSource = d.table->updateTableStatus(QStringLiteral("OPEN"), data.fromTableId);
    const int sourceChanged = co_await std::move(openSource);
    auto runDestination = d.table->updateTableStatus(QStringLiteral("ORDER_RUNNING"), data.toTableId);
    const int destinationChanged = co_await std::move(runDestination);
    if (sourceChanged != 1 || destinationChanged != 1) throw TransferNotApplied();
    auto readDestination = d.table->getTableByTableId(data.toTableId);
    const std::optional<Tables> destination = co_await std::move(readDestination);
    auto moveKots = d.kot->updateTablesOnKot(data.fromTableId, data.toTableId);
    const int kotsMoved = co_await std::move(moveKots);
    auto moveOrders = d.order->updateTableId(data.fromTableId, data.toTableId,
                                             destination ? std::optional<QString>(destination->name) : std::nullopt);
    const int ordersMoved = co_await std::move(moveOrders);
    if ((sourceHasKots && kotsMoved == 0) || (sourceHasOrder && ordersMoved == 0)) throw TransferNotApplied();
    co_return true;
}

QCoro::Task<bool> transferTablesOver(TableRepositoryDaos d, zt_core::TransferTablesData data) {
    auto readOrder = d.order->getActiveOrderByTable(data.fromTableId);
    const bool sourceHasOrder = (co_await std::move(readOrder)).has_value();
    auto readKots = d.kot->hasKotsForTable(data.fromTableId);
    const bool sourceHasKots = co_await std::move(readKots);
    auto work = d.table->attachedDatabase().transaction<bool>(
        [d, data, sourceHasOrder, sourceHasKots] { return transferInTransaction(d, data, sourceHasOrder, sourceHasKots); });
    try {
        co_return co_await std::move(work);
    } catch (const TransferNotApplied&) {
        // A transfer to a table that is not there (or off one) must not leave
        // the orders and tickets on a table the floor screen cannot show.
        co_return false;
    }
}

QCoro::Task<bool> mergeAppliedOver(std::shared_ptr<zt_database::TableDao> tables, QStringList tableIds,
                                   qint64 parentTableId) {
    auto readParent = tables->getTableByTableId(parentTableId);
    const std::optional<Tables> parent = co_await std::move(readParent);
    if (!parent) co_return false;
    const QStringList listed = tableIdPieces(parent->mergedTableIds.value_or(QString()).split(QLatin1Char(',')));
    const QStringList wanted = tableIdPieces(tableIds);
    for (const QString& id : wanted) {
        if (!listed.contains(id)) co_return false;
    }
    for (const QString& id : wanted) {
        const std::optional<qint64> tableId = zt_core::parseIntegerText(id.toStdString());
        if (!tableId) co_return false;
        auto readChild = tables->getTableByTableId(*tableId);
        const std::optional<Tables> child = co_await std::move(readChild);
        if (!child || !child->isMerged || child->mergeParentTableID != parentTableId) co_return false;
    }
    co_return true;
}

QCoro::Task<void> reserveOver(std::shared_ptr<zt_database::TableDao> tables, QString orderStartTime, QString status,
                              qint64 tableId) {
    auto readTable = tables->getTableByTableId(tableId);
    const std::optional<Tables> table = co_await std::move(readTable);
    if (!table) co_return;
    const zt_core::TableStatus current = zt_core::tableStatusFromValue(table->currentTableStatus);
    const zt_core::TableStatus requested = zt_core::tableStatusFromValue(status);
    // The enumeration is declared in the order a table moves through.
    if (static_cast<int>(requested) < static_cast<int>(current)) co_return;
    zt_database::TableStatusChange change;
    change.orderStartTime = orderStartTime;
    auto write = tables->updateTableStatus(zt_core::tableStatusValue(requested), tableId, change);
    co_await std::move(write);
}

}  // namespace

QCoro::Task<std::vector<zt_database::Floors>> TableRepositoryImpl::getAllFloorsFromDB() {
    return accessorResult(daos_.floor, &zt_database::FloorDao::getAll);
}

QCoro::Task<std::vector<zt_database::Rooms>> TableRepositoryImpl::getAllRoomsByFloorIdFromDB(qint64 floorId) {
    return accessorResult(daos_.room, &zt_database::RoomDao::getAllByFloorId, floorId);
}

QCoro::Task<std::vector<zt_database::Tables>> TableRepositoryImpl::getAllTablesFromDB() {
    return accessorResult(daos_.table, &zt_database::TableDao::getAll);
}

QCoro::Task<std::vector<zt_database::Tables>> TableRepositoryImpl::getAllTablesByRoomIdFromDB(qint64 roomId) {
    return accessorResult(daos_.table, &zt_database::TableDao::getAllByRoomId, roomId);
}

QCoro::Task<std::vector<zt_database::Tables>> TableRepositoryImpl::getAllTablesByFloorIdFromDB(qint64 floorId) {
    return accessorResult(daos_.table, &zt_database::TableDao::getAllByFloorId, floorId);
}

std::unique_ptr<zt_database::WatchQuery> TableRepositoryImpl::observeDBChanges(
    std::function<void(const std::vector<zt_database::Tables>&)> onData) {
    return daos_.table->observeDB(std::move(onData));
}

QCoro::Task<std::optional<zt_database::Tables>> TableRepositoryImpl::getTableByTableId(qint64 tableId) {
    return accessorResult(daos_.table, &zt_database::TableDao::getTableByTableId, tableId);
}

QCoro::Task<QString> TableRepositoryImpl::getTableState(qint64 tableId) {
    return accessorResult(daos_.table, &zt_database::TableDao::getTableState, tableId);
}

QCoro::Task<zt_core::TableInfoResponse> TableRepositoryImpl::getAllTablesFromNetwork(qint64 chainId,
                                                                                    zt_core::TableInfoRequest request) {
    return serverData(api_, &zt_network::ApiService::getAllTableInfo, chainId, std::move(request));
}

QCoro::Task<int> TableRepositoryImpl::clearAllFloors() {
    return accessorResult(daos_.floor, &zt_database::FloorDao::clearTable);
}

QCoro::Task<int> TableRepositoryImpl::clearAllRooms() {
    return accessorResult(daos_.room, &zt_database::RoomDao::clearTable);
}

QCoro::Task<int> TableRepositoryImpl::clearAllTables() {
    return accessorResult(daos_.table, &zt_database::TableDao::clearTable);
}

QCoro::Task<qint64> TableRepositoryImpl::replaceTableLayout(zt_core::TableInfoData layout) {
    return accessorResult(daos_.table, &zt_database::TableDao::replaceLayout, std::move(layout.floors),
                          std::move(layout.rooms), std::move(layout.tables));
}

QCoro::Task<int> TableRepositoryImpl::updateTableStatus(qint64 tableId, QString tableStatus) {
    return accessorResult(daos_.table, &zt_database::TableDao::updateTableStatus, std::move(tableStatus), tableId,
                          zt_database::TableStatusChange{});
}

QCoro::Task<int> TableRepositoryImpl::occupyTable(qint64 tableId) {
    return accessorResult(daos_.table, &zt_database::TableDao::occupyIfFree, tableId);
}

QCoro::Task<bool> TableRepositoryImpl::transferTables(zt_core::TransferTablesData data) {
    return transferTablesOver(daos_, data);
}

QCoro::Task<qint64> TableRepositoryImpl::splitTables(zt_core::SplitTableData data) {
    return accessorResult(daos_.table, &zt_database::TableDao::splitTables, std::move(data), false);
}

QCoro::Task<qint64> TableRepositoryImpl::splitFreeTable(zt_core::SplitTableData data) {
    return accessorResult(daos_.table, &zt_database::TableDao::splitTables, std::move(data), true);
}

QCoro::Task<zt_core::MergeTableData> TableRepositoryImpl::mergeTables(zt_core::MergeTableData data) {
    return accessorResult(daos_.table, &zt_database::TableDao::mergeTables, std::move(data), false);
}

QCoro::Task<zt_core::MergeTableData> TableRepositoryImpl::mergeFreeTables(qint64 parentTableId,
                                                                          std::vector<qint64> childTableIds) {
    QStringList ids;
    for (qint64 id : childTableIds) ids << QString::number(id);
    zt_core::MergeTableData data;
    data.mergeParentTableID = parentTableId;
    data.mergedTableIds = ids.join(QLatin1Char(','));
    return accessorResult(daos_.table, &zt_database::TableDao::mergeTables, std::move(data), true);
}

QCoro::Task<bool> TableRepositoryImpl::isMergeAlreadyApplied(QStringList tableIds, qint64 parentTableId) {
    return mergeAppliedOver(daos_.table, std::move(tableIds), parentTableId);
}

QCoro::Task<void> TableRepositoryImpl::reserveTable(QString orderStartTime, QString status, qint64 tableId) {
    return reserveOver(daos_.table, std::move(orderStartTime), std::move(status), tableId);
}

void registerTableRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<TableRepository>([&locator]() -> std::shared_ptr<TableRepository> {
        return std::make_shared<TableRepositoryImpl>(
            locator.get<zt_network::ApiService>(),
            TableRepositoryDaos{locator.get<zt_database::TableDao>(), locator.get<zt_database::FloorDao>(),
                                locator.get<zt_database::RoomDao>(), locator.get<zt_database::OrderDao>(),
                                locator.get<zt_database::KotDao>()});
    });
}

}  // namespace zt_data_source
