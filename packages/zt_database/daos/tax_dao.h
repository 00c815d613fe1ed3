#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/tax_price_rows.h"

namespace zt_database {

// The chain's taxes with the flag of those assigned to this store. The
// download replaces the whole list (replaceAllFromNetwork), so a failing
// record keeps the taxes that were stored.
class TaxDao : public BaseDao<Taxes, zt_core::TaxDTO, TaxEntityTable> {
public:
    using BaseDao::BaseDao;

    TaxEntityTable& table() override { return attachedDatabase().taxEntity(); }
    // Upsert on taxID; returns SQLite's last row id.
    QCoro::Task<qint64> insertDto(zt_core::TaxDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(Taxes row) { return upsertOnWorker(std::move(row)); }

    // The taxes assigned to the store, active or not, unordered.
    QCoro::Task<std::vector<Taxes>> getAll();
    // The stored taxes of the ids, each once; unknown ids are skipped.
    QCoro::Task<std::vector<Taxes>> getByIds(std::vector<qint64> ids);

    // The three flags are true exactly when the record's integer is 1. An
    // empty account name (the key missing) is stored as NULL: the column
    // refuses the empty text, and one tax without an account would roll
    // back the whole list.
    static Taxes toEntity(const zt_core::TaxDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::TaxDTO& dto) override;
};

}  // namespace zt_database
