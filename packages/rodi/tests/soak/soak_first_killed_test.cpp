// The first till killed while the second works: the first till's lives are
// processes of their own beside the second till; where a life is killed
// under its post, the second refunds one of the first's sales and the first
// is SIGKILLed with that refund's post out, then started again on its files.

#include <gtest/gtest.h>

#include "rodi/domain/orders/refund/order_refund_cubit.h"
#include "soak_terminals.h"

using namespace rodi_soak;

namespace {

std::vector<std::string> firstTillLines(const Report& report) {
    std::vector<std::string> lines;
    for (const std::string& line : report.steps) {
        if (line.find(" second-till ") == std::string::npos) lines.push_back(line);
    }
    return lines;
}

}  // namespace

// Seed 10 kills at rest at its first step and a sale under its booked,
// unanswered post at its sixth, after a cash split the second can refund a
// line of; its seventh walks the life started again.
TEST_F(SoakTwoTillsTest, TheFirstTillKilledWhileTheSecondRefundsItsSaleReconciles) {
    constexpr int kSteps = 7;
    const Report report = walkTwoTillsLives(10, kSteps);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    std::vector<std::string> planned;
    for (const Step& s : draw(10, kSteps, /*kills=*/true)) planned.push_back(s.line());
    EXPECT_EQ(firstTillLines(report), planned) << "the first till's lives log the plan's steps in order";
    // The second till's lines are its plan's, a refund in place of the draw
    // where the first is killed under its post: both replay with the seed.
    SecondPlan second(10);
    std::vector<std::string> secondPlanned;
    for (const Step& s : draw(10, kSteps, /*kills=*/true)) {
        const SecondStep drawn = second.next(s.index);
        if (s.kill == Kill::postUnseen || s.kill == Kill::postUnanswered) {
            SecondStep meanwhile;
            meanwhile.after = s.index;
            meanwhile.act = s.index % 2 ? SecondAct::refundWhole : SecondAct::refundOneLine;
            meanwhile.pick = static_cast<std::uint32_t>(s.index);
            secondPlanned.push_back(meanwhile.line());
        } else if (drawn.act != SecondAct::none) {
            secondPlanned.push_back(drawn.line());
        }
    }
    std::vector<std::string> secondWalked;
    for (const std::string& line : report.steps) {
        if (line.find(" second-till ") != std::string::npos) secondWalked.push_back(line);
    }
    EXPECT_EQ(secondWalked, secondPlanned);
    bool killedMeanwhile = false;
    for (std::size_t i = 0; i < report.outcomes.size() && i < report.steps.size(); ++i) {
        const std::string& outcome = report.outcomes[i];
        killedMeanwhile = killedMeanwhile || (outcome.rfind("second till: refunded", 0) == 0 &&
                                              outcome.find("the first till killed meanwhile") != std::string::npos);
    }
    EXPECT_TRUE(killedMeanwhile) << report.text();
    EXPECT_GE(report.kills, 2) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
}

// The planted fault of the walk in one process, here in the first till's
// lives beside the second: a refund paid out whose outbox task is never
// written. Seed 79's second till refunds the first's sales at its second and
// fourth steps (queued under a 503, killed under its post); the first is
// killed under the unseen post of its own refund at the seventh, and its
// next life has nothing to send: the books find that refund neither booked
// nor kept, and only that.
TEST_F(SoakTwoTillsTest, APlantedRefundWithoutItsOutboxTaskIsFoundWithTheFirstTillKilled) {
    rodi::OrderRefundCubit::skipOutboxWriteForTesting() = true;
    const Report report = walkTwoTillsLives(79, 7);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    EXPECT_GE(report.kills, 1) << report.text();
    ASSERT_FALSE(report.violations.empty()) << report.text();
    for (const std::string& v : report.violations) {
        EXPECT_EQ(v.rfind("seed 79 step ", 0), 0u) << v;
        EXPECT_NE(v.find("a refund paid out was neither booked nor kept"), std::string::npos) << v;
    }
}
