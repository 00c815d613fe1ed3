#pragma once

#include <chrono>
#include <coroutine>
#include <memory>

#include <qcoro/qcorotask.h>

#include "zt_core/utils/timer.h"

namespace tillprint {

// Waits on a timer of the given factory, so tests step the pauses of the
// transports on a manual clock. A pause of 0 or less returns at once.
QCoro::Task<void> pauseFor(std::shared_ptr<zt_core::TimerFactory> timers, std::chrono::milliseconds duration);

}  // namespace tillprint
