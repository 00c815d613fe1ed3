/*
 * Reads and writes the kitchen tickets in kot_entity, and renumbers the order lines and voided
 * lines that point at a ticket. The one-off operations copy their arguments into a lambda, pass it
 * to the database's run and await its result, so look-up and write steps placed in one lambda stay
 * in one job. Downloaded records take the base class's route instead and arrive in writeOnWorker
 * with the connection already at hand. A ticket is addressed by order id plus ticket number, while
 * the row id only matters for keeping a stored row in place.
 */
#include "zt_database/daos/kot_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

namespace {

const QString kSelectKots = QStringLiteral("SELECT * FROM \"kot_entity\"");
// Appended straight after a table name or a SET value, so the leading blank is needed. Its two
// placeholders come last in the statement, and callers must bind order id and then ticket number
// at the end of their values.
const QString kOrderAndKot = QStringLiteral(" WHERE \"order_i_d\" = ? AND \"kot_number\" = ?");

// Takes the open connection instead of starting a job, so writeOnWorker can call it in the middle
// of its own job and getKotByOrderAndKot can wrap it in a new one.
std::optional<Kots> kotOf(SQLite::Database& db, const QString& orderId, qint64 kotNumber) {
    auto rows = readAll<Kots>(db, kSelectKots + kOrderAndKot + QStringLiteral(" LIMIT 1"), {orderId, kotNumber});
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

}  // namespace

// Looks the pair up first because the incoming record is matched by order id and ticket number,
// not by row id. The row id found is handed to the mapper so that the upsert lands on the stored
// row; with none the ticket is written as a new row.
qint64 KotDao::writeOnWorker(SQLite::Database& db, const zt_core::KotDTO& dto) {
    const std::optional<Kots> stored = kotOf(db, dto.orderID, dto.kotNumber);
    const KotEntityCompanion c =
        KotEntityMapper::toCompanion(dto, stored ? std::optional<qint64>(stored->id) : std::nullopt);
    const qint64 reported = upsertColumns(db, declarationOf<KotEntityTable>(), c.toColumns(), [&c] { return c.toString(); });
    // When an upsert ends as an update, SQLite's last insert row id still names some earlier
    // insert, so the id from the look-up is returned for a stored ticket.
    return stored ? stored->id : reported;
}

QCoro::Task<KotDao::Rows> KotDao::getKotsByOrder(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) {
        return readAll<Kots>(db, kSelectKots + QStringLiteral(" WHERE \"order_i_d\" = ?"), {orderId});
    });
    co_return co_await std::move(statement);
}

// The query lambda keeps its own copy of the order id because it runs again after later writes,
// long after this call has returned. The sort is part of the SQL, so each delivery comes in ticket
// number order. The caller owns the returned watch.
std::unique_ptr<WatchQuery> KotDao::watchKotsByOrder(QString orderId, std::function<void(const Rows&)> onData) {
    return watchTables<Rows>(
        &attachedDatabase().connection(), {QStringLiteral("kot_entity")},
        [orderId](SQLite::Database& db) {
            return readAll<Kots>(db, kSelectKots + QStringLiteral(" WHERE \"order_i_d\" = ? ORDER BY \"kot_number\" ASC"),
                                 {orderId});
        },
        std::move(onData));
}

