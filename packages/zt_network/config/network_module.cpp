#include "zt_network/config/network_module.h"

#include "zt_core/config/app_config.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_network/data/network/api_provider.h"
#include "zt_network/data/network/session_secrets.h"
#include "zt_network/data/network/shared_token_refresh.h"
#include "zt_network/data/network/third_party/postal_api_provider.h"
#include "zt_network/data/pinelabs_network/pine_labs_api_provider.h"
#include "zt_network/data/tavoro_network/tavoro_api_provider.h"

namespace zt_network {

struct NetworkModule::State {
    NetworkModuleSettings settings;
    // Two sibling-token 401s at once must not spend one rotating refresh
    // token twice: the second grant would be refused and end the session.
    TokenRefreshCallback sharedTavoroRefresh;
};

void NetworkModuleSettings::takeAddressesFrom(const zt_core::AppConfig& config) {
    baseUrl = config.baseUrl;
    pineLabsBaseUrl = config.pineLabsBaseUrl;
    tavoroBaseUrl = config.tavoroBaseUrl;
    postalBaseUrl = config.postalBaseUrl;
    aggregatorAuthorization = config.aggregatorAuthorization;
}

NetworkModule::NetworkModule(NetworkModuleSettings settings) : state_(std::make_shared<State>()) {
    if (!settings.preferences) settings.preferences = std::make_shared<zt_core::SharedPrefImpl>();
    if (!settings.secrets) settings.secrets = std::make_shared<PreferenceSessionSecrets>(settings.preferences);
    if (settings.refreshTavoroToken) {
        state_->sharedTavoroRefresh = SharedTokenRefresh(settings.refreshTavoroToken).callback();
    }
    state_->settings = std::move(settings);
}

std::shared_ptr<ApiService> NetworkModule::buildApiService() const {
    const NetworkModuleSettings& s = state_->settings;
    DefaultApiConfig config = DefaultApiConfig::build(*s.preferences, *s.secrets, s.deviceInfo, s.baseUrl);
    return std::make_shared<ApiProvider>(std::move(config), s.refreshToken, s.aggregatorAuthorization);
}

std::shared_ptr<PineLabsService> NetworkModule::buildPineLabsService() const {
    const NetworkModuleSettings& s = state_->settings;
    return std::make_shared<PineLabsApiProvider>(PineLabConfig::build(*s.preferences, s.pineLabsBaseUrl));
}

std::shared_ptr<PostalApiService> NetworkModule::buildPostalService() const {
    return std::make_shared<PostalApiProvider>(state_->settings.postalBaseUrl.value_or(QString()));
}

std::shared_ptr<TavoroService> NetworkModule::buildTavoroService() const {
    const NetworkModuleSettings& s = state_->settings;
    TavoroConfig config =
        TavoroConfig::build(*s.preferences, s.tavoroBaseUrl.value_or(QString()), s.deviceInfo.deviceSerialNumber);
    return std::make_shared<TavoroApiProvider>(std::move(config), s.secrets, state_->sharedTavoroRefresh);
}

QCoro::Task<void> NetworkModule::provide() {
    // The factories share the module's state, not the module.
    NetworkModule self = *this;
    using zt_core::CoreDependencyInjection;
    CoreDependencyInjection::registerFactory<ApiService>([self] { return self.buildApiService(); });
    CoreDependencyInjection::registerFactory<PineLabsService>([self] { return self.buildPineLabsService(); });
    CoreDependencyInjection::registerFactory<PostalApiService>([self] { return self.buildPostalService(); });
    CoreDependencyInjection::registerFactory<TavoroService>([self] { return self.buildTavoroService(); });
    co_return;
}

}  // namespace zt_network
