#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/answers/sync_void_item_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/floor_dto.h"
#include "zt_core/models/restaurant/room_dto.h"
#include "zt_core/models/restaurant/table_dto.h"

namespace zt_data_source {

// What a connecting device receives: the whole fine-dining state, and which
// parts the event lacked (a lacking part empties its local table first).
struct DeviceConnectionSnapshot {
    std::vector<zt_core::FloorDTO> floors;
    std::vector<zt_core::RoomDTO> rooms;
    std::vector<zt_core::TableDTO> tables;
    std::vector<zt_core::OrderDTO> orders;
    std::vector<zt_core::OrderItemDTO> orderItems;
    // The tickets' summaries (number, order, print status, whether each asked
    // for paper); a ticket added from its lines takes its summary's print
    // status and paper flag, without one "PENDING" and paper.
    std::vector<zt_core::KotDTO> kots;
    bool kotSummaryMissing = false;
    bool orderItemsMissing = false;
    bool orderSummaryMissing = false;
};

// Merges the fine-dining state other terminals announce into the local
// running-order tables. It only writes the local database.
class WebSocketSyncRepository {
public:
    virtual ~WebSocketSyncRepository() = default;

    // One table's state, in one transaction: a failure undoes all of it.
    virtual QCoro::Task<void> syncTableDetails(std::vector<zt_core::OrderItemDTO> lines, std::vector<zt_core::KotDTO> kots,
                                               std::vector<zt_core::OrderDTO> orders, qint64 tableId,
                                               std::vector<zt_core::SyncVoidItemDTO> voids) = 0;
    virtual QCoro::Task<void> syncOrder(zt_core::OrderDTO order) = 0;
    virtual QCoro::Task<void> syncKot(zt_core::KotDTO kot, std::vector<zt_core::OrderItemDTO> lines) = 0;
    virtual QCoro::Task<void> syncOrderItems(std::vector<zt_core::OrderItemDTO> lines) = 0;
    virtual QCoro::Task<void> syncVoidItems(std::vector<zt_core::SyncVoidItemDTO> voids) = 0;
    // The local fine-dining state replaced by the snapshot, in one transaction.
    virtual QCoro::Task<void> syncDeviceConnectionData(DeviceConnectionSnapshot snapshot) = 0;
};

}  // namespace zt_data_source
