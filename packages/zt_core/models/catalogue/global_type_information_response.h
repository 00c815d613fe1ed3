#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/global_type_information_dto.h"

namespace zt_core {

#define ZT_GLOBAL_TYPE_INFORMATION_RESPONSE_FIELDS(F) \
    F(RequiredList<GlobalTypeInformationDTO>, globalTypeInformation, "globalTypeInformation")

// The reply of the global types.
struct GlobalTypeInformationResponse {
    ZT_GLOBAL_TYPE_INFORMATION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static GlobalTypeInformationResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
