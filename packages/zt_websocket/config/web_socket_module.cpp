#include "zt_websocket/config/web_socket_module.h"

#include "zt_core/config/app_config.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/socket_engine/online_order_socket.h"
#include "zt_websocket/adapters/default_socket_adapter_factory.h"
#include "zt_websocket/adapters/urban_piper_socket_adapter.h"
#include "zt_websocket/service/zt_web_socket_service_impl.h"

namespace zt_websocket {

using zt_core::CoreDependencyInjection;

void WebSocketModuleSettings::takeFrom(const zt_core::AppConfig& config) {
    scheme = config.socketScheme;
    host = config.socketHost;
    path = config.socketPath;
    environment = config.environment;
}

bool isDedoDodiSocketEnabled(const zt_core::AppPreference& preferences) {
    const QString key = QStringLiteral("enableDedoDodiSocket");
    return preferences.getBool(key, true);
}

DefaultWebSocketConfigs WebSocketModule::buildWebSocketConfigs(const WebSocketModuleSettings& settings) {
    DefaultWebSocketConfigs configs;
    configs.scheme = secureSocketScheme(settings.scheme, settings.environment);
    configs.host = settings.host;
    configs.path = settings.path;
    configs.accessToken = settings.accessToken;
    return configs;
}

QCoro::Task<void> WebSocketModule::provide() {
    const WebSocketModuleSettings settings = settings_;
    auto timers = settings.timers ? settings.timers : zt_core::qtTimerFactory();
    auto mainService = std::make_shared<ZtWebSocketServiceImpl>(buildWebSocketConfigs(settings), timers);
    CoreDependencyInjection::registerSingleton<WebSocketService>(mainService);
    CoreDependencyInjection::registerSingleton<CoreWebSocketAdapter>(
        std::make_shared<LifecycleWebSocketAdapter>(mainService));

    DefaultSocketAdapterFactory::Dependencies deps;
    deps.mainService = mainService;
    deps.diningSettings = [] {
        return CoreDependencyInjection::isRegistered<zt_core::AppConfig>()
                   ? DiningSocketSettings::fromConfig(*CoreDependencyInjection::inject<zt_core::AppConfig>())
                   : DiningSocketSettings{};
    };
    deps.isDedoDodiSocketEnabled = [] {
        if (!CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) return true;
        return isDedoDodiSocketEnabled(*CoreDependencyInjection::inject<zt_core::AppPreference>());
    };
    deps.accessToken = settings.accessToken;
    deps.environment = settings.environment;
    deps.timers = timers;
    auto factory = std::make_shared<DefaultSocketAdapterFactory>(std::move(deps));
    CoreDependencyInjection::registerSingleton<zt_core::SocketAdapterFactory>(factory);

    CoreDependencyInjection::registerLazySingleton<zt_core::DedoDodiSocketAdapter>([] {
        return std::make_shared<zt_core::DedoDodiSocketAdapter>(
            CoreDependencyInjection::inject<zt_core::SocketAdapterFactory>()->dedoDodi());
    });
    CoreDependencyInjection::registerLazySingleton<UrbanPiperSocketAdapter>([factory] {
        return std::make_shared<UrbanPiperSocketAdapter>(factory->createUrbanPiperAdapter());
    });
    // The same channel for the realtime repository, which sits below this package.
    CoreDependencyInjection::registerLazySingleton<zt_core::OnlineOrderSocket>([] {
        return std::make_shared<zt_core::OnlineOrderSocket>(
            zt_core::OnlineOrderSocket{CoreDependencyInjection::inject<UrbanPiperSocketAdapter>()});
    });
    co_return;
}

}  // namespace zt_websocket
