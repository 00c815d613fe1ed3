#pragma once

// The short replies of day open and revert and of shift open.

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_STORE_DAY_RESPONSE_FIELDS(F)                  \
    F(Int, POST_DAY_OPEN_SCHEMA, "POST_DAY_OPEN_SCHEMA") \
    F(Int, POST_DAY_OPEN_VALID, "POST_DAY_OPEN_VALID")

// "status" is an integer or a flag: "2" gives 2, true 1, false or null 0, and
// no key at all -1. The reply never fails to read.
struct StoreDayResponse {
    qint64 status = -1;
    ZT_STORE_DAY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StoreDayResponse fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_STORE_SHIFT_RESPONSE_FIELDS(F)            \
    F(Int, status, "status")                         \
    F(Int, POST_BATCH_SCHEMA, "POST_BATCH_SCHEMA")   \
    F(Int, POST_BATCH_VALID, "POST_BATCH_VALID")     \
    F(Int, duplicate, "duplicate")

struct StoreShiftResponse {
    ZT_STORE_SHIFT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StoreShiftResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
