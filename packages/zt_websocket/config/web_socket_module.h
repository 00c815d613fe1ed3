#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "zt_core/service_locator/di_module.h"
#include "zt_core/utils/timer.h"
#include "zt_websocket/service/web_socket_configs.h"

namespace zt_core {
struct AppConfig;
class AppPreference;
}

namespace zt_websocket {

struct WebSocketModuleSettings {
    // The main websocket ("SOCKET_SCHEME", "SOCKET_HOST", "SOCKET_PATH").
    QString scheme;
    QString host;
    QString path;
    // The configuration's environment: outside "dev" a plain scheme is made secure.
    QString environment;
    // The session's access token for the handshakes; this package does not
    // know the session.
    std::function<QString()> accessToken;
    std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory();

    void takeFrom(const zt_core::AppConfig& config);
};

// Registers the websocket services and their adapters, after the network
// module and before the sync and repository modules: WebSocketService (the
// main websocket), CoreWebSocketAdapter, SocketAdapterFactory, and the
// fine-dining and online-order adapters, made at their first look-up.
class WebSocketModule : public zt_core::DIModule {
public:
    explicit WebSocketModule(WebSocketModuleSettings settings) : settings_(std::move(settings)) {}
    QCoro::Task<void> provide() override;

    // The main websocket's endpoint: no port, no maintainer.
    static DefaultWebSocketConfigs buildWebSocketConfigs(const WebSocketModuleSettings& settings);

private:
    WebSocketModuleSettings settings_;
};

// The preference "enableDedoDodiSocket"; absent counts as true.
bool isDedoDodiSocketEnabled(const zt_core::AppPreference& preferences);

}  // namespace zt_websocket
