/*
 * Reads and writes the tax rows: the record is mapped to a row and upserted, and both reads hand a
 * SELECT to the attached database and await its rows.
 */
#include "zt_database/daos/tax_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/daos/value_list_query.h"

namespace zt_database {

Taxes TaxDao::toEntity(const zt_core::TaxDTO& dto) {
    Taxes row;
    row.taxID = dto.taxID;
    row.parentTaxID = dto.parentTaxID;
    row.accountID = dto.accountID;
    if (!dto.accountName.isEmpty()) row.accountName = dto.accountName;
    row.taxName = dto.taxName;
    row.nameOnBill = dto.nameOnBill;
    row.taxPercentage = dto.taxPercentage;
    row.isIGST = dto.isIGST == 1;
    row.isActive = dto.isActive == 1;
    row.isAssignedToStore = dto.isAssignedToStore == 1;
    return row;
}

// Takes the connection as given and opens no transaction of its own here.
qint64 TaxDao::writeOnWorker(SQLite::Database& db, const zt_core::TaxDTO& dto) {
    return upsertRow<TaxEntityTable>(db, toEntity(dto));
}

QCoro::Task<std::vector<Taxes>> TaxDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        // Filters on the assignment only, so a caller that needs active taxes has to look at
        // isActive itself.
        return readAll<Taxes>(db, QStringLiteral("SELECT * FROM \"tax_entity\" WHERE \"is_assigned_to_store\" = 1"));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<Taxes>> TaxDao::getByIds(std::vector<qint64> ids) {
    auto statement = attachedDatabase().run([ids = std::move(ids)](SQLite::Database& db) {
        // The text stops at IN because readAllWhereIn gets the ids separately. Unlike getAll, this
        // also finds taxes not assigned to the store.
        return readAllWhereIn<Taxes>(db, QStringLiteral("SELECT * FROM \"tax_entity\" WHERE \"tax_i_d\" IN "), ids);
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
