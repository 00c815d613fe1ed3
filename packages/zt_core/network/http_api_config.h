#pragma once

#include "zt_core/network/http_request.h"

namespace zt_core {

class AppPreference;

// What one REST client's HTTP client is built from.
struct HttpApiConfig {
    QString baseUrl;
    HttpHeaders defaultHeaders;
    bool inspectorEnabled = false;  // "enable_chucker"
    bool logRequestBody = false;    // "log_request_body"
    bool logHeaders = false;        // "log_header"
    bool logResponseBody = false;   // "log_response_body"
    qint64 maxResponseBytes = 0;    // the longest answer read; zero or less: no limit

    // The four switches as the preferences hold them now, each off when absent.
    static HttpApiConfig fromPreferences(const AppPreference& preferences, QString baseUrl,
                                         HttpHeaders defaultHeaders = {});
};

}  // namespace zt_core
