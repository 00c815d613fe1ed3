// The soak in the restaurant: the tables' steps drawn by the plan, their
// books over records written by hand, and a seed's walk of the tables on the
// real pages against the simulator, reconciled.

#include <gtest/gtest.h>

#include "soak_table_steps.h"
#include "soak_tables.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "zt_database/daos/order_dao.h"

using namespace rodi_soak;

namespace {

std::string joinedTableFindings(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

zt_core::Json bookedAtTable(std::int64_t table, const TableLines& lines) {
    zt_core::Json products = zt_core::Json::array();
    for (const auto& [product, qty] : lines) products.push_back({{"productID", product}, {"quantity", double(qty) / 1000.0}});
    return {{"tableID", table}, {"productsList", products}};
}

}  // namespace

// A restaurant's plan walks the tables' family alone, paid in cash; its other
// draws are the plain plan's, so a seed replays and its faults fall as they
// would in a shop.
TEST(SoakTablesPlanTest, ATablesPlanReplaysAndLaysItsActionsOverTheSeedsDraws) {
    for (const std::uint32_t seed : {1u, 5u, 178u}) {
        const auto tables = draw(seed, 200, false, false, /*tables=*/true);
        const auto again = draw(seed, 200, false, false, true);
        const auto plain = draw(seed, 200);
        std::set<Action> kinds;
        for (std::size_t i = 0; i < tables.size(); ++i) {
            EXPECT_EQ(tables[i].line(), again[i].line()) << seed;
            kinds.insert(tables[i].action);
            EXPECT_EQ(tables[i].tender, Tender::cash);
            EXPECT_EQ(tables[i].fault, plain[i].fault) << seed << " step " << i;
            EXPECT_EQ(tables[i].interruption, plain[i].interruption);
            EXPECT_EQ(tables[i].pick, plain[i].pick);
        }
        EXPECT_EQ(kinds, (std::set<Action>{Action::openTable, Action::addToTable, Action::billTable, Action::settleTable}))
            << seed;
        EXPECT_NE(draw(seed + 1, 40, false, false, true)[0].line() + draw(seed + 1, 40, false, false, true)[1].line(),
                  tables[0].line() + tables[1].line());
    }
}

// The tables' reconciliation over books written by hand: each row one way a
// table's work and the back office's records can disagree.
TEST(SoakTablesBooksTest, EachDisagreementOfATableIsReportedWithTheSeedAndStep) {
    const TableLines twoDishes{{100004, 1000}, {100005, 2000}};
    struct Case {
        const char* name;
        std::function<void(TableBooks&)> make;
        const char* expected;  // a violation's text, or null for none
    };
    const std::vector<Case> cases{
        {"settled, booked once with its lines, free", [&](TableBooks& b) {
             b.sends = {{1, 2, 1}};
             b.settled = {{3, 2, "O1", twoDishes, {{"PAYMENT_CASH", 500}}, false}};
             b.bookedOrders["O1"] = bookedAtTable(2, twoDishes);
             b.atOffice[2] = {"OPEN", {}};
         }, nullptr},
        {"a send printed twice", [&](TableBooks& b) { b.sends = {{4, 1, 2}}; }, "step 4: a KOT was printed twice for one send"},
        {"a send that printed nothing is not a double", [&](TableBooks& b) { b.sends = {{4, 1, 0}}; }, nullptr},
        {"booked for another table", [&](TableBooks& b) {
             b.settled = {{5, 2, "O2", twoDishes, {}, false}};
             b.bookedOrders["O2"] = bookedAtTable(3, twoDishes);
         }, "step 5: a table's bill was booked for another table"},
        {"booked without a dish the kitchen got", [&](TableBooks& b) {
             b.settled = {{6, 2, "O3", twoDishes, {}, false}};
             b.bookedOrders["O3"] = bookedAtTable(2, {{100004, 1000}});
         }, "step 6: a table's bill was booked with other lines than its kitchen got"},
        {"one sitting booked twice", [&](TableBooks& b) {
             b.settled = {{7, 2, "O4", twoDishes, {}, false}};
             b.bookedOrders["O4"] = bookedAtTable(2, twoDishes);
             b.bookedOrders["O5"] = bookedAtTable(2, twoDishes);
         }, "step 7: a table was billed twice"},
        {"a withdrawn settlement books nothing", [&](TableBooks& b) {
             b.settled = {{8, 2, "O6", twoDishes, {}, true}};
             b.bookedOrders["O6"] = bookedAtTable(2, twoDishes);
         }, "a table was billed twice"},
        {"two sittings, two bookings", [&](TableBooks& b) {
             b.settled = {{3, 1, "O7", twoDishes, {}, false}, {9, 1, "O8", twoDishes, {}, false}};
             b.bookedOrders["O7"] = bookedAtTable(1, twoDishes);
             b.bookedOrders["O8"] = bookedAtTable(1, twoDishes);
         }, nullptr},
        {"left with guests, known so", [&](TableBooks& b) {
             b.leftOpen = {{2, 4, twoDishes}};
             b.atOffice[4] = {"ORDER_RUNNING", twoDishes, 1};
         }, nullptr},
        {"left with guests, free at the back office", [&](TableBooks& b) {
             b.leftOpen = {{2, 4, twoDishes}};
             b.atOffice[4] = {"OPEN", {}};
         }, "step 2: a table left with guests is free at the back office"},
        {"left with guests, a dish missing there", [&](TableBooks& b) {
             b.leftOpen = {{2, 4, twoDishes}};
             b.atOffice[4] = {"BILL_PRINTED", {{100005, 2000}}};
         }, "step 2: a table left with guests has other lines at the back office"},
        {"left with guests, never heard of", [&](TableBooks& b) { b.leftOpen = {{2, 4, twoDishes}}; },
         "a table left with guests is free at the back office"},
        {"one sitting, two orders running there", [&](TableBooks& b) {
             b.leftOpen = {{2, 4, twoDishes}};
             b.atOffice[4] = {"ORDER_RUNNING", twoDishes, 2};
         }, "step 0: a table runs two orders at the back office"},
        {"settled, still taken there", [&](TableBooks& b) {
             b.settled = {{3, 2, "O9", twoDishes, {}, false}};
             b.bookedOrders["O9"] = bookedAtTable(2, twoDishes);
             b.atOffice[2] = {"BILL_PRINTED", twoDishes};
         }, "step 3: a settled table is still taken at the back office"},
        {"settled, then seated again and left", [&](TableBooks& b) {
             b.settled = {{3, 2, "O10", twoDishes, {}, false}};
             b.bookedOrders["O10"] = bookedAtTable(2, twoDishes);
             b.leftOpen = {{5, 2, {{100004, 1000}}}};
             b.atOffice[2] = {"ORDER_RUNNING", {{100004, 1000}}};
         }, nullptr},
    };
    for (const Case& c : cases) {
        TableBooks books;
        books.seed = 9;
        c.make(books);
        const auto found = books.violations();
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << c.name << "\n" << joinedTableFindings(found);
            continue;
        }
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& v) {
            return v.find(c.expected) != std::string::npos;
        })) << c.name << "\n" << joinedTableFindings(found);
        for (const std::string& v : found) {
            EXPECT_EQ(v.rfind("seed 9 ", 0), 0u) << c.name << ": " << v;
            EXPECT_NE(v.find("\n  back office:"), std::string::npos) << c.name;
        }
    }
}

