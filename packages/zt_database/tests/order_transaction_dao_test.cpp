/*
 * Checks how payment lines are mapped, stored, read and deleted through OrderTransactionDao, and
 * how the table declarations judge a set of columns before it is written. Card lines come from
 * paymentLineDto() and go through the mapper, while paymentLineRequired() builds the smallest
 * valid insert and bypasses it. The later tests cover the database snapshot, which must not carry
 * certain card details, and the older order information tables with their look-up by business day.
 * Several expectations depend on local ids counting up from 1 in a new database, so the order of
 * inserts within a test matters.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/order_information_reads.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/entities/order_information_rows.h"
#include "zt_database/entities/order_mappers.h"
#include "zt_testing/log_capture.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// A card line with every field of the record filled, the fixed ones too.
zt_core::OrderTransactionDTO paymentLineDto(const QString& orderId, double amount = 100) {
    zt_core::OrderTransactionDTO d;
    // Differs from the id that the first insert into an empty table gets, so a copied id would
    // show.
    d.localId = 77;
    d.paymentID = 9;
    d.orderID = orderId;
    d.accountId = 12;
    d.accountName = "Card";
    d.accountType = "CARD";
    d.amount = amount;
    // 120 tendered less 20 change gives the default amount of 100. These fields are filled so that
    // a test can see the mapper drop them.
    d.tenderAmount = 120;
    d.changeAmount = 20;
    d.shortAmount = 0.5;
    d.tenderAmountCurrency = "INR";
    d.changeAmountCurrency = "INR";
    d.referenceID = "REF";
    d.uniqueReferenceID = "UREF";
    d.transactionID = "TXN";
    d.paymentType = "CARD";
    d.paymentName = "Card";
    d.cardType = "VISA";
    d.cardHolderName = "A HOLDER";
    d.expDate = "12/29";
    d.lastFourDigits = "4242";
    d.acquiringBankCode = "HDFC";
    d.approvalCode = "APP";
    d.bankRRN = "RRN123";
    d.batchNo = "B1";
    d.roc = "ROC1";
    d.manualEntry = true;
    d.pinVerified = true;
    d.signatureRequired = true;
    d.creditNoteID = 4;
    d.paymentSubID = 2;
    d.posDate = "2026-12-15";
    d.paymentTerminal = "T1";
    d.collectedBy = 5;
    d.creationDateLocal = "2026-12-15 10:00:00";
    return d;
}

// The 14 columns an insert has to give, and no other.
OrderTransactionEntityCompanion paymentLineRequired() {
    OrderTransactionEntityCompanion c;
    c.set("order_i_d", "O9").set("account_id", 1).set("account_name", "Cash").set("account_type", "CASH");
    // The three reference texts have to be given but may be empty: the declaration accepts ""
    // where it would report a missing value.
    c.set("amount", 10.0).set("reference_i_d", "").set("unique_reference_i_d", "").set("transaction_i_d", "");
    c.set("payment_type", "CASH").set("payment_name", "Cash").set("manual_entry", false);
    c.set("pin_verified", false).set("signature_required", false).set("payment_status", "SUCCESS");
    return c;
}

// Reduces the findings to their field names, such as "orderID" for the column order_i_d, in the
// order reported. With inserting true a missing required column is a finding too; with false only
// the columns present are judged.
QStringList paymentLineFindings(const TableInfo& table, const ColumnMap& columns, bool inserting = true) {
    QStringList out;
    for (const auto& [field, reason] : table.integrityProblems(columns, inserting)) out << field;
    return out;
}

class OrderTransactionDaoTest : public OfflineWorkTest {
protected:
    // The base class has to set up first, since the DAO is built on its db; TearDown goes the
    // other way round.
    void SetUp() override {
        OfflineWorkTest::SetUp();
        dao = std::make_unique<OrderTransactionDao>(db);
    }
    void TearDown() override {
        dao.reset();
        OfflineWorkTest::TearDown();
    }

public:
    // The stored lines as "localId:order", by local id.
    QStringList lines() {
        // Reads with plain SQL instead of the DAO, so the check of what is stored does not depend
        // on the reads under test, and the row order is fixed.
        QStringList out;
        for (const auto& r : rows("SELECT local_id, order_i_d FROM order_transaction_entity ORDER BY local_id"))
            out << r.value("local_id").toString() + ":" + r.value("order_i_d").toString();
        return out;
    }

    std::unique_ptr<OrderTransactionDao> dao;
};

}  // namespace

TEST_F(OrderTransactionDaoTest, TheMapperWritesTheRecordsValuesAndFixesTheRest) {
    // Has to exist before the insert, so that messages logged while the card line is written are
    // captured for the check further down.
    zt_testing::LogCapture capture;
    const qint64 id = await(dao->insertDto(paymentLineDto("O1")));
    const auto stored = await(dao->getByOrderIds({"O1"}));
    // Stops the test here if the count is wrong, because front() on an empty result would be
    // undefined.
    ASSERT_EQ(stored.size(), 1u);
    const OrderTransactions& r = stored.front();
    EXPECT_EQ(r.localId, id);
    EXPECT_NE(r.localId, 77);  // the engine's id, never the record's
    // Fixed whatever the record holds.
    EXPECT_EQ(r.paymentID, std::nullopt);
    // The record gave 120 and 20 for these two, so NULL shows that the mapper drops them instead
    // of copying.
    EXPECT_EQ(r.tenderAmount, std::nullopt);
    EXPECT_EQ(r.changeAmount, std::nullopt);
    EXPECT_EQ(r.tenderAmountCurrency, std::nullopt);
    EXPECT_EQ(r.changeAmountCurrency, std::nullopt);
    EXPECT_EQ(r.acquiringBankCode, std::nullopt);
    EXPECT_EQ(r.approvalCode, std::nullopt);
    EXPECT_EQ(r.batchNo, std::nullopt);
    EXPECT_EQ(r.roc, std::nullopt);
    EXPECT_EQ(r.collectedBy, std::nullopt);
    // The record has both flags set to true, so false here is the mapper's fixed value, unlike
    // manualEntry, which is copied.
    EXPECT_FALSE(r.pinVerified);
    EXPECT_FALSE(r.signatureRequired);
    EXPECT_EQ(r.paymentStatus, "SUCCESS");
    // Copied from the record.
    EXPECT_TRUE(r.manualEntry);
    EXPECT_EQ(r.shortAmount, 0.5);
    EXPECT_EQ(r.cardHolderName, QString("A HOLDER"));
    EXPECT_EQ(r.bankRRN, QString("RRN123"));
    EXPECT_EQ(r.lastFourDigits, QString("4242"));
    EXPECT_EQ(r.creditNoteID, 4);
    EXPECT_EQ(r.posDate, QString("2026-12-15"));
    EXPECT_EQ(r.creationDateUTC, std::nullopt);
    // The text form keeps a decimal on whole amounts (100.0) and writes an empty field as null.
    EXPECT_TRUE(r.toString().contains("amount: 100.0, tenderAmount: null"));
    EXPECT_TRUE(r.toString().startsWith("OrderTransactions(localId: "));
    // Nothing of the line reaches the log engine.
    for (const auto& e : capture.logs().events) EXPECT_FALSE(e.message.contains("HOLDER"));

    // A terminal payment still pending stays pending, so the local summary
    // does not count it as takings; any other status is written as success.
    struct Case {
        const char* given;
        const char* stored;
    };
    // The comparison ignores case and surrounding spaces, so " pending" is stored as "PENDING". An
    // empty or unknown status such as "PAID" becomes "SUCCESS".
    for (const Case c : {Case{"PENDING", "PENDING"}, Case{" pending", "PENDING"}, Case{"SUCCESS", "SUCCESS"},
                         Case{"", "SUCCESS"}, Case{"PAID", "SUCCESS"}}) {
        SCOPED_TRACE(c.given);
        zt_core::OrderTransactionDTO d = paymentLineDto("P");
        d.paymentStatus = c.given;
        // Asks the mapper alone, so no row is written for order "P".
        EXPECT_EQ(OrderTransactionDtoMapper::toCompanion(d).entry("payment_status"), SqlValue(QString(c.stored)));
    }

    // A line without card details still fills every NOT NULL column.
    zt_core::OrderTransactionDTO cash;
    cash.orderID = "O2";
    cash.accountId = 1;
    cash.accountName = "Cash";
    cash.accountType = "CASH";
    cash.amount = 50;
    cash.paymentType = "CASH";
    cash.paymentName = "Cash";
    await(dao->insertDto(cash));
    const auto second = await(dao->getByOrderIds({"O2"}));
    ASSERT_EQ(second.size(), 1u);
    // The two kinds of missing text differ: a nullable card field is stored as NULL, while the
    // reference, which is NOT NULL, becomes an empty text.
    EXPECT_EQ(second.front().cardHolderName, std::nullopt);
    EXPECT_EQ(second.front().referenceID, "");
}

TEST_F(OrderTransactionDaoTest, LinesByOrderAndTheirLocalIds) {
    const int idle = statementCount();
    EXPECT_TRUE(await(dao->getByOrderIds({})).empty());
    EXPECT_EQ(statementCount(), idle);  // no statement for no ids

    await(dao->insertDto(paymentLineDto("O1")));
    // There is no merging by order or content here; each insert makes a row of its own, so a
    // caller that sends a line again stores it again.
    await(dao->insertDto(paymentLineDto("O1")));  // the same line twice: two rows
    await(dao->insertDto(paymentLineDto("O2", 30)));
    await(dao->insertDto(paymentLineDto("O3", 40)));
    EXPECT_EQ(lines(), QStringList({"1:O1", "2:O1", "3:O2", "4:O3"}));
    EXPECT_EQ(await(dao->getByOrderIds({"O1", "O2"})).size(), 3u);
    // Ids are compared exactly, case included: "o1" does not find the lines of "O1", and unknown
    // ids are skipped without an error.
    EXPECT_TRUE(await(dao->getByOrderIds({"none", "o1"})).empty());

    // Removes local id 4, the highest. An ordinary SQLite rowid key would then give out 3 + 1 = 4
    // again, so the 5 below shows that ids of deleted lines stay used up.
    EXPECT_EQ(await(dao->deleteByOrderId("O3")), 1);
    EXPECT_EQ(await(dao->insertDto(paymentLineDto("O4"))), 5);  // the largest id is not reused
    EXPECT_EQ(await(dao->deleteByOrderId("O1")), 2);
    EXPECT_EQ(await(dao->deleteByOrderId("O1")), 0);
    EXPECT_EQ(lines(), QStringList({"3:O2", "5:O4"}));
}

// SQLite refuses a statement of more bound values than its limit (32,766):
// a read of many orders goes in slices.
TEST_F(OrderTransactionDaoTest, AReadOf40000OrderIdsAnswers) {
    // The two stored orders lie far apart in the list, at positions 8 and 40,000. The second is
    // beyond what one statement can bind, so it is found only if a later slice is read as well.
    await(dao->insertDto(paymentLineDto("O7")));
    await(dao->insertDto(paymentLineDto("O39999")));
    std::vector<QString> ids;
    for (int i = 0; i < 40000; ++i) ids.push_back(QStringLiteral("O%1").arg(i));
    const auto found = await(dao->getByOrderIds(ids));
    ASSERT_EQ(found.size(), 2u);
    // The slices are joined in the order asked, so O7 comes before O39999.
    EXPECT_EQ(found[0].orderID, "O7");
    EXPECT_EQ(found[1].orderID, "O39999");
}

TEST_F(OrderTransactionDaoTest, DeclarationChecksOfPaymentLines) {
    const OrderTransactionEntityTable& table = declarationOf<OrderTransactionEntityTable>();
    const OrderTransactionEntityCompanion required = paymentLineRequired();
    EXPECT_TRUE(paymentLineFindings(table, required.toColumns()).isEmpty());

    // Writes the 14 columns directly, without the mapper, to show that the table itself accepts
    // what the declaration check accepted. The lambda holds its own copy of the columns.
    const qint64 id = await(db->run([required](SQLite::Database& d) {
        return insertColumns(d, declarationOf<OrderTransactionEntityTable>(), required.toColumns(), required.toString());
    }));
    const auto stored = rows("SELECT * FROM order_transaction_entity WHERE local_id = ?", {id});
    ASSERT_EQ(stored.size(), 1u);
    int nulls = 0;
    for (const SqlValue& v : OrderTransactions::read(stored.front()).values()) nulls += v.isNull() ? 1 : 0;
    // The columns that were not given must read back as NULL. A further nullable column without a
    // default in the row raises this number.
    EXPECT_EQ(nulls, 25);

    // The flags have no default: each missing one is a finding.
    OrderTransactionEntityCompanion noFlags = required;
    // setAbsent takes a column out of the write, which is not the same as setting it to
    // SqlValue(), a null that is present.
    noFlags.setAbsent("manual_entry").setAbsent("pin_verified").setAbsent("signature_required");
    EXPECT_EQ(paymentLineFindings(table, noFlags.toColumns()),
              QStringList({"manualEntry", "pinVerified", "signatureRequired"}));
    // Findings come in column order.
    OrderTransactionEntityCompanion noIds = required;
    // Removed in the reverse of the column order, so the expected list shows that findings follow
    // the table and not the order of these calls.
    noIds.setAbsent("account_id").setAbsent("order_i_d");
    EXPECT_EQ(paymentLineFindings(table, noIds.toColumns()), QStringList({"orderID", "accountId"}));
    try {
        // Throws when there are findings; if it returns, the next line records the failure. One
        // exception carries both findings, so its message can be checked for their order.
        table.validateIntegrity(noIds.toColumns(), true, noIds.toString());
        ADD_FAILURE() << "not refused";
    } catch (const InvalidDataException& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_LT(message.indexOf("• orderID"), message.indexOf("• accountId"));
    }
    // An update with the status alone is valid; a present null is refused only where NOT NULL.
    OrderTransactionEntityCompanion status;
    status.set("payment_status", "SUCCESS");
    EXPECT_TRUE(paymentLineFindings(table, status.toColumns(), false).isEmpty());
    // Both are present nulls, but only amount is NOT NULL, so tender_amount passes. The other
    // required columns are missing and still not reported, because this is not an insert.
    status.set("amount", SqlValue()).set("tender_amount", SqlValue());
    EXPECT_EQ(paymentLineFindings(table, status.toColumns(), false), QStringList({"amount"}));
}

TEST_F(OrderTransactionDaoTest, TheSupportSnapshotEmptiesCardDetails) {
    await(dao->insertDto(paymentLineDto("O1")));
    const auto file = await(DbHelper::instance().exportDatabaseSnapshotFile({"order_transaction_entity"}));
    ASSERT_TRUE(file.has_value());
    // Opens the exported file on a connection of its own, read-only, so the values below come from
    // the copy and not from the live database.
    SQLite::Database copy(file->toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(copy, "SELECT card_holder_name, exp_date, bank_r_r_n, last_four_digits, amount "
                              "FROM order_transaction_entity");
    ASSERT_TRUE(q.executeStep());
    // Holder name, expiry date and bank reference were filled in the stored line and must be NULL
    // in the copy. The last four digits and the amount are kept.
    EXPECT_TRUE(q.getColumn(0).isNull());
    EXPECT_TRUE(q.getColumn(1).isNull());
    EXPECT_TRUE(q.getColumn(2).isNull());
    EXPECT_EQ(q.getColumn(3).getString(), "4242");
    EXPECT_EQ(q.getColumn(4).getDouble(), 100.0);
}

TEST_F(OrderTransactionDaoTest, LegacyOrderInformationChecksAndThePosDateRead) {
    const UpdatedOrderInformationEntityTable& updated = declarationOf<UpdatedOrderInformationEntityTable>();
    struct Case {
        const char* column;
        QString value;
        bool refused;
    };
    // The lengths sit on both sides of each limit: an order id may have 256 characters and not
    // 257, a business day 255 and not 256. The order type needs 1 to 30, and is_error may not be
    // empty.
    const std::vector<Case> cases{
        {"order_i_d", QString(256, 'x'), false}, {"order_i_d", QString(257, 'x'), true},
        {"pos_date", QString(255, 'd'), false},  {"pos_date", QString(256, 'd'), true},
        {"order_type", QString(30, 't'), false}, {"order_type", "", true},
        {"order_type", QString(31, 't'), true},  {"is_error", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2").arg(c.column).arg(c.value.size()).toStdString());
        // Starts from a valid row, so a finding can come only from the one column the case
        // changes.
        UpdatedOrderInformationEntityCompanion v = UpdatedOrderInformationEntityCompanion::insert("O1", "{}");
        v.set(c.column, c.value);
        EXPECT_EQ(!updated.integrityProblems(v.toColumns(), true).empty(), c.refused);
    }
    UpdatedOrderInformationEntityCompanion none;
    // Only these two columns have to be given; the others may be left out of an insert.
    EXPECT_EQ(paymentLineFindings(updated, none.toColumns()), QStringList({"orderID", "orderInformation"}));

    // The business-day read: exact text, spaces included; blank asks nothing.
    EXPECT_FALSE(await(legacyOrdersExistOnPosDate(*db, "2026-12-15")));  // a new file: no rows
    sql("INSERT INTO order_information_entity (order_i_d, order_information, pos_date) VALUES ('L1', '{}', '2026-12-15')");
    sql("INSERT INTO order_information_entity (order_i_d, order_information, pos_date) VALUES ('L2', '{}', ' 2026-12-16 ')");
    EXPECT_TRUE(await(legacyOrdersExistOnPosDate(*db, "2026-12-15")));
    // Neither side is trimmed: a leading space in the question misses L1, and the day without
    // spaces misses L2, which was stored with them.
    EXPECT_FALSE(await(legacyOrdersExistOnPosDate(*db, " 2026-12-15")));
    EXPECT_FALSE(await(legacyOrdersExistOnPosDate(*db, "2026-12-16")));
    EXPECT_TRUE(await(legacyOrdersExistOnPosDate(*db, " 2026-12-16 ")));
    // The count is taken after the reads above, so it stays equal only if the blank questions are
    // answered without running a statement.
    const int before = statementCount();
    EXPECT_FALSE(await(legacyOrdersExistOnPosDate(*db, "   ")));
    EXPECT_FALSE(await(legacyOrdersExistOnPosDate(*db, "")));
    EXPECT_EQ(statementCount(), before);

    // The insert of L1 gave only three columns, so the values below are what the table supplies:
    // both flags read as false and the order type as "Dine In", while isCustomer has no default
    // and stays empty.
    const OrderInformation row = OrderInformation::read(rows("SELECT * FROM order_information_entity").front());
    EXPECT_FALSE(row.isSync);
    EXPECT_FALSE(row.isCashOrder);
    EXPECT_EQ(row.isCustomer, std::nullopt);
    EXPECT_EQ(row.orderType, "Dine In");
    EXPECT_TRUE(row.toString().startsWith("OrderInformation(id: 1, orderID: L1, isSync: false"));
}
