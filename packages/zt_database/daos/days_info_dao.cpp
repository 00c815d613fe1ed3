#include "zt_database/daos/days_info_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/daos/order_information_reads.h"

namespace zt_database {

namespace {

const QString kOpenDayWhere = QStringLiteral(" WHERE \"is_active\" = 1 AND \"is_valid\" = 1");
const QString kNeverReverted = QStringLiteral("(\"reverting_user\" IS NULL OR \"reverting_user\" = '')");

std::optional<DaysInfo> openDayOn(SQLite::Database& db) {
    auto rows = readAll<DaysInfo>(db, QStringLiteral("SELECT * FROM \"days_info_entity\"") + kOpenDayWhere +
                                          QStringLiteral(" LIMIT 1"));
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

QCoro::Task<void> runDayUpdate(AppDatabase& database, QString dayId, DaysInfoEntityCompanion sets) {
    // Every row of the day id; nothing happens without one.
    auto statement = database.run([dayId, sets](SQLite::Database& db) {
        updateColumnsWhere(db, declarationOf<DaysInfoEntityTable>(), sets.toColumns(), QStringLiteral("day_id"), dayId,
                           [&sets] { return sets.toString(); });
    });
    co_await std::move(statement);
}

}  // namespace

DaysInfo DaysInfoDao::toRow(const zt_core::DaysInfoDto& dto) {
    DaysInfo row;
    row.sno = dto.ID;
    row.dayId = dto.dayID;
    row.deviceId = QString::number(dto.deviceID);
    row.posDate = dto.posDate;
    row.openingUser = dto.openingUser;
    row.closingUser = dto.closingUser;
    row.revertingUser = dto.revertingUser;
    row.openingTimeLocal = dto.openingTimeLocal;
    row.closingTimeLocal = dto.closingTimeLocal;
    row.revertingTimeLocal = dto.revertingTimeLocal;
    row.remarks = dto.remarks;
    row.isValid = dto.isValid == 1;
    row.isActive = dto.isActive == 1;
    return row;
}

QCoro::Task<qint64> DaysInfoDao::insertDto(zt_core::DaysInfoDto dto) {
    return insertOnWorker(std::move(dto));
}

qint64 DaysInfoDao::writeOnWorker(SQLite::Database& db, const zt_core::DaysInfoDto& dto) {
    const DaysInfo row = toRow(dto);
    return upsertColumns(db, declarationOf<DaysInfoEntityTable>(), row.toColumns(), [&row] { return row.toString(); });
}

QCoro::Task<qint64> DaysInfoDao::insert(DaysInfo row) {
    table();
    auto statement = attachedDatabase().run([row = std::move(row)](SQLite::Database& db) {
        return upsertColumns(db, declarationOf<DaysInfoEntityTable>(), row.toColumns(), [&row] { return row.toString(); });
    });
    co_return co_await std::move(statement);
}

QCoro::Task<bool> DaysInfoDao::dayAlreadyOpen() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) { return openDayOn(db).has_value(); });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<DaysInfo>> DaysInfoDao::getOpenDayInfo() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) { return openDayOn(db); });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<DaysInfo>> DaysInfoDao::getLastOpenDay() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) -> std::optional<DaysInfo> {
        auto rows = readAll<DaysInfo>(db, QStringLiteral("SELECT * FROM \"days_info_entity\" WHERE \"is_valid\" = 1 AND "
                                                         "\"is_active\" = 0 AND ") +
                                              kNeverReverted +
                                              QStringLiteral(" ORDER BY \"pos_date\" DESC, \"sno\" DESC LIMIT 1"));
        if (rows.empty()) return std::nullopt;
        const std::optional<QString>& closed = rows.front().closingTimeLocal;
        if (!closed || closed->isEmpty() || closed->compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
            return std::nullopt;
        }
        return std::move(rows.front());
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> DaysInfoDao::noOfDayInfoRecord() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        return selectCount(db, QStringLiteral("SELECT COUNT(\"sno\") AS c FROM \"days_info_entity\" WHERE "
                                              "\"is_valid\" = 1 AND ") +
                                   kNeverReverted);
    });
    co_return co_await std::move(statement);
}

