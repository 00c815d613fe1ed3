/*
 * Checks pending payments and held orders through their DAOs on the fixture's database. Pending
 * payments are terminal payments or reverts, which the insert helper writes with a request
 * payload; their order id may be missing at first and set later by reference. The pending tests
 * write through that helper and mostly compare the references left in the table. Held orders are
 * written whole from a DTO, replaced when the order id repeats, and listed newest first.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/hold_order_dao.h"
#include "zt_database/daos/pending_payment_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

class PendingPaymentDaoTest : public OfflineWorkTest {
protected:
    // The payload decides the kind of row: with one the type is "nector", without one it is
    // "card". The result is the new row's id, which a test can compare with the row it reads back.
    qint64 insert(const QString& ref, double amount, std::optional<QString> orderId,
                  std::optional<QString> payload = std::nullopt) {
        PendingPaymentDao dao(db);
        return await(dao.insertPendingPayment(
            PendingPaymentEntityCompanion::insert(ref, payload ? "nector" : "card", "", amount, orderId, payload)));
    }
    // Keeps the order in which the DAO returns the rows, which is by id, so the expected lists are
    // in insertion order.
    QStringList references() {
        PendingPaymentDao dao(db);
        QStringList refs;
        for (const auto& row : await(dao.getAllPendingPayments())) refs << row.externalTxnReferenceId;
        return refs;
    }
};

// The amount in this text is independent of the amount column, for which the tests pass values
// such as 5 or 7 beside the same payload.
const QString kRevert = QStringLiteral("{\"mobile\":\"98\",\"amount\":10,\"action\":\"revert\"}");

}  // namespace

// Stored: T1 (card, order O1), O1:coins (revert of O1), T2 (card, no order
// yet), O2:credit (revert of O2).
TEST_F(PendingPaymentDaoTest, DeletesAndTheOrderLink) {
    // One row of the table below: act returns the number of rows it changed, summed if it makes
    // several calls, and left holds the references that remain, in id order.
    struct Case {
        const char* name;
        std::function<int(PendingPaymentDao&)> act;
        int changed;
        QStringList left;
    };
    const std::vector<Case> cases{
        {"reverts of an order keep its terminal payment",
         [](PendingPaymentDao& d) { return await(d.deletePendingRevertsByOrderId("O1")); }, 1,
         {"T1", "T2", "O2:credit"}},
        {"the order delete removes both kinds",
         [](PendingPaymentDao& d) { return await(d.deletePendingPaymentByOrderId("O1")); }, 2, {"T2", "O2:credit"}},
        {"a NULL order id never matches, not even the empty id",
         [](PendingPaymentDao& d) {
             // The sum is 0 only if neither delete matched. T2 has a NULL order id, and in SQL
             // NULL is not equal to any value, the empty text included.
             return await(d.deletePendingPaymentByOrderId("")) + await(d.deletePendingRevertsByOrderId(""));
         },
         0, {"T1", "O1:coins", "T2", "O2:credit"}},
        {"by reference", [](PendingPaymentDao& d) { return await(d.deletePendingPaymentByReferenceId("T2")); }, 1,
         {"T1", "O1:coins", "O2:credit"}},
        {"by id", [](PendingPaymentDao& d) { return await(d.deletePendingPayment(1)); }, 1,
         {"O1:coins", "T2", "O2:credit"}},
        {"unknown keys", [](PendingPaymentDao& d) {
             // Three misses add up to 0 + 0 + 0: an unknown key is no error, and the update does
             // not create a row.
             return await(d.deletePendingPayment(99)) + await(d.deletePendingPaymentByReferenceId("none")) +
                    await(d.updateOrderIdByReferenceId("none", QString("O9")));
         },
         0, {"T1", "O1:coins", "T2", "O2:credit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM pending_payment_entity");
        // SQLite keeps the last AUTOINCREMENT id in sqlite_sequence even after the rows are
        // deleted. Each round inserts four rows, so without this the fifth case, "by id", would
        // find T1 at id 17 and its delete of id 1 would change nothing.
        sql("DELETE FROM sqlite_sequence WHERE name = 'pending_payment_entity'");
        insert("T1", 10, QString("O1"));
        insert("O1:coins", 5, QString("O1"), kRevert);
        insert("T2", 20, std::nullopt);
        insert("O2:credit", 7, QString("O2"), kRevert);
        PendingPaymentDao dao(db);
        EXPECT_EQ(c.act(dao), c.changed);
        EXPECT_EQ(references(), c.left);
    }

    // These checks go on with the rows of the last case, which changes nothing, so all four are
    // still there. A case added at the end that removes T2 or a revert would break them.
    PendingPaymentDao dao(db);
    EXPECT_EQ(await(dao.updateOrderIdByReferenceId("T2", QString("O3"))), 1);
    EXPECT_EQ(await(dao.getPendingPaymentByReferenceId("T2"))->orderId, QString("O3"));
    // nullopt writes NULL and so cuts the link again; it does not mean that the column is left
    // alone.
    EXPECT_EQ(await(dao.updateOrderIdByReferenceId("T2", std::nullopt)), 1);
    EXPECT_EQ(await(dao.getPendingPaymentByReferenceId("T2"))->orderId, std::nullopt);
    QStringList reverts;
    for (const auto& r : await(dao.getPendingRevertPayments())) reverts << r.externalTxnReferenceId;
    reverts.sort();
    EXPECT_EQ(reverts, QStringList({"O1:coins", "O2:credit"}));
}

TEST_F(PendingPaymentDaoTest, TwoRowsOfOneReferenceReadAsTheNewest) {
    PendingPaymentDao dao(db);
    EXPECT_TRUE(await(dao.getAllPendingPayments()).empty());
    EXPECT_FALSE(await(dao.getPendingPaymentByReferenceId("R")).has_value());
    insert("R", 10, std::nullopt);
    insert("S", 15, std::nullopt);
    // A reference need not be unique. The rows are now R, S, R by id, and the lookup must take the
    // later R with amount 30, not the first with 10.
    const qint64 newest = insert("R", 30, std::nullopt);
    const auto row = await(dao.getPendingPaymentByReferenceId("R"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, newest);
    EXPECT_EQ(row->amount, 30);
    EXPECT_EQ(references(), QStringList({"R", "S", "R"}));  // by id
}

TEST_F(PendingPaymentDaoTest, ARevertWrittenTwiceIsOneRowWithTheNewerValues) {
    PendingPaymentDao dao(db);
    for (double amount : {10.0, 25.0}) {  // the revert writer: delete by reference, then insert
        // An insert alone would add a second row under the same reference, so the delete has to
        // come first. In the first round it finds nothing; in the second it removes the row of 10,
        // which leaves only 25.
        await(dao.deletePendingPaymentByReferenceId("O1:coins"));
        insert("O1:coins", amount, QString("O1"), kRevert);
    }
    const auto all = await(dao.getAllPendingPayments());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front().amount, 25);
}

TEST_F(PendingPaymentDaoTest, TheReversalRequestIsStoredWithoutItsOneTimePassword) {
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    // Besides the one-time password, this text has a space after the first comma. The stored text
    // lacks both and keeps the other keys in their order, so the payload is written anew and not
    // copied as it came.
    insert("O1:coins", 10, QString("O1"),
           "{\"mobile\":\"98\", \"wallet_type\":\"coins\",\"amount\":10,\"action\":\"revert\",\"otp\":\"4821\","
           "\"reference_order_id\":\"O1\"}");
    PendingPaymentDao dao(db);
    const auto row = await(dao.getPendingPaymentByReferenceId("O1:coins"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->requestPayload,
              QString("{\"mobile\":\"98\",\"wallet_type\":\"coins\",\"amount\":10,\"action\":\"revert\","
                      "\"reference_order_id\":\"O1\"}"));
    EXPECT_EQ(row->paymentType, "nector");
    // The creation time is set during the insert, so it must lie between the two clock readings.
    // All are compared in whole seconds.
    EXPECT_GE(row->createdAt.toSecsSinceEpoch(), before);
    EXPECT_LE(row->createdAt.toSecsSinceEpoch(), QDateTime::currentSecsSinceEpoch());
    // Text that does not parse as JSON is returned unchanged.
    EXPECT_EQ(PendingPaymentDao::storedRequestPayload("not json"), "not json");
}

TEST_F(PendingPaymentDaoTest, AnInsertWithoutARequiredValueWritesNothing) {
    PendingPaymentEntityCompanion entry =
        PendingPaymentEntityCompanion::insert("R", "card", "", 10, std::nullopt, QString("{\"mobile\":\"9876\"}"));
    // The entry is complete up to here, so the missing amount is the only reason for the insert to
    // fail.
    entry.setAbsent("amount");
    PendingPaymentDao dao(db);
    try {
        await(dao.insertPendingPayment(entry));
        // Without this the test would pass if no exception came, since the checks stand in the
        // catch block.
        FAIL();
    } catch (const InvalidDataException& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("amount: This value was required")) << e.what();
        // The message names the column at fault but must not repeat the payload, which holds a
        // mobile number.
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("9876")) << e.what();
    }
    EXPECT_EQ(count("pending_payment_entity"), 0);
}

namespace {

zt_core::HoldOrder held(const char* id, qint64 seconds, const char* type) {
    zt_core::HoldOrder h;
    h.orderID = QString::fromUtf8(id);
    h.orderTime = QDateTime::fromSecsSinceEpoch(seconds);
    h.orderType = QString::fromUtf8(type);
    return h;
}

QStringList ids(const std::vector<HoldOrders>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.orderId;
    return out;
}

using HoldOrderDaoTest = OfflineWorkTest;

}  // namespace

TEST_F(HoldOrderDaoTest, HoldingTwiceUnderOneIdKeepsTheSecondHold) {
    HoldOrderDao dao(db);
    EXPECT_EQ(await(dao.getHoldOrderCount()), 0);
    EXPECT_TRUE(await(dao.getAll()).empty());
    await(dao.insertDto(held("H1", 1000, "ORDER")));
    // Same order id with a later time and another type, so each value checked below shows whether
    // the second hold replaced the first.
    auto again = held("H1", 2000, "SALES_ORDER");
    again.isNoInvoiceSale = true;
    await(dao.insertDto(again));

    const auto rows = await(dao.getAll());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().orderTime, QDateTime::fromSecsSinceEpoch(2000));
    EXPECT_EQ(rows.front().orderType, "SALES_ORDER");
    EXPECT_TRUE(rows.front().isNoInvoiceSale);
    // The row holds the whole order as JSON beside its own columns. Parsing it back gives the same
    // type, so the two agree after the replacement.
    EXPECT_EQ(rows.front().orderJson, again.orderJson());
    EXPECT_EQ(zt_core::HoldOrder::fromJson(zt_core::Json::parse(rows.front().orderJson.toStdString())).orderType,
              "SALES_ORDER");
    EXPECT_EQ(await(dao.getHoldOrderCount()), 1);
}

TEST_F(HoldOrderDaoTest, NewestHoldComesFirstAndDeleteIsByOrderId) {
    HoldOrderDao dao(db);
    // Inserted neither in rising nor in falling time order, so the expected list can come only
    // from sorting by order time.
    await(dao.insertDto(held("middle", 2000, "ORDER")));
    await(dao.insertDto(held("newest", 3000, "ORDER")));
    await(dao.insertDto(held("oldest", 1000, "ORDER")));
    EXPECT_EQ(ids(await(dao.getAll())), QStringList({"newest", "middle", "oldest"}));
    EXPECT_EQ(await(dao.deleteById("middle")), 1);
    EXPECT_EQ(await(dao.deleteById("middle")), 0);
    EXPECT_EQ(ids(await(dao.getAll())), QStringList({"newest", "oldest"}));
}

TEST_F(HoldOrderDaoTest, ARowWrittenWithoutTypeReadsAsAnOrder) {
    // Plain SQL goes past the DAO's writer and leaves out the type and the no-invoice flag, so the
    // values read below were not supplied by any insert.
    sql("INSERT INTO hold_order_entity (order_id, order_time, order_json) VALUES ('H', 5, '{}')");
    HoldOrderDao dao(db);
    const auto rows = await(dao.getAll());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().orderType, "ORDER");
    EXPECT_FALSE(rows.front().isNoInvoiceSale);
}

TEST_F(HoldOrderDaoTest, TheChangeSetTextEndsWithTheRowidSlot) {
    // Only the start and the end of the text are compared; the order time and the JSON in between
    // are left open.
    const QString text = HoldOrderDao::toCompanion(held("H1", 0, "ORDER")).toString();
    EXPECT_TRUE(text.startsWith("HoldOrderEntityCompanion(orderId: Value(H1), orderTime: Value(")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(", orderType: Value(ORDER), isNoInvoiceSale: Value(false), rowid: Value.absent())"))
        << text.toStdString();
}
