#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_MODIFIER_ORDER_ITEM_DTO_FIELDS(F)     \
    F(Int, modifierID, "modifierID")             \
    F(Int, productID, "productID")               \
    F(Int, variantID, "variantID")               \
    F(Real, modifierPrice, "modifierPrice")      \
    F(Real, modifierValue, "modifierValue")      \
    F(Int, modifierQuantity, "modifierQuantity") \
    F(Text, modifierName, "modifierName")        \
    F(Text, productName, "productName")          \
    F(Text, variantName, "variantName")          \
    F(NullableText, modifierRemarks, "modifierRemarks")

// One modifier attached to an order line. An absent (or null) remark is none,
// which is not the empty remark.
struct ModifierOrderItemDto {
    ZT_MODIFIER_ORDER_ITEM_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ModifierOrderItemDto fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
