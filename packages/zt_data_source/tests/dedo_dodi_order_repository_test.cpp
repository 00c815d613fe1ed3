/*
 * Drives the restaurant order repository through the life of an order: tickets are saved, lines
 * change status or are voided, and bills are printed and reopened. Saving a ticket writes the
 * order, its ticket and its lines, and for a dine-in order also the table, so tests break one of
 * these writes with a database trigger and check that the rest is undone. A void goes to the back
 * office first and to the database second, with a memory in between for reports whose local write
 * failed. The stream tests wait for refreshes caused by writes to the watched tables. Most tests
 * save through the repository and check the rows through the DAOs.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <functional>

#include "fine_dine_builders.h"
#include "simulator_database_fixture.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/restaurant/create_kot_command.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/utils/dev_log.h"
#include "zt_data_source/implementation/dedo_dodi_order_repository_impl.h"
#include "zt_data_source/implementation/ongoing_orders_watch.h"
#include "zt_logging/console/developer_console.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/daos/void_kot_item_dao.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;
using zt_data_source_tests::fineDineKot;
using zt_data_source_tests::fineDineLine;
using zt_data_source_tests::fineDineOrder;

namespace {

// Order, ticket number and line number within the ticket together point at the line to be voided,
// and the quantity says how much of it goes. The reference id is left empty unless a test needs
// the id under which the server knows the order.
zt_core::VoidKotItemDTO fineDineVoid(const QString& order, qint64 kot, qint64 sub, qint64 product, double qty,
                                     const QString& refId = {}) {
    zt_core::VoidKotItemDTO v;
    v.orderID = order;
    v.orderRefID = refId;
    v.kotID = kot;
    v.kotSubId = sub;
    v.productId = product;
    v.productName = QStringLiteral("Dish %1").arg(product);
    v.qty = qty;
    v.price = 50;
    v.soldIn = 1;
    v.soldInValue = "PCS";
    v.voidTimeLocal = "2026-12-16 10:05:00";
    return v;
}

// Nothing is worked out here, so callers pass figures that fit together: 52.5, 50, 2.5 and 0 make
// a total of subtotal plus tax.
zt_core::AmountDetail fineDineAmount(double total, double subtotal, double tax, double discount) {
    zt_core::AmountDetail::Fields f;
    f.total = total;
    f.subtotal = subtotal;
    f.totalTax = tax;
    f.totalDiscount = discount;
    return zt_core::AmountDetail(f);
}

// The repository as the locator builds it, over the simulator and a real
// database file, with dining tables 5 to 8 stored "OPEN".
class FineDineOrderTest : public sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        repository = inject<DedoDodiOrderRepository>();
        tables = inject<zt_database::TableDao>();
        orders = inject<zt_database::OrderDao>();
        lines = inject<zt_database::OrderItemDao>();
        kots = inject<zt_database::KotDao>();
        voids = inject<zt_database::VoidKotItemDao>();
        for (qint64 id : {5, 6, 7, 8}) storeTable(id, "OPEN");
        // The void report takes its user name from this preference.
        preferences->putString("user_name", "Ravi");
    }
    void TearDown() override {
        // The repository and the DAOs are released before the fixture tears down, so no member
        // still holds them while the database goes away.
        repository.reset();
        tables.reset();
        orders.reset();
        lines.reset();
        kots.reset();
        voids.reset();
        SimulatorDatabaseTest::TearDown();
    }

    void storeTable(qint64 id, const QString& status) {
        await(tables->insertDto(zt_core::TableDTO::fromJson(
            Json{{"tableID", id}, {"tableName", QStringLiteral("T%1").arg(id).toStdString()},
                 {"currentTableStatus", status.toStdString()}})));
    }
    // The table must be stored, since the result is dereferenced without a check.
    zt_database::Tables tableRow(qint64 id) { return *await(tables->getByTableId(id)); }
    // An order whose bill is printed still counts as active and is found here, while an unknown id
    // gives an empty result.
    std::optional<zt_database::Orders> orderRow(const QString& id) { return await(orders->getActiveOrderByOrderId(id)); }
    // Lists the quantities in the order in which the DAO returns the lines, which the tests
    // compare by position: {3, 2} is 3 of the first line and 2 of the second. A deleted line drops
    // out of the list.
    std::vector<double> quantities(const QString& order) {
        std::vector<double> q;
        for (const auto& l : await(lines->getItemsByOrderId(order))) q.push_back(l.qty);
        return q;
    }
    // The star stands for whatever merchant id is in the path. The count grows over the whole
    // test, so later checks include earlier reports.
    std::size_t voidRequests() { return office->requests("POST", QStringLiteral("v1/merchant/*/kotVoidDetail")).size(); }
    // A statement that fails every `event` (e.g. "INSERT ON void_kot_item_entity")
    // until it is dropped: a local write failing halfway.
    void failEvery(const QString& event) {
        // A temporary trigger belongs to the connection that creates it, so it is made through the
        // same database object the repository writes with. ABORT fails the statement with the
        // given message, and undoing earlier statements of the same save is left to the
        // transaction around it. The name is fixed, so only one such failure can be set at a time.
        const std::string sql = "CREATE TEMP TRIGGER fine_dine_failure BEFORE " + event.toStdString() +
                                " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
        await(db->run([sql](SQLite::Database& d) { return d.exec(sql); }));
    }
    void stopFailing() {
        // Dropping a trigger that does not exist is an error in SQLite, so this is called only
        // after a failure was set.
        await(db->run([](SQLite::Database& d) { return d.exec("DROP TRIGGER fine_dine_failure"); }));
    }
    // Table 5 running order A: one KOT of two lines, 3 of product 501 and 2 of 502.
    void runOrderA() {
        zt_core::CreateKotCommand c;
        c.kotNumber = 1;
        c.order = fineDineOrder("A", 5);
        c.kot = fineDineKot("A", 1, 5);
        c.orderItems = {fineDineLine("A", 1, 1, 501, 3), fineDineLine("A", 1, 2, 502, 2)};
        // Saving through the repository, not the DAOs, also moves table 5 to "ORDER_RUNNING",
        // which later steps rely on.
        await(repository->printKot(c));
    }

    std::shared_ptr<DedoDodiOrderRepository> repository;
    std::shared_ptr<zt_database::TableDao> tables;
    std::shared_ptr<zt_database::OrderDao> orders;
    std::shared_ptr<zt_database::OrderItemDao> lines;
    std::shared_ptr<zt_database::KotDao> kots;
    std::shared_ptr<zt_database::VoidKotItemDao> voids;
};

}  // namespace

