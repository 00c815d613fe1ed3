#include <gtest/gtest.h>

#include "zt_logging/engine/log_level.h"

using zt_logging::LogLevel;

TEST(LogLevel, TextFormIsTypeNameAndValue) {
    EXPECT_EQ(zt_logging::logLevelText(LogLevel::debug), "LogLevel.debug");
    EXPECT_EQ(zt_logging::logLevelText(LogLevel::fatal), "LogLevel.fatal");
    EXPECT_LT(LogLevel::info, LogLevel::warning);
}