// CI's restaurant seed: tables seated, fed, billed and settled under the
// seed's faults; nothing lost or doubled, at the till, the kitchen or the back office.
TEST_F(SoakTablesTest, ASeedsTablesReconcile) {
    const Report report = walkTables(3, 12);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    EXPECT_TRUE(report.violations.empty()) << report.text();
    EXPECT_FALSE(tableBooks().sends.empty()) << report.text();
}

// scripts/soak --tables: one seed of the restaurant, for its steps or its minutes; skipped without one.
TEST_F(SoakTablesTest, OnDemand) {
    const QByteArray seed = qgetenv("ZT_SOAK_SEED");
    if (seed.isEmpty()) GTEST_SKIP() << "ZT_SOAK_SEED not set (scripts/soak --tables sets it)";
    const int minutes = qEnvironmentVariableIntValue("ZT_SOAK_MINUTES");
    const int steps = qEnvironmentVariableIsSet("ZT_SOAK_STEPS") ? qEnvironmentVariableIntValue("ZT_SOAK_STEPS") : 20;
    std::optional<std::chrono::steady_clock::time_point> until;
    if (minutes > 0) until = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
    const Report report = walkTables(seed.toUInt(), steps, until);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    std::printf("tables: %zu KOT sends, %zu settlements, %zu left with guests\n", tableBooks().sends.size(),
                tableBooks().settled.size(), tableBooks().leftOpen.size());
    EXPECT_TRUE(report.violations.empty()) << "replay: scripts/soak --tables --seed " << seed.toStdString();
}

