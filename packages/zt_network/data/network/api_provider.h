#pragma once

#include <optional>

#include "zt_core/network/http_client_config_mixin.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/network/default_api_config.h"
#include "zt_network/data/network/token_refresh_callback.h"

namespace zt_network {

// The main client. Its HTTP client is built once, in the constructor: the
// common chain (logger, console printer, inspector when its switch was on),
// then its own hooks. The request hook puts the aggregator authorisation on
// "/onlineOrderStatusUpdate" calls; the error hook answers a 401 or 403 by
// awaiting the token refresh and sending the request once more with the new
// token. The client keeps no token of its own: the configuration snapshot and
// the refresh callback are all it holds.
class ApiProvider : public ApiService, public zt_core::HttpClientConfigMixin {
public:
    ApiProvider(DefaultApiConfig config, TokenRefreshCallback refreshToken,
                std::optional<QString> aggregatorAuthorization);

    const DefaultApiConfig& config() const { return config_; }
    zt_core::HttpClient& client() const override { return httpClient(); }

protected:
    std::shared_ptr<const zt_core::ParserTable> parserTable() const override;

private:
    DefaultApiConfig config_;
};

}  // namespace zt_network
