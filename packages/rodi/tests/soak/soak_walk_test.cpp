// The fault soak: seeded walks of a terminal's work on the real pages
// against the simulator on loopback and a real database file, the simulator
// failing the walk's posts as the seed draws, and the books reconciled after.
// CI walks a fixed set of seeds; scripts/soak walks one seed for as long as
// asked (ZT_SOAK_SEED, ZT_SOAK_STEPS or ZT_SOAK_MINUTES).

#include <gtest/gtest.h>

#include <QProcess>

#include "soak_walk.h"

using namespace rodi_soak;
using rodi::OrderRefundCubit;

namespace {

std::vector<std::string> linesOf(const std::vector<Step>& steps) {
    std::vector<std::string> lines;
    for (const Step& s : steps) lines.push_back(s.line());
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// A sale of `cents` in cash, booked as the back office stores it.
zt_core::Json bookedSale(std::int64_t cents, const char* tender = "PAYMENT_CASH") {
    return zt_core::Json{{"paymentList", zt_core::Json::array({{{"paymentType", tender}, {"amount", double(cents) / 100.0}}})}};
}

Taken sale(int step, const char* id, std::int64_t cents) {
    Taken t;
    t.step = step;
    t.key = id;
    t.tenders = {{"PAYMENT_CASH", cents}};
    return t;
}

}  // namespace

TEST(SoakPlanTest, ASeedDrawsTheSameWalkEveryTimeAndAnotherSeedAnother) {
    for (const std::uint32_t seed : {1u, 2u, 178u, 4000000000u}) {
        const auto first = linesOf(draw(seed, 40));
        EXPECT_EQ(first, linesOf(draw(seed, 40))) << seed;
        EXPECT_NE(first, linesOf(draw(seed + 1, 40))) << seed;
        // A longer walk begins as the shorter one did: a run cut short by its
        // minutes replays as the first steps of a longer one.
        const auto longer = linesOf(draw(seed, 60));
        EXPECT_TRUE(std::equal(first.begin(), first.end(), longer.begin())) << seed;
    }
    // Over a long walk every action, interruption and fault is drawn.
    std::set<std::string> seen;
    for (const Step& s : draw(1, 400)) {
        seen.insert(toString(s.action));
        seen.insert(std::string("i:") + toString(s.interruption));
        seen.insert(std::string("f:") + toString(s.fault));
    }
    EXPECT_EQ(seen.size(), 6u + 5u + 7u) << joined({seen.begin(), seen.end()});
}

// Kills come from draws of their own: a seed walks the same steps with kills
// as without, each step's line only telling its kill, and over a long walk
// every kind is drawn.
TEST(SoakPlanTest, KillsLeaveTheSeedsStepsAsTheyAre) {
    for (const std::uint32_t seed : {1u, 2u, 178u}) {
        const auto plain = draw(seed, 200);
        const auto killing = draw(seed, 200, /*kills=*/true);
        std::set<Kill> kinds;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(plain[i].kill, Kill::none);
            kinds.insert(killing[i].kill);
            std::string line = killing[i].line();
            if (const auto at = line.find(" kill="); at != std::string::npos) line.erase(at);
            EXPECT_EQ(line, plain[i].line()) << seed;
        }
        EXPECT_EQ(kinds.size(), 4u) << seed;
    }
}