// --- reads ---------------------------------------------------------------------

TEST_F(FineDineOrderTest, TheOngoingListKeepsRunningOrdersWithTheirTablesOrStandIns) {
    struct Stored {
        zt_core::OrderDTO order;
        // One line is stored for each status in the list, so an empty list makes an order without
        // lines.
        std::vector<QString> lineStatuses;
        bool voided = false;
    };
    // Six of these eleven stay on the list. An order leaves it when it has a reference id, all its
    // lines are delivered in whatever letter case, and it has no void: DONE-REF goes, DONE lacks
    // the id and TAKE-VOID has a void, so both stay. Without lines a quick-service order goes and
    // a dine-in order stays. "DELIVERED" or "CLOSED" as the order's own status removes it whatever
    // its lines say.
    const std::vector<Stored> stored{
        {fineDineOrder("DINE", 5), {"PREPARING"}},
        {fineDineOrder("TAKE", -1, "ORDER_RUNNING", std::nullopt, "TAKE_AWAY"), {"PREPARING"}},
        {fineDineOrder("LOST", 9), {"PREPARING"}},                       // its table row is gone
        {fineDineOrder("SERVED", 6, "DELIVERED"), {"DELIVERED"}},         // finished for this list only
        {fineDineOrder("CLOSED", 6, "CLOSED"), {"PREPARING"}},
        {fineDineOrder("QSR-EMPTY", -1, "ORDER_RUNNING", std::nullopt, "QSR"), {}},
        {fineDineOrder("DINE-EMPTY", 7), {}},                             // a dine-in order without lines stays
        {fineDineOrder("DONE-REF", 8, "ORDER_RUNNING", QStringLiteral("INV-1")), {"DELIVERED", "delivered"}},
        {fineDineOrder("DONE", 8, "ORDER_RUNNING", QStringLiteral("")), {"DELIVERED"}},  // no reference id
        {fineDineOrder("TAKE-VOID", -1, "ORDER_RUNNING", QStringLiteral("INV-2"), "TAKE_AWAY"), {"DELIVERED"}, true},
        {fineDineOrder("DELIVERY-DONE", 7, "ORDER_RUNNING", QStringLiteral("INV-3"), "DELIVERY"), {"DELIVERED"}},
    };
    for (const Stored& s : stored) {
        await(orders->insertDto(s.order));
        // Line numbers restart at 1 for each order, so its lines do not overwrite one another.
        qint64 sub = 1;
        for (const QString& status : s.lineStatuses) {
            await(lines->insertDto(fineDineLine(s.order.orderID, 1, sub++, 501, 1, status)));
        }
        // The void matches none of the order's lines, neither by line number 9 nor by product 777.
        // That a void exists at all is what keeps the order listed.
        if (s.voided) await(voids->insertDto(fineDineVoid(s.order.orderID, 1, 9, 777, 1)));
    }

    struct Listed {
        QString order;
        qint64 tableId;
        QString tableName;
        QString tableStatus;
        std::size_t lineCount;
    };
    const std::vector<Listed> expected{
        {"DINE", 5, "T5", "OPEN", 1},
        {"TAKE", -1, "Takeaway", "PREPARING", 1},
        {"LOST", 9, "Unknown", "EMPTY", 1},
        {"DINE-EMPTY", 7, "T7", "OPEN", 0},
        {"DONE", 8, "T8", "OPEN", 1},
        {"TAKE-VOID", -1, "Takeaway", "PREPARING", 1},
    };
    const std::vector<zt_core::OngoingOrderDTO> listed = await(repository->getOngoingOrders());
    // The sizes must agree before the loop reads both lists by position, and the positions show
    // that the order of storing is kept.
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].order.toStdString());
        EXPECT_EQ(listed[i].order.orderID, expected[i].order);
        EXPECT_EQ(listed[i].table.tableID, expected[i].tableId);
        EXPECT_EQ(listed[i].table.tableName, expected[i].tableName);
        EXPECT_EQ(listed[i].table.currentTableStatus, expected[i].tableStatus);
        EXPECT_EQ(listed[i].items.size(), expected[i].lineCount);
    }

    // The table's reads filter less: "DELIVERED" is still an active order of
    // table 6, "CLOSED" is not; the first order is returned whatever its status.
    const auto onSix = await(repository->getActiveOrdersByTableId(6));
    ASSERT_EQ(onSix.size(), 1u);
    EXPECT_EQ(onSix.front().orderID, QStringLiteral("SERVED"));
    EXPECT_EQ(await(repository->getActiveOrderByTableId(6))->orderID, QStringLiteral("SERVED"));
}

