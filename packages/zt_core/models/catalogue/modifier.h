/*
 * Describes a modifier of a sales-order line by a single field list, which supplies both the
 * struct's members and the JSON reader and writer.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The sales order and refund order ids are text, while salesOrderSubID and the product, variant,
// combo and modifier ids are integers. The price is a real number but the quantity is an integer.
// A row added here gives the struct a new member and takes part in both JSON directions.
#define ZT_MODIFIER_FIELDS(F) \
    F(Int, ID, "ID") \
    F(Int, storeID, "storeID") \
    F(Text, salesOrderID, "salesOrderID") \
    F(Text, refundSalesOrderID, "refundSalesOrderID") \
    F(Int, salesOrderSubID, "salesOrderSubID") \
    F(Int, productID, "productID") \
    F(Int, variantID, "variantID") \
    F(Text, productName, "productName") \
    F(Text, variantName, "variantName") \
    F(Int, comboProductID, "comboProductID") \
    F(Int, comboGroupID, "comboGroupID") \
    F(Text, comboGroupName, "comboGroupName") \
    F(Int, modifierGroupID, "modifierGroupID") \
    F(Text, modifierGroupName, "modifierGroupName") \
    F(Int, modifierID, "modifierID") \
    F(Text, modifierName, "modifierName") \
    F(Real, modifierPrice, "modifierPrice") \
    F(Int, modifierQuantity, "modifierQuantity") \
    F(Text, salesOrderTimeLocal, "salesOrderTimeLocal") \
    F(Text, salesOrderTimeUTC, "salesOrderTimeUTC") \
    F(Text, timezone, "timezone") \
    F(Text, modifierRemarks, "modifierRemarks")

// One modifier of a sales-order detail line.
struct Modifier {
    ZT_MODIFIER_FIELDS(ZT_FIELD_DECLARE)

    static Modifier fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
