/*
 * Stores downloaded counters as rows and turns the active ones back into the download's own model.
 * Writes are plain inserts, so a list is renewed by emptying the table first; writing the same
 * counter twice leaves two rows.
 */
#include "zt_database/daos/counter_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

Counters CounterDao::toRow(const zt_core::CounterData& dto) {
    Counters row;
    row.counterID = dto.counterID;
    row.storeID = dto.storeID;
    row.counterType = dto.counterType;
    row.counterName = dto.counterName;
    row.counterCode = dto.counterCodeText();
    row.counterDescription = dto.counterDescription;
    row.isAvailable = dto.isAvailable;
    row.isActive = dto.isActive;
    row.userID = dto.userID;
    return row;
}

// Builds the SQL from the filters given. With store 3 and no user it ends in the store condition
// and binds only 3; with neither, every active counter is returned. A given filter also drops rows
// whose column is null.
QCoro::Task<std::vector<zt_core::CounterData>> CounterDao::getEligibleModels(std::optional<qint64> storeId,
                                                                            std::optional<qint64> userId) {
    QString sql = QStringLiteral("SELECT * FROM \"counter_entity\" WHERE \"is_active\" = 1");
    std::vector<SqlValue> values;
    if (storeId) {
        sql += QStringLiteral(" AND \"store_i_d\" = ?");
        // Pushed together with its placeholder: text and values must grow in the same order, store
        // before user, or the ids would be bound to the wrong columns.
        values.push_back(*storeId);
    }
    if (userId) {
        sql += QStringLiteral(" AND \"user_i_d\" = ?");
        values.push_back(*userId);
    }
    auto statement = attachedDatabase().run([sql, values](SQLite::Database& db) {
        std::vector<zt_core::CounterData> out;
        for (const Counters& row : readAll<Counters>(db, sql, values)) {
            zt_core::CounterData c;
            c.counterID = row.counterID;
            // The model has no null here, so a counter without a store reads as store 0, and a
            // missing type or description as empty text.
            c.storeID = row.storeID.value_or(0);
            c.counterType = row.counterType.value_or(QString());
            c.counterName = row.counterName;
            // The code comes back as a JSON string even if it was downloaded as a number: 7 is
            // stored as "7" and returned as "7". A null column becomes JSON null, not an empty
            // string.
            c.counterCode = row.counterCode ? zt_core::Json(row.counterCode->toStdString()) : zt_core::Json(nullptr);
            c.counterDescription = row.counterDescription.value_or(QString());
            c.isAvailable = row.isAvailable;
            c.isActive = row.isActive;
            c.userID = row.userID;
            out.push_back(std::move(c));
        }
        return out;
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> CounterDao::deleteTable() {
    auto statement = attachedDatabase().run(
        [](SQLite::Database& db) { return execute(db, QStringLiteral("DELETE FROM \"counter_entity\"")); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> CounterDao::insert(Counters row) {
    table();
    auto statement = attachedDatabase().run([row = std::move(row)](SQLite::Database& db) { return insertRow<CounterEntityTable>(db, row); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> CounterDao::insertDto(zt_core::CounterData dto) {
    return insertOnWorker(std::move(dto));
}

qint64 CounterDao::writeOnWorker(SQLite::Database& db, const zt_core::CounterData& dto) {
    return insertRow<CounterEntityTable>(db, toRow(dto));
}

}  // namespace zt_database
