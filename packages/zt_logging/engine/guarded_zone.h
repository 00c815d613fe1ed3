#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

namespace zt_logging {

// The guarded zone: work that nobody awaits goes through here, so nothing it
// throws leaves the event loop unlogged. A failure is logged at fatal as
// "Unhandled zoned error" with its text and a stack trace, and goes no further.
void runGuarded(QCoro::Task<void> task, const QString& tag = QStringLiteral("GuardedZone"));
// Logs a failure the way the zone does, for a caller that has caught it itself
// (to go on differently after it).
void reportZonedError(const std::exception_ptr& failure, const QString& tag);
// Runs `work` now; returns false when it threw (and the throw was logged).
bool runGuarded(const std::function<void()>& work, const QString& tag = QStringLiteral("GuardedZone"));

namespace detail {
template <typename T>
QCoro::Task<void> discardValue(QCoro::Task<T> task) {
    co_await std::move(task);
}
}  // namespace detail

template <typename T>
void runGuarded(QCoro::Task<T> task, const QString& tag = QStringLiteral("GuardedZone")) {
    runGuarded(detail::discardValue(std::move(task)), tag);
}

}  // namespace zt_logging
