#pragma once

#include <memory>

#include "zt_data_source/repository/web_socket_sync_repository.h"

namespace zt_database {
class FloorDao;
class RoomDao;
class TableDao;
class OrderDao;
class OrderItemDao;
class KotDao;
class VoidKotItemDao;
}
namespace zt_core {
class ServiceLocator;
}

namespace zt_data_source {

// The table accessors the fine-dining merge works through, all over the one
// database.
struct DiningSyncDaos {
    std::shared_ptr<zt_database::FloorDao> floor;
    std::shared_ptr<zt_database::RoomDao> room;
    std::shared_ptr<zt_database::TableDao> table;
    std::shared_ptr<zt_database::OrderDao> order;
    std::shared_ptr<zt_database::OrderItemDao> orderItem;
    std::shared_ptr<zt_database::KotDao> kot;
    std::shared_ptr<zt_database::VoidKotItemDao> voidItem;
};

// Lines are known by "<order>-<KOT>-<sub-id or 0>-<product>-<batch variant or
// 0>"; bundle children are never written here. A void is recorded once: an
// item whose KOT number and sub-id already have a void row of the order is
// skipped, and a void of a line this same call wrote (whose quantity is
// already net of it) is recorded without lowering the line again.
class WebSocketSyncRepositoryImpl : public WebSocketSyncRepository {
public:
    explicit WebSocketSyncRepositoryImpl(DiningSyncDaos daos) : daos_(std::move(daos)) {}

    QCoro::Task<void> syncTableDetails(std::vector<zt_core::OrderItemDTO> lines, std::vector<zt_core::KotDTO> kots,
                                       std::vector<zt_core::OrderDTO> orders, qint64 tableId,
                                       std::vector<zt_core::SyncVoidItemDTO> voids) override;
    QCoro::Task<void> syncOrder(zt_core::OrderDTO order) override;
    QCoro::Task<void> syncKot(zt_core::KotDTO kot, std::vector<zt_core::OrderItemDTO> lines) override;
    QCoro::Task<void> syncOrderItems(std::vector<zt_core::OrderItemDTO> lines) override;
    QCoro::Task<void> syncVoidItems(std::vector<zt_core::SyncVoidItemDTO> voids) override;
    QCoro::Task<void> syncDeviceConnectionData(DeviceConnectionSnapshot snapshot) override;

    static QString orderItemDtoSyncKey(const zt_core::OrderItemDTO& line);
    static bool isBundleChild(const zt_core::OrderItemDTO& line);

private:
    DiningSyncDaos daos_;
};

void registerWebSocketSyncRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
