#include <gtest/gtest.h>

#include "zt_logging/engine/log_engine.h"
#include "zt_testing/test_support.h"

using namespace zt_logging;

namespace {

class Collect : public LoggingStrategy {
public:
    explicit Collect(LogLevel min) { minimumLevel_ = min; }
    QCoro::Task<void> log(const LogEvent& e) override {
        events.push_back(e);
        co_return;
    }
    std::vector<LogEvent> events;
};

class Throwing : public LoggingStrategy {
public:
    QCoro::Task<void> log(const LogEvent&) override {
        throw std::runtime_error("disk full");
        co_return;
    }
};

}  // namespace

TEST(LogEngine, MergesContextAndKeepsGoingPastAFailingStrategy) {
    auto& engine = LogEngine::instance();
    engine.resetForTesting();
    auto all = std::make_shared<Collect>(LogLevel::trace);
    auto warnings = std::make_shared<Collect>(LogLevel::warning);
    zt_testing::await(engine.initialize("rodi", "dev", LogContext{{"device", "T1"}},
                                        {std::make_shared<Throwing>(), all, warnings}));
    zt_testing::await(engine.log(LogLevel::warning, "Paper low", "PrintHelper", LogContext{{"device", "T2"}}));
    ASSERT_EQ(all->events.size(), 2u);  // the initialised notice and the warning
    EXPECT_EQ(all->events[1].context["device"], "T2");
    EXPECT_EQ(all->events[1].context["app_name"], "rodi");
    EXPECT_EQ(warnings->events.size(), 1u);
    engine.resetForTesting();
}
