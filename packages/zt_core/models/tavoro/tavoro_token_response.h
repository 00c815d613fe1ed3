#pragma once

// The sibling product's token grant ("/token"): the bearer token of its later
// calls and the refresh token that renews it.

#include <optional>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_DEVICE_VALIDATION_FIELDS(F)         \
    F(StrictOptionalText, type, "type")        \
    F(StrictOptionalText, property, "property")

// How the service wants the device confirmed; both may be absent.
struct DeviceValidation {
    ZT_DEVICE_VALIDATION_FIELDS(ZT_FIELD_DECLARE)

    static DeviceValidation fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const DeviceValidation&) const = default;
};

#define ZT_TAVORO_TOKEN_RESPONSE_FIELDS(F)                        \
    F(Int, responseCode, "responseCode")                          \
    F(Text, message, "message")                                   \
    F(Text, token, "access_token")                                \
    F(Text, serviceCode, "serviceCode")                           \
    F(Text, refreshToken, "refresh_token")                        \
    F(RecordOrEmpty<DeviceValidation>, deviceValidation, "deviceValidation")

// An empty token is a refused sign-in whose message says why. Written back
// under other keys and in another order than it is read ("token" and
// "refreshToken" last), and compared without the two tokens.
struct TavoroTokenResponse {
    ZT_TAVORO_TOKEN_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static TavoroTokenResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const TavoroTokenResponse& other) const {
        return responseCode == other.responseCode && message == other.message && serviceCode == other.serviceCode &&
               deviceValidation == other.deviceValidation;
    }
};

}  // namespace zt_core
