#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/global_type_value_dto.h"

namespace zt_core {

#define ZT_GLOBAL_TYPE_INFORMATION_DTO_FIELDS(F) \
    F(Int, typeID, "typeID") \
    F(Text, type, "type") \
    F(Int, isTypeActive, "isTypeActive") \
    F(RequiredList<GlobalTypeValueDTO>, typeValues, "typeValues")

// One global type (a named list of values of the back office) with its values.
struct GlobalTypeInformationDTO {
    ZT_GLOBAL_TYPE_INFORMATION_DTO_FIELDS(ZT_FIELD_DECLARE)

    static GlobalTypeInformationDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
