#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_UPDATE_QUANTITY_DTO_FIELDS(F) \
    F(Int, variantID, "variantID") \
    F(Int, inventory, "inventory") \
    F(Real, inventoryCost, "inventoryCost") \
    F(Int, batchID, "batchID") \
    F(Real, costPrice, "costPrice") \
    F(Int, newQuantity, "newQuantity")

// One stock change reported in the reply to order creation.
struct UpdateQuantityDTO {
    ZT_UPDATE_QUANTITY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static UpdateQuantityDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
