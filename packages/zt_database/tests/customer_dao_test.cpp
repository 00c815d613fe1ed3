/*
 * Checks the customer and customer address accessors against the fixture's database: paging,
 * search, reading a customer with its addresses, updates, and the two ways of storing a download.
 * Customers come from one JSON template with a few keys replaced, and an address row is built from
 * the customer's own address fields when a page is stored. A download is either written page by
 * page, each page in its own transaction, or staged in temporary tables and merged at the end. The
 * staged way is measured against the page-by-page way by comparing dumps of both tables.
 */
#include <gtest/gtest.h>

#include "pricing_masters_fixture.h"
#include "zt_database/daos/customer_daos.h"
#include "zt_database/entities/customer_entity_mapper.h"

using namespace zt_database;
using zt_core::CustomerDTO;
using zt_database::testing::PricingMastersTest;
using zt_testing::await;

namespace {

using CustomerDaoTest = PricingMastersTest;

// A downloaded customer; the keys given replace those of an individual
// without addresses.
CustomerDTO customerRecord(qint64 id, const std::string& overrides = {}) {
    // The template holds address fields but no address list, and three identity numbers that the
    // test of the text forms and the snapshot looks for.
    zt_core::Json json = zt_core::Json::parse(R"({"customerType": "INDIVIDUAL", "firstName": "Asha", "lastName": "Rao",
        "phone": "9000000000", "phoneCode": "+91", "countryCode": "IN", "customerAccountID": 77,
        "addressLine1": "12 MG Road", "city": "Pune", "state": "MH", "country": "India", "pincode": "411001",
        "address": "12 MG Road, Pune", "createdOnLocal": "2026-01-02 10:00:00", "createdOnUTC": "2026-01-02 04:30:00",
        "panNumber": "ABCDE1234F", "aadharNumber": "123412341234", "passportNumber": "K1234567"})");
    json["custID"] = id;
    // The overrides come without braces. They replace top-level keys as a whole, so an "address"
    // list given here is taken entire.
    json.update(zt_core::Json::parse("{" + overrides + "}"));
    return CustomerDTO::fromJson(json);
}