// The reconciliation itself, over books written by hand: each row one way
// the till's payments and the back office's bookings can disagree.
TEST(SoakBooksTest, EachDisagreementIsReportedWithTheSeedTheStepAndBothRecords) {
    struct Case {
        const char* name;
        std::function<void(Books&)> make;
        const char* expected;  // a text of a violation found, or null for none
    };
    const std::vector<Case> cases{
        {"booked once as taken", [](Books& b) {
             b.taken = {sale(1, "O1", 1250)};
             b.bookedOrders["O1"] = bookedSale(1250);
         }, nullptr},
        {"kept in the outbox, not yet booked", [](Books& b) {
             b.taken = {sale(2, "O2", 900)};
             b.tasks = {{"create_order", "O2", false, "503", {}}};
         }, nullptr},
        {"neither booked nor kept", [](Books& b) { b.taken = {sale(3, "O3", 900)}; },
         "step 3: a payment taken was neither booked nor kept"},
        {"a sent task does not keep it", [](Books& b) {
             b.taken = {sale(3, "O3", 900)};
             b.tasks = {{"create_order", "O3", true, "", {}}};
         }, "step 3: a payment taken was neither booked nor kept"},
        {"booked and queued again", [](Books& b) {
             b.taken = {sale(4, "O4", 500)};
             b.bookedOrders["O4"] = bookedSale(500);
             b.tasks = {{"create_order", "O4", false, "", {}}};
         }, "step 4: a booked sale is still queued"},
        {"booked for another amount", [](Books& b) {
             b.taken = {sale(5, "O5", 500)};
             b.bookedOrders["O5"] = bookedSale(501);
         }, "step 5: the booked payments differ"},
        {"booked under another tender", [](Books& b) {
             b.taken = {sale(6, "O6", 500)};
             b.bookedOrders["O6"] = bookedSale(500, "PAYMENT_CARD");
         }, "step 0: the tender's total differs"},
        {"booked with no payment taken", [](Books& b) { b.bookedOrders["O7"] = bookedSale(700); },
         "step 0: an order was booked that the till took no payment for"},
        {"withdrawn, then booked", [](Books& b) {
             b.taken = {sale(8, "O8", 800)};
             b.taken[0].withdrawn = true;
             b.bookedOrders["O8"] = bookedSale(800);
         }, "step 8: a withdrawn sale was booked"},
        {"withdrawn and still queued", [](Books& b) {
             b.taken = {sale(8, "O8", 800)};
             b.taken[0].withdrawn = true;
             b.tasks = {{"create_order", "O8", false, "", {}}};
         }, "step 8: a withdrawn sale is still queued"},
        {"a refund booked twice", [](Books& b) {
             b.taken = {sale(1, "O9", 300)};
             b.bookedOrders["O9"] = bookedSale(300);
             Taken r = sale(2, "O9", 300);
             r.kind = Taken::Kind::refund;
             b.taken.push_back(r);
             b.bookedRefunds["O9"] = {{{"voidAmount", 3.0}}, {{"voidAmount", 3.0}}};
         }, "step 2: a refund was booked twice"},
        {"a refund paid out, neither booked nor kept", [](Books& b) {
             b.taken = {sale(1, "O10", 300)};
             b.bookedOrders["O10"] = bookedSale(300);
             Taken r = sale(2, "O10", 300);
             r.kind = Taken::Kind::refund;
             b.taken.push_back(r);
         }, "step 2: a refund paid out was neither booked nor kept"},
        {"a refund kept in the outbox", [](Books& b) {
             b.taken = {sale(1, "O11", 300)};
             b.bookedOrders["O11"] = bookedSale(300);
             Taken r = sale(2, "O11", 300);
             r.kind = Taken::Kind::refund;
             b.taken.push_back(r);
             b.tasks = {{"refund_order", "R1", false, "", {{"storeId", 11}, {"request", {{"orderID", "O11"}}}}}};
         }, nullptr},
        {"a sale queued twice", [](Books& b) {
             b.taken = {sale(15, "O15", 400)};
             b.tasks = {{"create_order", "O15", false, "503", {}}, {"create_order", "O15", false, "", {}}};
         }, "step 15: a payment taken is queued twice"},
        {"a refund queued twice", [](Books& b) {
             b.taken = {sale(1, "O16", 300)};
             b.bookedOrders["O16"] = bookedSale(300);
             Taken r = sale(2, "O16", 300);
             r.kind = Taken::Kind::refund;
             b.taken.push_back(r);
             const zt_core::Json payload{{"storeId", 11}, {"request", {{"orderID", "O16"}}}};
             b.tasks = {{"refund_order", "R1", false, "", payload}, {"refund_order", "R2", false, "", payload}};
         }, "step 2: a refund paid out is queued twice"},
        {"two sales under one order id", [](Books& b) {
             b.taken = {sale(3, "O17", 400), sale(5, "O17", 700)};
             b.bookedOrders["O17"] = bookedSale(700);
         }, "step 5: two payments were taken under one order id"},
        {"a held order billed twice", [](Books& b) {
             b.taken = {sale(1, "O12", 300), sale(2, "O13", 300)};
             b.taken[0].heldId = b.taken[1].heldId = "TO1";
             b.bookedOrders["O12"] = bookedSale(300);
             b.bookedOrders["O13"] = bookedSale(300);
         }, "a held order was billed twice"},
        {"a held order billed and still held", [](Books& b) {
             b.taken = {sale(1, "O14", 300)};
             b.taken[0].heldId = "TO2";
             b.bookedOrders["O14"] = bookedSale(300);
             b.stillHeld = {"TO2"};
         }, "a held order was billed and is still held"},
    };
    for (const Case& c : cases) {
        Books books;
        books.seed = 42;
        c.make(books);
        const auto found = books.violations();
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << c.name << "\n" << joined(found);
            continue;
        }
        // A wrong amount also shows in its tender's total: each is said.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& v) {
            return v.find(c.expected) != std::string::npos;
        })) << c.name << "\n" << joined(found);
        for (const std::string& v : found) {
            EXPECT_EQ(v.rfind("seed 42 ", 0), 0u) << c.name << ": " << v;
            EXPECT_NE(v.find("\n  till:"), std::string::npos) << c.name;
            EXPECT_NE(v.find("\n  back office:"), std::string::npos) << c.name;
        }
    }
}

