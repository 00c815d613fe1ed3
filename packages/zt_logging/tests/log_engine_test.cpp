#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "zt_testing/test_support.h"

using namespace zt_logging;
using namespace zt_logging_test;

using LogEngineLevels = EngineFixture;

// Which strategies an event reaches, by its level and each strategy's
// minimum, with a failing strategy in front of them all.
TEST_F(LogEngineLevels, EachStrategyGetsTheEventsFromItsMinimumLevelUp) {
    const struct {
        LogLevel level;
        bool toTrace, toWarning, toError;
    } cases[] = {
        {LogLevel::trace, true, false, false},   {LogLevel::debug, true, false, false},
        {LogLevel::info, true, false, false},    {LogLevel::warning, true, true, false},
        {LogLevel::error, true, true, true},     {LogLevel::fatal, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(logLevelName(c.level).toStdString());
        auto& engine = LogEngine::instance();
        engine.resetForTesting();
        auto trace = std::make_shared<CollectingStrategy>(LogLevel::trace);
        auto warning = std::make_shared<CollectingStrategy>(LogLevel::warning);
        auto error = std::make_shared<CollectingStrategy>(LogLevel::error);
        zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(),
                                            {std::make_shared<Throwing>(), trace, warning, error}));
        trace->events.clear();
        warning->events.clear();
        error->events.clear();
        zt_testing::await(engine.log(c.level, "Paper low", "PrintHelper"));
        EXPECT_EQ(trace->events.size(), c.toTrace ? 1u : 0u);
        EXPECT_EQ(warning->events.size(), c.toWarning ? 1u : 0u);
        EXPECT_EQ(error->events.size(), c.toError ? 1u : 0u);
    }
}
