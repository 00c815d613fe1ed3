/*
 * Runs bill splitting, table reset and order closing through the repository against a simulator
 * database and checks the rows they leave. The fixture seeds one running order on table 5 through
 * the DAOs, a test then calls the repository, and the outcome is read back through the same DAOs.
 * For splits, the orders, tickets, lines and table 5 are flattened into sorted text, so one string
 * comparison covers them together. Table rows are stored first because the later status update
 * addresses one of them.
 */
#include <gtest/gtest.h>

#include "fine_dine_builders.h"
#include "simulator_database_fixture.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/split_bill_save_request.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

// Ticket, position within the ticket and product together name the source line. The quantity may
// be less than the stored one, as when 1 of the 3 units of product 501 moves.
zt_core::SplitBillItem splitMove(qint64 kot, qint64 sub, qint64 product, double qty) {
    zt_core::SplitBillItem item;
    item.kotId = kot;
    item.kotSubId = sub;
    item.productId = product;
    item.qty = qty;
    return item;
}

// Fields are filled by position, so the order here must match the struct. The reference derives
// from the id: "T1" gets "REF-T1", which the expected order rows rely on.
zt_core::SplitBillOrderTarget splitInto(const char* id, std::vector<zt_core::SplitBillItem> items) {
    return {QString::fromLatin1(id), QStringLiteral("REF-") + QString::fromLatin1(id), std::nullopt, std::move(items)};
}

// Table 5 running order "S": ticket 1 with 3 x product 501 at 100 and
// 1 x 502 at 50, ticket 2 with 2 x 601 at 30.
class DiningOrderSplitTest : public sim_testing::SimulatorDatabaseTest {
protected:
    // The base set-up runs before the injections. Tables 3 and 4 get no order; they are there for
    // the merge that the reset test builds around table 5.
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        repository = inject<DedoDodiOrderRepository>();
        tables = inject<zt_database::TableDao>();
        orders = inject<zt_database::OrderDao>();
        lines = inject<zt_database::OrderItemDao>();
        kots = inject<zt_database::KotDao>();
        for (qint64 id : {3, 4, 5}) storeTable(id);
        seatOrder("S", 5, QStringLiteral("REF-S"));
        storeLine("S", 1, 1, 501, 3, 100);
        storeLine("S", 1, 2, 502, 1, 50);
        storeLine("S", 2, 1, 601, 2, 30);
        // The start time gives the reset test a value that has to disappear again.
        await(tables->updateTableStatus("ORDER_RUNNING", 5, {.orderStartTime = QStringLiteral("2026-12-16 10:00:00")}));
    }
    // Drops the fixture's shares in the repository and DAOs before the base class tears down what
    // it set up.
    void TearDown() override {
        repository.reset();
        tables.reset();
        orders.reset();
        lines.reset();
        kots.reset();
        SimulatorDatabaseTest::TearDown();
    }

    void storeTable(qint64 id) {
        await(tables->insertDto(zt_core::TableDTO::fromJson(
            Json{{"tableID", id}, {"tableName", QStringLiteral("T%1").arg(id)}, {"currentTableStatus", "OPEN"}})));
    }
    void seatOrder(const QString& id, qint64 table, std::optional<QString> ref = std::nullopt) {
        zt_core::OrderDTO order;
        order.orderID = id;
        order.orderRefID = ref;
        order.tableID = table;
        order.tableName = QStringLiteral("T%1").arg(table);
        order.orderType = "DINE_IN";
        order.orderStatus = "ORDER_RUNNING";
        order.customerDetails = "{\"name\":\"Asha\"}";
        // The sum of the seeded lines of "S": 3 x 100 + 1 x 50 + 2 x 30 = 410. It is fixed, so
        // "S2" carries it too although it has no lines.
        order.subTotal = 410;
        order.totalAmount = 410;
        await(orders->insertDto(order));
    }
    void storeLine(const QString& order, qint64 kot, qint64 sub, qint64 product, double qty, double price) {
        if (!await(kots->getKotByOrderAndKot(order, kot))) await(kots->insertDto(zt_data_source_tests::fineDineKot(order, kot, 5)));
        zt_core::OrderItemDTO l = zt_data_source_tests::fineDineLine(order, kot, sub, product, qty);
        l.price = price;
        l.mrp = price;
        l.unit = "{}";
        await(lines->insertDto(l));
    }
    // Everything a split may touch, as text.
    QString dining() {
        QStringList out;
        for (const auto& o : await(orders->getAll())) {
            out << QStringLiteral("order %1 %2 ref=%3 parent=%4 sub=%5 total=%6")
                       .arg(o.orderID, o.orderStatus, o.orderRefID.value_or("-"), o.parentOrderID.value_or("-"))
                       .arg(o.subTotal)
                       .arg(o.totalAmount);
            // The text leaves out the order id, so equal ticket numbers of different orders give
            // equal entries, and only their count tells them apart.
            for (const auto& k : await(kots->getKotsByOrder(o.orderID))) out << QStringLiteral("  kot %1").arg(k.kotNumber);
        }
        for (const auto& l : await(lines->getAll())) {
            out << QStringLiteral("line %1 %2/%3 %4 x%5").arg(l.orderID).arg(l.kotID).arg(l.kotSubId.value_or(0)).arg(l.productId).arg(l.qty);
        }
        const auto table = await(tables->getTableByTableId(5));
        out << QStringLiteral("table 5 %1 %2").arg(table->currentTableStatus).arg(table->runningBillAmount.value_or(-1));
        // Sorting makes the text independent of the order in which the DAOs return rows. The
        // leading spaces put the tickets ahead of the lines, orders and table.
        out.sort();
        return out.join('\n');
    }

    std::shared_ptr<DedoDodiOrderRepository> repository;
    std::shared_ptr<zt_database::TableDao> tables;
    std::shared_ptr<zt_database::OrderDao> orders;
    std::shared_ptr<zt_database::OrderItemDao> lines;
    std::shared_ptr<zt_database::KotDao> kots;
};

}  // namespace

