#pragma once

#include "zt_core/network/http_client.h"
#include "zt_core/network/response_parser.h"

namespace zt_network {

// The back office's REST client as the repositories see it: the source of
// parsers for safeApiCall and the HTTP client its endpoint operations send
// through.
class ApiService : public zt_core::ParserProviderMixin {
public:
    virtual zt_core::HttpClient& client() const = 0;
};

}  // namespace zt_network