TEST_F(FineDineOrderTest, ReadsOfMissingRowsGiveNothingExceptTheLatestTicket) {
    // A table that is not stored reads as free, not as an error.
    EXPECT_EQ(await(repository->getTableStatus(404)), QStringLiteral("OPEN"));
    EXPECT_FALSE(await(repository->getActiveOrderByOrderId("NONE")).has_value());
    EXPECT_FALSE(await(repository->getOrderRefId("NONE")).has_value());
    EXPECT_TRUE(await(repository->getItemsByOrderId("NONE")).empty());
    EXPECT_TRUE(await(repository->getOngoingOrders()).empty());
    // There is no number to answer for an order without tickets, so this read throws where the
    // others return something empty.
    EXPECT_THROW(await(repository->getLatestKotIdByOrderId("NONE")), std::exception);

    runOrderA();
    zt_core::KotDTO second = fineDineKot("A", 4, 5);
    // Stored directly and without lines. Its number leaves a gap after 1, so the answer 4 is the
    // highest number, not a count of tickets.
    await(kots->insertDto(second));
    EXPECT_EQ(await(repository->getLatestKotIdByOrderId("A")), 4);
    EXPECT_EQ(await(repository->getTableStatus(5)), QStringLiteral("ORDER_RUNNING"));
    EXPECT_EQ(await(repository->getOrderItemDTOsByKot(1, "A")).size(), 2u);
    EXPECT_TRUE(await(repository->getOrderItemDTOsByKot(4, "A")).empty());
    const auto cart = await(repository->getItemsByOrderId("A"));
    ASSERT_EQ(cart.size(), 2u);
    // Both tickets wait for printing, the one without lines too. Marking ticket 1 as printed
    // leaves one.
    EXPECT_EQ(await(repository->getPendingPrintKots()).size(), 2u);
    await(repository->updateKotPrintStatus(1, "A", "PRINTED"));
    EXPECT_EQ(await(repository->getPendingPrintKots()).size(), 1u);
}

// --- streams -------------------------------------------------------------------

namespace {

// A refresh that waits until the test opens the gate, then reads for real.
struct FineDineGate {
    bool open = false;
    // Counts only reads that got past the gate, so a refresh still held there does not show.
    int reads = 0;
};

// Both pointers are taken by value, so the coroutine keeps its own copies alive while it is
// suspended. References could outlive what they refer to.
QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> fineDineGatedRead(std::shared_ptr<FineDineGate> gate,
                                                                     std::shared_ptr<DedoDodiOrderRepository> repo) {
    // Pausing between looks lets the event loop run on, so the test can write and open the gate in
    // the meantime.
    while (!gate->open) {
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(2));
        co_await std::move(pause);
    }
    ++gate->reads;
    auto read = repo->getOngoingOrders();
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> fineDineFailedRead() {
    throw std::runtime_error("database is locked");
    // This line is not reached, but its co_return is what makes the function a coroutine. The
    // exception is therefore kept in the task and appears when the task is awaited, as a failing
    // database read would, not at the call.
    co_return std::vector<zt_core::OngoingOrderDTO>{};
}

}  // namespace

TEST_F(FineDineOrderTest, ABurstOfWritesDuringARefreshCausesOneMoreRefresh) {
    auto gate = std::make_shared<FineDineGate>();
    // Declared before the watch, whose callback holds a reference to it, so it is destroyed after
    // the watch.
    std::vector<std::size_t> delivered;
    auto repo = repository;
    auto watch = OngoingOrdersWatch::overTables(
        *orders, *lines, *tables, [gate, repo] { return fineDineGatedRead(gate, repo); },
        [&delivered](const std::vector<zt_core::OngoingOrderDTO>& list) { delivered.push_back(list.size()); }, {});
    EXPECT_EQ(watch->refreshCount(), 1);  // the first refresh runs at once, held at the gate

    // Each save writes to the order and line tables, so the watch is told of many changes while
    // its first refresh is still held. They are to be gathered into one further refresh.
    for (int i = 0; i < 10; ++i) {
        zt_core::CreateKotCommand c;
        c.order = fineDineOrder(QStringLiteral("BURST-%1").arg(i), -1, "ORDER_RUNNING", std::nullopt, "TAKE_AWAY");
        c.kot = fineDineKot(c.order.orderID, 1, -1);
        c.orderItems = {fineDineLine(c.order.orderID, 1, 1, 501)};
        await(repository->printTakeaway(c));
    }
    await(repository->getTableStatus(5));  // the watches' re-reads of the burst come back first
    EXPECT_EQ(watch->refreshCount(), 1);

    gate->open = true;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return delivered.size() == 2; }));
    // Waits another 200 ms to show that no third delivery follows.
    EXPECT_FALSE(zt_testing::spinUntil([&] { return delivered.size() > 2; }, 200));
    EXPECT_EQ(watch->refreshCount(), 2);
    EXPECT_EQ(gate->reads, 2);
    // The size of the first delivery is not checked, because that refresh also reads only once the
    // gate is open and may already see the new orders.
    EXPECT_EQ(delivered.back(), 10u);
}

