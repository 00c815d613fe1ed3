#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "zt_core/service_locator/di_module.h"
#include "zt_core/services/device_info.h"
#include "zt_network/data/network/token_refresh_callback.h"

namespace zt_core {
class AppPreference;
struct AppConfig;
}

namespace zt_network {

class ApiService;
class PineLabsService;
class PostalApiService;
class SessionSecrets;
class TavoroService;

// What the app shell builds the network module from.
struct NetworkModuleSettings {
    // The shared refresh of the back-office token (single flight, a young
    // token reused); the app shell owns it.
    TokenRefreshCallback refreshToken;
    // The sibling product's refresh; the module makes it single flight.
    TokenRefreshCallback refreshTavoroToken;
    zt_core::DeviceInfo deviceInfo;
    QString baseUrl;                                 // "BASE_URL"
    QString pineLabsBaseUrl;                         // "PINE_LABS_BASE_URL"
    std::optional<QString> tavoroBaseUrl;            // "TAVORO_BASE_URL"
    std::optional<QString> postalBaseUrl;            // "POSTAL_BASE_URL"
    std::optional<QString> aggregatorAuthorization;  // "AGGREGATOR_AUTHORIZATION"
    std::shared_ptr<zt_core::AppPreference> preferences;
    // The credentials' one accessor; the preference form when none is given.
    std::shared_ptr<SessionSecrets> secrets;

    // The addresses and the aggregator value of the configuration.
    void takeAddressesFrom(const zt_core::AppConfig& config);
};

// Registers the four REST clients as factories: every lookup builds a new
// client over a new snapshot of the preferences, so a change of sign-in,
// store, shift or token reaches the clients built after it.
class NetworkModule : public zt_core::DIModule {
public:
    explicit NetworkModule(NetworkModuleSettings settings);

    QCoro::Task<void> provide() override;

    // What the four factories build.
    std::shared_ptr<ApiService> buildApiService() const;
    std::shared_ptr<PineLabsService> buildPineLabsService() const;
    std::shared_ptr<PostalApiService> buildPostalService() const;
    std::shared_ptr<TavoroService> buildTavoroService() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace zt_network
