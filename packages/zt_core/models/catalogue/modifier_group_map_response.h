/*
 * Declares the modifier-to-group map reply and its rows from field lists; both can be read from
 * JSON but not written.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row pairs one modifierGroupID with one modifierID, so a modifier in two groups needs two
// rows, each carrying its own names, active flag and default price.
#define ZT_MODIFIER_GROUP_MAP_DTO_FIELDS(F)         \
    F(Int, modifierGroupID, "modifierGroupID")      \
    F(Int, modifierID, "modifierID")                \
    F(Int, isActive, "isActive")                    \
    F(Text, modifierName, "modifierName")           \
    F(Text, modifierGroupName, "modifierGroupName") \
    F(Real, modifierDefaultPrice, "modifierDefaultPrice")

// One membership of a modifier in a group.
struct ModifierGroupMapDto {
    ZT_MODIFIER_GROUP_MAP_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ModifierGroupMapDto fromJson(const Json& json);
};

#define ZT_MODIFIER_GROUP_MAP_RESPONSE_FIELDS(F)     \
    F(ParsedList<ModifierGroupMapDto>, data, "data") \
    F(Flag, status, "status")

// The reply of the modifier-to-group map download.
struct ModifierGroupMapResponse {
    ZT_MODIFIER_GROUP_MAP_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ModifierGroupMapResponse fromJson(const Json& json);
};

}  // namespace zt_core
