/*
 * Holds a two-field reply, a flag and a text, whose members and JSON conversions all come from one
 * list.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ADD_CUSTOMER_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")              \
    F(Text, message, "message")

// A generic add-customer reply.
struct AddCustomerResponse {
    ZT_ADD_CUSTOMER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static AddCustomerResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