// The watch learns of a change from the connection's notice: a write to the
// order, line or table table is one refresh more, a write elsewhere (a
// ticket) none.
TEST_F(FineDineOrderTest, TheOngoingWatchRefreshesOnceForEachWriteToItsThreeTablesOnly) {
    auto repo = repository;
    auto reads = std::make_shared<int>(0);
    auto watch = OngoingOrdersWatch::overTables(
        *orders, *lines, *tables,
        [reads, repo] {
            ++*reads;
            return repo->getOngoingOrders();
        },
        [](const std::vector<zt_core::OngoingOrderDTO>&) {}, {});
    // The initial refresh must be over before the first write, or that write would be counted
    // together with it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !watch->refreshing(); }));
    ASSERT_EQ(*reads, 1);
    zt_core::Json table = zt_core::Json::object();
    table["tableID"] = 12;
    table["tableName"] = "T12";
    table["currentTableStatus"] = "OPEN";
    struct Case {
        const char* write;
        std::function<void()> run;
        int refreshes;
    };
    const std::vector<Case> cases{
        {"an order", [&] { await(orders->insertDto(fineDineOrder("W", 12))); }, 1},
        {"a line", [&] { await(lines->insertDto(fineDineLine("W", 1, 1, 501))); }, 1},
        {"a table", [&] { await(tables->insertDto(zt_core::TableDTO::fromJson(table))); }, 1},
        {"a ticket", [&] { await(kots->insertDto(fineDineKot("W", 1, 12))); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        // The counter runs on over the cases, so each case compares with its own starting value.
        const int before = *reads;
        c.run();
        if (c.refreshes > 0) {
            // Waiting for the refresh to end as well as to start gives the next case an idle
            // watch.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return *reads == before + c.refreshes && !watch->refreshing(); }));
        }
        // A quiet 200 ms shows there is no extra refresh. For the ticket, which expects none, this
        // is the whole check.
        EXPECT_FALSE(zt_testing::spinUntil([&] { return *reads > before + c.refreshes; }, 200));
    }
}

TEST_F(FineDineOrderTest, TheOngoingStreamFollowsChangesUntilItIsDropped) {
    std::vector<std::vector<QString>> rounds;
    StreamSubscription subscription =
        repository->observeOngoingOrders([&rounds](const std::vector<zt_core::OngoingOrderDTO>& list) {
            std::vector<QString> ids;
            for (const auto& o : list) ids.push_back(o.order.orderID);
            rounds.push_back(ids);
        });
    // The first round comes without a write and tells the subscriber the present state, here an
    // empty list.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rounds.size() == 1; }));
    EXPECT_TRUE(rounds.front().empty());

    runOrderA();
    // Waits for content, not for a number of rounds, because one ticket writes to several watched
    // tables and may cause more than one.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !rounds.back().empty(); }));
    EXPECT_EQ(rounds.back(), std::vector<QString>{"A"});

    // Dropping the subscription ends the stream. The next write changes the order table and would
    // otherwise bring another round.
    subscription.reset();
    const std::size_t last = rounds.size();
    await(repository->updateOrderRefId("A", QStringLiteral("INV-10")));
    // Awaiting a read gives notices already on their way time to arrive before the count is
    // checked.
    await(repository->getTableStatus(5));
    EXPECT_FALSE(zt_testing::spinUntil([&] { return rounds.size() > last; }, 200));
}

TEST_F(FineDineOrderTest, AFailedRefreshIsAnErrorOfTheStreamWhichStaysOpen) {
    auto calls = std::make_shared<int>(0);
    auto repo = repository;
    std::vector<std::size_t> rounds;
    std::vector<QString> errors;
    auto watch = OngoingOrdersWatch::overTables(
        *orders, *lines, *tables,
        [calls, repo]() -> QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> {
            // Only the second refresh fails; the first and those after it read for real.
            if (++*calls == 2) return fineDineFailedRead();
            return repo->getOngoingOrders();
        },
        [&rounds](const std::vector<zt_core::OngoingOrderDTO>& list) { rounds.push_back(list.size()); },
        [&errors](std::exception_ptr e) { errors.push_back(zt_logging::describeException(e)); });
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rounds.size() == 1; }));

    runOrderA();  // the second refresh fails; the ticket's other table changes read again
    ASSERT_TRUE(zt_testing::spinUntil([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors.front(), QStringLiteral("database is locked"));
    // One more write, so a good refresh follows the failed one even if the ticket's own changes
    // were all gathered into that one.
    await(repository->updateOrderRefId("A", QStringLiteral("INV-1")));
    // "At least" because the ticket may already have caused a good refresh of its own after the
    // failure.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rounds.size() >= 2; }));
    EXPECT_EQ(errors.size(), 1u);
    // The last round is looked at only when the watch is idle, so a late delivery cannot change it
    // in between.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !watch->refreshing(); }));  // none left in flight
    EXPECT_EQ(rounds.back(), 1u);
}

TEST_F(FineDineOrderTest, ALineThatDoesNotReadIsAnErrorOfItsRoundAndTheStreamGoesOn) {
    runOrderA();
    std::vector<std::size_t> rounds;
    std::vector<QString> errors;
    StreamSubscription subscription = repository->observeItemsByOrderId(
        "A", [&rounds](const std::vector<zt_core::CartItem>& cart) { rounds.push_back(cart.size()); },
        [&errors](std::exception_ptr e) { errors.push_back(zt_logging::describeException(e)); });
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rounds.size() == 1; }));
    EXPECT_EQ(rounds.front(), 2u);

    zt_core::OrderItemDTO broken = fineDineLine("A", 1, 3, 503);
    // The stored text is not JSON, so the line can be written but not turned into a cart item when
    // the cart is read.
    broken.modifiers = "[{not json";
    await(lines->insertDto(broken));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return errors.size() == 1; }));

    // Same order, ticket and line number as the broken line, and a quantity of 0 deletes the
    // stored line instead of saving it.
    await(lines->insertDto(fineDineLine("A", 1, 3, 503, 0)));  // the broken line removed
    // The failed round added nothing to this list, so a second entry is the first cart read after
    // the repair.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rounds.size() == 2; }));
    EXPECT_EQ(rounds.back(), 2u);
}

// --- tickets -------------------------------------------------------------------

TEST_F(FineDineOrderTest, TheFirstTicketOpensTheTableAndALaterOneOnlyUpdatesTheOrder) {
    runOrderA();
    // Kept for the end of the test, where the start time must still be the one set by the first
    // ticket.
    const zt_database::Tables opened = tableRow(5);
    EXPECT_EQ(opened.currentTableStatus, QStringLiteral("ORDER_RUNNING"));
    ASSERT_TRUE(opened.orderStartTime.has_value());
    EXPECT_EQ(opened.orderStartTime->size(), 19);  // "yyyy-MM-dd HH:mm:ss"
    EXPECT_EQ(await(kots->getKotsByOrder("A")).size(), 1u);
    EXPECT_EQ(quantities("A"), (std::vector<double>{3, 2}));

    zt_core::CreateKotCommand second;
    second.kotNumber = 2;
    second.order = fineDineOrder("A", 5);
    // Of the changes below, the later ticket carries over billing user, guests, discounts and
    // amounts. The order type alone stays as first stored.
    second.order.orderType = "CHANGED";  // a kept row keeps its type
    second.order.billingUserId = 9;
    second.order.billingUserName = "Meera";
    second.order.paxSize = 6;
    second.order.discountDetails = "[{\"d\":1}]";
    second.order.subTotal = 250;
    second.order.totalAmount = 262.5;
    second.kot = fineDineKot("A", 2, 5);
    // The second line belongs to ticket 1 although it comes with ticket 2, so a ticket can also
    // correct lines of an earlier one. What remains is 3 of 501 and 1 of 503.
    second.orderItems = {fineDineLine("A", 2, 1, 503, 1), fineDineLine("A", 1, 2, 502, 0)};  // 0 removes 502
    await(repository->printKot(second));

    const auto row = *orderRow("A");
    EXPECT_EQ(row.orderType, QStringLiteral("DINE_IN"));
    EXPECT_EQ(row.billingUserID, 9);
    EXPECT_EQ(row.billingUserName, QStringLiteral("Meera"));
    EXPECT_EQ(row.paxSize, 6);
    EXPECT_EQ(row.discountDetails, QStringLiteral("[{\"d\":1}]"));
    EXPECT_DOUBLE_EQ(row.totalAmount, 262.5);
    EXPECT_EQ(await(kots->getKotsByOrder("A")).size(), 2u);
    EXPECT_EQ(quantities("A"), (std::vector<double>{3, 1}));
    EXPECT_EQ(tableRow(5).orderStartTime, opened.orderStartTime);
}

