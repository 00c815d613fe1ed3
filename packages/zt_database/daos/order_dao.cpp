/*
 * Keeps the running orders in order_entity: each read or write is a lambda handed to
 * AppDatabase::run, which passes it the connection, and the coroutine awaits its result.
 * Single-table updates share updateWhere, which adds the time stamp, while the watches run the
 * same selects as the one-off reads. Two writes need a transaction, insert for its table rule and
 * updateNumReceiptPrints for its two tables; each hands transaction a small job coroutine that
 * does all its SQL in one run. insertDto takes a separate path through writeOnWorker and skips the
 * table rule.
 */
#include "zt_database/daos/order_dao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "zt_core/utils/date_time_utils.h"
#include "zt_database/database/schema_migration.h"
#include "zt_database/entities/order_information_rows.h"
#include "zt_database/entities/order_mappers.h"

namespace zt_database {

namespace {

// No ORDER BY, so a read that adds none of its own has no promised row order. Callers append their
// clause to this text, starting with a space.
const QString kSelectOrders = QStringLiteral("SELECT * FROM \"order_entity\"");

// `where` is spliced into the SQL as a quoted column name, so pass only a literal from the code;
// the value itself is bound. With several matches, as for a table whose order was split, LIMIT 1
// takes whichever row SQLite reaches first.
std::optional<Orders> firstOrder(SQLite::Database& db, const QString& where, const SqlValue& value) {
    auto rows = readAll<Orders>(db, kSelectOrders + QStringLiteral(" WHERE ") + where + QStringLiteral(" = ? LIMIT 1"),
                                {value});
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// The refused write's error shows the customer, discount and charge blocks by
// length only.
QString orderTextForm(const OrderEntityCompanion& c) {
    // Names the columns to be shortened. A new column that holds personal or free text has to be
    // added here, or its content shows up in the error text.
    return c.redactedText({QStringLiteral("customer_details"), QStringLiteral("discount_details"),
                           QStringLiteral("charges_details")});
}

// Runs on the worker inside insert's transaction: the table rule, then the upsert.
qint64 insertUnderTableRule(SQLite::Database& db, const Orders& row) {
    // Other order types and table ids of 0 or below skip the rule and go straight to the upsert.
    // The type is compared exactly, so "dine_in" would skip it too.
    if (row.orderType == QLatin1String("DINE_IN") && row.tableID > 0) {
        // The order's own row is excluded, so saving a stored order again is not counted as a
        // second one on its table.
        const auto refs = selectRows(db,
                                     QStringLiteral("SELECT \"order_ref_i_d\" FROM \"order_entity\" "
                                                    "WHERE \"table_i_d\" = ? AND \"order_i_d\" <> ?"),
                                     {row.tableID, row.orderID});
        // NULL and empty text both count as having no reference id, the same test as ownRef makes
        // for the new row.
        const auto hasRef = [](const SqlValue& v) { return v.isValid() && !v.isNull() && !v.toString().isEmpty(); };
        bool anyRef = false;
        for (const ResultRow& r : refs) anyRef = anyRef || hasRef(r.value(QStringLiteral("order_ref_i_d")));
        const bool ownRef = row.orderRefID && !row.orderRefID->isEmpty();
        // One reference id on either side is enough to pass. Say table 5 holds order A without
        // one: a new order B without one is refused, B with one is accepted, and if A had one, B
        // would be accepted without. The throw comes before the upsert, so no row has been
        // touched.
        if (!refs.empty() && !ownRef && !anyRef) throw MultipleOrdersOnTableError();
    }
    // The last argument is a function, so the companion and its shortened text are built only if
    // upsertColumns asks for them. It captures row by reference, which holds because it is used
    // within this call.
    return upsertColumns(db, declarationOf<OrderEntityTable>(), row.toColumns(), [&row] {
        OrderEntityCompanion c;
        const ColumnMap columns = row.toColumns();
        for (const ColumnValue& v : columns) c.set(v.column, v.value);
        return orderTextForm(c);
    });
}

// The row is taken by value: a coroutine keeps its parameters in its own frame, so the data
// outlives the caller's lambda while the job waits.
QCoro::Task<qint64> orderInsertJob(AppDatabase* database, Orders row) {
    auto step = database->run([row = std::move(row)](SQLite::Database& db) { return insertUnderTableRule(db, row); });
    co_return co_await std::move(step);
}

// The order's latest legacy row: the highest id of its order id.
std::optional<UpdatedOrderInformation> latestLegacyRow(SQLite::Database& db, const QString& orderId) {
    auto rows = readAll<UpdatedOrderInformation>(db,
                                                 QStringLiteral("SELECT * FROM \"updated_order_information_entity\" "
                                                                "WHERE \"order_i_d\" = ? ORDER BY \"id\" DESC LIMIT 1"),
                                                 {orderId});
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// Returns the order rows updated plus one for the legacy row. With one order row and a legacy row
// that is 1 + 1 = 2; for an order id unknown to both tables it is 0 + 1 = 1, since the legacy row
// is still created.
int recordReceiptPrints(SQLite::Database& db, qint64 count, const QString& orderId, const QString& now) {
    const int orders = execute(db,
                               QStringLiteral("UPDATE \"order_entity\" SET \"num_receipt_prints\" = ?, "
                                              "\"updated_at\" = ? WHERE \"order_i_d\" = ?"),
                               {count, now, orderId});
    const std::optional<UpdatedOrderInformation> latest = latestLegacyRow(db, orderId);
    if (!latest) {
        // First print count for an order with no legacy row. Only the count is set on top of what
        // the companion's insert takes, the order id and the order information text.
        UpdatedOrderInformationEntityCompanion c =
            UpdatedOrderInformationEntityCompanion::insert(orderId, QStringLiteral("{}"));
        c.set(QStringLiteral("num_receipt_prints"), count);
        insertColumns(db, declarationOf<UpdatedOrderInformationEntityTable>(), c.toColumns(), c.toString());
        return orders + 1;
    }
    // Addressed by row id and not by order id, so older legacy rows of the same order keep their
    // counts and their is_sync.
    return orders + execute(db,
                            QStringLiteral("UPDATE \"updated_order_information_entity\" SET "
                                           "\"num_receipt_prints\" = ?, \"is_sync\" = 0 WHERE \"id\" = ?"),
                            {count, latest->id});
}

// Both tables are written in a single run, with the time already fixed by the caller, inside the
// transaction that updateNumReceiptPrints opens.
QCoro::Task<int> receiptPrintsJob(AppDatabase* database, qint64 count, QString orderId, QString now) {
    auto step = database->run(
        [count, orderId, now](SQLite::Database& db) { return recordReceiptPrints(db, count, orderId, now); });
    co_return co_await std::move(step);
}

}  // namespace

QCoro::Task<OrderDao::Rows> OrderDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) { return readAll<Orders>(db, kSelectOrders); });
    co_return co_await std::move(statement);
}

