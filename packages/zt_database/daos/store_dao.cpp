/*
 * Maps store DTOs to rows of store_entity and reads and upserts those rows through jobs on the
 * attached database. A DTO becomes a row in toRow, which the worker hook of the base class calls;
 * insert takes a finished row instead, and both end in the same upsertRow. The reads return whole
 * rows, found by the store id kept as text.
 */
#include "zt_database/daos/store_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_core/utils/number_text.h"

namespace zt_database {

// The ids are numbers in the DTO and text in the row, so a lookup by id must format its number the
// same way, as getStore does: 7 is stored and searched as "7".
Stores StoreDao::toRow(const zt_core::StoreDTO& dto) {
    Stores row;
    row.storeID = QString::number(dto.storeID);
    row.storeGUID = dto.storeGUID;
    row.chainID = QString::number(dto.chainID);
    row.tinNumber = dto.tinNumber;
    row.cinNumber = dto.cinNumber;
    row.gstNumber = dto.gstNumber;
    row.storeTaxNumber = dto.storeTaxNumber;
    row.thirdPartyChainID = dto.thirdPartyChainID;
    row.storeName = dto.storeName;
    row.storeType = dto.storeType;
    row.shortCode = dto.shortCode;
    row.currencyCode = dto.currencyCode;
    row.currency = dto.currency;
    row.currencyOnBill = dto.currencyOnBill;
    row.outletAddLine1 = dto.outletAddLine1;
    row.outletAddLine2 = dto.outletAddLine2;
    row.outletAddCity = dto.outletAddCity;
    row.outletAddState = dto.outletAddState;
    row.outletAddCountry = dto.outletAddCountry;
    row.outletAddPincode = dto.outletAddPincode;
    // An optional number: text that does not parse gives no value instead of an error, and the
    // rest of the store is still written.
    row.outletFSSAINo = zt_core::parseIntegerText(dto.outletFSSAINo.toStdString());
    row.outletPhone = dto.outletPhone;
    row.outletEmail = dto.outletEmail;
    row.managerName = dto.managerName;
    row.managerPhone = dto.managerPhone;
    row.startDateLocal = dto.startDateLocal;
    row.endDateLocal = dto.endDateLocal;
    row.timezone = dto.timezone;
    row.panNumber = dto.panNumber;
    row.iemsShopCode = dto.iemsShopCode;
    row.openingTime = dto.openingTime;
    row.closingTime = dto.closingTime;
    row.upiID = dto.upiID;
    row.dayCloseDayForReporting = dto.dayCloseDayForReporting;
    row.dayCloseTimeForReporting = dto.dayCloseTimeForReporting;
    row.isActive = dto.isActive;
    row.showStoreOnDeliveryPlatform = dto.showStoreOnDeliveryPlatform;
    return row;
}

QCoro::Task<std::optional<Stores>> StoreDao::getStore(qint64 storeId) {
    const QString id = QString::number(storeId);
    auto statement = attachedDatabase().run([id](SQLite::Database& db) -> std::optional<Stores> {
        auto rows = readAll<Stores>(db, QStringLiteral("SELECT * FROM \"store_entity\" WHERE \"store_i_d\" = ?"), {id});
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    });
    co_return co_await std::move(statement);
}

QCoro::Task<StoreDao::Rows> StoreDao::getAll() {
    auto statement = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<Stores>(db, QStringLiteral("SELECT * FROM \"store_entity\"")); });
    co_return co_await std::move(statement);
}

// One "?" is written per id and the ids are bound in the same order, so two ids give IN (?, ?) and
// no id text enters the SQL. A repeated id returns its row once, an unknown id returns none, and
// the rows come in no promised order.
QCoro::Task<StoreDao::Rows> StoreDao::getStoresByIds(std::vector<QString> ids) {
    if (ids.empty()) co_return Rows{};
    QStringList marks;
    std::vector<SqlValue> values;
    for (const QString& id : ids) {
        marks << QStringLiteral("?");
        values.push_back(id);
    }
    const QString sql = QStringLiteral("SELECT * FROM \"store_entity\" WHERE \"store_i_d\" IN (") +
                        marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    auto statement = attachedDatabase().run([sql, values](SQLite::Database& db) { return readAll<Stores>(db, sql, values); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> StoreDao::insert(Stores row) {
    table();
    auto statement = attachedDatabase().run([row = std::move(row)](SQLite::Database& db) { return upsertRow<StoreEntityTable>(db, row); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> StoreDao::insertDto(zt_core::StoreDTO dto) {
    return insertOnWorker(std::move(dto));
}

// Runs inside the worker's job on the connection it is given, so it must not start a job of its
// own.
qint64 StoreDao::writeOnWorker(SQLite::Database& db, const zt_core::StoreDTO& dto) {
    return upsertRow<StoreEntityTable>(db, toRow(dto));
}

}  // namespace zt_database
