/*
 * Runs OrderDao against a real database and checks both what its calls return and what the rows
 * hold afterwards. Rows are mostly stored through the DAO, changed by the call under test and read
 * back with plain SQL, so a wrong column shows even if the DAO would read it the same way. Time
 * comes from the fixture's now, which makes stamped columns predictable. The last two tests also
 * ask SQLite for its query plan, so they fail when a query stops using its index even though its
 * results stay right.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/database/schema_migration.h"
#include "zt_database/entities/order_information_rows.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// A running order with the columns the tests rely on filled in. The defaults, DINE_IN and no
// reference id, are the combination the one-order-per-table rule applies to, so two such rows on
// one table above 0 collide. Creation date, payment status and channel stay unset.
Orders orderDaoRow(const QString& id, qint64 table, const QString& type = QStringLiteral("DINE_IN"),
                   std::optional<QString> ref = std::nullopt) {
    Orders r;
    r.orderID = id;
    r.tableID = table;
    r.orderType = type;
    r.orderStatus = QStringLiteral("ORDER_RUNNING");
    r.customerDetails = QStringLiteral("");
    r.billingUserID = -1;
    r.billingUserName = QStringLiteral("");
    r.orderRefID = std::move(ref);
    r.numReceiptPrints = 1;
    return r;
}

// The record form, on table 4. It carries channel 5 although insertDto does not write that column,
// which lets a test tell "not written" from "not given".
zt_core::OrderDTO orderDaoDto(const QString& id) {
    zt_core::OrderDTO d;
    d.orderID = id;
    d.tableID = 4;
    d.orderType = QStringLiteral("DINE_IN");
    d.orderStatus = QStringLiteral("ORDER_RUNNING");
    d.billingUserId = 7;
    d.billingUserName = QStringLiteral("asha");
    d.subTotal = 90;
    d.totalAmount = 100;
    d.channelId = 5;
    d.numReceiptPrints = 1;
    return d;
}

// Two orders on one table inside the caller's transaction: the second is
// refused by its savepoint, the first stays with the caller's commit.
QCoro::Task<int> orderDaoTwoInCallerTransaction(OrderDao* dao) {
    auto first = dao->insert(orderDaoRow(QStringLiteral("S1"), 3));
    co_await std::move(first);
    int refused = 0;
    // The refusal is caught inside the coroutine, so the task handed to the transaction ends
    // normally with 1 and the transaction commits. If the exception left here, it would end the
    // caller's task as well and S1 could not be expected to stay.
    try {
        auto second = dao->insert(orderDaoRow(QStringLiteral("S2"), 3));
        co_await std::move(second);
    } catch (const MultipleOrdersOnTableError&) {
        ++refused;
    }
    co_return refused;
}

// Adds an OrderDao and the fixed clock to the database fixture. The DAO is built in SetUp because
// it needs db, which the base SetUp assigns.
class OrderDaoTest : public OfflineWorkTest {
protected:
    void SetUp() override {
        OfflineWorkTest::SetUp();
        // This clock is global to the process and captures the fixture, so TearDown has to put an
        // empty one back. It reads now at each call: a test moves time by assigning now.
        zt_core::DateTimeUtils::setClock([this] { return now; });
        dao = std::make_unique<OrderDao>(db);
    }
    void TearDown() override {
        // The DAO was built from db, so it goes first; the base TearDown then releases db and
        // clears the database.
        dao.reset();
        zt_core::DateTimeUtils::setClock({});
        OfflineWorkTest::TearDown();
    }

public:
    // Every order as "id:table:status:ref", sorted.
    QStringList orders() {
        QStringList out;
        // A missing reference id prints as "-" and an empty one as nothing, so
        // "A:5:ORDER_RUNNING:-" and "A:5:ORDER_RUNNING:" keep NULL and "" apart.
        for (const Orders& o : await(dao->getAll()))
            out << QStringLiteral("%1:%2:%3:%4").arg(o.orderID).arg(o.tableID).arg(o.orderStatus, o.orderRefID.value_or("-"));
        out.sort();
        return out;
    }
    // Reads the raw columns past the DAO's entity mapping. An unknown id gives an empty row
    // instead of a failure.
    ResultRow orderColumns(const QString& id) {
        const auto found = rows("SELECT * FROM order_entity WHERE order_i_d = ?", {id});
        return found.empty() ? ResultRow{} : found.front();
    }
    // The same text form as the updated_at column, in whole seconds. It follows now, so call it
    // before moving the clock again.
    QString nowText() const { return now.toString("yyyy-MM-dd HH:mm:ss"); }

    std::unique_ptr<OrderDao> dao;
};

}  // namespace

TEST_F(OrderDaoTest, OneOrderPerTableRule) {
    struct Case {
        const char* name;
        std::vector<Orders> stored;
        Orders added;
        bool refused;
        QStringList after;
    };
    // Same id as the stored row but another status, so the expected list shows that the row was
    // rewritten and not merely left alone.
    Orders billed = orderDaoRow("A", 5);
    billed.orderStatus = "BILL_PRINTED";
    // In these cases a refusal takes everything at once: a new id, type exactly DINE_IN, a table
    // above 0, no reference id on the added order and none on the plain dine-in order already
    // there. Each accepted case changes one of these. For example, A with R1 on table 5 lets a
    // plain B in, while an empty reference on both is refused.
    const std::vector<Case> cases{
        {"a second plain dine-in order", {orderDaoRow("A", 5)}, orderDaoRow("B", 5), true, {"A:5:ORDER_RUNNING:-"}},
        {"the same order id again updates it", {orderDaoRow("A", 5)}, billed, false, {"A:5:BILL_PRINTED:-"}},
        {"a new order with a reference id", {orderDaoRow("A", 5)}, orderDaoRow("B", 5, "DINE_IN", "R1"), false,
         {"A:5:ORDER_RUNNING:-", "B:5:ORDER_RUNNING:R1"}},
        {"one running order with a reference id lets any in", {orderDaoRow("A", 5, "DINE_IN", "R1")},
         orderDaoRow("B", 5), false, {"A:5:ORDER_RUNNING:R1", "B:5:ORDER_RUNNING:-"}},
        {"an empty reference id is none", {orderDaoRow("A", 5, "DINE_IN", "")}, orderDaoRow("B", 5, "DINE_IN", ""),
         true, {"A:5:ORDER_RUNNING:"}},
        {"the type is compared exactly", {orderDaoRow("A", 5)}, orderDaoRow("B", 5, "dine_in"), false,
         {"A:5:ORDER_RUNNING:-", "B:5:ORDER_RUNNING:-"}},
        {"table 0 has no rule", {orderDaoRow("A", 0)}, orderDaoRow("B", 0), false,
         {"A:0:ORDER_RUNNING:-", "B:0:ORDER_RUNNING:-"}},
        {"no table (-1) has no rule", {orderDaoRow("A", -1)}, orderDaoRow("B", -1), false,
         {"A:-1:ORDER_RUNNING:-", "B:-1:ORDER_RUNNING:-"}},
        {"another table", {orderDaoRow("A", 5)}, orderDaoRow("B", 6), false,
         {"A:5:ORDER_RUNNING:-", "B:6:ORDER_RUNNING:-"}},
        {"a take-away order", {orderDaoRow("A", 5)}, orderDaoRow("B", 5, "TAKEAWAY"), false,
         {"A:5:ORDER_RUNNING:-", "B:5:ORDER_RUNNING:-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the ids A and B, so a row left from the case before would turn an insert
        // into an update or set off the rule.
        sql("DELETE FROM order_entity");
        for (const Orders& o : c.stored) await(dao->insert(o));
        if (c.refused) {
            // Caught by hand rather than with EXPECT_THROW because the message text is checked
            // too.
            try {
                await(dao->insert(c.added));
                ADD_FAILURE() << "not refused";
            } catch (const MultipleOrdersOnTableError& e) {
                EXPECT_STREQ(e.what(), "Multiple orders cannot run on a single table");
            }
        } else {
            await(dao->insert(c.added));
        }
        // Compared after refusals as well: a refused insert must leave the stored order as it was.
        EXPECT_EQ(orders(), c.after);
    }
}

TEST_F(OrderDaoTest, TheTableRuleHoldsForConcurrentAndNestedInserts) {
    // Both saves start before either is written: one is refused.
    auto first = dao->insert(orderDaoRow("A", 7));
    auto second = dao->insert(orderDaoRow("B", 7));
    int refused = 0;
    // Both tasks are awaited whichever one fails. The test does not fix which order wins, only
    // that one is refused and one row remains.
    for (auto* task : {&first, &second}) {
        try {
            await(std::move(*task));
        } catch (const MultipleOrdersOnTableError&) {
            ++refused;
        }
    }
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(count("order_entity"), 1);

    OrderDao* d = dao.get();
    // The lambda is no coroutine itself. It passes the pointer as a parameter, which is copied
    // into the coroutine's frame, so nothing depends on the lambda's captures once the task is
    // suspended. The result 1 is the refused S2.
    EXPECT_EQ(await(db->transaction<int>([d] { return orderDaoTwoInCallerTransaction(d); })), 1);
    EXPECT_EQ(await(dao->getActiveOrdersByTable(3)).size(), 1u);
    EXPECT_EQ(await(dao->getActiveOrdersByTable(3)).front().orderID, "S1");
}

// O1 is stored with columns the record lacks or leaves empty and is then written again from a
// record; O2 is written from a record alone. The first shows what an update keeps, the second what
// a new row gets.
TEST_F(OrderDaoTest, InsertDtoWritesTheRecordsColumnsOnly) {
    Orders stored = orderDaoRow("O1", 4);
    stored.paymentStatus = "PAID";
    stored.channelId = 3;
    stored.externalTxnReferenceId = "EXT";
    stored.parentOrderID = "P0";
    await(dao->insert(stored));

    zt_core::OrderDTO again = orderDaoDto("O1");
    again.paymentStatus = "";
    await(dao->insertDto(again));
    ResultRow r = orderColumns("O1");
    EXPECT_EQ(r.value("payment_status").toString(), "PAID");  // an empty status keeps the stored one
    EXPECT_EQ(r.value("channel_id").toLongLong(), 3);         // never written from the record
    EXPECT_EQ(r.value("external_txn_reference_id").toString(), "EXT");
    EXPECT_EQ(r.value("parent_order_i_d").toString(), "P0");  // a record without one keeps it
    EXPECT_EQ(r.value("billing_user_name").toString(), "asha");
    EXPECT_EQ(r.value("total_amount").toDouble(), 100.0);

    // O2 is a second plain dine-in order on table 4 beside O1. insert would refuse it, but
    // insertDto accepts it, which is why table 4 lists two orders further down.
    await(dao->insertDto(orderDaoDto("O2")));
    r = orderColumns("O2");
    EXPECT_TRUE(r.value("payment_status").isNull());
    EXPECT_TRUE(r.value("channel_id").isNull());
    EXPECT_FALSE(r.value("customer_details").isNull());  // without customers: ""
    EXPECT_EQ(r.value("customer_details").toString(), "");
    EXPECT_TRUE(r.value("creation_date_local").isNull());
    EXPECT_EQ(r.value("num_receipt_prints").toLongLong(), 1);

    const auto read = await(dao->getActiveOrderByOrderId("O2"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->billingUserID, 7);
    EXPECT_EQ(read->subTotal, 90.0);
    // Ids are matched by exact letter case, so "o2" does not find "O2".
    EXPECT_FALSE(await(dao->getActiveOrderByOrderId("o2")).has_value());
    // A stored order without a reference id and an unknown order give the same answer, so callers
    // cannot tell them apart by this call.
    EXPECT_EQ(await(dao->getOrderRefId("O2")), std::nullopt);
    EXPECT_EQ(await(dao->getOrderRefId("missing")), std::nullopt);
    EXPECT_TRUE(await(dao->getActiveOrderByTable(4)).has_value());
    EXPECT_EQ(await(dao->getActiveOrdersByTable(4)).size(), 2u);
    // The result is the number of rows deleted: 1 the first time, 0 once the order is gone.
    EXPECT_EQ(await(dao->deleteById("O1")), 1);
    EXPECT_EQ(await(dao->deleteById("O1")), 0);
    EXPECT_EQ(orders(), QStringList({"O2:4:ORDER_RUNNING:-"}));
}

TEST_F(OrderDaoTest, UpdatesOfRunningOrders) {
    // The reference ids R1 and R2 are what lets A and B share table 5. C on table 6 is the control
    // that updates by table must not touch.
    await(dao->insert(orderDaoRow("A", 5, "DINE_IN", "R1")));
    await(dao->insert(orderDaoRow("B", 5, "DINE_IN", "R2")));
    await(dao->insert(orderDaoRow("C", 6)));
    // Fills columns that orderDaoRow leaves alone, so that a later NULL proves the update cleared
    // them.
    sql("UPDATE order_entity SET dining_table_name = 'T5', pax_size = 4, discount_details = '[]'");

    EXPECT_EQ(await(dao->updatePaymentStatus("A", QString("PAID"))), 1);
    EXPECT_EQ(orderColumns("A").value("order_ref_i_d").toString(), "R1");  // kept without orderRefId
    // The two optional arguments differ: no payment status writes NULL, while an omitted reference
    // id keeps the stored one. Clearing the reference takes an explicit empty string, which is
    // stored as "".
    EXPECT_EQ(await(dao->updatePaymentStatus("A", std::nullopt, QString(""))), 1);
    EXPECT_TRUE(orderColumns("A").value("payment_status").isNull());
    EXPECT_EQ(orderColumns("A").value("order_ref_i_d").toString(), "");
    EXPECT_EQ(orderColumns("A").value("updated_at").toString(), nowText());

    EXPECT_EQ(await(dao->updateOrderStatusByTable("BILL_PRINTED", 5)), 2);
    EXPECT_EQ(orders(), QStringList({"A:5:BILL_PRINTED:", "B:5:BILL_PRINTED:R2", "C:6:ORDER_RUNNING:-"}));

    // Without a new name the rows move from table 5 to 9 and keep "T5"; the next move, 9 to 8,
    // passes "T8" and replaces it.
    EXPECT_EQ(await(dao->updateTableId(5, 9, std::nullopt)), 2);  // split parts move together
    EXPECT_EQ(orderColumns("B").value("dining_table_name").toString(), "T5");
    EXPECT_EQ(await(dao->updateTableId(9, 8, QString("T8"))), 2);
    EXPECT_EQ(orderColumns("A").value("dining_table_name").toString(), "T8");
    EXPECT_EQ(orderColumns("C").value("table_i_d").toLongLong(), 6);

    // No pax size means NULL here, not "keep": the 4 set above is gone afterwards.
    EXPECT_EQ(await(dao->updateBillingPaxDetails(3, "ravi", "C", std::nullopt)), 1);
    EXPECT_TRUE(orderColumns("C").value("pax_size").isNull());
    EXPECT_EQ(orderColumns("C").value("billing_user_name").toString(), "ravi");
    EXPECT_EQ(await(dao->updateAdjustmentDetails(std::nullopt, std::nullopt, "C")), 1);
    EXPECT_TRUE(orderColumns("C").value("discount_details").isNull());
    // The amounts go in by position: after 1, 2, 3, 4 the discount is 1 and the total is 4, so
    // swapped arguments would show.
    EXPECT_EQ(await(dao->updateAmounts("C", 1, 2, 3, 4)), 1);
    EXPECT_EQ(orderColumns("C").value("total_amount").toDouble(), 4.0);
    EXPECT_EQ(orderColumns("C").value("discount_amount").toDouble(), 1.0);

    // No row with the id: 0, nothing written and nothing inserted.
    const auto before = orders();
    // Kept as callables so that one loop runs them all and names a failing one by its index. The
    // id X and table 99 are on no stored row.
    const std::vector<std::function<int()>> unknown{
        [&] { return await(dao->updateAmounts("X", 1, 2, 3, 4)); },
        [&] { return await(dao->updatePaymentStatus("X", QString("PAID"), QString("R"))); },
        [&] { return await(dao->updateOrderStatus("X", "CLOSED")); },
        [&] { return await(dao->updateOrderStatusByTable("CLOSED", 99)); },
        [&] { return await(dao->updateOrderRefId("X", QString("R"))); },
        [&] { return await(dao->updateParentOrderId("X", QString("P"))); },
        [&] { return await(dao->updateTableId(99, 5, QString("T"))); },
        [&] { return await(dao->updateCustomerDetails("{}", "X")); },
        [&] { return await(dao->updateAdjustmentDetails(QString("[]"), QString("[]"), "X")); },
        [&] { return await(dao->updateBillingPaxDetails(1, "x", "X", 2)); },
        [&] { return await(dao->updateInvoiceNumber(QString("INV"), "X")); },
    };
    for (std::size_t i = 0; i < unknown.size(); ++i) EXPECT_EQ(unknown[i](), 0) << "update " << i;
    EXPECT_EQ(orders(), before);
    EXPECT_EQ(count("order_entity"), 3);
}

TEST_F(OrderDaoTest, InvoiceNumberStampsTheOrderAndTellsWatchersOnlyOfAChange) {
    Orders a = orderDaoRow("A1", 2);
    a.numReceiptPrints = 3;
    await(dao->insert(a));
    int orderNotices = 0;
    int holdNotices = 0;
    // Counts the change signals that name each table. One signal carries a set of tables, so it
    // adds at most 1 to each counter.
    QObject::connect(&db->connection(), &DatabaseConnection::tablesUpdated, [&](const QSet<QString>& tables) {
        orderNotices += tables.contains("order_entity") ? 1 : 0;
        holdNotices += tables.contains("hold_order_entity") ? 1 : 0;
    });
    int emissions = 0;
    auto watch = dao->watchActiveOrderByOrderId("A1", [&](const std::optional<Orders>&) { ++emissions; });
    // The watcher first reports the current row. Waiting for that makes a second emission
    // attributable to the invoice update alone.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return emissions == 1; }));

    EXPECT_EQ(await(dao->updateInvoiceNumber(QString("INV-1"), "a1")), 0);  // letter case differs
    EXPECT_EQ(await(dao->updateInvoiceNumber(QString("INV-1"), "nope")), 0);
    // A write elsewhere, announced after anything the two above announced.
    sql("INSERT INTO hold_order_entity (order_id, order_time, order_json) VALUES ('H', 1, '{}')");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return holdNotices == 1; }));
    EXPECT_EQ(orderNotices, 0);

    // Moves the clock by 65 seconds, from 1,800,000,000 to 1,800,000,065, so the stamp has to come
    // from the time of the update and not from the start of the test.
    now = now.addSecs(65);
    EXPECT_EQ(await(dao->updateInvoiceNumber(QString("INV-1"), "A1")), 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return emissions == 2; }));
    EXPECT_EQ(orderNotices, 1);
    ResultRow r = orderColumns("A1");
    EXPECT_EQ(r.value("invoice_number").toString(), "INV-1");
    EXPECT_EQ(r.value("updated_at").toString(), nowText());
    EXPECT_TRUE(QDateTime::fromString(r.value("updated_at").toString(), "yyyy-MM-dd HH:mm:ss").isValid());
    // Setting the invoice number leaves the print count at the stored 3.
    EXPECT_EQ(r.value("num_receipt_prints").toLongLong(), 3);
    // Clearing the number is an update like any other and still reports 1 row.
    EXPECT_EQ(await(dao->updateInvoiceNumber(std::nullopt, "A1")), 1);
    EXPECT_TRUE(orderColumns("A1").value("invoice_number").isNull());
}

TEST_F(OrderDaoTest, ReceiptPrintCountsInBothTables) {
    // Writes the legacy row directly, so a test can give it a count that differs from the order's
    // and start it as already synced.
    const auto legacy = [this](const QString& id, qint64 prints, bool synced) {
        sql("INSERT INTO updated_order_information_entity (order_i_d, order_information, num_receipt_prints, is_sync) "
            "VALUES (?, '{}', ?, ?)",
            {id, prints, synced ? 1 : 0});
    };
    Orders o = orderDaoRow("O3", 2);
    o.numReceiptPrints = 3;
    await(dao->insert(o));
    legacy("O3", 5, true);
    // The order row says 3 and the legacy row 5; the answer is 5. With neither row, or with a
    // stored 0, it is 1.
    EXPECT_EQ(await(dao->getNumReceiptPrints("O3")), 5);
    EXPECT_EQ(await(dao->getNumReceiptPrints("none")), 1);
    Orders old = orderDaoRow("OLD", 8);
    old.numReceiptPrints = 0;  // a row from before the column's default was 1
    await(dao->insert(old));
    EXPECT_EQ(await(dao->getNumReceiptPrints("OLD")), 1);

    // Neither row: one legacy row, with its defaults, and 1 row written.
    EXPECT_EQ(await(dao->updateNumReceiptPrints(2, "N1")), 1);
    const auto made = rows("SELECT * FROM updated_order_information_entity WHERE order_i_d = 'N1'");
    ASSERT_EQ(made.size(), 1u);
    const UpdatedOrderInformation n1 = UpdatedOrderInformation::read(made.front());
    EXPECT_EQ(n1.numReceiptPrints, 2);
    EXPECT_EQ(n1.orderInformation, "{}");
    EXPECT_EQ(n1.orderType, "Dine In");
    EXPECT_FALSE(n1.isSync);
    EXPECT_FALSE(n1.isKotReprint);
    EXPECT_FALSE(n1.isNoInvoiceSale);
    EXPECT_EQ(n1.posDate, std::nullopt);
    EXPECT_EQ(count("order_entity"), 2);  // the order table gains nothing

    // Two legacy rows: only the higher id changes, is_sync cleared.
    legacy("O3", 6, true);
    // The 2 is one order row plus one legacy row. Of the legacy rows holding 5 and 6, only the
    // later one becomes 7; the earlier keeps both its count and its sync mark.
    EXPECT_EQ(await(dao->updateNumReceiptPrints(7, "O3")), 2);
    const auto o3 = rows("SELECT num_receipt_prints AS n, is_sync AS s FROM updated_order_information_entity "
                         "WHERE order_i_d = 'O3' ORDER BY id");
    ASSERT_EQ(o3.size(), 2u);
    EXPECT_EQ(o3[0].value("n").toLongLong(), 5);
    EXPECT_EQ(o3[0].value("s").toLongLong(), 1);
    EXPECT_EQ(o3[1].value("n").toLongLong(), 7);
    EXPECT_EQ(o3[1].value("s").toLongLong(), 0);
    EXPECT_EQ(orderColumns("O3").value("num_receipt_prints").toLongLong(), 7);
    EXPECT_EQ(orderColumns("O3").value("updated_at").toString(), nowText());
    EXPECT_EQ(await(dao->getNumReceiptPrints("O3")), 7);

    // An id the legacy row cannot hold: refused, and the order's count is undone too.
    const QString longId(257, QLatin1Char('x'));
    // O3 already holds table 2 as a plain dine-in order, so this one is a take-away order to get
    // past the table rule. The id has 257 characters.
    await(dao->insert(orderDaoRow(longId, 2, "TAKEAWAY")));
    const qint64 legacyRows = count("updated_order_information_entity");
    EXPECT_THROW(await(dao->updateNumReceiptPrints(2, longId)), InvalidDataException);
    EXPECT_EQ(orderColumns(longId).value("num_receipt_prints").toLongLong(), 1);
    // insert leaves updated_at empty, so NULL here shows that the stamp was rolled back together
    // with the count.
    EXPECT_TRUE(orderColumns(longId).value("updated_at").isNull());
    EXPECT_EQ(count("updated_order_information_entity"), legacyRows);
}

TEST_F(OrderDaoTest, RunningTotalsOfEveryTableInOneRead) {
    // The local name rows hides the fixture's query helper inside this test. The take-away type
    // lets T1, T2 and T3 share table 4.
    const struct {
        const char* id;
        qint64 table;
        const char* status;
        double total;
    } rows[] = {
        {"T1", 4, "ORDER_RUNNING", 100.5}, {"T2", 4, "BILL_PRINTED", 20.0}, {"T3", 4, "COMPLETED", 999.0},
        {"T4", 6, "CLOSED", 50.0},          {"T5", 7, "ORDER_RUNNING", 0.0}, {"T6", -1, "PREPARING", 12.0},
    };
    for (const auto& r : rows) {
        Orders row = orderDaoRow(QString::fromLatin1(r.id), r.table, QStringLiteral("TAKE_AWAY"));
        row.orderStatus = QString::fromLatin1(r.status);
        row.totalAmount = r.total;
        await(dao->insert(row));
    }
    auto totals = await(dao->getTotalsByTable({QStringLiteral("COMPLETED"), QStringLiteral("CLOSED")}));
    // Sorted by table id first, so the check does not depend on the order in which the tables are
    // returned.
    std::sort(totals.begin(), totals.end());
    // Finished orders do not count; a table whose orders are all finished
    // (6) is not listed at all.
    EXPECT_EQ(totals, (std::vector<std::pair<qint64, double>>{{-1, 12.0}, {4, 120.5}, {7, 0.0}}));
    // With nothing excluded the groups are -1, 4, 6 and 7.
    EXPECT_EQ(await(dao->getTotalsByTable({})).size(), 4u) << "no status left out";
}

// The running orders' list reads the running rows alone, through the index
// kept on them, in the order they were stored; every other status is running,
// compared exactly as stored.
TEST_F(OrderDaoTest, RunningOrdersAreReadThroughTheirIndexInStoredOrder) {
    struct Case {
        const char* status;
        bool running;
    };
    const std::vector<Case> cases{
        {"ORDER_RUNNING", true}, {"COMPLETED", false},      {"BILL_PRINTED", true}, {"CLOSED", false},
        {"DELIVERED", false},    {"ORST_DELIVERED", false}, {"closed", true},       {"", true},
    };
    QStringList expected;
    int n = 0;
    for (const Case& c : cases) {
        // The first row is Z9 on table 1, the last Z2 on table 8. Falling ids make a list sorted
        // by id differ from the stored order, and a table for each order keeps the table rule out
        // of the way.
        Orders row = orderDaoRow(QStringLiteral("Z%1").arg(9 - n), n + 1);  // ids against the stored order
        row.orderStatus = QString::fromLatin1(c.status);
        await(dao->insert(row));
        if (c.running) expected << row.orderID;
        ++n;
    }
    QStringList listed;
    for (const Orders& o : await(dao->getRunningOrders())) listed << o.orderID;
    EXPECT_EQ(listed, expected);

    // A finished order that runs again is listed; a running one that ends is not.
    await(dao->updateOrderStatus(QStringLiteral("Z8"), QStringLiteral("ORDER_RUNNING")));  // was COMPLETED
    await(dao->updateOrderStatus(QStringLiteral("Z9"), QStringLiteral("CLOSED")));         // was running
    listed.clear();
    for (const Orders& o : await(dao->getRunningOrders())) listed << o.orderID;
    // Z8 appears ahead of Z7, at its original place: a status change does not move an order to the
    // end.
    EXPECT_EQ(listed, (QStringList{"Z8", "Z7", "Z3", "Z2"}));

    // The plan is asked with the shared condition text itself. SQLite uses an index limited to
    // certain rows only if the query's condition implies the index's own, so a reworded condition
    // could lose it while the results stay the same.
    const auto plan = rows(QStringLiteral("EXPLAIN QUERY PLAN SELECT \"rowid\" FROM \"order_entity\" WHERE ") +
                           QString::fromLatin1(kRunningOrderCondition));
    QStringList details;
    for (const ResultRow& r : plan) details << r.value("detail").toString();
    EXPECT_TRUE(details.join(' ').contains("idx_order_entity_running")) << details.join(' ').toStdString();
}

// The day's summary reads the asked days' orders (and their lines) out of
// every order the till has kept: by the day of the local creation time, found
// through that day's index rather than by reading the whole table.
TEST_F(OrderDaoTest, OrdersAndLinesOfTheAskedDaysAreFoundByTheDayIndex) {
    struct Case {
        const char* id;
        std::optional<const char*> created;
        const char* status;
    };
    // The first ten characters decide the day, whatever follows them: "2026-12-310" counts as
    // 2026-12-31, while the nine characters of "2026-12-3" match no day.
    const std::vector<Case> cases{
        {"D1", "2026-12-30 23:59:59", "ORST_DELIVERED"},  // the evening before
        {"D2", "2026-12-31 00:00:00", "ORST_DELIVERED"},  // the first second
        {"D3", "2026-12-31T23:59:59", "ORST_DELIVERED"},  // the last, in ISO form
        {"D4", "2026-12-31", "ORST_DELIVERED"},           // the day alone
        {"D5", "2026-12-31 12:00:00", "CANCELLED"},       // listed; its lines not summed
        {"D6", "2026-12-3", "ORST_DELIVERED"},            // shorter than a day: on none
        {"D7", std::nullopt, "ORST_DELIVERED"},
        {"D8", "2027-01-01 00:00:00", "ORST_DELIVERED"},  // the next morning
        {"D9", "2026-12-310", "ORST_DELIVERED"},          // a day's ten characters, then more
    };
    OrderItemDao items(db);
    std::vector<zt_core::OrderItemDTO> lines;
    qint64 table = 1;
    for (const Case& c : cases) {
        // Each order gets its own table, 1 to 9, because they are all plain dine-in orders.
        Orders row = orderDaoRow(QString::fromLatin1(c.id), table++);
        row.orderStatus = QString::fromLatin1(c.status);
        if (c.created) row.creationDateLocal = QString::fromLatin1(*c.created);
        await(dao->insert(row));
        // One line for each order, alike but for the order id, so the ids that come back tell
        // which orders' lines were read.
        zt_core::OrderItemDTO l;
        l.orderID = row.orderID;
        l.kotSubId = 1;
        l.productID = 42;
        l.productName = QStringLiteral("Tea");
        l.qty = 1;
        l.price = 10;
        lines.push_back(l);
    }
    await(items.insertFromNetwork(lines));

    // Generic because orders and item lines both carry orderID. Duplicates are kept, so a line
    // returned twice would fail the comparison.
    const auto ids = [](const auto& found) {
        QStringList out;
        for (const auto& r : found) out << r.orderID;
        out.sort();
        return out;
    };
    // Both days are included in the range. The two expected lists differ by D5, whose order is
    // cancelled.
    struct Asked {
        const char* from;
        const char* to;
        QStringList orders;
        QStringList linesOf;
    };
    const std::vector<Asked> asked{
        {"2026-12-31", "2026-12-31", {"D2", "D3", "D4", "D5", "D9"}, {"D2", "D3", "D4", "D9"}},
        {"2026-12-30", "2026-12-31", {"D1", "D2", "D3", "D4", "D5", "D9"}, {"D1", "D2", "D3", "D4", "D9"}},
        {"2026-12-31", "2027-01-01", {"D2", "D3", "D4", "D5", "D8", "D9"}, {"D2", "D3", "D4", "D8", "D9"}},
        {"2027-01-02", "2027-01-09", {}, {}},
        {"2026-12-31", "2026-12-30", {}, {}},  // a range the wrong way round holds no day
    };
    for (const Asked& a : asked) {
        SCOPED_TRACE(std::string(a.from) + " .. " + a.to);
        EXPECT_EQ(ids(await(dao->getCreatedOnDays(QString::fromLatin1(a.from), QString::fromLatin1(a.to)))), a.orders);
        EXPECT_EQ(ids(await(items.getItemsOfOrdersCreatedOnDays(QString::fromLatin1(a.from), QString::fromLatin1(a.to)))),
                  a.linesOf);
    }

    const auto plan = rows(QStringLiteral("EXPLAIN QUERY PLAN SELECT \"rowid\" FROM \"order_entity\" WHERE ") +
                               QString::fromLatin1(kCreatedOnDays),
                           {QStringLiteral("2026-12-31"), QStringLiteral("2026-12-31")});
    // A plan can have several rows, so their details are joined before the index name is looked
    // for; the joined text is also the failure message.
    QStringList details;
    for (const ResultRow& r : plan) details << r.value("detail").toString();
    EXPECT_TRUE(details.join(' ').contains("USING INDEX idx_order_entity_created_day")) << details.join(' ').toStdString();
}
