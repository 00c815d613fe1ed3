#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_RESET_DEVICE_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")              \
    F(Text, response, "response")

// The reply of the device reset that the master logout sends.
struct ResetDeviceResponse {
    ZT_RESET_DEVICE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ResetDeviceResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
