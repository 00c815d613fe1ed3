#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QMap>
#include <QString>
#include <QUrl>

namespace zt_websocket {

class WebSocketConnectionMaintainer;

using QueryParameters = QMap<QString, QString>;

// The endpoint of one websocket service, fixed for its life.
struct DefaultWebSocketConfigs {
    QString scheme;
    // A "host:port" text is read as host and port when no port is given (the
    // dev configuration names the simulator that way).
    QString host;
    std::optional<int> port;
    QString path;
    // Hears the connection events; none for the main websocket.
    std::shared_ptr<WebSocketConnectionMaintainer> connectionMaintainer;
    // The access token the handshake carries as "Authorization: Bearer ...";
    // asked at every connect, nothing sent while it is empty. The token never
    // goes into the address, which is logged.
    std::function<QString()> accessToken;
    // How long an opening handshake may take before the attempt counts as failed.
    std::chrono::milliseconds handshakeTimeout{15000};
};

// The address: scheme, host, port when there is one, path and the query
// parameters, names and values percent-encoded.
QUrl composeWebSocketUri(const DefaultWebSocketConfigs& configs, const QueryParameters& query);

// The scheme to use in an environment: a plain "ws" becomes "wss" everywhere
// but in the "dev" environment, so outside development frames never travel in
// clear whatever a configuration says.
QString secureSocketScheme(const QString& scheme, const QString& environment);

}  // namespace zt_websocket
