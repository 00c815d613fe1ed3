#pragma once

#include <functional>
#include <memory>

#include "rodi/domain/socket_engine_executor/mappers/dedo_dodi_socket_event_mapper.h"
#include "rodi/domain/socket_engine_executor/processors/dedo_dodi_socket_event_processor.h"
#include "zt_core/socket_engine/socket_listener.h"

namespace rodi {

// The fine-dining socket's listener: each frame read, mapped to its event
// and handed to its handler, one frame after the other (a handler reads
// what the one before it wrote). Every failure goes to `errors`; the
// diagnostic lines show frames masked.
class DedoDodiSocketListener : public zt_core::SocketListener<SocketEventPtr> {
public:
    DedoDodiSocketListener(std::shared_ptr<zt_core::SocketLifecycleAdapter> adapter,
                           std::shared_ptr<DedoDodiSocketEventProcessor> processor,
                           std::function<bool()> captainAppEnabled = {});

    // With the captain-app setting off: stopped, and success without
    // connecting.
    QCoro::Task<zt_core::SocketResult> startListening(zt_core::SocketConnectionParams params);

    // A frame as the diagnostic lines show it.
    static QString maskedFrame(const QString& raw);

protected:
    zt_core::SocketBaseResponse<SocketEventPtr> mapMessage(const QString& raw) override;
    QCoro::Task<zt_core::SocketResult> processEvent(SocketEventPtr event) override;
    void onMapError(const zt_core::SocketBaseResponse<SocketEventPtr>& result, const QString& raw) override;
    void onUnhandledError(const zt_core::SocketResult& result, const QString& raw) override;

private:
    DedoDodiSocketEventMapper mapper_;
    std::shared_ptr<DedoDodiSocketEventProcessor> processor_;
    std::function<bool()> captainAppEnabled_;
};

}  // namespace rodi
