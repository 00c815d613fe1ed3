#pragma once

#include "zt_core/network/http_api_config.h"

namespace zt_core {
class AppPreference;
}

namespace zt_network {

// The inspector and log switches a client is built with, as the preferences
// held them then: "enable_chucker", "log_request_body", "log_header",
// "log_response_body" (each off when absent).
struct ClientSwitches {
    bool inspectorEnabled = false;
    bool logRequestBody = false;
    bool logHeaders = false;
    bool logResponseBody = false;

    static ClientSwitches read(const zt_core::AppPreference& preferences);
    // What the client's HTTP client is built from.
    zt_core::HttpApiConfig httpApiConfig(QString baseUrl, zt_core::HttpHeaders headers = {}) const;
};

}  // namespace zt_network
