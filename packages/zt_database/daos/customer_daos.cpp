#include "zt_database/daos/customer_daos.h"

#include "zt_database/daos/text_search_index.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <span>

#include "zt_database/daos/value_list_query.h"
#include "zt_database/entities/customer_entity_mapper.h"

namespace zt_database {

namespace {

qint64 writeCustomerAddress(SQLite::Database& db, const CustomerAddressEntityCompanion& c) {
    return upsertColumns(db, declarationOf<CustomerAddressEntityTable>(), c.toColumns(), [&c] { return c.toString(); });
}

int deleteCustomerAddresses(SQLite::Database& db, qint64 customerId) {
    return execute(db, QStringLiteral("DELETE FROM \"customer_address_entity\" WHERE \"customer_i_d\" = ?"), {customerId});
}

qint64 writeCustomerAddresses(SQLite::Database& db, qint64 customerId, std::vector<zt_core::Address> addresses) {
    qint64 sum = 0;
    for (zt_core::Address& a : addresses) {
        a.customerID = customerId;
        sum += writeCustomerAddress(db, AddressEntityMapper2::toAddressEntity(a));
    }
    return sum;
}

// The update of a stored customer, or 0 rows when it is not stored.
int updateStoredCustomer(SQLite::Database& db, const zt_core::CustomerDTO& dto) {
    const CustomerEntityCompanion c = CustomerMapper::toCompanion(dto);
    return updateColumnsWhere(db, declarationOf<CustomerEntityTable>(), c.toColumns(), QStringLiteral("customer_i_d"),
                              dto.custID, [&c] { return c.toString(); });
}

// ---- the download's writes ----

// The staging pair of a staged customer download: TEMP tables of the
// connection, so the file's schema does not change and nothing staged
// outlives the connection.
const char* const kStagedCustomers = "zt_staged_customer_entity";
const char* const kStagedAddresses = "zt_staged_customer_address_entity";

// The statement kind of the downloaded customer's upsert (`writeStatement`).
constexpr int kDownloadedCustomerWrite = 16;

// What a downloaded customer does to the stored one: the update of every
// column but the seat number, stamping updated_at with the creation time, or,
// for a new customer, the insert of the row (updated_at left NULL).
QString downloadedCustomerConflictSets() {
    QStringList sets;
    for (const Column& c : declarationOf<CustomerEntityTable>().columns()) {
        const QString name = c.sqlName();
        if (name == QLatin1String("customer_i_d") || name == QLatin1String("seat_number") ||
            name == QLatin1String("updated_at")) {
            continue;
        }
        sets << quoteIdentifier(name) + QStringLiteral(" = excluded.") + quoteIdentifier(name);
    }
    sets << QStringLiteral("\"updated_at\" = excluded.\"creation_date_u_t_c\"");
    return QStringLiteral(" ON CONFLICT(\"customer_i_d\") DO UPDATE SET ") + sets.join(QStringLiteral(", "));
}

// One downloaded customer into `table` (the stored table or its staging
// copy) as one statement: the update of the stored row or the insert of a
// new one, as `updateDto` and `insertDto` would do it in turn. A customer
// `likelyNew` (a page into the staging copy) is tried as a plain insert of
// the typed row first; only a key that is there after all (a customer sent
// twice) takes the conflict clause.
void writeDownloadedCustomer(SQLite::Database& db, const TableInfo& table, const zt_core::CustomerDTO& dto,
                             bool likelyNew) {
    const Customers row = CustomerMapper::toEntity(dto);
    if (likelyNew) {
        try {
            insertRowSource(db, table, rowSource(row));
            return;
        } catch (const SQLite::Exception& e) {
            if (e.getExtendedErrorCode() != SQLITE_CONSTRAINT_PRIMARYKEY) throw;
        }
    }
    const ColumnMap columns = row.toColumns();
    table.validateIntegrity(columns, true, [&row] { return row.toString(); });
    const auto text = [&] {
        QStringList names, marks;
        for (const ColumnValue& c : columns) {
            names << quoteIdentifier(c.column);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO ") + quoteIdentifier(table.actualTableName()) + QStringLiteral(" (") +
               names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
               QLatin1Char(')') + downloadedCustomerConflictSets();
    };
    std::unique_ptr<SQLite::Statement> own;
    SQLite::Statement& statement = writeStatement(db, ConnectionWorker::forDatabase(db), kDownloadedCustomerWrite,
                                                  table.actualTableName(), columns, text, own);
    int index = 1;
    for (const ColumnValue& c : columns) bindValue(statement, index++, c.value);
    statement.exec();
}

// Where a page of downloaded customers is written: the stored tables, or the
// staging pair of a staged download (whose address copy has no key: an
// address sent without an id takes one only when it is merged in).
struct CustomerPageTables {
    const TableInfo& customers;
    const TableInfo& addresses;
    bool addressKey;  // false: the staging pair, whose customers are most likely new
};

CustomerPageTables storedCustomerTables() {
    return {declarationOf<CustomerEntityTable>(), declarationOf<CustomerAddressEntityTable>(), true};
}

CustomerPageTables stagedCustomerTables() {
    static const std::shared_ptr<const TableInfo> customers =
        declarationOf<CustomerEntityTable>().withActualName(QString::fromLatin1(kStagedCustomers));
    static const std::shared_ptr<const TableInfo> addresses =
        declarationOf<CustomerAddressEntityTable>().withActualName(QString::fromLatin1(kStagedAddresses));
    return {*customers, *addresses, false};
}

// Per customer the row written and its addresses replaced (its list, or the
// one billing address of its own fields).
void storeCustomerPage(SQLite::Database& db, const CustomerPageTables& tables,
                       std::span<const zt_core::CustomerDTO> customers) {
    // One delete per block of customers instead of one per customer: the
    // stored address table has no index on the customer id, so each is a scan.
    const QString deleteAddresses = QStringLiteral("DELETE FROM ") + quoteIdentifier(tables.addresses.actualTableName()) +
                                    QStringLiteral(" WHERE \"customer_i_d\" IN ");
    std::vector<qint64> ids;
    ids.reserve(customers.size());
    for (const zt_core::CustomerDTO& c : customers) ids.push_back(c.custID);
    for (std::size_t start = 0; start < ids.size(); start += kValuesPerStatement) {
        const std::size_t end = std::min(ids.size(), start + kValuesPerStatement);
        const std::vector<SqlValue> bound(ids.begin() + static_cast<std::ptrdiff_t>(start),
                                          ids.begin() + static_cast<std::ptrdiff_t>(end));
        execute(db, deleteAddresses + placeholderList(end - start), bound);
    }
    for (const zt_core::CustomerDTO& c : customers) {
        writeDownloadedCustomer(db, tables.customers, c, !tables.addressKey);
        for (zt_core::Address& a : c.allAddress()) {
            a.customerID = c.custID;
            const CustomerAddressEntityCompanion address = AddressEntityMapper2::toAddressEntity(a);
            const auto textForm = [&address] { return address.toString(); };
            if (tables.addressKey) {
                upsertColumns(db, tables.addresses, address.toColumns(), textForm);
            } else {
                insertColumns(db, tables.addresses, address.toColumns(), textForm);
            }
        }
    }
}

// The address copy of the staging pair: the stored declaration without its
// key (an address without an id stays NULL there) and referring to the
// staged customers, the only ones its rows belong to; indexed on the
// customer, which each staged page deletes by.
QStringList stagedAddressTableStatements() {
    QStringList definitions;
    for (const Column& c : declarationOf<CustomerAddressEntityTable>().columns()) {
        ColumnSpec spec = c.spec();
        if (spec.autoIncrement) {
            spec.autoIncrement = false;
            spec.nullable = true;
        }
        if (spec.references) spec.references = "REFERENCES \"zt_staged_customer_entity\" (\"customer_i_d\")";
        definitions << Column(spec, false).definition();
    }
    const QString table = quoteIdentifier(QString::fromLatin1(kStagedAddresses));
    return {QStringLiteral("CREATE TEMP TABLE ") + table + QStringLiteral(" (") + definitions.join(QStringLiteral(", ")) +
                QLatin1Char(')'),
            QStringLiteral("CREATE INDEX temp.\"zt_staged_customer_address_by_customer\" ON ") + table +
                QStringLiteral(" (\"customer_i_d\")")};
}

QStringList dropStagedCustomerTables() {
    return {QStringLiteral("DROP TABLE IF EXISTS temp.") + quoteIdentifier(QString::fromLatin1(kStagedAddresses)),
            QStringLiteral("DROP TABLE IF EXISTS temp.") + quoteIdentifier(QString::fromLatin1(kStagedCustomers))};
}

QString columnListOf(const TableInfo& table) {
    QStringList names;
    for (const Column& c : table.columns()) names << quoteIdentifier(c.sqlName());
    return names.join(QStringLiteral(", "));
}

// The staged pair brought in, on the worker inside the caller's transaction:
// the stored addresses of every staged customer deleted, each staged customer
// written over the stored one of its id (or added) as a downloaded customer
// is, the staged addresses added in download order (one with an id the
// table holds writes over that row), the pair dropped. Customers the
// download does not name stay with their addresses. The customers merged.
qint64 mergeStagedCustomers(SQLite::Database& db) {
    const QString customers = quoteIdentifier(QString::fromLatin1(kStagedCustomers));
    const QString addresses = quoteIdentifier(QString::fromLatin1(kStagedAddresses));
    const QString customerColumns = columnListOf(declarationOf<CustomerEntityTable>());
    const QString addressColumns = columnListOf(declarationOf<CustomerAddressEntityTable>());
    QStringList addressSets;
    for (const Column& c : declarationOf<CustomerAddressEntityTable>().columns()) {
        if (c.sqlName() == QLatin1String("address_i_d")) continue;
        addressSets << quoteIdentifier(c.sqlName()) + QStringLiteral(" = excluded.") + quoteIdentifier(c.sqlName());
    }
    execute(db, QStringLiteral("DELETE FROM main.\"customer_address_entity\" WHERE \"customer_i_d\" IN "
                               "(SELECT \"customer_i_d\" FROM temp.") +
                    customers + QLatin1Char(')'));
    // WHERE true: without it SQLite would read ON CONFLICT as a join's ON.
    const qint64 merged =
        execute(db, QStringLiteral("INSERT INTO main.\"customer_entity\" (") + customerColumns + QStringLiteral(") SELECT ") +
                        customerColumns + QStringLiteral(" FROM temp.") + customers + QStringLiteral(" WHERE true") +
                        downloadedCustomerConflictSets());
    execute(db, QStringLiteral("INSERT INTO main.\"customer_address_entity\" (") + addressColumns +
                    QStringLiteral(") SELECT ") + addressColumns + QStringLiteral(" FROM temp.") + addresses +
                    QStringLiteral(" WHERE true ORDER BY rowid ON CONFLICT(\"address_i_d\") DO UPDATE SET ") +
                    addressSets.join(QStringLiteral(", ")));
    for (const QString& drop : dropStagedCustomerTables()) execute(db, drop);
    return merged;
}

CustomerAddresses readJoinedAddress(const ResultRow& row) {
    return CustomerAddresses::read(row, QStringLiteral("a"));
}

std::optional<zt_core::CustomerDetail> readCustomerDetail(SQLite::Database& db, qint64 customerId) {
    const QStringList columns = declarationOf<CustomerEntityTable>().prefixedSelectList(QStringLiteral("c")) +
                                declarationOf<CustomerAddressEntityTable>().prefixedSelectList(QStringLiteral("a"));
    const auto rows = selectRows(
        db,
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM \"customer_entity\" AS \"c\" LEFT OUTER JOIN \"customer_address_entity\" AS \"a\""
                           " ON \"a\".\"customer_i_d\" = \"c\".\"customer_i_d\" WHERE \"c\".\"customer_i_d\" = ?"),
        {customerId});
    if (rows.empty()) return std::nullopt;
    const Customers customer = Customers::read(rows.front(), QStringLiteral("c"));
    CustomerMeta meta = CustomerEntityMapper::customerMeta(customer);
    zt_core::CustomerDetail detail;
    detail.info = std::move(meta.customerInfo);
    for (const ResultRow& row : rows) {
        const SqlValue id = row.value(QStringLiteral("a.address_i_d"));
        if (!id.isValid() || id.isNull()) continue;
        detail.addresses.push_back(AddressEntityMapper::customerAddress(readJoinedAddress(row)));
    }
    detail.identity = std::move(meta.identity);
    detail.companyInfo = std::move(meta.companyInfo);
    detail.accountDetail = zt_core::CustomerAccountDetail::zero();
    detail.priceListId = customer.priceListID;
    return detail;
}

}  // namespace

// ---- addresses ----

qint64 CustomerAddressDao::writeOnWorker(SQLite::Database& db, const zt_core::Address& dto) {
    return writeCustomerAddress(db, AddressEntityMapper2::toAddressEntity(dto));
}

QCoro::Task<qint64> CustomerAddressDao::insertCompanion(CustomerAddressEntityCompanion companion) {
    table();
    auto write = attachedDatabase().run(
        [companion = std::move(companion)](SQLite::Database& db) { return writeCustomerAddress(db, companion); });
    co_return co_await std::move(write);
}

QCoro::Task<int> CustomerAddressDao::deleteById(qint64 customerId) {
    auto statement = attachedDatabase().run([customerId](SQLite::Database& db) { return deleteCustomerAddresses(db, customerId); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> CustomerAddressDao::replaceCustomerAddresses(qint64 customerId, std::vector<zt_core::Address> addresses) {
    table();
    auto replace = attachedDatabase().run([customerId, addresses = std::move(addresses)](SQLite::Database& db) {
        deleteCustomerAddresses(db, customerId);
        return writeCustomerAddresses(db, customerId, addresses);
    });
    co_return co_await std::move(replace);
}

// ---- customers ----

qint64 CustomerDao::writeOnWorker(SQLite::Database& db, const zt_core::CustomerDTO& dto) {
    return upsertRow<CustomerEntityTable>(db, CustomerMapper::toEntity(dto));
}

QCoro::Task<std::optional<zt_core::CustomerDetail>> CustomerDao::getCustomerById(qint64 customerId) {
    table();
    auto read = attachedDatabase().run([customerId](SQLite::Database& db) { return readCustomerDetail(db, customerId); });
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<Customers>> CustomerDao::getCustomers(zt_core::PageRequest page) {
    const qint64 limit = page.limit;
    const qint64 offset = page.offset();
    const std::optional<qint64> lastKey = page.lastKey;
    auto read = attachedDatabase().run([limit, offset, lastKey](SQLite::Database& db) {
        // After the last id read the page is a range of the key, as quick at
        // page 2,000 as at page 2.
        if (lastKey) {
            return readAll<Customers>(db,
                                      QStringLiteral("SELECT * FROM \"customer_entity\" WHERE \"customer_i_d\" < ? "
                                                     "ORDER BY \"customer_i_d\" DESC LIMIT ?"),
                                      {*lastKey, limit});
        }
        return readAll<Customers>(
            db, QStringLiteral("SELECT * FROM \"customer_entity\" ORDER BY \"customer_i_d\" DESC LIMIT ? OFFSET ?"),
            {limit, offset});
    });
    co_return co_await std::move(read);
}

QCoro::Task<int> CustomerDao::getCustomerCount() {
    auto count = getCount(table());
    co_return co_await std::move(count);
}

QCoro::Task<std::vector<Customers>> CustomerDao::searchCustomer(QString text, std::optional<int> limit) {
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    // The search mirror only narrows the rows (same rows, same order); the
    // LIKEs decide.
    auto read = attachedDatabase().run([text, pattern, limit](SQLite::Database& db) {
        const auto query = [&db, &pattern](const QString& condition, std::optional<int> left) {
            QString sql = QStringLiteral("SELECT * FROM \"customer_entity\" WHERE 1") + condition +
                          QStringLiteral(" AND (\"first_name\" LIKE ?1 OR \"middle_name\" LIKE ?1 OR "
                                         "\"last_name\" LIKE ?1 OR \"phone\" LIKE ?1)");
            std::vector<SqlValue> values{pattern};
            if (left) {
                sql += QStringLiteral(" LIMIT ?2");
                values.emplace_back(static_cast<qint64>(*left));
            }
            return readAll<Customers>(db, sql, values);
        };
        if (const auto rows = TextSearchIndex::rowsContaining(db, TextSearchIndex::customers, text))
            return TextSearchIndex::readRows<Customers>(*rows, limit, query);
        return query(QString(), limit);
    });
    co_return co_await std::move(read);
}

QCoro::Task<void> CustomerDao::prepareSearch() {
    return attachedDatabase().run(
        [](SQLite::Database& db) { TextSearchIndex::prepare(db, TextSearchIndex::customers); });
}

QCoro::Task<int> CustomerDao::updateDto(zt_core::CustomerDTO dto) {
    table();
    auto update = attachedDatabase().run([dto = std::move(dto)](SQLite::Database& db) { return updateStoredCustomer(db, dto); });
    co_return co_await std::move(update);
}

QCoro::Task<qint64> CustomerDao::storeDownloadedPage(std::vector<zt_core::CustomerDTO> customers) {
    table();
    auto page = std::make_shared<const std::vector<zt_core::CustomerDTO>>(std::move(customers));
    return attachedDatabase().transaction<qint64>([this, page]() { return writeDownloadedPage(page, false); });
}

QCoro::Task<void> CustomerDao::openStagedDownload() {
    table();
    QStringList statements = dropStagedCustomerTables();
    QString customers = stagedCustomerTables().customers.createStatement();
    customers.replace(0, QStringLiteral("CREATE TABLE").size(), QStringLiteral("CREATE TEMP TABLE"));
    statements << customers << stagedAddressTableStatements();
    return attachedDatabase().run([statements](SQLite::Database& db) {
        for (const QString& statement : statements) execute(db, statement);
    });
}

QCoro::Task<qint64> CustomerDao::stageDownloadedPage(std::vector<zt_core::CustomerDTO> customers) {
    auto page = std::make_shared<const std::vector<zt_core::CustomerDTO>>(std::move(customers));
    return attachedDatabase().transaction<qint64>([this, page]() { return writeDownloadedPage(page, true); });
}

QCoro::Task<qint64> CustomerDao::mergeStagedDownload() {
    return attachedDatabase().transaction<qint64>(
        [this]() { return attachedDatabase().run([](SQLite::Database& db) { return mergeStagedCustomers(db); }); });
}

QCoro::Task<void> CustomerDao::discardStagedDownload() {
    const QStringList statements = dropStagedCustomerTables();
    return attachedDatabase().run([statements](SQLite::Database& db) {
        for (const QString& statement : statements) execute(db, statement);
    });
}

QCoro::Task<qint64> CustomerDao::writeDownloadedPage(std::shared_ptr<const std::vector<zt_core::CustomerDTO>> page,
                                                     bool staged) {
    for (std::size_t start = 0; start < page->size(); start += kChunkRows) {
        const std::size_t end = std::min(page->size(), start + kChunkRows);
        auto chunk = attachedDatabase().run([page, start, end, staged](SQLite::Database& db) {
            storeCustomerPage(db, staged ? stagedCustomerTables() : storedCustomerTables(),
                              std::span<const zt_core::CustomerDTO>(page->data() + start, end - start));
        });
        co_await std::move(chunk);
    }
    co_return static_cast<qint64>(page->size());
}

}  // namespace zt_database
