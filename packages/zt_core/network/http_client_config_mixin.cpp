#include "zt_core/network/http_client_config_mixin.h"

#include <stdexcept>

#include "zt_core/network/console_http_printer.h"
#include "zt_core/network/logging_http_interceptor.h"
#include "zt_core/network/manual_sync_debug_manager.h"
#include "zt_core/network/network_inspector_interceptor.h"

namespace zt_core {

HttpBaseOptions defaultHttpBaseOptions(const HttpApiConfig& config) {
    HttpBaseOptions options;
    options.baseUrl = config.baseUrl;
    options.headers = config.defaultHeaders;
    options.timeouts.connect = std::chrono::seconds(30);
    options.timeouts.send = std::chrono::seconds(30);
    options.timeouts.receive = std::chrono::seconds(60);
    options.maxResponseBytes = config.maxResponseBytes;
    return options;
}

HttpClient& HttpClientConfigMixin::httpClient() const {
    if (!client_) throw std::logic_error("The HTTP client of this REST client is not built yet");
    return *client_;
}

HttpClient& HttpClientConfigMixin::initializeHttpClient(const HttpApiConfig& config) {
    if (client_) throw std::logic_error("The HTTP client of this REST client is already built");
    client_ = std::make_unique<HttpClient>(defaultHttpBaseOptions(config));
    client_->addInterceptor(
        std::make_shared<LoggingHttpInterceptor>(config.logRequestBody, config.logHeaders, config.logResponseBody));
    client_->addInterceptor(
        std::make_shared<ConsoleHttpPrinter>(config.logRequestBody, config.logHeaders, config.logResponseBody));
    // Idle unless a manual sync step runs with the developer's debug actions on.
    client_->addInterceptor(std::make_shared<ManualSyncCaptureInterceptor>());
    if (config.inspectorEnabled) client_->addInterceptor(std::make_shared<NetworkInspectorInterceptor>());
    return *client_;
}

}  // namespace zt_core
