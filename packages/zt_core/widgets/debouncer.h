#pragma once

#include <functional>

#include <QTimer>

#include <qcoro/qcorotask.h>

namespace zt_core {

// The timer a search field holds. runAsync re-arms it around a search that
// has already started and hands back that search's result unchanged; run
// delays an action until the field has been quiet for the delay.
class Debouncer {
public:
    explicit Debouncer(int milliseconds) : milliseconds_(milliseconds) { timer_.setSingleShot(true); }

    int milliseconds() const { return milliseconds_; }
    bool isPending() const { return timer_.isActive(); }

    void cancel() { timer_.stop(); }

    template <typename T>
    QCoro::Task<T> runAsync(QCoro::Task<T> search) {
        rearm({});
        co_return co_await std::move(search);
    }

    void run(std::function<void()> action) { rearm(std::move(action)); }

private:
    void rearm(std::function<void()> action) {
        timer_.stop();
        QObject::disconnect(connection_);
        if (action) connection_ = QObject::connect(&timer_, &QTimer::timeout, std::move(action));
        timer_.start(milliseconds_);
    }

    int milliseconds_;
    QTimer timer_;
    QMetaObject::Connection connection_;
};

}  // namespace zt_core
