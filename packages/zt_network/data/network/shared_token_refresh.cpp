/*
 * Lets many callers share one token request. refresh first tries the remembered token, then joins
 * the request in flight, and only then starts one through runSharedRefresh, which settles the
 * promise behind the shared future. Nothing is locked, so copies belong on one thread.
 */
#include "zt_network/data/network/shared_token_refresh.h"

#include <optional>

#include <QElapsedTimer>
#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include "zt_core/network/caught_failure.h"
#include "zt_logging/engine/guarded_zone.h"

namespace zt_network {

struct SharedTokenRefresh::State {
    TokenRefreshCallback request;
    std::chrono::milliseconds reuseFor;
    Clock clock;
    std::optional<QFuture<QString>> inFlight;
    QString lastToken;
    std::optional<qint64> lastTokenAt;
    // Raised by clear(): a request started before it must not fill the cache.
    quint64 generation = 0;

    qint64 now() const { return clock(); }
};

namespace {

// Runs the one request and settles the promise every waiter holds; a failure
// of the request is the empty text.
QCoro::Task<void> runSharedRefresh(std::shared_ptr<SharedTokenRefresh::State> state,
                                   std::shared_ptr<QPromise<QString>> promise) {
    const quint64 generation = state->generation;
    QString token;
    try {
        token = co_await state->request();
    } catch (const std::exception& e) {
        zt_core::reportCaughtFailure(QString::fromUtf8(e.what()), QStringLiteral("SharedTokenRefresh"));
        token.clear();
    } catch (...) {
        token.clear();
    }
    // If clear() ran during the wait, say from generation 0 to 1, the state now belongs to a new
    // session, and inFlight may hold its request; neither is touched.
    if (state->generation == generation) {
        if (!token.isEmpty()) {
            state->lastToken = token;
            state->lastTokenAt = state->now();
        }
        // Emptied before the promise settles, so a waiter that resumes and calls refresh again
        // does not join the finished request.
        state->inFlight.reset();
    }
    promise->addResult(token);
    promise->finish();
}

}  // namespace

SharedTokenRefresh::SharedTokenRefresh(TokenRefreshCallback request, std::chrono::milliseconds reuseFor, Clock clock)
    : state_(std::make_shared<State>()) {
    state_->request = std::move(request);
    state_->reuseFor = reuseFor;
    if (!clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        clock = [timer] { return timer->elapsed(); };
    }
    state_->clock = std::move(clock);
}

QCoro::Task<QString> SharedTokenRefresh::refresh() const {
    const std::shared_ptr<State> state = state_;
    // With the default 12 seconds, a token stored at 1000 ms is reused at 12999 and requested anew
    // at 13000.
    if (state->lastTokenAt && state->now() - *state->lastTokenAt < state->reuseFor.count()) {
        co_return QString(state->lastToken);
    }
    if (!state->inFlight) {
        auto promise = std::make_shared<QPromise<QString>>();
        promise->start();
        state->inFlight = promise->future();
        // The request may finish before runGuarded returns and reset inFlight, so the future is
        // copied first.
        QFuture<QString> future = *state->inFlight;
        // The request runs on its own; this caller waits like every other.
        zt_logging::runGuarded(runSharedRefresh(state, promise), QStringLiteral("SharedTokenRefresh"));
        if (future.isFinished()) co_return future.result();
        co_return co_await future;
    }
    QFuture<QString> future = *state->inFlight;
    co_return co_await future;
}

// Waiters keep their own copies of the future and still get their answer.
void SharedTokenRefresh::clear() const {
    ++state_->generation;
    state_->lastToken.clear();
    state_->lastTokenAt.reset();
    state_->inFlight.reset();
}

TokenRefreshCallback SharedTokenRefresh::callback() const {
    SharedTokenRefresh self = *this;
    return [self]() { return self.refresh(); };
}

}  // namespace zt_network