TEST_F(FineDineOrderTest, ATicketOnAPrintedBillRunsTheTableAgain) {
    runOrderA();
    await(repository->printBill(5, 105));
    // "x" is no possible time, so a different value afterwards proves that the ticket set a new
    // start time.
    await(tables->updateTableStatus("BILL_PRINTED", 5, zt_database::TableStatusChange{.orderStartTime = QString("x")}));

    zt_core::CreateKotCommand more;
    more.kotNumber = 2;
    more.order = fineDineOrder("A", 5, "ORDER_RUNNING");
    more.order.subTotal = 300;
    more.order.totalAmount = 315;
    more.kot = fineDineKot("A", 2, 5);
    more.orderItems = {fineDineLine("A", 2, 1, 503, 1)};
    // Unlike a further ticket on a running table, this one starts the table anew: status and start
    // time are set again.
    await(repository->printKot(more));

    const zt_database::Tables t = tableRow(5);
    EXPECT_EQ(t.currentTableStatus, QStringLiteral("ORDER_RUNNING"));
    EXPECT_NE(t.orderStartTime, QStringLiteral("x"));
    const auto row = *orderRow("A");
    EXPECT_EQ(row.orderStatus, QStringLiteral("ORDER_RUNNING"));  // the command's row replaced the printed one
    EXPECT_DOUBLE_EQ(row.totalAmount, 315);
}

TEST_F(FineDineOrderTest, TakeawayAndQuickServiceTicketsStoreTheOrderOnce) {
    zt_core::CreateKotCommand take;
    take.order = fineDineOrder("TK", -1, "ORDER_RUNNING", std::nullopt, "TAKE_AWAY");
    take.kot = fineDineKot("TK", 1, -1);
    take.orderItems = {fineDineLine("TK", 1, 1, 501, 2)};
    await(repository->printTakeaway(take));
    // The order is stored already, so this type must not reach its row; only the ticket and its
    // lines are added.
    take.order.orderType = "CHANGED";
    take.kot = fineDineKot("TK", 2, -1);
    take.orderItems = {fineDineLine("TK", 2, 1, 502, 1)};
    await(repository->printTakeaway(take));
    EXPECT_EQ(orderRow("TK")->orderType, QStringLiteral("TAKE_AWAY"));
    EXPECT_EQ(quantities("TK"), (std::vector<double>{2, 1}));
    EXPECT_EQ(await(kots->getKotsByOrder("TK")).size(), 2u);

    zt_core::CreateKotCommand qsr;
    qsr.order = fineDineOrder("Q", -1, "ORDER_RUNNING", std::nullopt, "QSR");
    qsr.kot = fineDineKot("Q", 1, -1);
    qsr.orderItems = {fineDineLine("Q", 1, 1, 501, 2)};
    await(repository->printQsrOrder(qsr));
    qsr.kot = fineDineKot("Q", 2, -1);
    qsr.orderItems = {fineDineLine("Q", 2, 1, 502, 5)};
    await(repository->printQsrOrder(qsr));  // an existing order gets the ticket only
    // The 5 of product 502 that came with the second ticket are not stored.
    EXPECT_EQ(quantities("Q"), (std::vector<double>{2}));
    EXPECT_EQ(await(kots->getKotsByOrder("Q")).size(), 2u);
    // These orders carry -1 as their table, and the save must leave the status of the real tables
    // alone.
    for (qint64 id : {5, 6, 7, 8}) EXPECT_EQ(tableRow(id).currentTableStatus, QStringLiteral("OPEN"));
}

