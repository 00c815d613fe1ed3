/*
 * Runs its statements on the pending_payment_entity table by handing a closure to AppDatabase::run
 * and awaiting the task it returns. The closures capture their arguments by value, so they own
 * what they bind to the ? placeholders. The insert is the one path that changes its input first,
 * through storedRequestPayload. Whether request_payload is NULL then decides which rows the two
 * revert statements touch, while the other statements go by id, reference or order alone.
 */
#include "zt_database/daos/pending_payment_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_core/json/json_parse.h"
#include "zt_database/daos/base_dao.h"

namespace zt_database {

// For example, {"a": 1, "otp": "x"} comes back as {"a":1}. An object without that member is still
// rewritten in compact form, while a JSON array such as [1, 2] fails the object test and keeps its
// spacing.
QString PendingPaymentDao::storedRequestPayload(const QString& requestPayload) {
    zt_core::Json request = zt_core::parseJsonText(requestPayload.toStdString());
    if (!request.is_object()) return requestPayload;
    request.erase("otp");
    return QString::fromStdString(request.dump());
}

QCoro::Task<qint64> PendingPaymentDao::insertPendingPayment(PendingPaymentEntityCompanion entry) {
    const QString payloadColumn = QStringLiteral("request_payload");
    const auto& payload = entry.entry(payloadColumn);
    // A column that is absent, invalid or null is left as it is. The null has to reach the table
    // unchanged, because the revert queries tell the two kinds of row apart by IS NOT NULL on this
    // column.
    if (payload && payload->isValid() && !payload->isNull()) {
        // The new text is complete before set runs, so nothing reads through payload once the
        // column is replaced.
        entry.set(payloadColumn, storedRequestPayload(payload->toString()));
    }
    // Taken after the replacement, so the bound values and the error text below both come from the
    // reduced payload.
    const ColumnMap columns = entry.toColumns();
    // The reversal request carries the customer's phone number: a refused
    // write's error shows its length only.
    const QString textForm = entry.redactedText({payloadColumn});
    auto statement = database_->run([columns, textForm](SQLite::Database& db) {
        return insertColumns(db, declarationOf<PendingPaymentEntityTable>(), columns, textForm);
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> PendingPaymentDao::deletePendingPayment(qint64 id) {
    auto statement = database_->run([id](SQLite::Database& db) {
        return execute(db, QStringLiteral("DELETE FROM \"pending_payment_entity\" WHERE \"id\" = ?"), {id});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> PendingPaymentDao::deletePendingPaymentByReferenceId(QString referenceId) {
    auto statement = database_->run([referenceId](SQLite::Database& db) {
        // Removes all rows of the reference: with ids 4 and 9 under one reference both go, whereas
        // getPendingPaymentByReferenceId would return just 9.
        return execute(db, QStringLiteral("DELETE FROM \"pending_payment_entity\" WHERE \"external_txn_reference_id\" = ?"),
                       {referenceId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> PendingPaymentDao::deletePendingPaymentByOrderId(QString orderId) {
    auto statement = database_->run([orderId](SQLite::Database& db) {
        return execute(db, QStringLiteral("DELETE FROM \"pending_payment_entity\" WHERE \"order_id\" = ?"), {orderId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> PendingPaymentDao::deletePendingRevertsByOrderId(QString orderId) {
    auto statement = database_->run([orderId](SQLite::Database& db) {
        return execute(db,
                       QStringLiteral("DELETE FROM \"pending_payment_entity\" WHERE \"order_id\" = ? AND "
                                      "\"request_payload\" IS NOT NULL"),
                       {orderId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<PendingPaymentDao::Rows> PendingPaymentDao::getPendingRevertPayments() {
    auto statement = database_->run([](SQLite::Database& db) {
        // There is no ORDER BY, so callers must not rely on the order of the reverts;
        // getAllPendingPayments is the ordered read.
        return readAll<PendingPaymentEntityData>(db, QStringLiteral("SELECT * FROM \"pending_payment_entity\" WHERE \"request_payload\" IS NOT NULL"));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<PendingPaymentDao::Rows> PendingPaymentDao::getAllPendingPayments() {
    auto statement = database_->run([](SQLite::Database& db) {
        return readAll<PendingPaymentEntityData>(db, QStringLiteral("SELECT * FROM \"pending_payment_entity\" ORDER BY \"id\" ASC"));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> PendingPaymentDao::updateOrderIdByReferenceId(QString referenceId, std::optional<QString> orderId) {
    // The update runs even without an order id. It then binds a default SqlValue instead of text,
    // so nullopt overwrites the stored order id rather than leaving it alone.
    const SqlValue order = orderId ? SqlValue(*orderId) : SqlValue();
    auto statement = database_->run([referenceId, order](SQLite::Database& db) {
        return execute(db,
                       QStringLiteral("UPDATE \"pending_payment_entity\" SET \"order_id\" = ? WHERE "
                                      "\"external_txn_reference_id\" = ?"),
                       {order, referenceId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<PendingPaymentEntityData>> PendingPaymentDao::getPendingPaymentByReferenceId(
    QString referenceId) {
    // The return type is spelled out because the two returns, nullopt and a moved row, would
    // otherwise deduce different types.
    auto statement = database_->run([referenceId](SQLite::Database& db) -> std::optional<PendingPaymentEntityData> {
        auto rows = readAll<PendingPaymentEntityData>(db,
                             QStringLiteral("SELECT * FROM \"pending_payment_entity\" WHERE "
                                            "\"external_txn_reference_id\" = ? ORDER BY \"id\" DESC LIMIT 1"),
                             {referenceId});
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
