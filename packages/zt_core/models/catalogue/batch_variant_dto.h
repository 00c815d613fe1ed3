/*
 * Describes one record of the batch-variant download through a single field list that takes
 * another macro as its argument. Here ZT_FIELD_DECLARE turns the list into the struct's members,
 * and the source file hands the same list to the macros that define fromJson and toJson. Members,
 * reader and writer therefore stay in step when a row is added, removed or renamed.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives the reading kind, the member and the JSON key, in that order. The key is the wire
// format, so changing it breaks the match with the download, while renaming a member touches only
// C++ code. The two are spelled alike except for mrp, whose key is "MRP". Code that calculates
// with inventory, mrp or sellingPrice must convert the text first. Each row but the last needs its
// trailing backslash, or the list ends early.
#define ZT_BATCH_VARIANT_DTO_FIELDS(F)                                  \
    F(Int, batchVariantID, "batchVariantID")                            \
    F(Int, productID, "productID")                                      \
    F(Int, variantID, "variantID")                                      \
    F(Text, batchVariantName, "batchVariantName")                       \
    F(Text, productName, "productName")                                 \
    F(Text, variantName, "variantName")                                 \
    F(Text, barcode, "barcode")                                         \
    F(Text, serialNumber, "serialNumber")                               \
    F(Text, remarks, "remarks")                                         \
    F(Text, manufacturingDate, "manufacturingDate")                     \
    F(Text, expiryDate, "expiryDate")                                   \
    F(Text, voucherCode, "voucherCode")                                 \
    F(Text, inventory, "inventory")                                     \
    F(Text, inventoryCost, "inventoryCost")                             \
    F(Text, mrp, "MRP")                                                 \
    F(Text, sellingPrice, "sellingPrice")                               \
    F(Real, costPerUnit, "costPerUnit")                                 \
    F(Text, attribute1, "attribute1")                                   \
    F(Text, attribute2, "attribute2")                                   \
    F(Text, attribute4, "attribute4")                                   \
    F(Text, attribute6, "attribute6")                                   \
    F(Text, attribute7, "attribute7")                                   \
    F(Text, attribute9, "attribute9")                                   \
    F(Text, attribute10, "attribute10")                                 \
    F(Text, attribute11, "attribute11")                                 \
    F(Text, attribute12, "attribute12")                                 \
    F(Text, attribute13, "attribute13")                                 \
    F(Text, attribute14, "attribute14")                                 \
    F(Text, attribute15, "attribute15")                                 \
    F(Text, attribute16, "attribute16")                                 \
    F(Text, attribute18, "attribute18")                                 \
    F(Text, prodBatchImageLocation, "prodBatchImageLocation")           \
    F(Int, enableReturn, "enableReturn")                                \
    F(Int, returnPeriod, "returnPeriod")                                \
    F(Text, returnPeriodStartReference, "returnPeriodStartReference")   \
    F(Int, enableExchange, "enableExchange")                            \
    F(Int, exchangePeriod, "exchangePeriod")                            \
    F(Text, exchangeConfiguration, "exchangeConfiguration")             \
    F(Int, linkedProductID, "linkedProductID")                          \
    F(Int, linkedVariantID, "linkedVariantID")                          \
    F(Int, linkedBatchVariantID, "linkedBatchVariantID")                \
    F(Text, fullfillmentActiveDays, "fullfillmentActiveDays")

// One batch or variant of a product as the batch-variant download sends it:
// stock and prices as texts, the cost per unit as a number, the return and
// exchange periods as integers. The attributes the download never sends
// (3, 5, 8, 17, 19 and 20) have no member.
struct BatchVariantDTO {
    // Yields one member per row, in row order, so moving a row also moves the member's place in
    // the struct.
    ZT_BATCH_VARIANT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static BatchVariantDTO fromJson(const Json& json);
    // Built from the same rows as fromJson, so a changed key takes effect in both directions at
    // once.
    Json toJson() const;
};

}  // namespace zt_core
