#include "zt_testing/test_support.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>

namespace zt_testing {

QString shardLoopbackHost(const QString& host) {
    const int shard = qEnvironmentVariableIntValue("GTEST_SHARD_INDEX");
    const qsizetype dot = host.lastIndexOf(QLatin1Char('.'));
    if (shard <= 0 || dot < 0) return host;
    const int last = host.mid(dot + 1).toInt() + 32 * shard;
    if (last > 254) throw std::runtime_error("no loopback host left for this shard");
    return host.left(dot + 1) + QString::number(last);
}

TempFolder::TempFolder() {
    if (!dir_.isValid()) {
        throw std::runtime_error("could not create a temporary folder for the test");
    }
}

namespace {

void spinOnce() {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

bool spinWithin(ConditionRef done, int windowMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > windowMs) return false;
        spinOnce();
    }
    return true;
}

bool spinUntil(ConditionRef done, int limitMs) {
    const int guardMs = limitMs < 1000 ? limitMs : std::max(limitMs, kPatientGuardMs);
    QElapsedTimer clock;
    clock.start();
    if (!spinWithin(done, guardMs)) {
        // A patient wait that fails costs up to a minute and passes unseen when
        // its caller ignores the answer (a condition that can never hold): said.
        // Short waits are often asked whether something is there: not said.
        // A check that something stays away wants a window (spinWithin) instead.
        if (guardMs > limitMs) {
            std::fprintf(stderr, "spinUntil: nothing came within the %d ms guard (%d ms asked)\n", guardMs, limitMs);
        } else if (guardMs >= 1000) {
            std::fprintf(stderr, "spinUntil: nothing came within %d ms\n", guardMs);
        }
        return false;
    }
    // Said, so that a run on a loaded machine shows which waits came close to their old limits.
    if (guardMs > limitMs && clock.elapsed() > limitMs) {
        std::fprintf(stderr, "spinUntil: the outcome came after %lld ms, beyond the %d ms asked\n",
                     static_cast<long long>(clock.elapsed()), limitMs);
    }
    return true;
}

bool turnUntil(ConditionRef done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) return false;
        QCoreApplication::processEvents();
    }
    return true;
}

void spinFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) spinOnce();
}

namespace detail {
namespace {

// Suspends at once and at its end, so it runs only when a finished task
// resumes it, and its frame stays for the waker to free.
struct QuitOnResume {
    struct promise_type {
        QuitOnResume get_return_object() {
            return QuitOnResume{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

QuitOnResume quitOnResume(QEventLoop* loop) {
    loop->quit();
    co_return;
}

}  // namespace

LoopWaker::LoopWaker(QEventLoop* loop) : handle_(quitOnResume(loop).handle) {}

LoopWaker::~LoopWaker() { handle_.destroy(); }

}  // namespace detail

QProcessEnvironment childTestEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    environment.remove(QStringLiteral("GTEST_SHARD_STATUS_FILE"));
    return environment;
}

}  // namespace zt_testing
