#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_CLIENT_INFO_FIELDS(F)          \
    F(Text, client_id, "client_id")       \
    F(Text, client_secret, "client_secret")

// The terminal's API client credentials: made by the client registration,
// kept by the session, posted by the start-up merchant check and the token
// request. The secret is a credential: the record has no text form, and
// every log masks "client_secret" (network/http_masking).
struct ClientInfo {
    ZT_CLIENT_INFO_FIELDS(ZT_FIELD_DECLARE)

    static ClientInfo fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const ClientInfo&) const = default;
};

}  // namespace zt_core