TEST_F(DiningOrderSplitTest, ASplitWithoutSnapshotsPricesEachBillFromItsLines) {
    zt_core::SplitBillSaveRequest request;
    request.sourceOrderId = "S";
    // T1 takes 1 of 3 units of 501 and the whole of 502, 100 + 50 = 150; T2 takes 2 x 30 = 60; S
    // keeps 2 x 100 = 200. Together that is the original 410, which the table still shows. The
    // target without items leaves no order behind.
    request.targets = {splitInto("T1", {splitMove(1, 1, 501, 1), splitMove(1, 2, 502, 1)}),
                       splitInto("T2", {splitMove(2, 1, 601, 2)}), splitInto("EMPTY", {})};
    await(repository->splitBill(request));
    const QStringList expected{
        "  kot 1",  // T1's copy
        "  kot 1",  // kept on S: a line of it stays
        "  kot 2",  // T2's copy; S's went with its last line
        "line S 1/1 501 x2",
        "line T1 1/1 501 x1",
        "line T1 1/2 502 x1",
        "line T2 2/1 601 x2",
        "order S BILL_PRINTED ref=REF-S parent=S sub=200 total=200",
        "order T1 BILL_PRINTED ref=REF-T1 parent=S sub=150 total=150",
        "order T2 BILL_PRINTED ref=REF-T2 parent=S sub=60 total=60",
        "table 5 BILL_PRINTED 410",
    };
    EXPECT_EQ(dining(), expected.join('\n'));
    const auto t1 = await(orders->getActiveOrderByOrderId("T1"));
    EXPECT_EQ(t1->taxAmount, 0);
    EXPECT_EQ(t1->discountAmount, 0);
    EXPECT_EQ(t1->customerDetails, "{\"name\":\"Asha\"}");
}

TEST_F(DiningOrderSplitTest, EverySplitErrorLeavesEveryTableAsItWas) {
    const QString before = dining();
    const struct {
        const char* source;
        zt_core::SplitBillItem failing;
        const char* message;
    } cases[] = {
        {"NOPE", splitMove(1, 1, 501, 1), "Source order not found"},
        {"S", splitMove(9, 1, 501, 1), "KOT 9 not found for source order"},
        {"S", splitMove(1, 1, 999, 1), "Split item not found in source order"},
        {"S", splitMove(1, 1, 501, 5), "Split quantity exceeds source quantity"},
    };
    // The cases share one database without reseeding, so each starts from the seeded state only
    // because the failure before it left nothing behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        zt_core::SplitBillSaveRequest request;
        request.sourceOrderId = c.source;
        // Differs from "REF-S", so a new reference surviving on the source order would show in the
        // snapshot.
        request.mainOrderRefId = QStringLiteral("REF-MAIN");
        // A good first bill, so the failing one comes after writes.
        request.targets = {splitInto("T1", {splitMove(1, 2, 502, 1)}), splitInto("T2", {c.failing})};
        try {
            await(repository->splitBill(request));
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(dining(), before);
    }
}

TEST_F(DiningOrderSplitTest, AResetUndoesTheMergeItsTableBelongsToAndEmptiesTheTable) {
    // Table 3 becomes the parent of 4 and 5. Resetting child 5 must therefore also free its
    // sibling 4 and clear the merged names on 3.
    await(tables->mergeTables({3, "4,5", "T4,T5", 6}));
    await(repository->resetTable(5));  // a merge child: its parent's merge goes
    const auto child = await(tables->getTableByTableId(5));
    EXPECT_EQ(child->currentTableStatus, "OPEN");
    EXPECT_FALSE(child->runningBillAmount.has_value());
    EXPECT_FALSE(child->orderStartTime.has_value());
    EXPECT_FALSE(child->isMerged);
    EXPECT_FALSE(await(tables->getTableByTableId(4))->isMerged);
    EXPECT_TRUE(await(tables->getTableByTableId(3))->mergedTableNames.isEmpty());
    EXPECT_TRUE(await(orders->getAll()).empty());
    EXPECT_TRUE(await(lines->getAll()).empty());
    EXPECT_TRUE(await(kots->getKotsByOrder("S")).empty());
    // Nothing to reset is no error.
    EXPECT_NO_THROW(await(repository->resetTable(77)));
}

TEST_F(DiningOrderSplitTest, ClosingOneOfTwoOrdersKeepsTheTableAndTheLastOneOpensIt) {
    seatOrder("S2", 5, QStringLiteral("REF-S2"));
    // "S2" still sits at table 5, so the table keeps running while the lines and tickets of "S"
    // are already gone.
    await(repository->closeOrder("S", 5));
    EXPECT_EQ(await(tables->getTableState(5)), "ORDER_RUNNING");
    EXPECT_TRUE(await(lines->getItemsByOrderId("S")).empty());
    EXPECT_TRUE(await(kots->getKotsByOrder("S")).empty());
    await(repository->closeOrder("S2", 5));
    EXPECT_EQ(await(tables->getTableState(5)), "OPEN");
    EXPECT_TRUE(await(orders->getAll()).empty());
}
