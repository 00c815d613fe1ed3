#include "tillprint/transport/pause.h"

namespace tillprint {

namespace {

// Copyable (g++ copies an awaiter named in co_await): the timer is shared.
struct TimerAwaiter {
    std::shared_ptr<zt_core::Timer> timer;
    std::chrono::milliseconds duration;

    bool await_ready() const noexcept { return duration.count() <= 0; }
    void await_suspend(std::coroutine_handle<> handle) {
        timer->start(duration, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<void> pauseFor(std::shared_ptr<zt_core::TimerFactory> timers, std::chrono::milliseconds duration) {
    if (duration.count() <= 0) co_return;
    TimerAwaiter awaiter{std::shared_ptr<zt_core::Timer>(timers->create()), duration};
    co_await awaiter;
}

}  // namespace tillprint
