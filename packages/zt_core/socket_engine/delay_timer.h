#pragma once

#include <chrono>

#include <qcoro/qcorotask.h>

namespace zt_core {

// Waiting for a while, behind an interface so that tests drive time by hand.
class DelayTimer {
public:
    virtual ~DelayTimer() = default;
    virtual QCoro::Task<void> wait(std::chrono::milliseconds duration) = 0;
};

// The real clock: a QTimer on the event loop.
class QtDelayTimer : public DelayTimer {
public:
    QCoro::Task<void> wait(std::chrono::milliseconds duration) override;
};

}  // namespace zt_core
