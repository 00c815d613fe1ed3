/*
 * Connects the socket's frames to their handlers. startListening checks the captain-app setting,
 * then starts or stops the base listener. The base class calls the overrides here: mapMessage
 * turns a frame into an event and processEvent passes it to the processor. The two error hooks
 * only write diagnostic lines, with the frame masked first.
 */
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/socket_engine/socket_frame_log.h"

namespace rodi {

DedoDodiSocketListener::DedoDodiSocketListener(std::shared_ptr<zt_core::SocketLifecycleAdapter> adapter,
                                               std::shared_ptr<DedoDodiSocketEventProcessor> processor,
                                               std::function<bool()> captainAppEnabled)
    : SocketListener(std::move(adapter)),
      processor_(std::move(processor)),
      captainAppEnabled_(std::move(captainAppEnabled)) {
    // Set in the constructor, so it holds before startListening can be called.
    handleMessagesOneAtATime();
}

QCoro::Task<zt_core::SocketResult> DedoDodiSocketListener::startListening(zt_core::SocketConnectionParams params) {
    // Asked on every start; an empty function falls back to the stored setting.
    const bool on = captainAppEnabled_ ? captainAppEnabled_() : zt_core::SettingHelper::isCaptainAppEnabled();
    if (!on) {
        auto stopping = stop();
        co_await std::move(stopping);
        co_return zt_core::SocketResult::success();
    }
    auto starting = start(std::move(params));
    co_return co_await std::move(starting);
}

QString DedoDodiSocketListener::maskedFrame(const QString& raw) {
    const std::string utf8 = raw.toStdString();
    const zt_core::Json frame = zt_core::parseJsonText(utf8);
    // Without a masked body only the size is shown, in UTF-8 bytes rather than characters, so the
    // raw text stays out of the line.
    if (const auto body = zt_core::maskedFrameBody(utf8, frame)) return *body;
    return QStringLiteral("<frame of %1 bytes>").arg(utf8.size());
}

zt_core::SocketBaseResponse<SocketEventPtr> DedoDodiSocketListener::mapMessage(const QString& raw) {
    return mapper_.map(raw);
}

QCoro::Task<zt_core::SocketResult> DedoDodiSocketListener::processEvent(SocketEventPtr event) {
    auto processing = processor_->process(std::move(event));
    co_return co_await std::move(processing);
}

void DedoDodiSocketListener::onMapError(const zt_core::SocketBaseResponse<SocketEventPtr>& result, const QString& raw) {
    zt_core::socketDevLog("Socket map error: " + result.errorMessage() + ", raw=" + maskedFrame(raw));
}

void DedoDodiSocketListener::onUnhandledError(const zt_core::SocketResult& result, const QString& raw) {
    zt_core::socketDevLog(result.errorMessage() + ", raw=" + maskedFrame(raw));
}

}  // namespace rodi
