/*
 * Bundles the address, the device id and the preference switches into one value and turns it into
 * the HTTP client's configuration, default headers included.
 */
#include "zt_network/data/tavoro_network/tavoro_config.h"

namespace zt_network {

TavoroConfig TavoroConfig::build(const zt_core::AppPreference& preferences, const QString& baseUrl,
                                 const QString& deviceId) {
    // The values follow the field order of the struct; the first two are both strings, so a swap
    // would still compile.
    return {baseUrl, deviceId, ClientSwitches::read(preferences)};
}

zt_core::HttpHeaders TavoroConfig::headers() const {
    return {{QStringLiteral("Expires"), QStringLiteral("0")},
            {QStringLiteral("appVersion"), QStringLiteral("2.0.4")},
            {QStringLiteral("deviceId"), deviceId},
            {QStringLiteral("brand"), QStringLiteral("TAVORO_POS")}};
}

zt_core::HttpApiConfig TavoroConfig::httpApiConfig() const { return switches.httpApiConfig(baseUrl, headers()); }

}  // namespace zt_network
