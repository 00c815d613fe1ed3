/*
 * Declares one selectable requisition whose members, JSON reader and JSON writer all come from a
 * single field list. A caller reads a reply item with fromJson, and toJson gives back the same
 * keys.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each entry gives the field kind, the member name and the JSON key. Renaming a member is free on
// the wire as long as the quoted key stays.
#define ZT_STOCK_REQUISITION_ITEM_DTO_FIELDS(F)                 \
    F(Text, label, "label")                                     \
    F(Text, value, "value")                                     \
    F(Text, storeName, "storeName")                             \
    F(Int, fulfillmentSourceID, "fulfillmentSourceID")          \
    F(Text, fulfillmentSourceType, "fulfillmentSourceType")     \
    F(Int, storeID, "storeID")                                  \
    F(Text, sourceType, "sourceType")                           \
    F(Text, fulfillmentStatus, "fulfillmentStatus")             \
    F(Text, requisitionCentre, "requisitionCentre")

// One requisition offered for selection: the text shown ("label") and the
// requisition number it picks ("value").
struct StockRequisitionItemDto {
    // Expands the list into data members, in list order.
    ZT_STOCK_REQUISITION_ITEM_DTO_FIELDS(ZT_FIELD_DECLARE)

    static StockRequisitionItemDto fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