// The seeds CI walks: each from a fresh terminal, each step's fault as drawn,
// and books that reconcile to the cent.
class SoakSeedTest : public SoakWalkTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(SoakSeedTest, WalksItsStepsAndTheBooksReconcile) {
    constexpr int kSteps = 10;
    const Report report = walk(GetParam(), kSteps);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    EXPECT_EQ(report.steps, linesOf(draw(GetParam(), kSteps))) << "the walk logs the plan's steps in order";
    EXPECT_TRUE(report.violations.empty()) << report.text();
    // Books of a walk that skipped most of its steps reconcile nothing.
    EXPECT_LT(2 * report.skipped, kSteps) << report.text();
    EXPECT_GT(report.books.taken.size(), 0u) << report.text();
}

// Seed 3 walks mostly refunds before any sale since sales draw their tender:
// seed 5 walks cards, splits, refunds and faults in its ten steps instead.
INSTANTIATE_TEST_SUITE_P(CiSeeds, SoakSeedTest, ::testing::Values(1u, 2u, 5u));

// The seeds CI walks with kills: each life of the till a process of its own,
// killed at rest or under a sale's or a refund's post as the seed draws it,
// the next life started on the same files; the books kept across the lives
// reconcile.
class SoakKillSeedTest : public SoakWalkTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(SoakKillSeedTest, WalksItsLivesAndTheBooksReconcile) {
    constexpr int kSteps = 10;
    const Report report = walkLives(GetParam(), kSteps);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    EXPECT_EQ(report.steps, linesOf(draw(GetParam(), kSteps, /*kills=*/true))) << "the lives log the plan's steps in order";
    EXPECT_GT(report.kills, 0) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    EXPECT_LT(2 * report.skipped, kSteps) << report.text();
}

// Seed 2 kills a sale with its post booked and unanswered and a refund with
// its post unseen; seed 10 kills at rest and a split sale under its answer.
INSTANTIATE_TEST_SUITE_P(CiSeeds, SoakKillSeedTest, ::testing::Values(2u, 10u));

// scripts/soak: one seed, for its steps or its minutes; skipped without one.
TEST_F(SoakWalkTest, OnDemand) {
    const QByteArray seed = qgetenv("ZT_SOAK_SEED");
    if (seed.isEmpty()) GTEST_SKIP() << "ZT_SOAK_SEED not set (scripts/soak sets it)";
    const int minutes = qEnvironmentVariableIntValue("ZT_SOAK_MINUTES");
    const int steps = qEnvironmentVariableIsSet("ZT_SOAK_STEPS") ? qEnvironmentVariableIntValue("ZT_SOAK_STEPS") : 20;
    std::optional<std::chrono::steady_clock::time_point> until;
    if (minutes > 0) until = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
    const auto started = std::chrono::steady_clock::now();
    // ZT_SOAK_KILLS=1: the till's lives in processes of their own, SIGKILLed where the seed draws it.
    const bool kills = qEnvironmentVariableIntValue("ZT_SOAK_KILLS") != 0;
    // ZT_SOAK_ACCOUNTS=1: the customers' accounts drawn too (sales on credit and by UPI, settlements, top-ups).
    accounts_ = qEnvironmentVariableIntValue("ZT_SOAK_ACCOUNTS") != 0;
    // ZT_SOAK_REDEMPTIONS=1: the lives pay by gift vouchers and credit notes too.
    redemptions_ = qEnvironmentVariableIntValue("ZT_SOAK_REDEMPTIONS") != 0;
    const Report report = kills ? walkLives(seed.toUInt(), steps, until) : walk(seed.toUInt(), steps, until);
    ASSERT_FALSE(HasFatalFailure());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s", report.text().c_str());
    std::printf("soak: %zu steps in %.0f s, %.1f steps a minute (sign-in and flush included)\n", report.steps.size(),
                seconds, seconds > 0 ? 60.0 * double(report.steps.size()) / seconds : 0.0);
    EXPECT_TRUE(report.violations.empty()) << "replay: scripts/soak --seed " << seed.toStdString();
}

