#pragma once

#include <coroutine>
#include <functional>

#include <QEventLoop>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

namespace zt_testing {

// A fresh folder per test, removed when the fixture ends.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// A fixed loopback host (a printer on port 9100, say) moved into a range of
// its own for each CTest shard of a binary: the shards run at once, and two
// tests of one fixture in two shards must not bind the same address.
// "127.0.95.1" stays itself in shard 0 and becomes "127.0.95.33" in shard 1.
QString shardLoopbackHost(const QString& host);

namespace detail {

// A coroutine handle that quits an event loop when it is resumed. A task
// resumes the handles that await it when it finishes, and takes any handle,
// so one kind of waker serves every task type: a driver coroutine per awaited
// type cost each test binary three compiled copies of its body per type.
class LoopWaker {
public:
    explicit LoopWaker(QEventLoop* loop);
    ~LoopWaker();
    LoopWaker(const LoopWaker&) = delete;
    LoopWaker& operator=(const LoopWaker&) = delete;

    std::coroutine_handle<> handle() const { return handle_; }

private:
    std::coroutine_handle<> handle_;
};

}  // namespace detail

// Runs the event loop until the task completes and hands back its value,
// rethrowing what it threw (QCoro's own waitFor loses exceptions and hangs).
// Test code only: product code never blocks.
template <typename T>
T await(QCoro::Task<T>&& task) {
    QCoro::Task<T> held = std::move(task);
    auto awaiter = held.operator co_await();
    if (!awaiter.await_ready()) {
        QEventLoop loop;
        detail::LoopWaker waker(&loop);
        awaiter.await_suspend(waker.handle());
        while (!held.isReady()) loop.exec();
    }
    return awaiter.await_resume();
}

// Runs the event loop until done() holds, at most limitMs milliseconds; false
// when the time ran out. For outcomes that arrive by signal or timer.
bool spinUntil(const std::function<bool()>& done, int limitMs = 5000);

// The environment for a child run of the same test binary: this process's,
// less the shard settings CTest gave it, so that the child's filter alone
// picks what it runs.
QProcessEnvironment childTestEnvironment();

}  // namespace zt_testing