std::vector<qint64> customerIds(const std::vector<Customers>& rows) {
    std::vector<qint64> ids;
    for (const Customers& r : rows) ids.push_back(r.customerID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST_F(CustomerDaoTest, PagesRunFromTheHighestId) {
    auto customers = dao<CustomerDao>();
    std::vector<CustomerDTO> all;
    // With pages of 20, 45 customers give two full pages and one of 5.
    for (qint64 id = 1; id <= 45; ++id) all.push_back(customerRecord(id));
    await(customers->insertFromNetwork(all));
    // Keeps the rows in the order they were read, unlike customerIds, because the order is what is
    // being tested.
    const auto page = [&](qint64 n) {
        std::vector<qint64> ids;
        for (const Customers& r : await(customers->getCustomers({n, 20}))) ids.push_back(r.customerID);
        return ids;
    };
    // Page numbers start at 1. The first page runs from 45 down to 26, the third skips 40 rows and
    // holds 5 to 1, and a page past the end is empty and no error.
    std::vector<qint64> first;
    for (qint64 id = 45; id >= 26; --id) first.push_back(id);
    EXPECT_EQ(page(1), first);
    EXPECT_EQ(page(3), (std::vector<qint64>{5, 4, 3, 2, 1}));
    EXPECT_TRUE(page(4).empty());
    EXPECT_EQ(await(customers->getCustomerCount()), 45);
}

// Read by the last id of the page before, the pages hold the rows the offset
// gives, in the same order, with a short (or empty) page at the end.
TEST_F(CustomerDaoTest, PagesByTheLastIdReadMatchThePagesByOffset) {
    auto customers = dao<CustomerDao>();
    const auto idsFrom = [](qint64 from, qint64 to, qint64 step = 1) {
        std::vector<qint64> ids;
        for (qint64 id = from; id <= to; id += step) ids.push_back(id);
        return ids;
    };
    struct Case {
        const char* name;
        std::vector<qint64> stored;
        std::vector<std::size_t> pageSizes;  // by offset, until the first short page
    };
    std::vector<qint64> gaps = idsFrom(3, 120, 7);  // 17 ids, 7 apart
    // With these four the case has 21 ids, hence pages of 20 and 1. The last id does not fit in 32
    // bits, so a key cut down to an int would break the paging.
    gaps.insert(gaps.end(), {500, 501, 9000, 123456789012});
    const std::vector<Case> cases{
        {"45", idsFrom(1, 45), {20, 20, 5}},
        {"exactly 20", idsFrom(1, 20), {20, 0}},
        {"21", idsFrom(1, 21), {20, 1}},
        {"none", {}, {0}},
        {"ids with gaps", gaps, {20, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The download write adds and updates but never removes, so each case has to clear both
        // tables first.
        sql("DELETE FROM customer_address_entity");
        sql("DELETE FROM customer_entity");
        std::vector<CustomerDTO> stored;
        for (qint64 id : c.stored) stored.push_back(customerRecord(id));
        if (!stored.empty()) await(customers->insertFromNetwork(stored));
        std::vector<qint64> byOffset;
        std::vector<std::size_t> sizes;
        // Only a page shorter than 20 ends the loop. Exactly 20 stored customers therefore need a
        // second, empty read, which gives the sizes 20 and 0.
        for (qint64 n = 1;; ++n) {
            const auto page = await(customers->getCustomers({n, 20}));
            sizes.push_back(page.size());
            for (const Customers& r : page) byOffset.push_back(r.customerID);
            if (page.size() < 20) break;
        }
        EXPECT_EQ(sizes, c.pageSizes);
        std::vector<qint64> byKey;
        std::optional<qint64> last;
        for (qint64 n = 1;; ++n) {
            zt_core::PageRequest request{n, 20};
            // The first page has no row before it and is asked for without a key, so it starts at
            // the highest id.
            if (n > 1) request.lastKey = last;
            const auto page = await(customers->getCustomers(request));
            for (const Customers& r : page) byKey.push_back(r.customerID);
            if (page.size() < 20) break;
            // Only a full page gets this far, so there is a last row to take the key from. The ids
            // descend, which makes it the lowest one read so far.
            last = page.back().customerID;
        }
        // The ids of each case are listed in ascending order, so the reversed list is the order
        // expected from both ways of paging.
        std::vector<qint64> newestFirst(c.stored.rbegin(), c.stored.rend());
        EXPECT_EQ(byOffset, newestFirst);
        EXPECT_EQ(byKey, newestFirst);
    }
    // The key decides, not the page number: after id 30, the next twenty below it.
    sql("DELETE FROM customer_address_entity");
    sql("DELETE FROM customer_entity");
    std::vector<CustomerDTO> stored;
    for (qint64 id = 1; id <= 45; ++id) stored.push_back(customerRecord(id));
    await(customers->insertFromNetwork(stored));
    // By offset, page 7 would skip 120 rows and be empty with 45 stored. Getting 29 to 10 shows
    // that the number is ignored once a key is given, and that the key itself is excluded.
    zt_core::PageRequest request{7, 20};
    request.lastKey = 30;
    std::vector<qint64> below;
    for (const Customers& r : await(customers->getCustomers(request))) below.push_back(r.customerID);
    std::vector<qint64> expected;
    for (qint64 id = 29; id >= 10; --id) expected.push_back(id);
    EXPECT_EQ(below, expected);
    request.lastKey = 1;
    EXPECT_TRUE(await(customers->getCustomers(request)).empty()) << "nothing below the lowest id";

    // The page by key is a range of the table's own key, and the list's count
    // reads the narrow index, not every row of the table.
    const auto plan = [&](const QString& query, std::vector<SqlValue> values) {
        // SQLite describes each step of its plan in a row of its own; the texts are joined so that
        // one search covers them all.
        QStringList details;
        for (const ResultRow& r : rows(QStringLiteral("EXPLAIN QUERY PLAN ") + query, std::move(values)))
            details << r.value("detail").toString();
        return details.join(' ');
    };
    // The statement is written out here, so a change to the paging query has to be repeated by
    // hand for this check to follow it.
    const QString byKey = plan(QStringLiteral("SELECT * FROM \"customer_entity\" WHERE \"customer_i_d\" < ? "
                                              "ORDER BY \"customer_i_d\" DESC LIMIT ?"),
                               {qint64{30}, qint64{20}});
    // This wording means that SQLite goes straight to the key and walks on from there, with a cost
    // that does not grow with the number of pages already read. An offset has to step over every
    // skipped row.
    EXPECT_TRUE(byKey.contains(QStringLiteral("INTEGER PRIMARY KEY (rowid<?)"))) << byKey.toStdString();
    const QString counted = plan(QStringLiteral("SELECT COUNT(*) AS c FROM \"customer_entity\""), {});
    EXPECT_TRUE(counted.contains(QStringLiteral("idx_customer_entity_count"))) << counted.toStdString();
}

TEST_F(CustomerDaoTest, SearchMatchesEachNameAndThePhoneAlone) {
    auto customers = dao<CustomerDao>();
    // The names and phones are chosen so that a match can come from one field only: customer 2 has
    // 98 in its middle name and not in its phone, and customer 4 has an underscore in its phone.
    await(customers->insertFromNetwork({
        customerRecord(1, R"("firstName": "RAVI", "lastName": "Kumar", "phone": "9812345678")"),
        customerRecord(2, R"("firstName": "Meena", "middleName": "X98", "phone": "7000000000")"),
        customerRecord(3, R"("firstName": "John", "lastName": "Doe", "phone": "7000000001")"),
        customerRecord(4, R"("firstName": "Ann", "lastName": "Lee", "phone": "9_00")"),
    }));
    struct Case {
        const char* text;
        std::vector<qint64> ids;
    };
    // "98" finds 1 by its phone and 2 by its middle name. "9_" finds both again, as the underscore
    // accepts the 8, and finds 4 by its phone 9_00. An empty text matches everyone.
    const std::vector<Case> cases{
        {"98", {1, 2}},
        {"ravi", {1}},          // A-Z in any case
        {" Ravi", {}},          // a leading blank is part of the text
        {"9_", {1, 2, 4}},      // _ stays a wildcard (one character)
        {"John Doe", {}},       // first and last name are matched apart
        {"", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(customerIds(await(customers->searchCustomer(QString::fromUtf8(c.text)))), c.ids) << "'" << c.text << "'";
    }
    // A null text matches all four customers, like an empty one, so the 2 rows come from the limit
    // alone.
    EXPECT_EQ(await(customers->searchCustomer(QString(), 2)).size(), 2u) << "the type-ahead limit";
    // A rewritten customer is found by its new name only.
    await(customers->insertFromNetwork({customerRecord(3, R"("firstName": "Jon", "lastName": "Smith", "phone": "7000000001")")}));
    EXPECT_TRUE(customerIds(await(customers->searchCustomer(QStringLiteral("doe")))).empty());
    EXPECT_EQ(customerIds(await(customers->searchCustomer(QStringLiteral("SMITH")))), (std::vector<qint64>{3}));
}

TEST_F(CustomerDaoTest, ACustomerWithItsAddresses) {
    auto customers = dao<CustomerDao>();
    auto addresses = dao<CustomerAddressDao>();
    // An unknown customer is an empty result and not an exception.
    EXPECT_FALSE(await(customers->getCustomerById(1)).has_value());

    await(customers->insertDto(customerRecord(1, R"("customerType": "company", "middleName": "")")));
    const auto alone = await(customers->getCustomerById(1));
    ASSERT_TRUE(alone.has_value());
    EXPECT_TRUE(alone->addresses.empty());
    // The customer was written without an account or orders, and the read fills these parts with
    // zero and an empty list instead of failing.
    EXPECT_EQ(alone->accountDetail, zt_core::CustomerAccountDetail::zero());
    EXPECT_TRUE(alone->orders.isEmpty());
    EXPECT_EQ(alone->info.customerType, zt_core::CustomerType::individual) << "only COMPANY is a company";
    EXPECT_FALSE(alone->companyInfo.has_value());
    EXPECT_EQ(alone->info.phoneCode, QString("+91")) << "the phone's dialling code";
    EXPECT_EQ(alone->identity.panNumber, QString("ABCDE1234F"));

    // The company name is put together from the name fields. The empty middle name must not leave
    // a second blank, so the result is "Acme Traders".
    await(customers->insertDto(customerRecord(2, R"("customerType": "COMPANY", "middleName": "", "firstName": "Acme",
                                                    "lastName": "Traders", "gstNumber": "27AAAPL1234C1Z5")")));
    // The id 0 lets the database number the address. The postcode is sent as a number and read
    // back as text, and the primary flag 2 is read back as 1.
    await(addresses->insertDto(zt_core::Address::fromJson(zt_core::Json::parse(
        R"({"ID": 0, "customerID": 2, "addressType": "Billing", "addressLine1": "1 A St", "city": "Pune", "state": "MH",
            "country": "India", "pincode": 411001, "phone": "9", "isPrimaryAddress": 2})"))));
    // These rows leave address_type NULL, so their type has to come from address_name when they
    // are read. They take the ids 2 and 3, after the 1 given to the address above.
    sql("INSERT INTO customer_address_entity (customer_i_d, address_line1, address_name, city, phone, state, country, pincode)"
        " VALUES (2, '2 B St', 'BILLING', 'Pune', '9', 'MH', 'India', '411002'),"
        " (2, '3 C St', 'DEFAULT', 'Pune', '9', 'MH', 'India', '411003')");
    const auto company = await(customers->getCustomerById(2));
    ASSERT_TRUE(company.has_value());
    ASSERT_TRUE(company->companyInfo.has_value());
    EXPECT_EQ(company->companyInfo->companyName, "Acme Traders");
    EXPECT_EQ(company->companyInfo->gstNumber, "27AAAPL1234C1Z5");
    ASSERT_EQ(company->addresses.size(), 3u);
    // Stored as sent: "Billing" is no exact type, so shipping, its text kept.
    EXPECT_EQ(company->addresses[0].addressType, zt_core::AddressType::shipping);
    EXPECT_EQ(company->addresses[0].pincode, "411001");
    EXPECT_EQ(company->addresses[0].isPrimaryAddress, 1);
    // The type as sent is kept in address_name, in its own spelling, even though the address
    // itself is read as shipping.
    EXPECT_EQ(rows("SELECT address_name AS n, address_type AS t FROM customer_address_entity WHERE address_line1 = '1 A St'")
                  .front()
                  .value("n")
                  .toString(),
              "Billing");
    EXPECT_EQ(company->addresses[1].addressType, zt_core::AddressType::billing) << "a NULL type named BILLING";
    EXPECT_EQ(company->addresses[2].addressType, zt_core::AddressType::shipping) << "a NULL type named DEFAULT";

    // An id below 1 is left to the database; ids are never given out again.
    await(addresses->replaceCustomerAddresses(2, {zt_core::Address::fromJson(zt_core::Json::parse(
                                                      R"({"ID": -1, "addressLine1": "4 D St", "addressType": "SHIPPING"})"))}));
    const auto replaced = rows("SELECT address_i_d AS id, customer_i_d AS c, address_type AS t FROM customer_address_entity");
    ASSERT_EQ(replaced.size(), 1u);
    // Ids 1 to 3 were used by the addresses just replaced. A table that numbers from its highest
    // present row would start again at 1 here; getting 4 shows that the numbering remembers
    // deleted rows.
    EXPECT_EQ(replaced.front().value("id").toLongLong(), 4);
    EXPECT_EQ(replaced.front().value("c").toLongLong(), 2) << "takes the customer id";
    // The type is stored in lower case, whatever the case it was sent in.
    EXPECT_EQ(replaced.front().value("t").toString(), "shipping");
    // The 2 is the customer's id, not the address's, which is 4. The result is the number of
    // addresses deleted.
    EXPECT_EQ(await(addresses->deleteById(2)), 1);

    // A NULL type falls back to the name, but a text that is no stored form, here "Billing" with a
    // capital, is not replaced by a default. It makes the read of the whole customer fail.
    sql("INSERT INTO customer_address_entity (customer_i_d, address_line1, city, phone, state, country, pincode, address_type)"
        " VALUES (2, 'x', 'x', 'x', 'x', 'x', 'x', 'Billing')");
    EXPECT_THROW(await(customers->getCustomerById(2)), DatabaseError) << "a stored type that names no value";
}

TEST_F(CustomerDaoTest, AnUpdateStampsTheCreationTimeAndAnUpsertKeepsIt) {
    auto customers = dao<CustomerDao>();
    // An update does not create the row it fails to find; the 0 tells the caller so.
    EXPECT_EQ(await(customers->updateDto(customerRecord(5))), 0) << "not stored: nothing written";
    EXPECT_EQ(count("customer_entity"), 0);
    const auto updatedAt = [&] { return rows("SELECT updated_at AS u, creation_date_u_t_c AS c FROM customer_entity").front(); };
    await(customers->insertDto(customerRecord(5)));
    EXPECT_TRUE(updatedAt().value("u").isNull());
    EXPECT_EQ(await(customers->updateDto(customerRecord(5, R"("firstName": "Asha B")"))), 1);
    // The stamp is the creation time carried by the record, not the time of the write, so both
    // columns hold the same text.
    EXPECT_EQ(updatedAt().value("u").toString(), updatedAt().value("c").toString());
    // The records do not carry a seat number. It is set by hand to show that the upsert leaves
    // alone the columns it has no value for.
    sql("UPDATE customer_entity SET seat_number = 'A4'");
    // The creation time sent now differs from the first one, so a stamp set by the upsert would
    // show up as 2026-02-01.
    await(customers->insertDto(customerRecord(5, R"("createdOnUTC": "2026-02-01 00:00:00")")));
    EXPECT_EQ(updatedAt().value("u").toString(), "2026-01-02 04:30:00") << "the upsert leaves it";
    EXPECT_EQ(rows("SELECT seat_number AS s FROM customer_entity").front().value("s").toString(), "A4");
}

TEST_F(CustomerDaoTest, ADownloadedPageReplacesAddressesInOneTransaction) {
    auto customers = dao<CustomerDao>();
    const std::vector<CustomerDTO> page{customerRecord(1), customerRecord(2)};
    await(customers->storeDownloadedPage(page));
    await(customers->storeDownloadedPage(page));
    // The records have no address list, so the address fields of the customer itself become one
    // address of type billing. Storing the same page twice must replace that address and not add
    // to it.
    const auto stored = rows("SELECT customer_i_d AS c, address_type AS t, address_line1 AS l FROM customer_address_entity");
    ASSERT_EQ(stored.size(), 2u) << "one billing address each, not one per download";
    EXPECT_EQ(stored.front().value("t").toString(), "billing");
    EXPECT_EQ(stored.front().value("l").toString(), "12 MG Road");
    EXPECT_FALSE(rows("SELECT updated_at AS u FROM customer_entity WHERE customer_i_d = 1").front().value("u").isNull())
        << "the second download updated the stored row";

    // Before customer 99 is refused, the page has a change to customer 1 and a new customer 3. The
    // counts show that the insert is undone, and the first name "Asha" that the change is undone
    // as well.
    sql("CREATE TRIGGER refuse_customer BEFORE INSERT ON customer_entity WHEN NEW.customer_i_d = 99 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(await(customers->storeDownloadedPage(
        {customerRecord(1, R"("firstName": "Changed")"), customerRecord(3), customerRecord(99)})));
    EXPECT_EQ(count("customer_entity"), 2) << "the page rolled back";
    EXPECT_EQ(count("customer_address_entity"), 2);
    EXPECT_EQ(rows("SELECT first_name AS f FROM customer_entity WHERE customer_i_d = 1").front().value("f").toString(), "Asha");
}

// Identity numbers are kept in clear (the stored format), so they must not
// leave through a text form, a refused write's message or the snapshot.
TEST_F(CustomerDaoTest, IdentityNumbersStayOutOfTextsAndTheSnapshot) {
    const Customers row = CustomerMapper::toEntity(customerRecord(1));
    for (const QString& text : {row.toString(), CustomerMapper::toCompanion(customerRecord(1)).toString()}) {
        for (const char* secret : {"ABCDE1234F", "123412341234", "K1234567"}) {
            EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
        }
        // The column name stays and only the value is replaced by its length: ABCDE1234F shows as
        // <10 characters>. The text remains useful for finding out which columns were set.
        EXPECT_TRUE(text.contains(QStringLiteral("panNumber: ")));
        EXPECT_TRUE(text.contains(QStringLiteral("<10 characters>")));
        EXPECT_TRUE(text.contains(QStringLiteral("9000000000"))) << "other columns as they are";
    }
    // A refused write: the customer's columns without its first name.
    CustomerEntityCompanion refused = CustomerMapper::toCompanion(customerRecord(1));
    // Without its first name the customer cannot be written. The companion's text form is passed
    // along with the columns, so this also covers what the refusal quotes from it.
    refused.setAbsent(QStringLiteral("first_name"));
    try {
        await(db->run([&refused](SQLite::Database& d) {
            return insertColumns(d, declarationOf<CustomerEntityTable>(), refused.toColumns(),
                                 [&refused] { return refused.toString(); });
        }));
        // Reached only if the write succeeds. Without it, a missing exception would let the test
        // pass with none of the message checks run.
        ADD_FAILURE() << "a customer without first name was written";
    } catch (const InvalidDataException& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QStringLiteral("firstName"))) << e.what();
        EXPECT_FALSE(message.contains(QStringLiteral("ABCDE1234F"))) << e.what();
        EXPECT_FALSE(message.contains(QStringLiteral("K1234567"))) << e.what();
    }

    await(dao<CustomerDao>()->insertDto(customerRecord(1)));
    // The snapshot is a database file of its own. It is opened directly and read-only, so the
    // checks see what the file holds and not what an accessor makes of it.
    const auto file = await(DbHelper::instance().exportDatabaseSnapshotFile({"customer_entity"}));
    ASSERT_TRUE(file.has_value());
    SQLite::Database copy(file->toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement read(copy, "SELECT pan_number, aadhaar_number, passport_number, gst_number FROM customer_entity");
    ASSERT_TRUE(read.executeStep());
    // The first three columns are the identity numbers. Either NULL or an empty text will do for
    // them, as long as no value reaches the copy.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(read.getColumn(i).isNull() || read.getColumn(i).getString().empty()) << i;
    EXPECT_EQ(read.getColumn(3).getString(), "") << "the record's empty GST number, kept";
}

namespace {

// Every customer and address row as text, in a fixed order; address ids the
// database gave out (all but 700 here) show as "new", since two runs draw
// different ones.
QString customerTablesDump(AppDatabase& database) {
    return await(database.run([](SQLite::Database& d) {
        QStringList lines;
        const auto dump = [&](const char* sql, int idColumn) {
            SQLite::Statement read(d, sql);
            while (read.executeStep()) {
                QStringList values;
                for (int i = 0; i < read.getColumnCount(); ++i) {
                    const SQLite::Column column = read.getColumn(i);
                    // Id 700 is set by the tests themselves and stays visible, so the dumps can
                    // still show which customer that address belongs to.
                    if (i == idColumn && column.getInt64() != 700) values << QStringLiteral("new");
                    else values << (column.isNull() ? QStringLiteral("NULL") : QString::fromStdString(column.getString()));
                }
                lines << values.join(u'|');
            }
        };
        // The -1 matches no column, since customer ids come from the records and must agree
        // between runs. In the address table, column 0 is the id and gets masked.
        dump("SELECT * FROM customer_entity ORDER BY customer_i_d", -1);
        // The address line comes before the id in the order. Sorted by id first, two runs with
        // different new ids could list the same addresses in a different order.
        dump("SELECT * FROM customer_address_entity ORDER BY customer_i_d, address_line1, address_i_d", 0);
        return lines.join(u'\n');
    }));
}

// Counts the staging tables that exist at the moment. They are temporary, so SQLite lists them in
// sqlite_temp_master and shows them only to the connection that made them; the query has to run on
// the accessor's connection.
int stagedCustomerTables(AppDatabase& database) {
    return await(database.run([](SQLite::Database& d) {
        return d.execAndGet("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name LIKE 'zt_staged_%'")
            .getInt();
    }));
}

}  // namespace

// The staged download ends with exactly the rows the page-by-page writes
// leave: updates keep the seat number and stamp updated_at, a customer sent
// twice ends as its last record with its last addresses only, an address id
// the table holds is written over, a new address takes a new id. Until the
// merge the tables keep every row they had.
TEST_F(CustomerDaoTest, AStagedDownloadEndsAsThePageWritesDoAndTouchesNothingBeforeItsMerge) {
    auto customers = dao<CustomerDao>();
    // Gives both ways of storing the same starting rows. Deleting the rows does not reset the
    // numbering of addresses, so the second round draws higher ids than the first, which is why
    // the dump masks them.
    const auto storeBefore = [&] {
        sql("DELETE FROM customer_address_entity");
        sql("DELETE FROM customer_entity");
        await(customers->storeDownloadedPage({customerRecord(1), customerRecord(2), customerRecord(3)}));
        sql("UPDATE customer_entity SET seat_number = 'A4' WHERE customer_i_d = 2");
        // The fixed id 700 also lifts the numbering: addresses added later get ids above it.
        sql("INSERT INTO customer_address_entity (address_i_d, customer_i_d, address_line1, city, phone, state, country,"
            " pincode) VALUES (700, 1, '7 Old Road', 'Pune', '9', 'MH', 'India', '411007')");
    };
    // Address 700 belongs to customer 1 at the start and arrives here with customer 4, so the
    // stored row is written over and changes its owner. The id 0 asks for a new row.
    const std::string movedAddress = R"("address": [{"ID": 700, "addressType": "SHIPPING", "addressLine1": "7 New Road",
        "city": "Mumbai", "state": "MH", "country": "India", "pincode": "400001"},
        {"ID": 0, "addressType": "BILLING", "addressLine1": "8 Hill Road", "city": "Mumbai", "state": "MH",
        "country": "India", "pincode": "400002"}])";
    // Customer 2 updates a stored row, 4 and 5 are new, and 4 comes twice. Its second record, with
    // another name and its own address list, must replace the first completely, although the two
    // are on different pages.
    const std::vector<std::vector<CustomerDTO>> pages{
        {customerRecord(2, R"("firstName": "Ravi")"), customerRecord(4, R"("firstName": "Meena")")},
        {customerRecord(4, R"("firstName": "Meena B", )" + movedAddress), customerRecord(5)},
    };

    storeBefore();
    const QString before = customerTablesDump(*db);
    for (const auto& page : pages) await(customers->storeDownloadedPage(page));
    const QString pageByPage = customerTablesDump(*db);
    // Makes sure the pages change something; otherwise two ways that both did nothing would pass
    // as equal.
    ASSERT_NE(pageByPage, before);

    storeBefore();
    // The order is fixed: open once, stage each page, then merge. The staging tables exist only
    // between the opening and the merge or the discard.
    await(customers->openStagedDownload());
    for (const auto& page : pages) EXPECT_EQ(await(customers->stageDownloadedPage(page)), 2);
    EXPECT_EQ(customerTablesDump(*db), before) << "staged pages change no stored row";
    // Four records were staged, but customer 4 twice, so the merge reports the three customers 2,
    // 4 and 5.
    EXPECT_EQ(await(customers->mergeStagedDownload()), 3);
    EXPECT_EQ(customerTablesDump(*db), pageByPage);
    EXPECT_EQ(stagedCustomerTables(*db), 0);
    const auto meena = await(customers->getCustomerById(4));
    ASSERT_TRUE(meena.has_value());
    EXPECT_EQ(meena->info.firstName, "Meena B");
    ASSERT_EQ(meena->addresses.size(), 2u) << "the second record's addresses only";
    EXPECT_EQ(rows("SELECT customer_i_d AS c FROM customer_address_entity WHERE address_i_d = 700").front().value("c").toLongLong(), 4);
    EXPECT_GT(rows("SELECT address_i_d AS a FROM customer_address_entity WHERE address_line1 = '8 Hill Road'")
                  .front().value("a").toLongLong(), 700) << "a new id, after every id the table gave out";
    EXPECT_EQ(rows("SELECT seat_number AS s FROM customer_entity WHERE customer_i_d = 2").front().value("s").toString(), "A4");
}

TEST_F(CustomerDaoTest, AStagedDownloadGivenUpOrRefusedLeavesTheTablesAsTheyWere) {
    auto customers = dao<CustomerDao>();
    await(customers->storeDownloadedPage({customerRecord(1), customerRecord(2)}));
    const QString before = customerTablesDump(*db);

    await(customers->openStagedDownload());
    await(customers->stageDownloadedPage({customerRecord(1, R"("firstName": "Changed")"), customerRecord(3)}));
    // Giving up needs no undoing in the stored tables, as staging never wrote to them; the staging
    // tables are simply removed.
    await(customers->discardStagedDownload());
    EXPECT_EQ(stagedCustomerTables(*db), 0);
    EXPECT_EQ(customerTablesDump(*db), before);

    // A refused record fails its page; a new opening drops what the failed download staged.
    await(customers->openStagedDownload());
    await(customers->stageDownloadedPage({customerRecord(3)}));
    // The trigger sits on the staging table, so it can be created only after the download has been
    // opened.
    sql("CREATE TEMP TRIGGER refuse_staged_customer BEFORE INSERT ON zt_staged_customer_entity WHEN NEW.customer_i_d = 99 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(await(customers->stageDownloadedPage({customerRecord(4), customerRecord(99)})));
    // There is no discard after the failure. Opening again has to clear the leftovers alone, or
    // customer 3 from the earlier page would be merged with the new download.
    await(customers->openStagedDownload());
    await(customers->stageDownloadedPage({customerRecord(1, R"("firstName": "Changed")")}));
    EXPECT_EQ(customerTablesDump(*db), before);
    await(customers->mergeStagedDownload());
    EXPECT_EQ(await(customers->getCustomerCount()), 2) << "customer 3 was staged by the failed download only";
    EXPECT_EQ(await(customers->getCustomerById(1))->info.firstName, "Changed");
    // The merge replaces the address of customer 1 and leaves that of customer 2, so there is
    // still one each.
    EXPECT_EQ(count("customer_address_entity"), 2);
}
