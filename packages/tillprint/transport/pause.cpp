/*
 * Lets a coroutine wait for a timer, or for the first of some Qt signals with a time-out. pauseFor
 * suspends on a TimerAwaiter; waitUntilSettled suspends on a SettleAwaiter, whose signal
 * connections and timer all call one settle callback that resumes the coroutine once.
 */
#include "tillprint/transport/pause.h"

#include <coroutine>

#include <QCoreApplication>

namespace tillprint {

namespace {

// The awaiters are copyable (g++ copies an awaiter named in co_await): what
// they arm is shared.
struct TimerAwaiter {
    std::shared_ptr<zt_core::Timer> timer;
    std::chrono::milliseconds duration;

    bool await_ready() const noexcept { return duration.count() <= 0; }
    void await_suspend(std::coroutine_handle<> handle) {
        // Resumes directly inside the timer's callback, without the detour through the event loop
        // that settle takes.
        timer->start(duration, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

struct SettleAwaiter {
    struct Armed {
        std::shared_ptr<zt_core::Timer> timer;
        bool settled = false;
        std::vector<QMetaObject::Connection> connections;
    };
    std::function<bool()> done;
    SettleHooks hooks;
    std::chrono::milliseconds timeout;
    std::shared_ptr<Armed> armed;

    bool await_ready() const { return done(); }
    void await_suspend(std::coroutine_handle<> handle) {
        // A weak capture: the timer keeps this callback, and the shared state keeps the timer.
        auto settle = [weak = std::weak_ptr<Armed>(armed), handle] {
            const auto state = weak.lock();
            // Several signals and the time-out may all fire, but a suspended coroutine may be
            // resumed only once, so the first one wins.
            if (!state || state->settled) return;
            state->settled = true;
            // Queued, so the signal's emission has returned before the coroutine goes on.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        };
        armed->connections = hooks(settle);
        armed->timer->start(timeout, settle);
    }
    void await_resume() {
        // Also runs when done held from the start; the list is then empty and the timer was never
        // started.
        for (const auto& connection : armed->connections) QObject::disconnect(connection);
        armed->timer->stop();
    }
};

}  // namespace

QCoro::Task<void> pauseFor(std::shared_ptr<zt_core::TimerFactory> timers, std::chrono::milliseconds duration) {
    if (duration.count() <= 0) co_return;
    TimerAwaiter awaiter{std::shared_ptr<zt_core::Timer>(timers->create()), duration};
    co_await awaiter;
}

QCoro::Task<void> waitUntilSettled(std::function<bool()> done, SettleHooks hooks,
                                   std::shared_ptr<zt_core::TimerFactory> timers, std::chrono::milliseconds timeout) {
    auto armed = std::make_shared<SettleAwaiter::Armed>();
    armed->timer = timers->create();
    SettleAwaiter awaiter{std::move(done), std::move(hooks), timeout, armed};
    co_await awaiter;
}

}  // namespace tillprint
