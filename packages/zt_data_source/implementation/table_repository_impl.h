#pragma once

#include <memory>

#include "zt_data_source/repository/table_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_database {
class TableDao;
class FloorDao;
class RoomDao;
class OrderDao;
class KotDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

// The table accessors the table repository works through, all over the one
// database.
struct TableRepositoryDaos {
    std::shared_ptr<zt_database::TableDao> table;
    std::shared_ptr<zt_database::FloorDao> floor;
    std::shared_ptr<zt_database::RoomDao> room;
    std::shared_ptr<zt_database::OrderDao> order;
    std::shared_ptr<zt_database::KotDao> kot;
};

class TableRepositoryImpl : public TableRepository {
public:
    TableRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, TableRepositoryDaos daos)
        : api_(std::move(api)), daos_(std::move(daos)) {}

    QCoro::Task<std::vector<zt_database::Floors>> getAllFloorsFromDB() override;
    QCoro::Task<std::vector<zt_database::Rooms>> getAllRoomsByFloorIdFromDB(qint64 floorId) override;
    QCoro::Task<std::vector<zt_database::Tables>> getAllTablesFromDB() override;
    QCoro::Task<std::vector<zt_database::Tables>> getAllTablesByRoomIdFromDB(qint64 roomId) override;
    QCoro::Task<std::vector<zt_database::Tables>> getAllTablesByFloorIdFromDB(qint64 floorId) override;
    std::unique_ptr<zt_database::WatchQuery> observeDBChanges(
        std::function<void(const std::vector<zt_database::Tables>&)> onData) override;
    QCoro::Task<std::optional<zt_database::Tables>> getTableByTableId(qint64 tableId) override;
    QCoro::Task<QString> getTableState(qint64 tableId) override;

    QCoro::Task<zt_core::TableInfoResponse> getAllTablesFromNetwork(qint64 chainId,
                                                                    zt_core::TableInfoRequest request) override;
    QCoro::Task<int> clearAllFloors() override;
    QCoro::Task<int> clearAllRooms() override;
    QCoro::Task<int> clearAllTables() override;
    QCoro::Task<qint64> replaceTableLayout(zt_core::TableInfoData layout) override;

    QCoro::Task<int> updateTableStatus(qint64 tableId, QString tableStatus) override;
    QCoro::Task<int> occupyTable(qint64 tableId) override;
    QCoro::Task<bool> transferTables(zt_core::TransferTablesData data) override;
    QCoro::Task<qint64> splitTables(zt_core::SplitTableData data) override;
    QCoro::Task<qint64> splitFreeTable(zt_core::SplitTableData data) override;
    QCoro::Task<zt_core::MergeTableData> mergeTables(zt_core::MergeTableData data) override;
    QCoro::Task<zt_core::MergeTableData> mergeFreeTables(qint64 parentTableId,
                                                         std::vector<qint64> childTableIds) override;
    QCoro::Task<bool> isMergeAlreadyApplied(QStringList tableIds, qint64 parentTableId) override;
    QCoro::Task<void> reserveTable(QString orderStartTime, QString status, qint64 tableId) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    TableRepositoryDaos daos_;
};

void registerTableRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