// A table seated, billed and settled, then seated again. The table's
// details are asked when its bill is opened for the payment; the back
// office's answer is held until the settlement is done, as a busy channel
// delivers it: that late answer still lists the paid order, and must not put
// it back on the table to be charged again. Nor does the settled bill send
// the table's dishes to the kitchen again. Seated again, the table runs one
// order, the new one, here and at the back office.
TEST_F(SoakTablesTest, ASettledTableComesBackFreeWithNoBillOnIt) {
    seed_ = 178;
    begin();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(runStep(tableStepOf(1, Action::openTable)).rfind("seated table 1", 0), 0u) << roadTrace();
    ASSERT_EQ(runStep(tableStepOf(2, Action::billTable)), "billed table 1") << roadTrace();
    backoffice_sim::RealtimeHub& hub = *office->realtimeHub();
    hub.holdTableDetails(true);
    const std::string settled = runStep(tableStepOf(3, Action::settleTable));
    hub.holdTableDetails(false);
    ASSERT_EQ(settled.rfind("table 1: sold ", 0), 0u) << settled << "\n" << roadTrace();
    ASSERT_EQ(tableBooks().settled.size(), 1u);
    const std::string paidId = tableBooks().settled.front().orderId;
    const backoffice_sim::DiningLedger& ledger = hub.diningLedger(QStringLiteral("3"), QStringLiteral("12"));
    const auto orders = zt_core::CoreDependencyInjection::inject<zt_database::OrderDao>();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return ledger.tableStatus(1) == QLatin1String("OPEN"); }, 10000))
        << "the back office still holds table 1 as " << ledger.tableStatus(1).toStdString() << ": "
        << ledger.tableDetails(1).dump();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return zt_testing::await(orders->getActiveOrdersByTable(1)).empty(); }, 10000));
    ASSERT_GT(hub.releaseTableDetails(), 0) << "the payment's bill asked for the table's details";
    // The late answer is written (or not) within its own turn of the database.
    EXPECT_FALSE(zt_testing::spinWithin([&] { return !zt_testing::await(orders->getActiveOrdersByTable(1)).empty(); }, 2000))
        << "the paid order of " << paidId << " came back on table 1";

    const std::string again = runStep(tableStepOf(4, Action::openTable));
    ASSERT_EQ(again.rfind("seated table 1", 0), 0u) << again << "\n" << roadTrace();
    const auto running = zt_testing::await(orders->getActiveOrdersByTable(1));
    EXPECT_EQ(running.size(), 1u) << "one order on the table seated again";
    readTableBooks();
    EXPECT_EQ(tableBooks().atOffice.at(1).runningOrders, 1) << ledger.tableDetails(1).dump();
    // The books read the kitchen's printer too: the settled bill printed
    // no ticket of the dishes its table had sent already.
    const auto found = tableBooks().violations();
    EXPECT_TRUE(found.empty()) << joinedTableFindings(found);
}

// The payment's button tapped twice: the sale is saved once, the page goes
// at once, and the table is still told free at the back office, so the next
// guests there start an order of their own and not the paid one's.
TEST_F(SoakTablesTest, ASettlementTappedTwiceStillFreesTheTableAtTheBackOffice) {
    seed_ = 179;
    begin();
    ASSERT_FALSE(HasFatalFailure());
    const auto step = [](int index, Action action, Interruption interruption) {
        Step s;
        s.index = index;
        s.action = action;
        s.interruption = interruption;
        s.lines = 2;
        s.pick = 0;  // the first candidate: table 1
        return s;
    };
    ASSERT_EQ(runStep(step(1, Action::openTable, Interruption::none)).rfind("seated table 1", 0), 0u) << roadTrace();
    ASSERT_EQ(runStep(step(2, Action::billTable, Interruption::none)), "billed table 1") << roadTrace();
    const std::string settled = runStep(step(3, Action::settleTable, Interruption::doubleTap));
    ASSERT_EQ(settled.rfind("table 1: sold ", 0), 0u) << settled << "\n" << roadTrace();
    const backoffice_sim::DiningLedger& ledger = office->realtimeHub()->diningLedger(QStringLiteral("3"), QStringLiteral("12"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return ledger.tableStatus(1) == QLatin1String("OPEN"); }, 10000))
        << "the back office still holds table 1 as " << ledger.tableStatus(1).toStdString() << ": "
        << ledger.tableDetails(1).dump();
    ASSERT_EQ(runStep(step(4, Action::openTable, Interruption::none)).rfind("seated table 1", 0), 0u) << roadTrace();
    readTableBooks();
    const auto found = tableBooks().violations();
    EXPECT_TRUE(found.empty()) << joinedTableFindings(found);
}
