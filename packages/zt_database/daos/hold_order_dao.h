#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/stored/hold_order.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/offline_work_rows.h"

namespace zt_database {

// Held (parked) sales of this terminal, one row per order id.
class HoldOrderDao : public BaseDao<HoldOrders, zt_core::HoldOrder, HoldOrderEntityTable> {
public:
    using BaseDao::BaseDao;

    HoldOrderEntityTable& table() override { return attachedDatabase().holdOrderEntity(); }
    // Upsert on the order id of all five columns: holding a sale again under
    // its id replaces the row and moves its time. Returns SQLite's last row id.
    QCoro::Task<qint64> insertDto(zt_core::HoldOrder dto) override;
    // Newest hold first.
    QCoro::Task<std::vector<HoldOrders>> getAll();
    // The row of one held order; none when it is not on hold.
    QCoro::Task<std::optional<HoldOrders>> getById(QString orderId);
    QCoro::Task<int> deleteById(QString orderId);
    QCoro::Task<int> getHoldOrderCount();

    static HoldOrderEntityCompanion toCompanion(const zt_core::HoldOrder& held);
};

}  // namespace zt_database
