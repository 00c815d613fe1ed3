#include "zt_database/daos/customer_daos.h"

#include "zt_database/daos/text_search_index.h"

#include <SQLiteCpp/Database.h>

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

qint64 storeCustomerPage(SQLite::Database& db, std::span<const zt_core::CustomerDTO> customers) {
    // One delete per block of customers instead of one per customer: the
    // address table has no index on the customer id, so each is a scan.
    std::vector<qint64> ids;
    ids.reserve(customers.size());
    for (const zt_core::CustomerDTO& c : customers) ids.push_back(c.custID);
    for (std::size_t start = 0; start < ids.size(); start += kValuesPerStatement) {
        const std::size_t end = std::min(ids.size(), start + kValuesPerStatement);
        const std::vector<SqlValue> bound(ids.begin() + static_cast<std::ptrdiff_t>(start),
                                          ids.begin() + static_cast<std::ptrdiff_t>(end));
        execute(db,
                QStringLiteral("DELETE FROM \"customer_address_entity\" WHERE \"customer_i_d\" IN ") +
                    placeholderList(end - start),
                bound);
    }
    qint64 sum = 0;
    for (const zt_core::CustomerDTO& c : customers) {
        if (updateStoredCustomer(db, c) == 0) sum += upsertRow<CustomerEntityTable>(db, CustomerMapper::toEntity(c));
        sum += writeCustomerAddresses(db, c.custID, c.allAddress());
    }
    return sum;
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
    auto read = attachedDatabase().run([limit, offset](SQLite::Database& db) {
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
    return attachedDatabase().transaction<qint64>([this, page]() { return writeDownloadedPage(page); });
}

QCoro::Task<qint64> CustomerDao::writeDownloadedPage(std::shared_ptr<const std::vector<zt_core::CustomerDTO>> page) {
    qint64 sum = 0;
    for (std::size_t start = 0; start < page->size(); start += kChunkRows) {
        const std::size_t end = std::min(page->size(), start + kChunkRows);
        auto chunk = attachedDatabase().run([page, start, end](SQLite::Database& db) {
            return storeCustomerPage(db, std::span<const zt_core::CustomerDTO>(page->data() + start, end - start));
        });
        sum += co_await std::move(chunk);
    }
    co_return sum;
}

}  // namespace zt_database
