#pragma once

#include <QObject>

#include "zt_core/models/order/answers/realtime_update_dto.h"
#include "zt_core/network/resource.h"
#include "zt_core/socket_engine/socket_listener.h"

namespace zt_core {

// The realtime updates of the main websocket: every message is logged by event
// name, size and ids (its masked body, cut short, at debug level only) and
// read as a RealtimeUpdateDto. A message that cannot be read is reported as
// one Error on the stream (and logged) and listening goes on, so one broken
// frame from the back office does not silence the order notifications until
// the app is restarted.
class RealtimeUpdateListener : public SocketListener<RealtimeUpdateDto> {
    Q_OBJECT
public:
    using SocketListener::SocketListener;

signals:
    // Result for each message read, Error (code -1) for each one that was not.
    void updates(const zt_core::Resource<zt_core::RealtimeUpdateDto>& update);

protected:
    SocketBaseResponse<RealtimeUpdateDto> mapMessage(const QString& raw) override;
    QCoro::Task<SocketResult> processEvent(RealtimeUpdateDto update) override;
    QString describeEvent(const RealtimeUpdateDto& update) const override { return update.event; }
    // The developer lines of a failure name the message by its size, never
    // its text: an unreadable frame carries customer details all the same.
    void onMapError(const SocketBaseResponse<RealtimeUpdateDto>& result, const QString& raw) override;
    void onUnhandledError(const SocketResult& result, const QString& raw) override;
    // The reader of one parsed message; a test swaps in one that fails its own way.
    virtual RealtimeUpdateDto readUpdate(const Json& json) const { return RealtimeUpdateDto::fromJson(json); }
};

}  // namespace zt_core
