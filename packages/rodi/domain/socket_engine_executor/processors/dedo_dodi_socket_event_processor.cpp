#include "rodi/domain/socket_engine_executor/processors/dedo_dodi_socket_event_processor.h"

#include <exception>

namespace rodi {

QCoro::Task<zt_core::SocketResult> DedoDodiSocketEventProcessor::process(SocketEventPtr event) {
    if (dynamic_cast<const NothingEvent*>(event.get())) co_return zt_core::SocketResult::success();
    const QString name = event ? event->eventName : QStringLiteral("null");
    std::shared_ptr<DedoDodiEventHandler> chosen;
    QString lookupError;
    try {
        for (const auto& handler : handlers_) {
            if (handler && handler->canHandle(event)) {
                chosen = handler;
                break;
            }
        }
    } catch (const std::exception& e) {
        lookupError = QString::fromUtf8(e.what());
    }
    if (!chosen) {
        co_return zt_core::SocketResult::fromError("No handler found for event: " + name + ", error: " + lookupError);
    }
    auto handling = chosen->handle(std::move(event));
    co_return co_await std::move(handling);
}

}  // namespace rodi
