/*
 * Turns a raw socket frame into a typed event. The text overload parses the frame and hands the
 * JSON to the other overload, which finds the reader by the exact event name and runs it. Bad
 * JSON, a missing or unknown name and exceptions all come back as failed results, so a caller gets
 * no exception from a reader.
 */
#include "rodi/domain/socket_engine_executor/mappers/dedo_dodi_socket_event_mapper.h"

#include <exception>

#include "zt_core/json/json_parse.h"

namespace rodi {

using zt_core::Json;

SocketEventResult DedoDodiSocketEventMapper::map(const QString& raw) const {
    const Json frame = zt_core::parseJsonTextOrLog(raw.toStdString(), QStringLiteral("A socket frame"),
                                                   QStringLiteral("DedoDodiSocketEventMapper"));
    if (frame.is_discarded()) return SocketEventResult::fromError("Socket event parse failed: the frame is not JSON");
    return map(frame);
}

SocketEventResult DedoDodiSocketEventMapper::map(const Json& frame) const {
    using Reader = SocketEventResult (*)(const Json&);
    // An event is readable only once its name is listed here; the comparison is case-sensitive.
    static const std::pair<const char*, Reader> kCatalogue[] = {
        {"DEVICE_CONNECTION", &DeviceConnectionSocketEvent::fromJson},
        {"KOT_PRINT", &KotPrintSocketEvent::fromJson},
        {"KOT_PREPARED", &KotPreparedSocketEvent::fromJson},
        {"COMPLETE_ORDER", &CompleteOrderSocketEvent::fromJson},
        {"KOT_DELIVERED", &KotDeliveredSocketEvent::fromJson},
        {"TAKE_AWAY_AND_QSR_ORDER", &TakeAwayOrderSocketEvent::fromJson},
        {"KOT_VOID", &KotVoidSocketEvent::fromJson},
        {"BILL_PRINT", &BillPrintSocketEvent::fromJson},
        {"UPDATE_ORDER", &UpdateOrderSocketEvent::fromJson},
        {"RESERVE_TABLE", &ReserveTableSocketEvent::fromJson},
        {"TABLE_DETAILS", &TableDetailsSocketEvent::fromJson},
        {"MERGE_TABLE", &MergeTableSocketEvent::fromJson},
        {"SPLIT_TABLE", &SplitTableSocketEvent::fromJson},
        {"SPLIT_ORDER", &SplitOrderSocketEvent::fromJson},
        {"CHANGE_TABLE", &ChangeTableSocketEvent::fromJson},
        {"OPEN_TABLE", &OpenTableSocketEvent::fromJson},
        {"RE_OPEN_TABLE", &ReOpenTableSocketEvent::fromJson},
        {"SERVER_ERROR", &ServerErrorSocketEvent::fromJson},
        {"SYNC_EVENT", &SyncIntegrationSocketEvent::fromJson},
    };
    try {
        if (!frame.is_object()) throw std::runtime_error("the frame is not an object");
        const QString name = socket_read::textForm(frame, "eventName");
        if (name.isEmpty()) return SocketEventResult::fromError("Missing event field");
        // A PONG has no reader and needs none: it succeeds as an event that carries just its name.
        if (name == u"PONG") {
            auto nothing = std::make_shared<NothingEvent>();
            nothing->eventName = name;
            return SocketEventResult::success(SocketEventPtr(std::move(nothing)));
        }
        for (const auto& [eventName, read] : kCatalogue) {
            if (name != QLatin1String(eventName)) continue;
            SocketEventResult result = read(frame);
            // The key is copied to frameKey here for the catalogue's events, so the readers need
            // not do it; a failed result has no event to put it on.
            if (result.succeeded && result.data && *result.data)
                (*result.data)->frameKey = socket_read::textForm(frame, "eventIdempotencyKey");
            return result;
        }
        return SocketEventResult::fromError("Unsupported event: " + name);
    } catch (const std::exception& e) {
        // Also covers SYNC_EVENT, whose reader does not catch exceptions itself.
        return SocketEventResult::fromError("Socket event parse failed: " + QString::fromUtf8(e.what()));
    }
}

}  // namespace rodi
