/*
 * Gives the log tests a strategy that fails, a gate that holds a coroutine, and a fixture with
 * captured outputs and a fixed clock. The fixture puts the sinks and the clock in place after the
 * engine reset, and tests read what arrived from its two vectors. The gate hands control over
 * directly: open resumes the waiting coroutine inside its own call.
 */
#pragma once

#include <coroutine>
#include <stdexcept>
#include <utility>
#include <vector>

#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_logging/strategies/logging_strategy.h"
#include "zt_testing/log_capture.h"

namespace zt_logging_test {

using namespace zt_logging;

using zt_testing::CollectingStrategy;

// A strategy whose every write fails, as a full disk would.
class Throwing : public LoggingStrategy {
public:
    QCoro::Task<void> log(const LogEvent&) override {
        // The unreachable co_return below makes this a coroutine, so the exception is stored in
        // the task and surfaces when it is awaited, not at the call.
        throw std::runtime_error("disk full");
        co_return;
    }
};

// An await point the test opens by hand.
class ManualGate {
public:
    auto wait() {
        struct Awaiter {
            ManualGate* gate;
            bool await_ready() const noexcept { return gate->open_; }
            // Holds one handle only: a second waiter would replace the first.
            void await_suspend(std::coroutine_handle<> h) noexcept { gate->waiter_ = h; }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }
    void open() {
        open_ = true;
        // Cleared before the resume, so a repeated open does not resume the same handle again.
        if (auto h = std::exchange(waiter_, nullptr)) h.resume();
    }

private:
    bool open_ = false;
    std::coroutine_handle<> waiter_;
};

// Resets the engine around each test and captures both developer outputs.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LogEngine::instance().resetForTesting();
        setDebugConsoleSink([this](const QString& line) { console.push_back(line); });
        setDeveloperLogSink([this](const DeveloperLogEntry& e) { developer.push_back(e); });
        LogEngine::instance().setClock([] { return QDateTime(QDate(2025, 6, 1), QTime(10, 0, 0)); });
    }
    void TearDown() override { LogEngine::instance().resetForTesting(); }

    std::vector<QString> console;
    std::vector<DeveloperLogEntry> developer;
};

}  // namespace zt_logging_test
