#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_GENERIC_API_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")             \
    F(Text, message, "message")           \
    F(Raw, data, "data")

// The reply of the many calls that answer with a status, a message and maybe
// a payload (day and shift close, sales-document and expense changes, bank
// deposits, customer saves...), and the outcome of the local wipe of a master
// logout. "data" is kept as it came and written only when not null.
struct GenericApiResponse {
    ZT_GENERIC_API_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static GenericApiResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
