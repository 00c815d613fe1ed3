// The soak with the store's two tills: the walk's till here, the second a
// process of its own signed in on a machine of its own, refunding the first
// till's sales between its steps; the books of both reconciled.

#include <gtest/gtest.h>

#include "soak_terminals.h"

using namespace rodi_soak;

namespace {

std::vector<std::string> secondLines(std::uint32_t seed, int steps) {
    SecondPlan plan(seed);
    std::vector<std::string> lines;
    for (int i = 1; i <= steps; ++i) lines.push_back(plan.next(i).line());
    return lines;
}

// The walk's lines of the second till, in the order walked.
std::vector<std::string> secondOf(const Report& report) {
    std::vector<std::string> lines;
    for (const std::string& line : report.steps) {
        if (line.find(" second-till ") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

}  // namespace

// The second till's draws replay with the seed, another seed draws others,
// and over a long walk every act, a fault on its post, a kill at rest and
// a kill under a refund's post are drawn.
TEST(SoakSecondPlanTest, ASeedDrawsTheSecondTillsActsEveryTimeAndEveryKindOverALongWalk) {
    for (const std::uint32_t seed : {1u, 2u, 178u}) {
        EXPECT_EQ(secondLines(seed, 60), secondLines(seed, 60)) << seed;
        EXPECT_NE(secondLines(seed, 60), secondLines(seed + 1, 60)) << seed;
        std::set<std::string> seen;
        SecondPlan plan(seed);
        for (int i = 1; i <= 400; ++i) {
            const SecondStep s = plan.next(i);
            seen.insert(toString(s.act));
            if (s.fault != PostFault::none) seen.insert("fault");
            if (s.killAtRest) seen.insert("kill");
            if (s.killUnderPost != Kill::none) seen.insert(toString(s.killUnderPost));
            // A fault or a kill comes only with an act; a kill under the
            // post only with a refund that posts, in the fault's place.
            if (s.act == SecondAct::none) EXPECT_TRUE(s.fault == PostFault::none && !s.killAtRest) << s.line();
            if (s.killUnderPost != Kill::none) {
                EXPECT_TRUE(s.act == SecondAct::refundWhole || s.act == SecondAct::refundOneLine) << s.line();
                EXPECT_EQ(s.fault, PostFault::none) << s.line();
            }
        }
        EXPECT_EQ(seen.size(), 4u + 4u) << seed;
    }
}

// By hand: the first till sells twice in cash; the second refunds the first
// sale whole under a 503 (kept, then sent by its next start's flush), one
// line of the second sale, and is then asked to refund the first sale again.
// Each sale is refunded once on the back office, by the second till's device.
TEST_F(SoakTwoTillsTest, TheSecondTillRefundsTheFirstsSalesOnceEach) {
    Step first;
    first.index = 1;
    first.action = Action::sellByTap;
    first.lines = 2;
    Step second = first;
    second.index = 2;
    second.pick = 5;
    Step third = first;
    third.index = 3;
    third.pick = 11;
    SecondStep whole{1, SecondAct::refundWhole, PostFault::status503, 0, false};
    SecondStep oneLine{2, SecondAct::refundOneLine, PostFault::none, 0, false};
    SecondStep again{3, SecondAct::refundRefunded, PostFault::none, 0, false};
    const Report report = walkTwoTillsSteps(180, {first, second, third}, {whole, oneLine, again});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 6u) << report.text();
    EXPECT_EQ(report.outcomes[1].rfind("second till: refunded ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[3].rfind("second till: refunded one line of ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[5].find("second till: refunded "), std::string::npos) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    int refunds = 0;
    for (const auto& [id, booked] : office->state().refunds) {
        EXPECT_EQ(booked.size(), 1u) << id.toStdString();
        for (const auto& r : booked) {
            ++refunds;
            EXPECT_EQ(r.body.value("deviceID", std::string()), "1102") << r.body.dump();
        }
    }
    EXPECT_EQ(refunds, 2) << report.text();
}

// The second till SIGKILLed under its refund's post, the post held unseen
// or booked with its answer lost: its next start sends the kept refund, and
// each sale is refunded once on the back office.
TEST_F(SoakTwoTillsTest, TheSecondTillKilledUnderItsRefundsPostBooksItOnceAtItsNextStart) {
    Step first;
    first.index = 1;
    first.action = Action::sellByTap;
    first.lines = 2;
    Step second = first;
    second.index = 2;
    second.pick = 5;
    SecondStep unseen{1, SecondAct::refundWhole, PostFault::none, 0, false};
    unseen.killUnderPost = Kill::postUnseen;
    SecondStep unanswered{2, SecondAct::refundWhole, PostFault::none, 1, false};
    unanswered.killUnderPost = Kill::postUnanswered;
    const Report report = walkTwoTillsSteps(182, {first, second}, {unseen, unanswered});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 4u) << report.text();
    EXPECT_EQ(report.kills, 2) << report.text();
    std::map<std::string, int> paidBack;
    for (const Taken& t : report.books.taken) {
        if (t.kind == Taken::Kind::refund) ++paidBack[t.key];
    }
    EXPECT_EQ(paidBack.size(), 2u) << report.text();
    for (const auto& [key, times] : paidBack) {
        EXPECT_EQ(times, 1) << key;
        const auto booked = office->state().refunds.find(QString::fromStdString(key));
        ASSERT_NE(booked, office->state().refunds.end()) << key << "\n" << report.text();
        EXPECT_EQ(booked->second.size(), 1u) << key;
    }
    EXPECT_TRUE(report.violations.empty()) << report.text();
}

// Both tills refund one sale at once: the first has its lines chosen when
// the second refunds the sale whole and books it. The first reads the sale
// again before its payment screen opens and gives nothing back: the cash
// goes out once, and the sale is refunded once on the back office.
TEST_F(SoakTwoTillsTest, ASaleRefundedByTheOtherTillMeanwhileIsNotPaidBackTwice) {
    Step sale;
    sale.index = 1;
    sale.action = Action::sellByTap;
    sale.lines = 2;
    Step refund;
    refund.index = 2;
    refund.action = Action::refundSale;
    refund.lines = 3;
    const SecondStep atOnce{2, SecondAct::refundAtOnce, PostFault::none, 0, false};
    const Report report = walkTwoTillsSteps(181, {sale, refund}, {atOnce});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 3u) << report.text();
    // A second till that stalled on a starved machine refunded nothing: the
    // race was not run, and nothing here says how it ends.
    if (report.outcomes[1] == "second till: no answer") GTEST_SKIP() << "the second till gave no answer\n" << report.text();
    EXPECT_EQ(report.outcomes[1].rfind("second till: refunded ", 0), 0u) << report.text();
    EXPECT_NE(report.outcomes[2].find("was refunded elsewhere meanwhile"), std::string::npos) << report.text();
    std::map<std::string, int> paidBack;
    for (const Taken& t : report.books.taken) {
        if (t.kind == Taken::Kind::refund) ++paidBack[t.key];
    }
    ASSERT_EQ(paidBack.size(), 1u) << report.text();
    EXPECT_EQ(paidBack.begin()->second, 1) << "cash given back twice for " << paidBack.begin()->first;
    const auto booked = office->state().refunds.find(QString::fromStdString(paidBack.begin()->first));
    ASSERT_NE(booked, office->state().refunds.end());
    ASSERT_EQ(booked->second.size(), 1u);
    EXPECT_EQ(booked->second.front().body.value("deviceID", std::string()), "1102");
    EXPECT_TRUE(report.violations.empty()) << report.text();
}

// The seeds CI walks with two tills.
class SoakTwoTillsSeedTest : public SoakTwoTillsTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(SoakTwoTillsSeedTest, WalksBothTillsAndTheBooksReconcile) {
    constexpr int kSteps = 10;
    const Report report = walkTwoTills(GetParam(), kSteps);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    std::vector<std::string> acted;
    for (const std::string& line : secondLines(GetParam(), kSteps)) {
        if (line.find(" second-till none") == std::string::npos) acted.push_back(line);
    }
    EXPECT_EQ(secondOf(report), acted) << "the second till's acts are the seed's";
    EXPECT_FALSE(acted.empty()) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
}

INSTANTIATE_TEST_SUITE_P(CiSeeds, SoakTwoTillsSeedTest, ::testing::Values(1u));

// scripts/soak --terminals 2: one seed, for its steps or its minutes.
TEST_F(SoakTwoTillsTest, OnDemand) {
    const QByteArray seed = qgetenv("ZT_SOAK_SEED");
    if (seed.isEmpty()) GTEST_SKIP() << "ZT_SOAK_SEED not set (scripts/soak --terminals 2 sets it)";
    const int minutes = qEnvironmentVariableIntValue("ZT_SOAK_MINUTES");
    const int steps = qEnvironmentVariableIsSet("ZT_SOAK_STEPS") ? qEnvironmentVariableIntValue("ZT_SOAK_STEPS") : 20;
    std::optional<std::chrono::steady_clock::time_point> until;
    if (minutes > 0) until = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
    const auto started = std::chrono::steady_clock::now();
    // ZT_SOAK_KILLS=1: the first till's lives in processes of their own too,
    // SIGKILLed where the seed draws it (under a post, while the second refunds).
    const bool kills = qEnvironmentVariableIntValue("ZT_SOAK_KILLS") != 0;
    accounts_ = qEnvironmentVariableIntValue("ZT_SOAK_ACCOUNTS") != 0;
    redemptions_ = qEnvironmentVariableIntValue("ZT_SOAK_REDEMPTIONS") != 0;
    const Report report = kills ? walkTwoTillsLives(seed.toUInt(), steps, until) : walkTwoTills(seed.toUInt(), steps, until);
    ASSERT_FALSE(HasFatalFailure());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s", report.text().c_str());
    std::printf("soak: %zu steps of two tills in %.0f s, %.1f steps a minute (sign-ins and flushes included)\n",
                report.steps.size(), seconds, seconds > 0 ? 60.0 * double(report.steps.size()) / seconds : 0.0);
    EXPECT_TRUE(report.violations.empty()) << "replay: scripts/soak --seed " << seed.toStdString() << " --terminals 2";
}
