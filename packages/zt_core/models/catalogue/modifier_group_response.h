/*
 * Declares the modifier-group reply and its rows from field lists, which the structs expand into
 * members and the source file into readers. Neither type has a writer.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// modifierGroupID is an integer while metaModifierGroupID is text, so the two cannot be compared
// without a conversion. The selection limits are kept as the reply gives them; nothing here checks
// that the minimum is below the maximum.
#define ZT_MODIFIER_GROUP_DTO_FIELDS(F)                 \
    F(Int, modifierGroupID, "modifierGroupID")          \
    F(Text, metaModifierGroupID, "metaModifierGroupID") \
    F(Text, modifierGroupName, "modifierGroupName")     \
    F(Int, minSelectable, "minSelectable")              \
    F(Int, maxSelectable, "maxSelectable")              \
    F(Text, mode, "mode")                               \
    F(Text, description, "description")                 \
    F(Text, tags, "tags")                               \
    F(Int, sortOrder, "sortOrder")                      \
    F(Int, isActive, "isActive")

// One modifier group of the modifier-group download.
struct ModifierGroupDTO {
    ZT_MODIFIER_GROUP_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ModifierGroupDTO fromJson(const Json& json);
};

#define ZT_MODIFIER_GROUP_RESPONSE_FIELDS(F)      \
    F(ParsedList<ModifierGroupDTO>, data, "data") \
    F(Flag, status, "status")

// The reply of the modifier-group download.
struct ModifierGroupResponse {
    ZT_MODIFIER_GROUP_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ModifierGroupResponse fromJson(const Json& json);
};

}  // namespace zt_core
