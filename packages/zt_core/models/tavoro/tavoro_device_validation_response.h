#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_TAVORO_DEVICE_VALIDATION_RESPONSE_FIELDS(F)     \
    F(NumberAsIntOr<-1>, responseCode, "responseCode")     \
    F(Text, message, "message")                            \
    F(Text, serviceCode, "serviceCode")

// The sibling product's answer to a device confirmed with a one-time code;
// responseCode 0 is success. The code must be a JSON number (0.0 reads 0, the
// text "0" is unreadable), -1 when absent.
struct TavoroDeviceValidationResponse {
    ZT_TAVORO_DEVICE_VALIDATION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static TavoroDeviceValidationResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const TavoroDeviceValidationResponse&) const = default;
};

}  // namespace zt_core
