#pragma once

#include <memory>

#include "zt_core/socket_engine/delay_timer.h"
#include "zt_core/socket_engine/socket_lifecycle_adapter.h"

namespace zt_core {

// Makes the lifecycle adapters of the sockets; the websocket service provides it.
class SocketAdapterFactory {
public:
    virtual ~SocketAdapterFactory() = default;
    virtual std::shared_ptr<SocketLifecycleAdapter> dedoDodi() = 0;
};

// The fine-dining socket. Forwards to its lifecycle adapter; every send waits
// one second first, which gives the other terminals time to settle the
// previous change before the next one arrives.
class DedoDodiSocketAdapter : public SocketLifecycleAdapter {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSendDelay{1000};

    DedoDodiSocketAdapter(SocketAdapterFactory& factory, std::shared_ptr<DelayTimer> delay = std::make_shared<QtDelayTimer>());
    DedoDodiSocketAdapter(std::shared_ptr<SocketLifecycleAdapter> lifecycle,
                          std::shared_ptr<DelayTimer> delay = std::make_shared<QtDelayTimer>());

    QCoro::Task<SocketResult> safeConnect(SocketConnectionParams params) override;
    QCoro::Task<SocketResult> safeSend(QString message) override;
    QCoro::Task<void> disconnect() override;
    bool isConnected() const override;

private:
    std::shared_ptr<SocketLifecycleAdapter> lifecycle_;
    std::shared_ptr<DelayTimer> delay_;
};

}  // namespace zt_core
