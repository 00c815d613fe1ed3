/*
 * Copies the inspector and logging switches into a plain config, so a preference changed later
 * shows only in a newly built one.
 */
#include "zt_core/network/http_api_config.h"

#include "zt_core/preference/app_preference.h"

namespace zt_core {

HttpApiConfig HttpApiConfig::fromPreferences(const AppPreference& preferences, QString baseUrl,
                                             HttpHeaders defaultHeaders) {
    // maxResponseBytes is not set here and keeps its default of 0, no limit.
    HttpApiConfig config;
    config.baseUrl = std::move(baseUrl);
    config.defaultHeaders = std::move(defaultHeaders);
    config.inspectorEnabled = preferences.getBool(QStringLiteral("enable_chucker"));
    config.logRequestBody = preferences.getBool(QStringLiteral("log_request_body"));
    config.logHeaders = preferences.getBool(QStringLiteral("log_header"));
    config.logResponseBody = preferences.getBool(QStringLiteral("log_response_body"));
    return config;
}

}  // namespace zt_core
