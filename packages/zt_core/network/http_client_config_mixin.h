#pragma once

#include <memory>

#include "zt_core/network/http_api_config.h"
#include "zt_core/network/http_client.h"

namespace zt_core {

// Mixed into each REST client: builds its HTTP client once, the same way for
// all of them. Time-outs: connect 30 s, send 30 s, receive 60 s. Chain: the
// logging interceptor, the console printer, then the network inspector when
// its switch is on; the REST client appends its own interceptors after these.
class HttpClientConfigMixin {
public:
    virtual ~HttpClientConfigMixin() = default;

    bool hasHttpClient() const { return client_ != nullptr; }
    // Throws std::logic_error before initializeHttpClient.
    HttpClient& httpClient() const;

protected:
    // A second build for the same REST client is a programming error
    // (std::logic_error).
    HttpClient& initializeHttpClient(const HttpApiConfig& config);

private:
    std::unique_ptr<HttpClient> client_;
};

// The base options every REST client starts from.
HttpBaseOptions defaultHttpBaseOptions(const HttpApiConfig& config);

}  // namespace zt_core
