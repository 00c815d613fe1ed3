#include "zt_websocket/maintainers/heartbeat_watchdog_connection_maintainer.h"

#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/guarded_zone.h"

namespace zt_websocket {

HeartbeatWatchdogConnectionMaintainer::HeartbeatWatchdogConnectionMaintainer(
    std::chrono::milliseconds timeout, QString awaitedEventName, std::shared_ptr<zt_core::TimerFactory> timers,
    zt_core::MillisClock clock)
    : timeout_(timeout), awaited_(std::move(awaitedEventName)), clock_(std::move(clock)), timer_(timers->create()) {}

QCoro::Task<void> HeartbeatWatchdogConnectionMaintainer::onConnected(bool connected, ReconnectRequest request,
                                                                     SendObject) {
    if (!connected) co_return;
    request_ = std::move(request);
    lastAnswerMs_ = clock_();
    timedOut_ = false;
    timer_->start(kCheckInterval, [this] { check(); }, true);
}

void HeartbeatWatchdogConnectionMaintainer::check() {
    if (!lastAnswerMs_ || timedOut_) return;
    const qint64 elapsedMs = clock_() - *lastAnswerMs_;
    if (elapsedMs <= timeout_.count()) return;
    timedOut_ = true;
    zt_core::DevLog::write(QStringLiteral("[WebSocket] Heartbeat watchdog timeout: %1s without %2. Requesting reconnect.")
                               .arg(elapsedMs / 1000)
                               .arg(awaited_));
    if (request_) {
        auto requesting = request_(QStringLiteral("heartbeat_watchdog_timeout"));
        zt_logging::runGuarded(std::move(requesting), QStringLiteral("Socket"));
    }
}

QCoro::Task<void> HeartbeatWatchdogConnectionMaintainer::onMessage(bool, zt_core::Json object, SendObject) {
    // Heard also while not connected: a late answer still counts.
    if (maintainerEventName(object) == awaited_.toUpper()) {
        lastAnswerMs_ = clock_();
        timedOut_ = false;
    }
    co_return;
}

QCoro::Task<void> HeartbeatWatchdogConnectionMaintainer::onDisconnected() {
    timer_->stop();
    lastAnswerMs_.reset();
    timedOut_ = false;
    co_return;
}

}  // namespace zt_websocket
