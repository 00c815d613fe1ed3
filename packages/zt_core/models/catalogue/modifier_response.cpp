#include "zt_core/models/catalogue/modifier_response.h"

namespace zt_core {

namespace {

// The presence of the key decides: a "productID" sent as null still wins.
void productIdFromModifierWhenAbsent(ModifierDTO& record, const Json& json) {
    if (!MapParse::hasKey(json, "productID")) record.productID = record.modifierProductID;
}

}  // namespace

ZT_DEFINE_FROM_JSON(ModifierDTO, ZT_MODIFIER_DTO_FIELDS, productIdFromModifierWhenAbsent)
ZT_DEFINE_FROM_JSON(ModifierResponse, ZT_MODIFIER_RESPONSE_FIELDS)

}  // namespace zt_core
