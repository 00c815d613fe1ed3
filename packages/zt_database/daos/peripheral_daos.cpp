/*
 * Copies downloaded printer rules, remarks and payment terminals into table rows, and reads them
 * back. A downloaded record enters through insertDto, which passes it to BaseDao; the
 * writeOnWorker override then converts it with toRow and upserts it on the connection it is given.
 * Reads take the other route, queuing a closure on the attached database and awaiting it. The
 * three classes share no state beyond that database.
 */
#include "zt_database/daos/peripheral_daos.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/entities/downloaded_values.h"

namespace zt_database {

// Copies field by field and touches no database. A field added to the row type must be added here
// too, or downloaded records leave it at its default.
PrinterConfiguration PrinterConfigurationDao::toRow(const zt_core::PrinterConfigurationDto& dto) {
    PrinterConfiguration row;
    row.id = dto.ID;
    row.configurationName = dto.configurationName;
    row.entityType = dto.entityType;
    row.entityIDs = dto.entityIDs;
    row.excludedIDs = dto.excludedIDs;
    row.excludedEntityType = dto.excludedEntityType;
    row.remarks = dto.remarks;
    row.isActive = dto.isActive;
    return row;
}

QCoro::Task<std::vector<PrinterConfiguration>> PrinterConfigurationDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        // No condition on the active flag: rules that are switched off come back as well, and the
        // caller has to look at isActive.
        return readAll<PrinterConfiguration>(db, QStringLiteral("SELECT * FROM \"printer_configuration_entity\""));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<PrinterConfiguration>> PrinterConfigurationDao::getById(qint64 id) {
    auto statement = attachedDatabase().run([id](SQLite::Database& db) -> std::optional<PrinterConfiguration> {
        auto rows = readAll<PrinterConfiguration>(
            db, QStringLiteral("SELECT * FROM \"printer_configuration_entity\" WHERE \"ID\" = ?"), {SqlValue(id)});
        // An unknown id is a normal outcome and gives nullopt, not an error.
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    });
    co_return co_await std::move(statement);
}

// Works directly on the given connection and awaits nothing, unlike the reads above, which go
// through run.
qint64 PrinterConfigurationDao::writeOnWorker(SQLite::Database& db, const zt_core::PrinterConfigurationDto& dto) {
    return upsertRow<PrinterConfigurationEntityTable>(db, toRow(dto));
}

GlobalRemarks GlobalRemarkDao::toRow(const zt_core::GlobalRemarkDTO& dto) {
    GlobalRemarks row;
    row.id = dto.id;
    row.remarkType = dto.remarkType;
    row.remarkTypeVal = dto.remarkTypeVal;
    row.remark = dto.remark;
    // The numeric flags become booleans here: 1 and 2 both turn a flag on, 0 and -1 turn it off.
    // Permissions and roles use a stricter test, where 2 counts as off.
    row.refundSecurity = flagAboveZero(dto.refundSecurity);
    row.isActive = flagAboveZero(dto.isActive);
    return row;
}

QCoro::Task<std::vector<GlobalRemarks>> GlobalRemarkDao::getByType(QString remarkTypeVal) {
    auto statement = attachedDatabase().run([remarkTypeVal](SQLite::Database& db) {
        return readAll<GlobalRemarks>(
            db, QStringLiteral("SELECT * FROM \"global_remark_entity\" WHERE \"remarkTypeVal\" = ?"), {remarkTypeVal});
    });
    co_return co_await std::move(statement);
}

qint64 GlobalRemarkDao::writeOnWorker(SQLite::Database& db, const zt_core::GlobalRemarkDTO& dto) {
    return upsertRow<GlobalRemarkEntityTable>(db, toRow(dto));
}

// Local and UTC times are copied as separate values; neither is computed from the other. The
// active flag is taken over as it is, without the above-zero test that remarks go through.
MappedPaymentTerminal MappedPaymentTerminalDao::toRow(const zt_core::MappedPaymentTerminalDTO& dto) {
    MappedPaymentTerminal row;
    row.deviceId = dto.deviceID;
    row.deviceName = dto.deviceName;
    row.manufacturer = dto.manufacturer;
    row.modelNumber = dto.modelNumber;
    row.deviceType = dto.deviceType;
    row.serialNumber = dto.serialNumber;
    row.deviceSerialNumber = dto.deviceSerialNumber;
    row.description = dto.description;
    row.registrationTimeLocal = dto.registrationTimeLocal;
    row.registrationTimeUtc = dto.registrationTimeUTC;
    row.registrationUser = dto.registrationUser;
    row.lastUpdatedLocal = dto.lastUpdatedAtLocal;
    row.lastUpdatedUtc = dto.lastUpdatedAtUTC;
    row.updationUser = dto.updationUser;
    row.timezone = dto.timezone;
    row.isActive = dto.isActive;
    row.mid = dto.MID;
    row.tid = dto.TID;
    row.storeId = dto.storeID;
    row.paymentProvider = dto.paymentProvider;
    return row;
}

QCoro::Task<std::vector<MappedPaymentTerminal>> MappedPaymentTerminalDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        // Store id and active flag travel with the rows, so a caller that wants the active
        // terminals of one store filters the result itself.
        return readAll<MappedPaymentTerminal>(db, QStringLiteral("SELECT * FROM \"mapped_payment_terminal_entity\""));
    });
    co_return co_await std::move(statement);
}

// The template argument picks the target table, so it has to be the table whose row type toRow
// returns.
qint64 MappedPaymentTerminalDao::writeOnWorker(SQLite::Database& db, const zt_core::MappedPaymentTerminalDTO& dto) {
    return upsertRow<MappedPaymentTerminalEntityTable>(db, toRow(dto));
}

}  // namespace zt_database