// Another terminal's ticket stored under the number this one read: each of
// the three saves moves its ticket and lines to the order's next number and
// answers it, and the other ticket's lines stay as they were.
TEST_F(FineDineOrderTest, ATicketNumberTakenMeanwhileBecomesTheOrdersNext) {
    struct Case {
        const char* name;
        QString order;
        qint64 table;
        QString type;
        // Answers the ticket number that was really stored, which may differ from the one asked
        // for.
        std::function<QCoro::Task<qint64>(const zt_core::CreateKotCommand&)> save;
    };
    const std::vector<Case> cases = {
        {"dine-in", "A", 5, "DINE_IN", [this](const auto& c) { return repository->printKot(c); }},
        {"take-away", "TK", -1, "TAKE_AWAY", [this](const auto& c) { return repository->printTakeaway(c); }},
        {"quick service", "Q", -1, "QSR", [this](const auto& c) { return repository->printQsrOrder(c); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        zt_core::CreateKotCommand peer;
        // This field does not decide the ticket's number: for the dine-in case it holds 5, yet the
        // save answers 1, the number in the ticket itself.
        peer.kotNumber = k.table;
        peer.order = fineDineOrder(k.order, k.table, "ORDER_RUNNING", std::nullopt, k.type);
        peer.kot = fineDineKot(k.order, 1, k.table);
        peer.orderItems = {fineDineLine(k.order, 1, 1, 501, 3)};
        EXPECT_EQ(await(k.save(peer)), 1);

        zt_core::CreateKotCommand mine = peer;  // read KOT 1 as free before the peer's arrived
        mine.orderItems = {fineDineLine(k.order, 1, 1, 502, 2)};
        EXPECT_EQ(await(k.save(mine)), 2);
        const auto tickets = await(kots->getKotsByOrder(k.order));
        ASSERT_EQ(tickets.size(), 2u);
        EXPECT_EQ(tickets[1].kotNumber, 2);
        std::vector<std::pair<qint64, qint64>> stored;  // (ticket, product)
        for (const auto& l : await(lines->getItemsByOrderId(k.order))) stored.emplace_back(l.kotID, l.productId);
        if (k.type == "QSR") {
            // A quick-service order that exists takes the ticket only.
            EXPECT_EQ(stored, (std::vector<std::pair<qint64, qint64>>{{1, 501}}));
        } else {
            EXPECT_EQ(stored, (std::vector<std::pair<qint64, qint64>>{{1, 501}, {2, 502}}));
        }
        // A free number is stored as asked.
        zt_core::CreateKotCommand third = peer;
        // Tickets 1 and 2 exist and 5 is free. It is kept as asked, without being pulled down to
        // 3.
        third.kot = fineDineKot(k.order, 5, k.table);
        third.orderItems = {fineDineLine(k.order, 5, 1, 503, 1)};
        EXPECT_EQ(await(k.save(third)), 5);
    }
}

TEST_F(FineDineOrderTest, ATicketWhoseWriteFailsLeavesTheTableAsItWas) {
    failEvery("INSERT ON kot_entity");
    zt_core::CreateKotCommand c;
    c.order = fineDineOrder("A", 5);
    c.kot = fineDineKot("A", 1, 5);
    c.orderItems = {fineDineLine("A", 1, 1, 501)};
    // The order, the ticket and the table are saved as one unit. When the ticket's row cannot be
    // inserted, no order remains and the table has neither a new status nor a start time.
    EXPECT_THROW(await(repository->printKot(c)), std::exception);
    stopFailing();
    EXPECT_EQ(tableRow(5).currentTableStatus, QStringLiteral("OPEN"));
    EXPECT_FALSE(tableRow(5).orderStartTime.has_value());
    EXPECT_FALSE(orderRow("A").has_value());
}

TEST_F(FineDineOrderTest, ItemStatusesRollUpIntoTheTicket) {
    struct Case {
        const char* why;
        std::vector<QString> statuses;  // of the ticket's lines after the change
        QString kot;
    };
    // The line that is furthest behind decides. One line preparing keeps the ticket at
    // "PREPARING", and "KOT_DELIVERED" needs all lines delivered.
    const std::vector<Case> cases{
        {"prepared and delivered", {"PREPARED", "DELIVERED"}, "KOT_PREPARED"},
        {"one still preparing", {"PREPARING", "DELIVERED"}, "PREPARING"},
        {"every line delivered", {"DELIVERED", "DELIVERED"}, "KOT_DELIVERED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A stored ticket 1 would send the new one to ticket 2: start afresh.
        await(kots->deleteByOrder("A"));
        runOrderA();
        // The ticket's status is worked out again after a line changes. Only the state after both
        // changes is checked, so the order of the two calls does not matter here.
        await(repository->updateItemStatusByKotSubId(1, 2, "A", c.statuses[1]));
        await(repository->updateItemStatusByKotSubId(1, 1, "A", c.statuses[0]));
        EXPECT_EQ(await(kots->getKotByOrderAndKot("A", 1))->kotStatus, c.kot);
        // The last pass leaves ticket 1 delivered and without lines, which is the state the steps
        // after the loop start from.
        await(lines->deleteByOrderId("A"));
    }

    // A ticket without lines keeps its status, and the change that matched
    // nothing is told on the developer console.
    std::vector<QString> told;
    const auto previous = zt_core::DevLog::setSink(
        [&told](const QString& name, const QString& line) { told.push_back(name + ": " + line); });
    await(repository->updateItemStatusByKotSubId(1, 7, "A", "DELIVERED"));
    // The previous sink is put back before the checks, because this one refers to a local list and
    // must not outlive it.
    zt_core::DevLog::setSink(previous);
    EXPECT_EQ(await(kots->getKotByOrderAndKot("A", 1))->kotStatus, QStringLiteral("KOT_DELIVERED"));
    ASSERT_EQ(told.size(), 1u);
    // The empty brackets at the end list the stored lines of the ticket, all of which were deleted
    // by the loop.
    EXPECT_EQ(told.front(), QStringLiteral("DedoDodiOrderRepository: [KOT status] updateItemStatusByKotSubId matched 0 "
                                           "rows — orderID=A kotID=1 kotSubId=7 status=DELIVERED. Stored (kotSubId, "
                                           "itemStatus) for this KOT: []"));
}

// --- voids ---------------------------------------------------------------------

TEST_F(FineDineOrderTest, AVoidIsReportedThenLowersOrDeletesItsLine) {
    runOrderA();
    // Stored on the order, this id takes the place of "A" in the report to the server.
    await(repository->updateOrderRefId("A", QStringLiteral("INV-7")));
    // Both voids travel in one request. Locally 3 less 1 leaves 2 of product 501, while 2 less 2
    // leaves nothing of 502, and a line that reaches zero is deleted. The amounts replace those on
    // the order.
    await(repository->voidKotItems({fineDineVoid("A", 1, 1, 501, 1, "INV-7"), fineDineVoid("A", 1, 2, 502, 2, "INV-7")},
                                   fineDineAmount(52.5, 50, 2.5, 0)));
    EXPECT_EQ(quantities("A"), (std::vector<double>{2}));  // 3 - 1 stays, the whole 2 of 502 deleted
    EXPECT_EQ(await(voids->getItemsByOrder("A")).size(), 2u);
    EXPECT_DOUBLE_EQ(orderRow("A")->totalAmount, 52.5);
    EXPECT_DOUBLE_EQ(orderRow("A")->subTotal, 50);

    const auto sent = office->requests("POST", QStringLiteral("v1/merchant/11/kotVoidDetail"));
    ASSERT_EQ(sent.size(), 1u);
    const Json body = zt_core::parseJsonText(sent.front().body.toStdString());
    ASSERT_EQ(body["kotVoidDetails"].size(), 2u);
    const Json& first = body["kotVoidDetails"][0];
    EXPECT_EQ(first["orderID"].get<std::string>(), "INV-7");  // the server's id when the order has one
    EXPECT_EQ(first["productID"].get<int>(), 501);
    EXPECT_EQ(first["kotNumber"].get<int>(), 1);
    EXPECT_EQ(first["userName"].get<std::string>(), "Ravi");
    EXPECT_EQ(first["voidTimeLocal"].get<std::string>(), "2026-12-16 10:05:00");
    // A void without a variant sends the field as null and does not leave it out.
    EXPECT_TRUE(first["variantID"].is_null());
}

TEST_F(FineDineOrderTest, AVoidFromAnotherTerminalIsWrittenWithoutAskingTheServerOrThePreferences) {
    runOrderA();
    // An ordinary void fails without this preference, so success here shows that it was not read.
    preferences->removeKey("store_id");
    // The last argument, false, turns the report off. All 3 of product 501 are voided, so its line
    // goes and only the 2 of 502 remain.
    await(repository->voidKotItems({fineDineVoid("A", 1, 1, 501, 3)}, std::nullopt, false));
    EXPECT_EQ(quantities("A"), (std::vector<double>{2}));
    EXPECT_EQ(voidRequests(), 0u);
}

TEST_F(FineDineOrderTest, AVoidTheServerDoesNotTakeStoresNothing) {
    struct Case {
        const char* why;
        std::function<void()> arrange;
        const char* message;  // empty: any failure
    };
    const std::vector<Case> cases{
        {"no store id", [this] { preferences->removeKey("store_id"); }, "Store ID not found for KOT void sync"},
        {"refused by the back office",
         [this] { office->addFault(QStringLiteral("POST v1/merchant/*/kotVoidDetail=status:500")); }, ""},
    };
    runOrderA();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.arrange();
        try {
            await(repository->voidKotItems({fineDineVoid("A", 1, 1, 501, 1)}));
            // This records the failure without leaving the test, so the clean-up at the end of the
            // loop still runs for the next case.
            ADD_FAILURE() << "the void went through";
        } catch (const std::exception& e) {
            if (*c.message) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
        // Because the report comes first, a failure there leaves the lines as they were and no
        // void row behind.
        EXPECT_EQ(quantities("A"), (std::vector<double>{3, 2}));
        EXPECT_TRUE(await(voids->getItemsByOrder("A")).empty());
        // Both causes are undone after each case, whichever was arranged, so the next case fails
        // for its own reason only.
        preferences->putInt("store_id", kStore);
        office->clearFaults();
    }
}

TEST_F(FineDineOrderTest, AVoidWhoseLocalWriteFailedIsRetriedWithoutASecondReport) {
    runOrderA();
    failEvery("INSERT ON void_kot_item_entity");
    // The report has gone through when the local write fails. The back office therefore knows this
    // void while the lines here are unchanged, and it has to be remembered.
    EXPECT_THROW(await(repository->voidKotItems({fineDineVoid("A", 1, 1, 501, 1)})), std::exception);
    stopFailing();
    EXPECT_EQ(quantities("A"), (std::vector<double>{3, 2}));
    EXPECT_EQ(voidRequests(), 1u);

    // The retry, through a new repository as the screens look it up.
    auto again = inject<DedoDodiOrderRepository>();
    // Retried together with a void that is new. Both are written locally, but only the second
    // still has to be reported.
    await(again->voidKotItems({fineDineVoid("A", 1, 1, 501, 1), fineDineVoid("A", 1, 2, 502, 1)}));
    EXPECT_EQ(quantities("A"), (std::vector<double>{2, 1}));
    const auto sent = office->requests("POST", QStringLiteral("v1/merchant/*/kotVoidDetail"));
    ASSERT_EQ(sent.size(), 2u);
    // Only the line the back office had not taken yet was reported again.
    const Json retried = zt_core::parseJsonText(sent.back().body.toStdString());
    ASSERT_EQ(retried["kotVoidDetails"].size(), 1u);
    EXPECT_EQ(retried["kotVoidDetails"][0]["productID"].get<int>(), 502);

    // Once written, a later void of the same line is a new void and reported.
    await(again->voidKotItems({fineDineVoid("A", 1, 1, 501, 1)}));
    EXPECT_EQ(voidRequests(), 3u);
    // Product 501 went from 3 to 2 with the retry and to 1 with the new void.
    EXPECT_EQ(quantities("A"), (std::vector<double>{1, 1}));
}

// The remembered void lives in the database beside the write that failed: a
// restart (a new memory) still knows it, and it is keyed with its quantity,
// so another quantity of the same line is a void of its own.
TEST_F(FineDineOrderTest, AnAcceptedVoidIsReportedOnceAcrossARestartAndAnotherQuantityIsReported) {
    runOrderA();
    failEvery("INSERT ON void_kot_item_entity");
    EXPECT_THROW(await(repository->voidKotItems({fineDineVoid("A", 1, 1, 501, 1)})), std::exception);
    stopFailing();
    EXPECT_EQ(voidRequests(), 1u);

    // The next start: nothing of the last run's memory is left.
    zt_core::CoreDependencyInjection::locator().registerSingleton<AcceptedKotVoids>(std::make_shared<AcceptedKotVoids>(
        [] { return zt_database::SyncOutboxDao::forDatabase(zt_database::DbHelper::instance().db()); }));
    // Looked up after the new memory was registered, so this repository works with it and can know
    // the earlier void only from the database.
    auto restarted = inject<DedoDodiOrderRepository>();
    await(restarted->voidKotItems({fineDineVoid("A", 1, 1, 501, 1)}));
    EXPECT_EQ(voidRequests(), 1u) << "the back office has it already";
    // The report is skipped but the local write is not: 3 of product 501 become 2.
    EXPECT_EQ(quantities("A"), (std::vector<double>{2, 2}));
    EXPECT_EQ(await(zt_database::SyncOutboxDao::forDatabase(db)->getPendingCount()), 0) << "never counted as unsent";

    // Accepted but not written, then a void of another quantity of that line.
    failEvery("INSERT ON void_kot_item_entity");
    // The same void as before, yet it is reported: the remembered one was used up when its write
    // succeeded. This one is now accepted and unwritten in its turn.
    EXPECT_THROW(await(restarted->voidKotItems({fineDineVoid("A", 1, 1, 501, 1)})), std::exception);
    stopFailing();
    EXPECT_EQ(voidRequests(), 2u);
    // A void of 1 is remembered for this line and this one is for 2, so they do not match and a
    // third report goes out.
    await(restarted->voidKotItems({fineDineVoid("A", 1, 1, 501, 2)}));
    EXPECT_EQ(voidRequests(), 3u) << "another quantity is another void";
    const Json last = zt_core::parseJsonText(
        office->requests("POST", QStringLiteral("v1/merchant/*/kotVoidDetail")).back().body.toStdString());
    ASSERT_EQ(last["kotVoidDetails"].size(), 1u);
    EXPECT_EQ(last["kotVoidDetails"][0]["productID"].get<int>(), 501);
}

// --- bills ---------------------------------------------------------------------

TEST_F(FineDineOrderTest, APrintedBillMarksTheTableAndItsOrders) {
    runOrderA();
    BillDetails onlyPax;
    onlyPax.paxSize = 9;  // without amounts or adjustments the order row is not touched
    // The amount is rounded to two decimals for the table, 105.456 becoming 105.46. The order's
    // status changes even though its other fields are left alone.
    await(repository->printBill(5, 105.456, onlyPax));
    EXPECT_EQ(tableRow(5).currentTableStatus, QStringLiteral("BILL_PRINTED"));
    // A missing amount reads as -1 here and fails the comparison plainly.
    EXPECT_DOUBLE_EQ(tableRow(5).runningBillAmount.value_or(-1), 105.46);
    EXPECT_EQ(orderRow("A")->orderStatus, QStringLiteral("BILL_PRINTED"));
    EXPECT_EQ(orderRow("A")->paxSize, 2);

    BillDetails full;
    full.amountDetail = fineDineAmount(210, 200, 10, 5);
    full.paxSize = 4;
    full.chargesDetails = "[{\"c\":1}]";
    // With amounts given, the number of guests and the charges are written to the order as well. A
    // billing user is not given and so stays as stored.
    await(repository->printBill(5, 210, full));
    const auto row = *orderRow("A");
    EXPECT_DOUBLE_EQ(row.totalAmount, 210);
    EXPECT_DOUBLE_EQ(row.discountAmount, 5);
    EXPECT_EQ(row.paxSize, 4);
    EXPECT_EQ(row.billingUserName, QStringLiteral("Ravi"));  // kept from the row
    EXPECT_EQ(row.chargesDetails, QStringLiteral("[{\"c\":1}]"));

    // Reopening sets both the table and its order back to running, so that the two do not
    // disagree.
    await(repository->reOpenBill(5));
    EXPECT_EQ(tableRow(5).currentTableStatus, QStringLiteral("ORDER_RUNNING"));
    EXPECT_EQ(orderRow("A")->orderStatus, QStringLiteral("ORDER_RUNNING"));
}

TEST_F(FineDineOrderTest, ABillWhoseOrderWriteFailsLeavesTheTableAsItWas) {
    struct Case {
        const char* why;
        QString tableBefore;
        std::function<QCoro::Task<void>(DedoDodiOrderRepository&)> run;
    };
    const std::vector<Case> cases{
        {"printBill", "ORDER_RUNNING", [](DedoDodiOrderRepository& r) { return r.printBill(5, 105); }},
        {"reOpenBill", "BILL_PRINTED", [](DedoDodiOrderRepository& r) { return r.reOpenBill(5); }},
    };
    runOrderA();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Puts the table into the status from which the call under test would move it, so an
        // unwanted change is visible.
        await(tables->updateTableStatus(c.tableBefore, 5));
        failEvery("UPDATE ON order_entity");
        // Table and order are written together: when the order's update fails, the table's new
        // status must be withdrawn too. Otherwise the table would show a printed bill for an order
        // that is still running, or the reverse.
        EXPECT_THROW(await(c.run(*repository)), std::exception);
        stopFailing();
        EXPECT_EQ(tableRow(5).currentTableStatus, c.tableBefore);
    }
}

TEST_F(FineDineOrderTest, ATakeawayBillKeepsWhatIsNotGiven) {
    zt_core::CreateKotCommand take;
    take.order = fineDineOrder("TK", -1, "ORDER_RUNNING", std::nullopt, "TAKE_AWAY");
    take.kot = fineDineKot("TK", 1, -1);
    take.orderItems = {fineDineLine("TK", 1, 1, 501, 2)};
    await(repository->printTakeaway(take));
    BillDetails d;
    d.billingUserName = "Meera";
    d.amountDetail = fineDineAmount(99, 90, 9, 0);
    // Without a table, the bill is addressed by the order's id. Only the user name and the amounts
    // are given, so user id 4 and 2 guests remain from the stored row.
    await(repository->printTakeawayBill("TK", d));
    const auto row = *orderRow("TK");
    EXPECT_EQ(row.orderStatus, QStringLiteral("BILL_PRINTED"));
    EXPECT_EQ(row.billingUserName, QStringLiteral("Meera"));
    EXPECT_EQ(row.billingUserID, 4);
    EXPECT_EQ(row.paxSize, 2);
    EXPECT_DOUBLE_EQ(row.totalAmount, 99);
}

TEST_F(FineDineOrderTest, WritesBeforeTheDatabaseIsOpenFailWithTheStateError) {
    // The repository was made while the database was open. Its write must notice that the database
    // is gone and fail with the helper's own message.
    await(zt_database::DbHelper::instance().clearDatabase());
    // Releases the test's own hold on the closed database.
    db.reset();
    zt_core::CreateKotCommand c;
    c.order = fineDineOrder("A", 5);
    try {
        await(repository->printKot(c));
        FAIL() << "no database, no ticket";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "AppDatabase not initialized. Call DbHelper.instance.init() first.");
    }
}
