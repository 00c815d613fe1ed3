#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

#include <QEventLoop>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "zt_testing/condition_ref.h"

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

// The longest a wait on an outcome lasts. A wait's limit is a guard, never a
// measure of speed: on a loaded machine (a sanitized build beside a dozen
// others) a page, a socket or a child process takes many times its usual time.
inline constexpr int kPatientGuardMs = 60000;

// Runs the event loop until done() holds (an outcome that arrives by signal,
// timer or socket) and says whether it did; it returns the moment done()
// holds. A limit of a second or more is a guard on an outcome that is to come,
// so it stretches to kPatientGuardMs; a shorter one is a deliberate window in
// which nothing is to happen, and is kept.
bool spinUntil(ConditionRef done, int limitMs = kPatientGuardMs);

// Like spinUntil, but turns the event loop at the test's own level, with no
// loop of its own: what a turn deletes later (deleteLater) is still there when
// it returns, as it is for a tap that comes in the next turn.
bool turnUntil(ConditionRef done, int limitMs = kPatientGuardMs);

// Like await, for a task that may never finish: runs the event loop until it
// does or the guard has passed; nothing when it did not finish (a hang
// becomes a failure of the test instead of a stuck run). What it threw is
// rethrown. A task left running ends by itself later.
template <typename T>
std::optional<T> awaitWithin(QCoro::Task<T>&& task, int limitMs = kPatientGuardMs) {
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    auto driver = [](QCoro::Task<T> awaited, std::shared_ptr<Outcome> out) -> QCoro::Task<void> {
        try {
            out->value.emplace(co_await std::move(awaited));
        } catch (...) {
            out->error = std::current_exception();
        }
    }(std::move(task), outcome);
    spinUntil([&] { return outcome->value.has_value() || outcome->error; }, limitMs);
    if (outcome->error) std::rethrow_exception(outcome->error);
    return outcome->value;
}

// Runs the event loop until done() holds or windowMs milliseconds have passed,
// the window kept as asked: for a wait whose outcome may not come at all.
bool spinWithin(ConditionRef done, int windowMs);

// Runs the event loop for ms milliseconds: an animation's run, or a window in
// which nothing is to happen (spinUntil would stretch one of a second or more).
void spinFor(int ms);

// The environment for a child run of the same test binary: this process's,
// less the shard settings CTest gave it, so that the child's filter alone
// picks what it runs.
QProcessEnvironment childTestEnvironment();

}  // namespace zt_testing
