#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/discount_charge_rows.h"

namespace zt_database {

// The store's additional charges. The download replaces the whole list
// (replaceAllFromNetwork), so a refused record keeps the stored charges.
class ChargeDao : public BaseDao<Charges, zt_core::ChargeDTO, ChargeEntityTable> {
public:
    using BaseDao::BaseDao;

    ChargeEntityTable& table() override { return attachedDatabase().chargeEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::ChargeDTO dto) override { return insertOnWorker(std::move(dto)); }
    // Upsert on the charge id.
    QCoro::Task<qint64> insert(Charges row) { return upsertOnWorker(std::move(row)); }

    // The charges whose isActive is 1, unordered.
    QCoro::Task<std::vector<Charges>> getAll();
    // The active charges of level "PRODUCT" exactly (the level is fixed).
    QCoro::Task<std::vector<Charges>> getByLevel();
    // The charge of the id, whatever its activity; a DatabaseError when none.
    QCoro::Task<Charges> getByChargeId(qint64 id);

    // The record carries no service-charge flag: isServiceCharge takes
    // isAssignedToStore.
    static Charges toEntity(const zt_core::ChargeDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ChargeDTO& dto) override {
        return upsertRow<ChargeEntityTable>(db, toEntity(dto));
    }
};

}  // namespace zt_database
