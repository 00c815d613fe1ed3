#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QMetaObject>

#include <qcoro/qcorotask.h>

#include "zt_core/utils/timer.h"

namespace tillprint {

// Waits on a timer of the given factory, so tests step the pauses of the
// transports on a manual clock. A pause of 0 or less returns at once.
QCoro::Task<void> pauseFor(std::shared_ptr<zt_core::TimerFactory> timers, std::chrono::milliseconds duration);

// Connects the signals that end a wait to `settle` and returns the connections.
using SettleHooks = std::function<std::vector<QMetaObject::Connection>(std::function<void()> settle)>;

// Returns at once when `done` holds; otherwise waits for the first of the
// hooked signals or the time-out, and resumes from the event loop, never
// inside the signal, so the caller may destroy the sender at once.
QCoro::Task<void> waitUntilSettled(std::function<bool()> done, SettleHooks hooks,
                                   std::shared_ptr<zt_core::TimerFactory> timers, std::chrono::milliseconds timeout);

}  // namespace tillprint
