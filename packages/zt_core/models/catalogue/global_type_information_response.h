#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_GLOBAL_TYPE_VALUE_DTO_FIELDS(F) \
    F(Int, globalTypeID, "globalTypeID")   \
    F(Text, value, "value")                \
    F(Text, printName, "printName")        \
    F(Text, description, "description")    \
    F(Int, isActive, "isActive")

// One value of a global type.
struct GlobalTypeValueDTO {
    ZT_GLOBAL_TYPE_VALUE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static GlobalTypeValueDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_GLOBAL_TYPE_INFORMATION_DTO_FIELDS(F) \
    F(Int, typeID, "typeID")                     \
    F(Text, type, "type")                        \
    F(Int, isTypeActive, "isTypeActive")         \
    F(RequiredList<GlobalTypeValueDTO>, typeValues, "typeValues")

// One global type (a named list of values of the back office) with its values.
struct GlobalTypeInformationDTO {
    ZT_GLOBAL_TYPE_INFORMATION_DTO_FIELDS(ZT_FIELD_DECLARE)

    static GlobalTypeInformationDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_GLOBAL_TYPE_INFORMATION_RESPONSE_FIELDS(F) \
    F(RequiredList<GlobalTypeInformationDTO>, globalTypeInformation, "globalTypeInformation")

// The reply of the global types.
struct GlobalTypeInformationResponse {
    ZT_GLOBAL_TYPE_INFORMATION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static GlobalTypeInformationResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
