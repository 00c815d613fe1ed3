/*
 * Runs work that nobody awaits, as a coroutine task or as a plain callable, and turns whatever it
 * throws into one fatal log event through reportZonedError.
 */
#include "zt_logging/engine/guarded_zone.h"

#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_logging {

void reportZonedError(const std::exception_ptr& failure, const QString& tag) {
    LogEngine::instance().fatal(QStringLiteral("Unhandled zoned error"), describeException(failure), currentStackTrace(),
                                tag);
}

namespace {

// Holds the task and tag by value: this coroutine can outlive the runGuarded call that starts it,
// and a reference to the caller's tag would dangle after the first suspension.
QCoro::Task<void> guard(QCoro::Task<void> task, QString tag) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportZonedError(std::current_exception(), tag);
    }
}

}  // namespace

void runGuarded(QCoro::Task<void> task, const QString& tag) {
    // Not awaited: the frame frees itself when the task ends.
    [[maybe_unused]] auto guarded = guard(std::move(task), tag);
}

bool runGuarded(const std::function<void()>& work, const QString& tag) {
    try {
        work();
        return true;
    } catch (...) {
        reportZonedError(std::current_exception(), tag);
        return false;
    }
}

}  // namespace zt_logging
