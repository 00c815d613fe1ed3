#pragma once

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/dining_mappers.h"

namespace zt_database {

// The voided quantities of ticket lines. Rows are only added and read; the
// void transactions of the repositories call insertDto inside their own
// transaction, and a second void of the same line is a second row.
class VoidKotItemDao : public BaseDao<VoidKotItems, zt_core::VoidKotItemDTO, VoidKotItemEntityTable> {
public:
    using BaseDao::BaseDao;

    VoidKotItemEntityTable& table() override { return attachedDatabase().voidKotItemEntity(); }
    // A plain insert of VoidKotItemEntityMapper's insert form; returns the
    // new row's item id.
    QCoro::Task<qint64> insertDto(zt_core::VoidKotItemDTO dto) override { return insertOnWorker(std::move(dto)); }

    // Every voided line of the order, of all its tickets, in storage order.
    QCoro::Task<std::vector<VoidKotItems>> getItemsByOrder(QString orderId);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::VoidKotItemDTO& dto) override;
};

}  // namespace zt_database
