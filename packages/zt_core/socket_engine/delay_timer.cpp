/*
 * Suspends the awaiting coroutine for the duration without blocking the event loop.
 */
#include "zt_core/socket_engine/delay_timer.h"

#include <qcoro/qcorotimer.h>

namespace zt_core {

QCoro::Task<void> QtDelayTimer::wait(std::chrono::milliseconds duration) { co_await QCoro::sleepFor(duration); }

}  // namespace zt_core
