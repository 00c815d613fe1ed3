// The customers' accounts inside the kill lives: a life of the till walks
// sales on credit and by UPI, settlements, top-ups and online orders billed,
// asking the walk's process for the back office's side, and is killed under
// their posts as under a sale's; the books check them as the walk's do.

#include <gtest/gtest.h>

#include "soak_walk.h"

using namespace rodi_soak;

namespace {

struct AccountLives {
    std::uint32_t seed;
    int steps;                // up to the last account step that shows it
    const char* killedUnder;  // what the seed kills under its post
};

void PrintTo(const AccountLives& lives, std::ostream* out) { *out << "seed " << lives.seed; }

class SoakAccountLivesTest : public SoakWalkTest, public ::testing::WithParamInterface<AccountLives> {};

}  // namespace

TEST_P(SoakAccountLivesTest, AccountStepsAreWalkedAndKilledInsideTheLives) {
    const int kSteps = GetParam().steps;
    accounts_ = true;
    const Report report = walkLives(GetParam().seed, kSteps);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    std::vector<std::string> planned;
    for (const Step& s : draw(GetParam().seed, kSteps, /*kills=*/true, /*accounts=*/true)) planned.push_back(s.line());
    EXPECT_EQ(report.steps, planned) << "the lives log the plan's steps in order";
    int accountsWalked = 0;
    bool killedUnder = false;
    for (const std::string& outcome : report.outcomes) {
        for (const char* walked : {"settled ", "topped up ", "billed online order "}) {
            if (outcome.rfind(walked, 0) == 0) ++accountsWalked;
        }
        killedUnder = killedUnder || (outcome.rfind("killed with its post", 0) == 0 &&
                                      outcome.find(GetParam().killedUnder) != std::string::npos);
    }
    EXPECT_GE(accountsWalked, 2) << report.text();
    EXPECT_TRUE(killedUnder) << "no kill under the post of a " << GetParam().killedUnder << "\n" << report.text();
    EXPECT_GT(report.books.accountsTaken.size(), 0u) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
}

// Seed 2 tops up, sells on credit, settles that sale under a kill and bills
// an online order in its six steps; seed 17 tops up twice and bills an
// online order killed under its post at its ninth.
INSTANTIATE_TEST_SUITE_P(CiSeeds, SoakAccountLivesTest,
                         ::testing::Values(AccountLives{2, 6, "(settlement of"}, AccountLives{17, 9, "(sale"}));
