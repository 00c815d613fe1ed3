/*
 * Declares one value of a global type from a single field list, which the struct expands into
 * members and the source file into JSON code.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_GLOBAL_TYPE_VALUE_DTO_FIELDS(F) \
    F(Int, globalTypeID, "globalTypeID") \
    F(Text, value, "value") \
    F(Text, printName, "printName") \
    F(Text, description, "description") \
    F(Int, isActive, "isActive")

// One value of a global type.
struct GlobalTypeValueDTO {
    ZT_GLOBAL_TYPE_VALUE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static GlobalTypeValueDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
