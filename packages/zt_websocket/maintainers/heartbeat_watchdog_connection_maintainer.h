#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "zt_core/utils/clock.h"
#include "zt_core/utils/timer.h"
#include "zt_websocket/maintainers/web_socket_connection_maintainer.h"

namespace zt_websocket {

// Asks for a reconnect when more than the time-out passes without the awaited
// answer (PONG). It looks once a second; one time-out gives exactly one
// request, and the next connection starts the watch again.
class HeartbeatWatchdogConnectionMaintainer : public WebSocketConnectionMaintainer {
public:
    static constexpr std::chrono::milliseconds kCheckInterval{1000};

    HeartbeatWatchdogConnectionMaintainer(std::chrono::milliseconds timeout = std::chrono::seconds(10),
                                          QString awaitedEventName = QStringLiteral("PONG"),
                                          std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory(),
                                          zt_core::MillisClock clock = zt_core::steadyClock());

    QCoro::Task<void> onConnected(bool connected, ReconnectRequest request, SendObject send) override;
    QCoro::Task<void> onMessage(bool connected, zt_core::Json object, SendObject send) override;
    QCoro::Task<void> onDisconnected() override;

private:
    void check();

    std::chrono::milliseconds timeout_;
    QString awaited_;
    zt_core::MillisClock clock_;
    std::unique_ptr<zt_core::Timer> timer_;
    ReconnectRequest request_;
    std::optional<qint64> lastAnswerMs_;
    bool timedOut_ = false;
};

}  // namespace zt_websocket
