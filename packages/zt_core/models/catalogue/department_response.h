#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/department_dto.h"

namespace zt_core {

#define ZT_DEPARTMENT_RESPONSE_FIELDS(F) \
    F(RequiredList<DepartmentDTO>, data, "data")

// The reply of the department list.
struct DepartmentResponse {
    ZT_DEPARTMENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static DepartmentResponse fromJson(const Json& json);
};

}  // namespace zt_core
