#include "zt_core/models/catalogue/modifier_response.h"

namespace zt_core {

ModifierDTO ModifierDTO::fromJson(const Json& json) {
    ModifierDTO record;
    ZT_MODIFIER_DTO_FIELDS(ZT_FIELD_READ)
    // The presence of the key decides: a "productID" sent as null still wins.
    if (!MapParse::hasKey(json, "productID")) record.productID = record.modifierProductID;
    return record;
}

ZT_DEFINE_FROM_JSON(ModifierResponse, ZT_MODIFIER_RESPONSE_FIELDS)

}  // namespace zt_core