QCoro::Task<int> KotDao::deleteByOrder(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) {
        return execute(db, QStringLiteral("DELETE FROM \"kot_entity\" WHERE \"order_i_d\" = ?"), {orderId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<Kots>> KotDao::getKotByOrderAndKot(QString orderId, qint64 kotNumber) {
    auto statement =
        attachedDatabase().run([orderId, kotNumber](SQLite::Database& db) { return kotOf(db, orderId, kotNumber); });
    co_return co_await std::move(statement);
}

QCoro::Task<int> KotDao::deleteByOrderAndKot(QString orderId, qint64 kotNumber) {
    auto statement = attachedDatabase().run([orderId, kotNumber](SQLite::Database& db) {
        return execute(db, QStringLiteral("DELETE FROM \"kot_entity\"") + kOrderAndKot, {orderId, kotNumber});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> KotDao::updatePrintStatus(QString orderId, qint64 kotNumber) {
    auto statement = attachedDatabase().run([orderId, kotNumber](SQLite::Database& db) {
        return execute(db, QStringLiteral("UPDATE \"kot_entity\" SET \"print_status\" = 'PRINTED'") + kOrderAndKot,
                       {orderId, kotNumber});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> KotDao::updateKotStatus(QString orderId, qint64 kotNumber, QString status) {
    auto statement = attachedDatabase().run([orderId, kotNumber, status](SQLite::Database& db) {
        // The status is bound first because its placeholder stands in the SET part, ahead of the
        // two in kOrderAndKot.
        return execute(db, QStringLiteral("UPDATE \"kot_entity\" SET \"kot_status\" = ?") + kOrderAndKot,
                       {status, orderId, kotNumber});
    });
    co_return co_await std::move(statement);
}

// Moving ticket 3 of an order to 5 sets kot_number from 3 to 5, then kot_i_d from 3 to 5 in the
// order lines and the voided lines. Each statement also filters on the order id, since other
// orders can have a ticket 3 of their own.
QCoro::Task<int> KotDao::moveTicketToNumber(QString orderId, qint64 from, qint64 to) {
    auto statement = attachedDatabase().run([orderId, from, to](SQLite::Database& db) {
        // A savepoint nests inside a transaction that is already open, where BEGIN would fail.
        // With none open it starts one itself, and the RELEASE then commits it.
        db.exec("SAVEPOINT move_ticket_number");
        try {
            const int moved = execute(db,
                                      QStringLiteral("UPDATE \"kot_entity\" SET \"kot_number\" = ? WHERE \"order_i_d\" = ? "
                                                     "AND \"kot_number\" = ?"),
                                      {to, orderId, from});
            execute(db,
                    QStringLiteral("UPDATE \"order_item_entity\" SET \"kot_i_d\" = ? WHERE \"order_i_d\" = ? AND "
                                   "\"kot_i_d\" = ?"),
                    {to, orderId, from});
            execute(db,
                    QStringLiteral("UPDATE \"void_kot_item_entity\" SET \"kot_i_d\" = ? WHERE \"order_i_d\" = ? AND "
                                   "\"kot_i_d\" = ?"),
                    {to, orderId, from});
            db.exec("RELEASE move_ticket_number");
            // Counts the ticket rows only; the changed lines and voided lines are not added.
            return moved;
        } catch (...) {
            // ROLLBACK TO undoes the updates but leaves the savepoint on the stack, so the RELEASE
            // has to follow to close it. The rethrow then passes the failure on to the awaiting
            // caller.
            db.exec("ROLLBACK TO move_ticket_number");
            db.exec("RELEASE move_ticket_number");
            throw;
        }
    });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> KotDao::getLatestKotIdByOrder(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) {
        // Sorting downwards and taking one row gives the highest number, so tickets 1, 2 and 4
        // give 4. MAX() would return a NULL row for an order without tickets, whereas here the
        // empty result is plain to see.
        const auto rows = selectRows(db,
                                     QStringLiteral("SELECT \"kot_number\" FROM \"kot_entity\" WHERE \"order_i_d\" = ? "
                                                    "ORDER BY \"kot_number\" DESC LIMIT 1"),
                                     {orderId});
        if (rows.empty()) {
            throw DatabaseError(QStringLiteral("No KOT found for order %1").arg(orderId).toStdString());
        }
        return rows.front().value(QStringLiteral("kot_number")).toLongLong();
    });
    co_return co_await std::move(statement);
}

QCoro::Task<bool> KotDao::hasKotsForTable(qint64 tableId) {
    auto statement = attachedDatabase().run([tableId](SQLite::Database& db) {
        // Only existence matters, so the search stops at the first matching ticket.
        return !selectRows(db, QStringLiteral("SELECT \"id\" FROM \"kot_entity\" WHERE \"table_number\" = ? LIMIT 1"),
                           {tableId})
                    .empty();
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> KotDao::updateTablesOnKot(qint64 sourceTableId, qint64 targetTableId) {
    auto statement = attachedDatabase().run([sourceTableId, targetTableId](SQLite::Database& db) {
        // The target is bound first: moving table 4 to 7 binds 7, then 4. Tickets already on table
        // 7 are not touched, and afterwards the table number no longer tells them from the moved
        // ones.
        return execute(db, QStringLiteral("UPDATE \"kot_entity\" SET \"table_number\" = ? WHERE \"table_number\" = ?"),
                       {targetTableId, sourceTableId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> KotDao::insertSplitCopy(QString newOrderId, Kots source) {
    // Apart from the order id and the update time the ticket is carried over as it is, ticket
    // number and print status included, so the copy of a 'PENDING' ticket is also found by
    // getPendingPrintKots.
    Kots copy = std::move(source);
    copy.orderID = newOrderId;
    copy.updatedAt = clock_().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    KotEntityCompanion c;
    // Taken after the two assignments above so that they are included. The loop below pairs values
    // and columns by index, so both must keep the same order, with the row id at index 0. Leaving
    // that one out lets SQLite give the copy its own id.
    const std::vector<SqlValue> values = copy.values();
    const auto& columns = declarationOf<KotEntityTable>().columns();
    // Every column but the row id, NULLs included.
    for (std::size_t i = 1; i < columns.size(); ++i) c.set(columns[i].sqlName(), values[i]);
    auto statement = attachedDatabase().run([c](SQLite::Database& db) {
        return insertColumns(db, declarationOf<KotEntityTable>(), c.toColumns(), c.toString());
    });
    co_return co_await std::move(statement);
}

QCoro::Task<KotDao::Rows> KotDao::getPendingPrintKots() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        return readAll<Kots>(db, kSelectKots + QStringLiteral(" WHERE \"print_status\" = ?"), {QStringLiteral("PENDING")});
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
