#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_MODIFIER_PRODUCT_MAP_DTO_FIELDS(F)     \
    F(Int, modifierID, "modifierID")              \
    F(Int, productID, "productID")                \
    F(Int, variantID, "variantID")                \
    F(RealOrNull, modifierPrice, "modifierPrice") \
    F(Int, modifierQuantity, "modifierQuantity")  \
    F(Text, modifierName, "modifierName")         \
    F(Int, isActive, "isActive")                  \
    F(Text, productName, "productName")           \
    F(Text, variantName, "variantName")           \
    F(Text, remarks, "remarks")                   \
    F(Int, isDefault, "isDefault")                \
    F(Int, batchVariantID, "batchVariantID")

// One offer of a modifier on a product, or on one variant of it. A missing or
// empty price means the modifier keeps its own price.
struct ModifierProductMapDto {
    ZT_MODIFIER_PRODUCT_MAP_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ModifierProductMapDto fromJson(const Json& json);
};

#define ZT_MODIFIER_PRODUCT_MAP_RESPONSE_FIELDS(F)     \
    F(ParsedList<ModifierProductMapDto>, data, "data") \
    F(Flag, status, "status")

// The reply of the modifier-to-product map download.
struct ModifierProductMapResponse {
    ZT_MODIFIER_PRODUCT_MAP_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ModifierProductMapResponse fromJson(const Json& json);
};

}  // namespace zt_core
