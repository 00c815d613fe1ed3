/*
 * Reads an order line's modifier through the field list but writes it by hand, because the payload
 * has a key that the list lacks.
 */
#include "zt_core/models/catalogue/modifier_order_item_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ModifierOrderItemDto, ZT_MODIFIER_ORDER_ITEM_DTO_FIELDS)

// The order payload wants the product name early and the price twice.
Json ModifierOrderItemDto::toJson() const {
    Json out = Json::object();
    out["modifierID"] = modifierID;
    out["productID"] = productID;
    out["productName"] = productName;
    out["variantID"] = variantID;
    out["modifierPrice"] = modifierPrice;
    // A price of 20 goes out as 20 under both keys.
    out["modifierActualPrice"] = modifierPrice;
    out["modifierValue"] = modifierValue;
    out["modifierQuantity"] = modifierQuantity;
    out["modifierName"] = modifierName;
    out["variantName"] = variantName;
    // No remark is written as null and an empty remark as "", which keeps the two apart.
    out["modifierRemarks"] = modifierRemarks ? Json(modifierRemarks->toStdString()) : Json(nullptr);
    return out;
}

}  // namespace zt_core
