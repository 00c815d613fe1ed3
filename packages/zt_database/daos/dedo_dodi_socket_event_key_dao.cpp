#include "zt_database/daos/dedo_dodi_socket_event_key_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/daos/base_dao.h"

namespace zt_database {

QCoro::Task<void> DedoDodiSocketEventKeyDao::recordKey(QString eventKey, QString eventName, QString kind,
                                                       qint64 atMillis) {
    if (eventKey.isEmpty()) co_return;
    auto statement = database_->run([eventKey, eventName, kind, atMillis](SQLite::Database& db) {
        execute(db,
                QStringLiteral("INSERT OR IGNORE INTO \"zeza_rovu_socket_event_key_entity\" (\"event_key\", "
                               "\"event_name\", \"kind\", \"recorded_at_millis\") VALUES (?, ?, ?, ?)"),
                {eventKey, eventName, kind, atMillis});
    });
    co_await std::move(statement);
}

QCoro::Task<std::optional<QString>> DedoDodiSocketEventKeyDao::kindOf(QString eventKey) {
    auto statement = database_->run([eventKey](SQLite::Database& db) -> std::optional<QString> {
        const auto rows = selectRows(
            db, QStringLiteral("SELECT \"kind\" FROM \"zeza_rovu_socket_event_key_entity\" WHERE \"event_key\" = ? LIMIT 1"),
            {eventKey});
        if (rows.empty()) return std::nullopt;
        return rows.front().value(QStringLiteral("kind")).toString();
    });
    co_return co_await std::move(statement);
}

QCoro::Task<QStringList> DedoDodiSocketEventKeyDao::keysWithPrefix(QString prefix) {
    auto statement = database_->run([prefix](SQLite::Database& db) {
        QStringList keys;
        for (const ResultRow& row :
             selectRows(db,
                        QStringLiteral("SELECT \"event_key\" FROM \"zeza_rovu_socket_event_key_entity\" WHERE "
                                       "substr(\"event_key\", 1, length(?1)) = ?1 ORDER BY \"id\" ASC"),
                        {prefix}))
            keys << row.value(QStringLiteral("event_key")).toString();
        return keys;
    });
    co_return co_await std::move(statement);
}

QCoro::Task<void> DedoDodiSocketEventKeyDao::deleteRecordedBefore(qint64 millis) {
    auto statement = database_->run([millis](SQLite::Database& db) {
        execute(db, QStringLiteral("DELETE FROM \"zeza_rovu_socket_event_key_entity\" WHERE \"recorded_at_millis\" < ?"),
                {millis});
    });
    co_await std::move(statement);
}

}  // namespace zt_database
