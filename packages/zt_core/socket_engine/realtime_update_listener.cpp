/*
 * Reads raw websocket text into updates and passes both outcomes on through the one signal,
 * updates. mapMessage logs and parses the text and returns either a RealtimeUpdateDto or an error
 * text; processEvent emits the first as a Result, onMapError the second as an Error. Log lines
 * identify a message by its size, and the masked body appears at debug level only.
 */
#include "zt_core/socket_engine/realtime_update_listener.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/socket_engine/socket_frame_log.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

const QString kSocketTag = QStringLiteral("Socket");

// Walks data, payload, summary and yields an empty string as soon as one is missing. Each id found
// brings its own leading comma, as in ", proformaInvoiceId=12, externalId=A7", so the result can
// be appended straight to the size. Objects and arrays in place of an id are skipped.
QString idsOf(const Json& frame) {
    QString out;
    const Json* data = MapParse::lookup(frame, "data");
    const Json* payload = data ? MapParse::lookup(*data, "payload") : nullptr;
    const Json* summary = payload ? MapParse::lookup(*payload, "summary") : nullptr;
    for (const char* key : {"proformaInvoiceId", "externalId"}) {
        if (summary && MapParse::lookup(*summary, key) && !MapParse::lookup(*summary, key)->is_structured()) {
            out += QStringLiteral(", ") + QLatin1String(key) + QLatin1Char('=') +
                   MapParse::parseString(*summary, key).left(kLoggedFrameValueLimit);
        }
    }
    return out;
}

// Called before the message is judged, so a frame that does not parse still leaves its info line
// with the size.
void logFrame(const std::string& utf8, const Json& frame) {
    auto& log = zt_logging::LogEngine::instance();
    QString line = QStringLiteral("[RealtimeRepository] Message: ");
    const Json* event = MapParse::lookup(frame, "event");
    if (event && event->is_string()) line += QStringLiteral("event=%1, ").arg(MapParse::parseString(frame, "event").left(kLoggedFrameValueLimit));
    line += QStringLiteral("size=%1 bytes").arg(utf8.size());
    if (frame.is_object()) line += idsOf(frame);
    log.info(line, kSocketTag);
    if (frame.is_discarded()) return;
    const std::optional<QString> body = maskedFrameBody(utf8, frame);
    // Unparsed frames have already returned, so no body here means the frame was over
    // kMaskedFrameLimit, 65536 bytes.
    if (!body) {
        log.debug(QStringLiteral("[RealtimeRepository] Message body not shown (%1 bytes)").arg(utf8.size()), kSocketTag);
        return;
    }
    log.debug(QStringLiteral("[RealtimeRepository] Message body: ") + *body, kSocketTag);
}

}  // namespace

SocketBaseResponse<RealtimeUpdateDto> RealtimeUpdateListener::mapMessage(const QString& raw) {
    const std::string utf8 = raw.toStdString();
    bool tooDeep = false;
    const Json json = parseJsonText(utf8, &tooDeep);
    logFrame(utf8, json);
    // Tested ahead of the general check so that the error names the depth instead of calling the
    // message no JSON object.
    if (tooDeep) {
        return SocketBaseResponse<RealtimeUpdateDto>::fromError(
            QStringLiteral("The message nests deeper than %1 levels").arg(kMaxJsonDepth));
    }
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

// Nothing is awaited here: directly connected receivers have run by the time the success result is
// returned.
QCoro::Task<SocketResult> RealtimeUpdateListener::processEvent(RealtimeUpdateDto update) {
    emit updates(Result<RealtimeUpdateDto>{std::move(update)});
    co_return SocketResult::success();
}

void RealtimeUpdateListener::onMapError(const SocketBaseResponse<RealtimeUpdateDto>& result, const QString& raw) {
    // Counts UTF-8 bytes, not QString characters, to match the size logFrame wrote for the same
    // message: "ä" counts as 2.
    socketDevLog(QStringLiteral("Socket map error: %1, size=%2 bytes").arg(result.errorMessage()).arg(raw.toUtf8().size()));
    zt_logging::LogEngine::instance().error("[RealtimeRepository] Unreadable message: " + result.errorMessage(), kSocketTag);
    emit updates(Error<RealtimeUpdateDto>{result.errorMessage(), -1});
}

// Writes a developer line only; unlike onMapError it emits nothing on updates.
void RealtimeUpdateListener::onUnhandledError(const SocketResult& result, const QString& raw) {
    socketDevLog(QStringLiteral("Unhandled socket listener error: %1, size=%2 bytes")
                     .arg(result.errorMessage())
                     .arg(raw.toUtf8().size()));
}

}  // namespace zt_core

#include "moc_realtime_update_listener.cpp"