QCoro::Task<bool> DaysInfoDao::checkOrder(QString posDate) {
    try {
        auto found = legacyOrdersExistOnPosDate(attachedDatabase(), std::move(posDate));
        co_return co_await std::move(found);
    } catch (const std::exception&) {
        // The revert check must still answer: an unreadable table counts as no orders.
        co_return false;
    }
}

QCoro::Task<bool> DaysInfoDao::isRevertOption(QString operation, QString posDate) {
    auto counted = noOfDayInfoRecord();
    const int count = co_await std::move(counted);
    if (operation == QLatin1String("Open Day")) co_return count > 0;
    auto open = getOpenDayInfo();
    const std::optional<DaysInfo> day = co_await std::move(open);
    if (day && !day->posDate.isEmpty()) posDate = day->posDate;
    auto orders = checkOrder(posDate);
    const bool hasOrders = co_await std::move(orders);
    if (count < 2) co_return false;
    co_return !hasOrders;
}

QCoro::Task<void> DaysInfoDao::setDayOpen(zt_core::StoreDayRequest request) {
    table();
    DaysInfoEntityCompanion c;
    c.set(QStringLiteral("day_id"), request.dayID);
    c.set(QStringLiteral("device_id"), request.deviceID);
    c.set(QStringLiteral("pos_date"), request.posDate);
    c.set(QStringLiteral("opening_user"), request.openingUser);
    c.set(QStringLiteral("closing_user"), request.closingUser);
    c.set(QStringLiteral("reverting_user"), request.revertingUser);
    c.set(QStringLiteral("opening_time_local"), request.openingTimeLocal);
    c.set(QStringLiteral("closing_time_local"), request.closingTimeLocal);
    c.set(QStringLiteral("remarks"), request.remarks);
    c.set(QStringLiteral("is_valid"), true);
    c.set(QStringLiteral("is_active"), true);
    // Check and insert are one job: no other write of this connection falls between.
    auto statement = attachedDatabase().run([c](SQLite::Database& db) {
        if (const std::optional<DaysInfo> open = openDayOn(db)) throw DayAlreadyOpenError(open->posDate);
        insertColumns(db, declarationOf<DaysInfoEntityTable>(), c.toColumns(), [&c] { return c.toString(); });
    });
    co_await std::move(statement);
}

QCoro::Task<void> DaysInfoDao::setDayClose(zt_core::StoreDayRequest request) {
    DaysInfoEntityCompanion c;
    c.set(QStringLiteral("closing_user"), request.closingUser);
    c.set(QStringLiteral("closing_time_local"), request.closingTimeLocal);
    c.set(QStringLiteral("is_valid"), true);
    c.set(QStringLiteral("is_active"), false);
    return runDayUpdate(attachedDatabase(), request.dayID, std::move(c));
}

QCoro::Task<void> DaysInfoDao::revertClosedDay(zt_core::StoreDayRequest request) {
    DaysInfoEntityCompanion c;
    c.set(QStringLiteral("closing_user"), SqlValue());
    c.set(QStringLiteral("closing_time_local"), SqlValue());
    c.set(QStringLiteral("reverting_user"), request.revertingUser);
    c.set(QStringLiteral("reverting_time_local"), request.revertingTimeLocal);
    c.set(QStringLiteral("remarks"), request.remarks);
    c.set(QStringLiteral("is_valid"), true);
    c.set(QStringLiteral("is_active"), true);
    return runDayUpdate(attachedDatabase(), request.dayID, std::move(c));
}

QCoro::Task<void> DaysInfoDao::setInValidDay(QString dayId) {
    DaysInfoEntityCompanion c;
    c.set(QStringLiteral("is_valid"), false);
    c.set(QStringLiteral("is_active"), false);
    return runDayUpdate(attachedDatabase(), std::move(dayId), std::move(c));
}

}  // namespace zt_database
