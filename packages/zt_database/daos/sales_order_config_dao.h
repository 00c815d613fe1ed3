#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sales_order/sales_order_config_dto.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/sales_order_config_rows.h"

namespace zt_database {

// The sales-order configurations of the back office, upserted by
// configuration id at each download and never pruned: a configuration leaves
// the active set only when it is sent again inactive.
class SalesOrderConfigDao
    : public BaseDao<SalesOrderConfig, zt_core::SalesOrderConfigDTO, SalesOrderConfigEntityTable> {
public:
    using BaseDao::BaseDao;
    SalesOrderConfigEntityTable& table() override { return attachedDatabase().salesOrderConfigEntity(); }

    // The active rows in storage order (ascending configuration id).
    QCoro::Task<std::vector<SalesOrderConfig>> getAll();
    // The rows of getAll as records; fails with RowFormatError, naming the
    // configuration id, when a stored settings text is not a JSON object.
    QCoro::Task<std::vector<zt_core::SalesOrderConfigDTO>> getModels();
    QCoro::Task<qint64> insert(SalesOrderConfig row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto(zt_core::SalesOrderConfigDTO dto) override { return insertOnWorker(std::move(dto)); }

    // The settings map is written as compact JSON, members in the map's order.
    static SalesOrderConfig toRow(const zt_core::SalesOrderConfigDTO& dto);
    static zt_core::SalesOrderConfigDTO toModel(const SalesOrderConfig& row);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::SalesOrderConfigDTO& dto) override;
};

}  // namespace zt_database
