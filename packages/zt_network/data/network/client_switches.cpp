#include "zt_network/data/network/client_switches.h"

namespace zt_network {

ClientSwitches ClientSwitches::read(const zt_core::AppPreference& preferences) {
    const zt_core::HttpApiConfig read = zt_core::HttpApiConfig::fromPreferences(preferences, QString());
    return {read.inspectorEnabled, read.logRequestBody, read.logHeaders, read.logResponseBody};
}

zt_core::HttpApiConfig ClientSwitches::httpApiConfig(QString baseUrl, zt_core::HttpHeaders headers) const {
    zt_core::HttpApiConfig config;
    config.baseUrl = std::move(baseUrl);
    config.defaultHeaders = std::move(headers);
    config.inspectorEnabled = inspectorEnabled;
    config.logRequestBody = logRequestBody;
    config.logHeaders = logHeaders;
    config.logResponseBody = logResponseBody;
    return config;
}

}  // namespace zt_network
