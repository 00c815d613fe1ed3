/*
 * Runs the timer interface on QTimer. Each timer connects its timeout once, at construction, and
 * the handler calls whichever callback the latest start stored.
 */
#include "zt_core/utils/timer.h"

#include <QTimer>

namespace zt_core {

namespace {

class QtTimer : public Timer {
public:
    QtTimer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // A copy: the callback may re-arm this timer with another one.
            const std::function<void()> action = onTimeout_;
            if (action) action();
        });
    }
    void start(std::chrono::milliseconds interval, std::function<void()> onTimeout, bool repeating) override {
        timer_.stop();
        onTimeout_ = std::move(onTimeout);
        timer_.setSingleShot(!repeating);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(interval);
    }
    // The callback stays stored after a stop, so whatever it captured lives until the next start
    // or the timer's destruction.
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> onTimeout_;
};

class QtTimerFactory : public TimerFactory {
public:
    std::unique_ptr<Timer> create() override { return std::make_unique<QtTimer>(); }
};

}  // namespace

std::shared_ptr<TimerFactory> qtTimerFactory() {
    // Created on the first call and then shared.
    static const auto factory = std::make_shared<QtTimerFactory>();
    return factory;
}

}  // namespace zt_core
