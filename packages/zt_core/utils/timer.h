#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace zt_core {

// A timer its owner arms, re-arms and stops. Whatever waits across seconds
// (reconnect back-offs, heartbeats, retry schedules) takes its timers from a
// TimerFactory, so tests step time instead of sleeping through it.
class Timer {
public:
    virtual ~Timer() = default;
    // Arms the timer; a pending timeout is dropped first. A repeating timer
    // fires every interval until it is stopped.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> onTimeout, bool repeating = false) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> create() = 0;
};

// Qt's timers on the event loop of the thread that creates them.
std::shared_ptr<TimerFactory> qtTimerFactory();

}  // namespace zt_core
