#include <gtest/gtest.h>

#include "zt_core/utils/timer.h"
#include "zt_testing/test_support.h"

namespace zt_core {
namespace {

TEST(QtTimerTest, SingleShotRepeatingAndReArmed) {
    auto timer = qtTimerFactory()->create();
    int once = 0;
    timer->start(std::chrono::milliseconds(5), [&once] { ++once; });
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return once == 1; }));
    zt_testing::spinUntil([] { return false; }, 30);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(timer->isActive());

    int ticks = 0;
    timer->start(std::chrono::milliseconds(2), [&ticks] { ++ticks; }, true);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticks >= 3; }));
    timer->stop();
    const int stopped = ticks;
    zt_testing::spinUntil([] { return false; }, 30);
    EXPECT_EQ(ticks, stopped);

    // Re-arming replaces the pending timeout and its action.
    int first = 0;
    int second = 0;
    timer->start(std::chrono::milliseconds(5), [&first] { ++first; });
    timer->start(std::chrono::milliseconds(5), [&second] { ++second; });
    ASSERT_TRUE(zt_testing::spinUntil([&] { return second == 1; }));
    EXPECT_EQ(first, 0);
}

}  // namespace
}  // namespace zt_core
