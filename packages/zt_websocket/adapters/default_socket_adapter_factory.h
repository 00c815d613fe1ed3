#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "zt_core/socket_engine/dedo_dodi_socket_adapter.h"
#include "zt_core/utils/clock.h"
#include "zt_core/utils/timer.h"
#include "zt_websocket/adapters/lifecycle_web_socket_adapter.h"

namespace zt_core {
struct AppConfig;
}

namespace zt_websocket {

// The fine-dining endpoint as the configuration gives it.
struct DiningSocketSettings {
    QString scheme;
    QString host;
    std::optional<int> port;  // none when missing, not a whole number or no port number
    QString path;

    static DiningSocketSettings fromConfig(const zt_core::AppConfig& config);
};

// Makes the two socket adapters: the fine-dining one over a websocket of its
// own with the PING/PONG maintainers, the online-order one over the main
// websocket. Each call makes a new adapter.
class DefaultSocketAdapterFactory : public zt_core::SocketAdapterFactory {
public:
    struct Dependencies {
        std::shared_ptr<WebSocketService> mainService;
        // Read when the fine-dining adapter is made.
        std::function<DiningSocketSettings()> diningSettings;
        // The preference "enableDedoDodiSocket" (absent counts as true), read at every resume.
        std::function<bool()> isDedoDodiSocketEnabled;
        std::function<QString()> accessToken;
        QString environment;
        std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory();
        zt_core::MillisClock clock = zt_core::steadyClock();
        AppLifecycle* lifecycle = nullptr;  // the process-wide one when null
    };

    explicit DefaultSocketAdapterFactory(Dependencies dependencies);

    std::shared_ptr<zt_core::SocketLifecycleAdapter> dedoDodi() override { return createDedoDodiAdapter(); }
    std::shared_ptr<LifecycleWebSocketAdapter> createDedoDodiAdapter();
    std::shared_ptr<LifecycleWebSocketAdapter> createUrbanPiperAdapter();

private:
    AppLifecycle& lifecycle() const;

    Dependencies deps_;
};

}  // namespace zt_websocket
