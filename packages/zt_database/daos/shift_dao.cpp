/*
 * Stores cash shifts and answers which one is open. Shift requests and shift records are both
 * turned into the same row type and upserted on the database worker, while closing a shift is a
 * direct UPDATE of its closing columns. The isActive column ties the methods together: the inserts
 * set it from their input, setShiftClose clears it, and the two open-shift queries filter on it.
 */
#include "zt_database/daos/shift_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

ShiftInfo ShiftDao::toRow(const zt_core::StoreShiftRequest& request) {
    ShiftInfo row;
    row.batchID = request.batchID;
    row.deviceID = request.deviceID;
    row.userName = request.userName;
    row.startDateLocal = request.startDateLocal;
    row.closeDateLocal = request.closeDateLocal;
    row.timezone = request.timezone;
    row.posDate = request.posDate;
    row.batchOpenTenderAmount = request.batchOpenTenderAmount;
    row.batchCloseTenderAmount = request.batchCloseTenderAmount;
    row.batchSales = request.batchSales;
    row.batchVariance = request.batchVariance;
    row.batchVarianceRemarks = request.batchVarianceRemarks;
    // The request carries a number, the row a flag: 1 gives an active row, while 0 or 2 gives an
    // inactive one.
    row.isActive = request.isActive == 1;
    return row;
}

ShiftInfo ShiftDao::toRow(const zt_core::ShiftDto& dto) {
    ShiftInfo row;
    row.batchID = dto.batchID;
    row.deviceID = dto.deviceID;
    row.userName = dto.userName;
    row.startDateLocal = dto.startDateLocal;
    row.closeDateLocal = dto.closeDateLocal;
    row.timezone = dto.timezone;
    row.posDate = dto.posDate;
    row.batchOpenTenderAmount = dto.batchOpenTenderAmount;
    row.batchCloseTenderAmount = dto.batchCloseTenderAmount;
    row.batchSales = dto.batchSales;
    row.batchVariance = dto.batchVariance;
    row.batchVarianceRemarks = dto.batchVarianceRemarks;
    row.isActive = dto.isActive;
    return row;
}

QCoro::Task<qint64> ShiftDao::insert(ShiftInfo row) {
    table();
    // The row is moved into the job, which therefore owns its data while it runs on the worker.
    auto statement = attachedDatabase().run([row = std::move(row)](SQLite::Database& db) { return upsertRow<ShiftInfoEntityTable>(db, row); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> ShiftDao::insertDto(zt_core::ShiftDto dto) {
    return insertOnWorker(std::move(dto));
}

qint64 ShiftDao::writeOnWorker(SQLite::Database& db, const zt_core::ShiftDto& dto) {
    return upsertRow<ShiftInfoEntityTable>(db, toRow(dto));
}

QCoro::Task<qint64> ShiftDao::insertShift(zt_core::StoreShiftRequest request) {
    return insert(toRow(request));
}

QCoro::Task<std::optional<zt_core::StoreShiftRequest>> ShiftDao::getOpenShiftInfo() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) -> std::optional<zt_core::StoreShiftRequest> {
        // Several rows can be active at once, so the order decides: with equal start times, shift
        // 8 is returned before shift 7.
        const auto rows = readAll<ShiftInfo>(db, QStringLiteral("SELECT * FROM \"shift_info_entity\" WHERE \"isActive\" = 1 "
                                                                "ORDER BY \"startDateLocal\" DESC, \"batchID\" DESC LIMIT 1"));
        // No active shift is a normal answer, returned as an empty optional and not as an error.
        if (rows.empty()) return std::nullopt;
        const ShiftInfo& row = rows.front();
        zt_core::StoreShiftRequest open;
        open.batchID = row.batchID;
        open.userName = row.userName;
        open.startDateLocal = row.startDateLocal;
        open.closeDateLocal = row.closeDateLocal;
        open.timezone = row.timezone;
        open.deviceID = row.deviceID;
        open.batchOpenTenderAmount = row.batchOpenTenderAmount;
        open.batchCloseTenderAmount = row.batchCloseTenderAmount;
        open.batchSales = row.batchSales;
        open.batchVariance = row.batchVariance;
        open.batchVarianceRemarks = row.batchVarianceRemarks;
        open.posDate = row.posDate;
        // The query has already filtered on active rows. The value 1 is also what toRow tests for,
        // so passing this request to insertShift keeps the shift active.
        open.isActive = 1;
        return open;
    });
    co_return co_await std::move(statement);
}

// Uses the same filter as getOpenShiftInfo but reads no row; two active shifts still give a plain
// true.
QCoro::Task<bool> ShiftDao::checkIsShiftAlreadyOpen() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        return selectCount(db, QStringLiteral("SELECT COUNT(*) AS c FROM \"shift_info_entity\" WHERE \"isActive\" = 1")) > 0;
    });
    co_return co_await std::move(statement);
}

QCoro::Task<void> ShiftDao::setShiftClose(zt_core::StoreShiftRequest request) {
    auto statement = attachedDatabase().run([request = std::move(request)](SQLite::Database& db) {
        // The values bind by position, with the shift id last for the WHERE clause. A missing time
        // or remark overwrites the stored one with an empty text, unlike the upserts, which keep
        // it. The request's own isActive, sales and opening amount are not read, and closing a
        // shift that is already closed overwrites its closing columns again.
        execute(db,
                QStringLiteral("UPDATE \"shift_info_entity\" SET \"userName\" = ?, \"closeDateLocal\" = ?, "
                               "\"batchCloseTenderAmount\" = ?, \"batchVariance\" = ?, \"batchVarianceRemarks\" = ?, "
                               "\"isActive\" = 0 WHERE \"batchID\" = ?"),
                {request.userName, request.closeDateLocal.value_or(QStringLiteral("")), request.batchCloseTenderAmount,
                 request.batchVariance, request.batchVarianceRemarks.value_or(QStringLiteral("")), request.batchID});
    });
    co_await std::move(statement);
}

}  // namespace zt_database
