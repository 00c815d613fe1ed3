#pragma once

#include <exception>
#include <functional>
#include <optional>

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

template <typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};
template <>
struct Outcome<void> {
    std::exception_ptr error;
    bool done = false;
};

template <typename T>
QCoro::Task<void> drive(QCoro::Task<T> task, Outcome<T>* out, QEventLoop* loop) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            out->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
    loop->quit();
}

}  // namespace detail

// Runs the event loop until the task completes and hands back its value,
// rethrowing what it threw (QCoro's own waitFor loses exceptions and hangs).
// Test code only: product code never blocks.
template <typename T>
T await(QCoro::Task<T>&& task) {
    QEventLoop loop;
    detail::Outcome<T> out;
    auto driver = detail::drive<T>(std::move(task), &out, &loop);
    if (!out.done) loop.exec();
    if (out.error) std::rethrow_exception(out.error);
    if constexpr (!std::is_void_v<T>) return std::move(*out.value);
}

// Runs the event loop until done() holds, at most limitMs milliseconds; false
// when the time ran out. For outcomes that arrive by signal or timer.
bool spinUntil(const std::function<bool()>& done, int limitMs = 5000);

// The environment for a child run of the same test binary: this process's,
// less the shard settings CTest gave it, so that the child's filter alone
// picks what it runs.
QProcessEnvironment childTestEnvironment();

}  // namespace zt_testing
