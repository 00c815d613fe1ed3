/*
 * Maps downloaded charges to rows and answers three reads, each as one database job. The two list
 * reads filter on the active flag and may come back empty; the lookup by id ignores that flag and
 * throws when it finds nothing.
 */
#include "zt_database/daos/charge_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

Charges ChargeDao::toEntity(const zt_core::ChargeDTO& dto) {
    Charges row;
    row.additionalChargeID = dto.additionalChargeID;
    row.accountID = dto.accountID;
    row.accountName = dto.accountName;
    row.appliedOnLevel = dto.appliedOnLevel;
    row.name = dto.name;
    row.nameOnBill = dto.nameOnBill;
    row.chargeType = dto.chargeType;
    row.value = dto.value;
    row.taxIDs = dto.taxIDs;
    row.applyOnOrderDelivery = dto.applyOnOrderDelivery;
    row.maximumOrderValue = dto.maximumOrderValue;
    row.applyOnlyOnOnlineOrders = dto.applyOnlyOnOnlineOrders;
    row.orderTypes = dto.orderTypes;
    row.isAssignedToStore = dto.isAssignedToStore;
    row.isServiceCharge = dto.isAssignedToStore;
    row.status = dto.status;
    row.isActive = dto.isActive;
    return row;
}

// A charge whose flag is null or anything but 1 fails the comparison and is left out.
QCoro::Task<std::vector<Charges>> ChargeDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        return readAll<Charges>(db, QStringLiteral("SELECT * FROM \"charge_entity\" WHERE \"is_active\" = 1"));
    });
    co_return co_await std::move(statement);
}

// Both conditions must hold: an inactive product charge is left out, and so is an active charge
// with a null level.
QCoro::Task<std::vector<Charges>> ChargeDao::getByLevel() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        return readAll<Charges>(
            db, QStringLiteral("SELECT * FROM \"charge_entity\" WHERE \"applied_on_level\" = ? AND \"is_active\" = 1"),
            {QStringLiteral("PRODUCT")});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<Charges> ChargeDao::getByChargeId(qint64 id) {
    auto statement = attachedDatabase().run([id](SQLite::Database& db) {
        auto rows = readAll<Charges>(
            db, QStringLiteral("SELECT * FROM \"charge_entity\" WHERE \"additional_charge_i_d\" = ?"), {id});
        // Thrown inside the job, before front() could touch an empty vector; for id 12 the text
        // reads "No charge with id 12 is stored." The charge id is the upsert key, so a found row
        // is the only one.
        if (rows.empty()) throw DatabaseError(QStringLiteral("No charge with id %1 is stored.").arg(id).toStdString());
        return std::move(rows.front());
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