QCoro::Task<OrderDao::Rows> OrderDao::getCreatedOnDays(QString fromDay, QString toDay) {
    auto statement = attachedDatabase().run([from = std::move(fromDay), to = std::move(toDay)](SQLite::Database& db) {
        // The days are bound in the order of the two marks in kCreatedOnDays. They are compared as
        // text, which works because "yyyy-MM-dd" sorts by date; a first day later than the last
        // one finds nothing.
        return readAll<Orders>(db, kSelectOrders + QStringLiteral(" WHERE ") + QString::fromLatin1(kCreatedOnDays),
                               {from, to});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<OrderDao::Rows> OrderDao::getRunningOrders() {
    // The running rows' ids from their index, then those rows by id: in
    // stored order without reading or sorting the finished ones.
    static const QString sql = kSelectOrders +
                               QStringLiteral(" WHERE \"rowid\" IN (SELECT \"rowid\" FROM \"order_entity\" WHERE ") +
                               QString::fromLatin1(kRunningOrderCondition) + QStringLiteral(") ORDER BY \"rowid\"");
    // sql is static, built on the first call and then kept, so the lambda can use it without
    // capturing it.
    auto statement = attachedDatabase().run([](SQLite::Database& db) { return readAll<Orders>(db, sql); });
    co_return co_await std::move(statement);
}

// The select is the one getAll runs, so both give the same rows. The returned WatchQuery belongs
// to the caller.
std::unique_ptr<WatchQuery> OrderDao::watchAll(std::function<void(const OrderDao::Rows&)> onData) {
    return watchTables<OrderDao::Rows>(
        &attachedDatabase().connection(), {QStringLiteral("order_entity")},
        [](SQLite::Database& db) { return readAll<Orders>(db, kSelectOrders); }, std::move(onData));
}

// Returns the orders of the table whatever their status, split parts included;
// getActiveOrderByTable gives just one of them.
QCoro::Task<OrderDao::Rows> OrderDao::getActiveOrdersByTable(qint64 tableId) {
    auto statement = attachedDatabase().run([tableId](SQLite::Database& db) {
        return readAll<Orders>(db, kSelectOrders + QStringLiteral(" WHERE \"table_i_d\" = ?"), {tableId});
    });
    co_return co_await std::move(statement);
}

// Gives one pair of table id and sum for each table that has at least one counted order; a table
// without any is missing from the list, not listed with 0.
QCoro::Task<std::vector<std::pair<qint64, double>>> OrderDao::getTotalsByTable(QStringList finishedStatuses) {
    auto statement = attachedDatabase().run([finishedStatuses](SQLite::Database& db) {
        QStringList marks;
        std::vector<SqlValue> values;
        // One mark and one value are added together, so their numbers and their order agree when
        // bindAll runs.
        for (const QString& status : finishedStatuses) {
            marks << QStringLiteral("?");
            values.emplace_back(status);
        }
        QString sql = QStringLiteral("SELECT \"table_i_d\", SUM(\"total_amount\") FROM \"order_entity\"");
        // Two statuses give NOT IN (?,?). An empty list leaves the clause out and counts every
        // order. With a list, a row whose status is NULL is not counted, because NULL NOT IN (...)
        // is not true in SQL.
        if (!marks.isEmpty()) sql += QStringLiteral(" WHERE \"order_status\" NOT IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        sql += QStringLiteral(" GROUP BY \"table_i_d\"");
        std::vector<std::pair<qint64, double>> totals;
        SQLite::Statement query(db, sql.toStdString());
        bindAll(query, values);
        while (query.executeStep()) {
            // SUM is NULL when none of a table's counted rows has a total, and that is reported as
            // 0.0.
            totals.emplace_back(query.getColumn(0).getInt64(), query.getColumn(1).isNull() ? 0.0 : query.getColumn(1).getDouble());
        }
        return totals;
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<Orders>> OrderDao::getActiveOrderByTable(qint64 tableId) {
    auto statement = attachedDatabase().run(
        [tableId](SQLite::Database& db) { return firstOrder(db, QStringLiteral("\"table_i_d\""), tableId); });
    co_return co_await std::move(statement);
}

// Picks the row with firstOrder just as getActiveOrderByTable does, and hands onData nullopt when
// the table has no order.
std::unique_ptr<WatchQuery> OrderDao::watchActiveOrderByTable(qint64 tableId,
                                                              std::function<void(const std::optional<Orders>&)> onData) {
    return watchTables<std::optional<Orders>>(
        &attachedDatabase().connection(), {QStringLiteral("order_entity")},
        [tableId](SQLite::Database& db) { return firstOrder(db, QStringLiteral("\"table_i_d\""), tableId); },
        std::move(onData));
}

QCoro::Task<std::optional<Orders>> OrderDao::getActiveOrderByOrderId(QString orderId) {
    auto statement = attachedDatabase().run(
        [orderId](SQLite::Database& db) { return firstOrder(db, QStringLiteral("\"order_i_d\""), orderId); });
    co_return co_await std::move(statement);
}

std::unique_ptr<WatchQuery> OrderDao::watchActiveOrderByOrderId(
    QString orderId, std::function<void(const std::optional<Orders>&)> onData) {
    return watchTables<std::optional<Orders>>(
        &attachedDatabase().connection(), {QStringLiteral("order_entity")},
        [orderId](SQLite::Database& db) { return firstOrder(db, QStringLiteral("\"order_i_d\""), orderId); },
        std::move(onData));
}

// nullopt means either that the order is unknown or that it has no reference id; a caller who must
// tell them apart should use getActiveOrderByOrderId.
QCoro::Task<std::optional<QString>> OrderDao::getOrderRefId(QString orderId) {
    auto found = getActiveOrderByOrderId(std::move(orderId));
    const std::optional<Orders> row = co_await std::move(found);
    if (!row) co_return std::nullopt;
    co_return row->orderRefID;
}

QCoro::Task<qint64> OrderDao::insert(Orders row) {
    table();
    AppDatabase* database = &attachedDatabase();
    // The transaction gets a function that starts the job, not a job already running, so the
    // rule's read and the upsert both fall inside it. The lambda holds the row and passes a copy
    // on.
    auto work = database->transaction<qint64>(
        [database, row = std::move(row)]() { return orderInsertJob(database, row); });
    co_return co_await std::move(work);
}

QCoro::Task<qint64> OrderDao::insertDto(zt_core::OrderDTO dto) {
    return insertOnWorker(std::move(dto));
}

// Writes only the columns the mapper has set on the companion, whereas insert passes every column
// of its row. It runs on the worker with the connection it is given.
qint64 OrderDao::writeOnWorker(SQLite::Database& db, const zt_core::OrderDTO& dto) {
    const OrderEntityCompanion c = OrderDtoMapper::toCompanion(dto);
    return upsertColumns(db, declarationOf<OrderEntityTable>(), c.toColumns(), [&c] { return orderTextForm(c); });
}

// The statement names order_entity alone; the order's lines are deleted by
// OrderItemDao::deleteByOrderId.
QCoro::Task<int> OrderDao::deleteById(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) {
        return execute(db, QStringLiteral("DELETE FROM \"order_entity\" WHERE \"order_i_d\" = ?"), {orderId});
    });
    co_return co_await std::move(statement);
}

// filterColumn is kept as a bare pointer until the job runs, so it has to be a string literal. It
// also decides the reach: order_i_d addresses one order, table_i_d every order of a table. The
// error text is a fixed phrase and carries none of the values.
QCoro::Task<int> OrderDao::updateWhere(const char* filterColumn, SqlValue filterValue, ColumnMap sets) {
    // Callers leave updated_at out of their sets, as it would otherwise be there twice. The time
    // is that of the call, not of the moment the job runs.
    sets.push_back({QStringLiteral("updated_at"), zt_core::DateTimeUtils::getCurrentDate()});
    table();
    auto statement = attachedDatabase().run([filterColumn, filterValue, sets](SQLite::Database& db) {
        return updateColumnsWhere(db, declarationOf<OrderEntityTable>(), sets, QString::fromUtf8(filterColumn),
                                  filterValue, [] { return QStringLiteral("an order update"); });
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> OrderDao::updateAmounts(QString orderId, double discountAmount, double subTotal, double taxAmount,
                                         double totalAmount) {
    return updateWhere("order_i_d", orderId,
                       {{QStringLiteral("discount_amount"), discountAmount},
                        {QStringLiteral("sub_total"), subTotal},
                        {QStringLiteral("tax_amount"), taxAmount},
                        {QStringLiteral("total_amount"), totalAmount}});
}

QCoro::Task<int> OrderDao::updatePaymentStatus(QString orderId, std::optional<QString> paymentStatus,
                                               std::optional<QString> orderRefId) {
    // The payment status is in the update even when it is absent, while an absent reference id is
    // left out of the column list and so keeps its stored value.
    ColumnMap sets{{QStringLiteral("payment_status"), optionalValue(paymentStatus)}};
    if (orderRefId) sets.push_back({QStringLiteral("order_ref_i_d"), *orderRefId});
    return updateWhere("order_i_d", orderId, std::move(sets));
}

QCoro::Task<int> OrderDao::updateOrderStatus(QString orderId, QString orderStatus) {
    return updateWhere("order_i_d", orderId, {{QStringLiteral("order_status"), orderStatus}});
}

QCoro::Task<int> OrderDao::updateOrderStatusByTable(QString orderStatus, qint64 tableId) {
    return updateWhere("table_i_d", tableId, {{QStringLiteral("order_status"), orderStatus}});
}

// Always writes the column, even for nullopt, unlike updatePaymentStatus, which skips an absent
// reference id.
QCoro::Task<int> OrderDao::updateOrderRefId(QString orderId, std::optional<QString> orderRefId) {
    return updateWhere("order_i_d", orderId, {{QStringLiteral("order_ref_i_d"), optionalValue(orderRefId)}});
}

QCoro::Task<int> OrderDao::updateParentOrderId(QString orderId, std::optional<QString> parentOrderId) {
    return updateWhere("order_i_d", orderId, {{QStringLiteral("parent_order_i_d"), optionalValue(parentOrderId)}});
}

// Moving table 3 to table 7 changes every row with 3 and leaves those already on 7 alone. The rule
// in insert is not applied here, so orders of both can end up side by side.
QCoro::Task<int> OrderDao::updateTableId(qint64 sourceTableId, qint64 targetTableId, std::optional<QString> tableName) {
    ColumnMap sets{{QStringLiteral("table_i_d"), targetTableId}};
    if (tableName) sets.push_back({QStringLiteral("dining_table_name"), *tableName});
    return updateWhere("table_i_d", sourceTableId, std::move(sets));
}

// A null QString is replaced by a non-null one before it is bound.
QCoro::Task<int> OrderDao::updateCustomerDetails(QString customerDetails, QString orderId) {
    return updateWhere("order_i_d", orderId,
                       {{QStringLiteral("customer_details"),
                         customerDetails.isNull() ? QStringLiteral("") : customerDetails}});
}

// Both columns are written on every call, so a caller changing only the charges has to pass the
// current discount as well, and the other way round.
QCoro::Task<int> OrderDao::updateAdjustmentDetails(std::optional<QString> chargesDetails,
                                                   std::optional<QString> discountDetails, QString orderId) {
    return updateWhere("order_i_d", orderId,
                       {{QStringLiteral("charges_details"), optionalValue(chargesDetails)},
                        {QStringLiteral("discount_details"), optionalValue(discountDetails)}});
}

// All three columns are written each time; leaving out paxSize does not keep the stored pax_size.
QCoro::Task<int> OrderDao::updateBillingPaxDetails(qint64 billingUserId, QString billingUserName, QString orderId,
                                                   std::optional<qint64> paxSize) {
    return updateWhere("order_i_d", orderId,
                       {{QStringLiteral("billing_user_i_d"), billingUserId},
                        {QStringLiteral("billing_user_name"),
                         billingUserName.isNull() ? QStringLiteral("") : billingUserName},
                        {QStringLiteral("pax_size"), optionalValue(paxSize)}});
}

QCoro::Task<int> OrderDao::updateInvoiceNumber(std::optional<QString> invoiceNumber, QString orderId) {
    return updateWhere("order_i_d", orderId, {{QStringLiteral("invoice_number"), optionalValue(invoiceNumber)}});
}

QCoro::Task<int> OrderDao::updateNumReceiptPrints(qint64 count, QString orderId) {
    AppDatabase* database = &attachedDatabase();
    // Read once before the transaction starts and passed down as text, in the same form that
    // updateWhere stamps.
    const QString now = zt_core::DateTimeUtils::getCurrentDate();
    auto work = database->transaction<int>([database, count, orderId = std::move(orderId), now]() {
        return receiptPrintsJob(database, count, orderId, now);
    });
    co_return co_await std::move(work);
}

QCoro::Task<qint64> OrderDao::getNumReceiptPrints(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) -> qint64 {
        const auto orders = selectRows(db,
                                       QStringLiteral("SELECT \"num_receipt_prints\" FROM \"order_entity\" "
                                                      "WHERE \"order_i_d\" = ? LIMIT 1"),
                                       {orderId});
        // Examples: an order count of 2 and a legacy count of 3 give 3; no row in either table
        // gives 1. A stored 0 with no legacy row also gives 1, since the missing side counts as 1.
        const qint64 own = orders.empty() ? 1 : orders.front().value(QStringLiteral("num_receipt_prints")).toLongLong();
        const std::optional<UpdatedOrderInformation> latest = latestLegacyRow(db, orderId);
        const qint64 legacy = latest ? latest->numReceiptPrints : 1;
        return std::max(own, legacy);
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
