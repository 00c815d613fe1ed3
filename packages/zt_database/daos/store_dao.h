#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/store/store_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/store_rows.h"

namespace zt_database {

// The stores of the business account, one row per store id.
class StoreDao : public BaseDao<Stores, zt_core::StoreDTO, StoreEntityTable> {
public:
    using Rows = std::vector<Stores>;
    using BaseDao::BaseDao;

    StoreEntityTable& table() override { return attachedDatabase().storeEntity(); }

    QCoro::Task<std::optional<Stores>> getStore(qint64 storeId);
    QCoro::Task<Rows> getAll();
    // Ids compared as texts exactly ("07" is not "7"); none asks nothing.
    QCoro::Task<Rows> getStoresByIds(std::vector<QString> ids);
    // Whole-row upsert on the store id; a column the row leaves empty (a
    // licence number that is not a number) keeps its stored value.
    QCoro::Task<qint64> insert(Stores row);
    QCoro::Task<qint64> insertDto(zt_core::StoreDTO dto) override;

    static Stores toRow(const zt_core::StoreDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::StoreDTO& dto) override;
};

}  // namespace zt_database
