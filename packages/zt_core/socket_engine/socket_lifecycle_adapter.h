#pragma once

#include <optional>

#include <QMap>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/socket_engine/socket_base_response.h"
#include "zt_core/socket_engine/web_socket_status.h"

namespace zt_core {

struct SocketConnectionParams {
    QString scheme;
    QString host;
    std::optional<int> port;
    QString path;
    QMap<QString, QString> query;
};

// One websocket connection with its own lifecycle (reconnect and heartbeat
// live in the implementation). The operations never throw: failures come
// back as results.
class SocketLifecycleAdapter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<SocketResult> safeConnect(SocketConnectionParams params) = 0;
    virtual QCoro::Task<SocketResult> safeSend(QString message) = 0;
    virtual QCoro::Task<void> disconnect() = 0;
    virtual bool isConnected() const = 0;

signals:
    void messageReceived(const QString& message);
    void statusChanged(zt_core::WebSocketStatus status);
    // A failure of the incoming message stream itself.
    void streamError(const QString& error);
};

}  // namespace zt_core
