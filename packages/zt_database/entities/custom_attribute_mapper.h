#pragma once

#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_database/entities/master_location_rows.h"

namespace zt_database {

struct CustomAttributeEntityMapper {
    // Every column but the local id present, a field without a value as
    // NULL: a stored definition is exactly the downloaded one.
    static CustomAttributeEntityCompanion toEntity(const zt_core::CustomAttributeDto& dto);
    // The definition with the local id as its ID and the rule and display
    // fields as stored (none where the column is NULL; -1 in a number is the
    // download's "no rule").
    static zt_core::CustomAttributeDto toDto(const CustomAttributes& row);
};

}  // namespace zt_database