// Two runs of one seed, each a process of its own on a file of its own, log
// the same steps; with kills too, whatever each kill cut short.
TEST(SoakReplayTest, TwoRunsOfOneSeedLogTheSameSteps) {
    struct Case {
        const char* seed;
        bool kills;
    };
    const auto run = [](const Case& c) {
        QProcess child;
        QProcessEnvironment env = zt_testing::childTestEnvironment();
        env.insert(QStringLiteral("ZT_SOAK_SEED"), QString::fromLatin1(c.seed));
        env.insert(QStringLiteral("ZT_SOAK_STEPS"), QStringLiteral("5"));
        env.insert(QStringLiteral("ZT_SOAK_KILLS"), c.kills ? QStringLiteral("1") : QStringLiteral("0"));
        env.remove(QStringLiteral("ZT_SOAK_MINUTES"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SoakWalkTest.OnDemand")});
        EXPECT_TRUE(child.waitForFinished(600000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        QStringList steps;
        int kills = 0;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("step "))) steps << line;
            if (line.startsWith(QLatin1String("steps "))) kills = line.section(QStringLiteral("kills "), 1).section(QLatin1Char(','), 0, 0).toInt();
        }
        return std::make_pair(steps, kills);
    };
    // Seed 2's fourth step is killed under its post.
    for (const Case& c : {Case{"7", false}, Case{"2", true}}) {
        const auto first = run(c);
        const auto second = run(c);
        EXPECT_EQ(first.first.size(), 5) << c.seed;
        EXPECT_EQ(first.first, second.first) << c.seed;
        EXPECT_EQ(first.second > 0, c.kills) << c.seed;
        EXPECT_EQ(first.second, second.second) << c.seed;
    }
}

// The planted fault: a refund paid out whose outbox task is never written
// (a test-only switch), its post refused. The till says it waits; the books
// find it neither booked nor kept, and say so with the seed.
TEST_F(SoakWalkTest, APlantedRefundWithoutItsOutboxTaskIsReportedWithItsSeed) {
    OrderRefundCubit::skipOutboxWriteForTesting() = true;
    Step sell;
    sell.index = 1;
    sell.action = Action::sellByTap;
    sell.lines = 2;
    Step refund;
    refund.index = 2;
    refund.action = Action::refundSale;
    refund.fault = PostFault::status500;
    const Report report = walkSteps(178, {sell, refund});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 2u);
    ASSERT_EQ(report.outcomes[1].rfind("refunded ", 0), 0u) << report.text();
    ASSERT_EQ(report.violations.size(), 1u) << report.text();
    EXPECT_EQ(report.violations[0].rfind("seed 178 step 2: a refund paid out was neither booked nor kept", 0), 0u)
        << report.violations[0];
}

// A payment page left by Escape keeps its cart, so the drawer's Home first
// asks whether to hold or discard it: a refund after it still reaches the
// orders instead of being skipped (which left seeds 2 and 3 refunding nothing).
TEST_F(SoakWalkTest, ARefundAfterAPaymentPageLeftByEscapeReachesTheOrders) {
    Step sell;
    sell.index = 1;
    sell.action = Action::sellByTap;
    sell.lines = 1;
    Step left = sell;
    left.index = 2;
    left.interruption = Interruption::escape;
    Step refund;
    refund.index = 3;
    refund.action = Action::refundSale;
    const Report report = walkSteps(179, {sell, left, refund});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 3u);
    EXPECT_EQ(report.outcomes[2].rfind("refunded ", 0), 0u) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
}
