#include "zt_core/socket_engine/realtime_update_listener.h"

#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

const QString kSocketTag = QStringLiteral("Socket");

}  // namespace

SocketBaseResponse<RealtimeUpdateDto> RealtimeUpdateListener::mapMessage(const QString& raw) {
    zt_logging::LogEngine::instance().info("[RealtimeRepository] Raw message: " + raw, kSocketTag);
    const Json json = Json::parse(raw.toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return SocketBaseResponse<RealtimeUpdateDto>::fromError(QStringLiteral("The message is not a JSON object"));
    }
    try {
        return SocketBaseResponse<RealtimeUpdateDto>::success(readUpdate(json));
    } catch (const std::exception& e) {
        // Whatever a reader throws is this one message's fault, never the listener's.
        return SocketBaseResponse<RealtimeUpdateDto>::fromError(QString::fromUtf8(e.what()));
    } catch (...) {
        return SocketBaseResponse<RealtimeUpdateDto>::fromError(QStringLiteral("The message could not be read"));
    }
}

QCoro::Task<SocketResult> RealtimeUpdateListener::processEvent(RealtimeUpdateDto update) {
    emit updates(Result<RealtimeUpdateDto>{std::move(update)});
    co_return SocketResult::success();
}

void RealtimeUpdateListener::onMapError(const SocketBaseResponse<RealtimeUpdateDto>& result, const QString& raw) {
    SocketListener::onMapError(result, raw);
    zt_logging::LogEngine::instance().error("[RealtimeRepository] Unreadable message: " + result.errorMessage(), kSocketTag);
    emit updates(Error<RealtimeUpdateDto>{result.errorMessage(), -1});
}

}  // namespace zt_core
