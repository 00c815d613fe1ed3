#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_MAPPED_PAYMENT_TERMINAL_REQUEST_FIELDS(F) \
    F(Text, principleDeviceID, "principleDeviceID")  \
    F(Text, chainID, "chainID")

// The body of the mapped-terminal download: this device's id and the chain
// id, both sent as texts.
struct MappedPaymentTerminalRequest {
    ZT_MAPPED_PAYMENT_TERMINAL_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    static MappedPaymentTerminalRequest fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
