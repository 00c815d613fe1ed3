/*
 * Assembles the socket adapters from injected dependencies, each wrapped in a
 * LifecycleWebSocketAdapter tied to the same app lifecycle. The dining adapter gets a new service
 * of its own, built from settings, a token source and a set of connection maintainers. The other
 * adapter wraps the main service that was passed in, so repeated calls share that one service.
 */
#include "zt_websocket/adapters/default_socket_adapter_factory.h"

#include "zt_core/config/app_config.h"
#include "zt_websocket/maintainers/active_heartbeat_connection_maintainer.h"
#include "zt_websocket/maintainers/composite_connection_maintainer.h"
#include "zt_websocket/maintainers/heartbeat_watchdog_connection_maintainer.h"
#include "zt_websocket/maintainers/ping_pong_connection_maintainer.h"
#include "zt_websocket/service/zt_web_socket_service_impl.h"

namespace zt_websocket {

DiningSocketSettings DiningSocketSettings::fromConfig(const zt_core::AppConfig& config) {
    DiningSocketSettings out;
    out.scheme = config.dedoDodiSocketScheme;
    out.host = config.dedoDodiSocketHost;
    out.path = config.dedoDodiSocketPath;
    // The range is checked before the narrowing cast. An unset port or one such as 70000 leaves
    // out.port at its default, while 0 and 65535 are taken.
    if (config.dedoDodiSocketPort && *config.dedoDodiSocketPort >= 0 && *config.dedoDodiSocketPort <= 65535) {
        out.port = static_cast<int>(*config.dedoDodiSocketPort);
    }
    return out;
}

DefaultSocketAdapterFactory::DefaultSocketAdapterFactory(Dependencies dependencies) : deps_(std::move(dependencies)) {
    // Filled in here so that the create methods can pass both on without checking; a test can
    // inject its own to control time.
    if (!deps_.timers) deps_.timers = zt_core::qtTimerFactory();
    if (!deps_.clock) deps_.clock = zt_core::steadyClock();
}

AppLifecycle& DefaultSocketAdapterFactory::lifecycle() const {
    return deps_.lifecycle ? *deps_.lifecycle : AppLifecycle::instance();
}

std::shared_ptr<LifecycleWebSocketAdapter> DefaultSocketAdapterFactory::createDedoDodiAdapter() {
    // Asked for on each call, not at construction, so an adapter created later picks up settings
    // changed in between.
    const DiningSocketSettings settings = deps_.diningSettings ? deps_.diningSettings() : DiningSocketSettings{};
    auto heartbeat = std::make_shared<ActiveHeartbeatConnectionMaintainer>(std::chrono::seconds(9), QStringLiteral("PING"),
                                                                           zt_core::Json::object(), deps_.timers);
    // The watchdog's 10 s is one second longer than the heartbeat's 9 s. Keep that order when
    // changing either, so that a PING falls due before the watchdog's period is over.
    auto watchdog = std::make_shared<HeartbeatWatchdogConnectionMaintainer>(std::chrono::seconds(10), QStringLiteral("PONG"),
                                                                            deps_.timers, deps_.clock);
    // The configs hold a single maintainer, so the three are joined into one.
    auto composite = std::make_shared<CompositeConnectionMaintainer>(std::vector<std::shared_ptr<WebSocketConnectionMaintainer>>{
        std::make_shared<PingPongConnectionMaintainer>(QStringLiteral("PING"), QStringLiteral("PONG")), heartbeat, watchdog});

    DefaultWebSocketConfigs configs;
    // The configured scheme is not copied like the host and path but passed through
    // secureSocketScheme, which also takes the environment into account.
    configs.scheme = secureSocketScheme(settings.scheme, deps_.environment);
    configs.host = settings.host;
    configs.port = settings.port;
    configs.path = settings.path;
    configs.connectionMaintainer = std::move(composite);
    configs.accessToken = deps_.accessToken;
    auto service = std::make_shared<ZtWebSocketServiceImpl>(std::move(configs), deps_.timers);
    return std::make_shared<LifecycleWebSocketAdapter>(std::move(service), deps_.isDedoDodiSocketEnabled, lifecycle());
}

std::shared_ptr<LifecycleWebSocketAdapter> DefaultSocketAdapterFactory::createUrbanPiperAdapter() {
    // The resume predicate is left empty here, where the dining adapter passes
    // isDedoDodiSocketEnabled.
    return std::make_shared<LifecycleWebSocketAdapter>(deps_.mainService, LifecycleWebSocketAdapter::ResumePredicate{},
                                                       lifecycle());
}

}  // namespace zt_websocket
