/*
 * Describes one counted product as a single list of fields, from which its members, its JSON
 * reader and its JSON writer are all made. A row is read from a reply, gets its remark, and
 * travels back inside the "validationProducts" list of StockRemarkValidationRequest, next to the
 * transaction id. Since the row goes back whole, a key left out of the list would be dropped on
 * the way. Adding, renaming or retyping a field is therefore one edit in the list, and it changes
 * what is read and what is sent together.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Quantities are decimals: the counted stock of a weighed product is
// fractional and must reach the remarks request as counted.
#define ZT_STOCK_PRODUCT_DTO_FIELDS(F)                                   \
    F(Real, MRPPerUnit, "MRPPerUnit")                                    \
    F(Real, POQuantityOrdered, "POQuantityOrdered")                      \
    F(Text, barcode, "barcode")                                          \
    F(Int, batchVariantID, "batchVariantID")                             \
    F(Text, batchVariantName, "batchVariantName")                        \
    F(Int, brandID, "brandID")                                           \
    F(Text, brandName, "brandName")                                      \
    F(Int, categoryID, "categoryID")                                     \
    F(Text, categoryName, "categoryName")                                \
    F(Text, colorCode, "colorCode")                                      \
    F(Real, costPrice, "costPrice")                                      \
    F(Real, discountTotalValue, "discountTotalValue")                    \
    F(Real, discountValues, "discountValues")                            \
    F(RawListOrEmpty, discounts, "discounts")                            \
    F(Real, displayCostPrice, "displayCostPrice")                        \
    F(Real, displayProductActualPrice, "displayProductActualPrice")      \
    F(Real, displayQuantity, "displayQuantity")                          \
    F(Real, displayQuantityOrdered, "displayQuantityOrdered")            \
    F(Text, displaySoldIn, "displaySoldIn")                              \
    F(Int, displaySoldInUnit, "displaySoldInUnit")                       \
    F(Int, displayUnitID, "displayUnitID")                               \
    F(Text, displayUnitName, "displayUnitName")                          \
    F(Int, enableProductGroup, "enableProductGroup")                     \
    F(Text, fulfillmentStatus, "fulfillmentStatus")                      \
    F(Text, initialTitle, "initialTitle")                                \
    F(Real, inventoryAmount, "inventoryAmount")                          \
    F(Real, itemSales, "itemSales")                                      \
    F(Real, newQuantity, "newQuantity")                                  \
    F(Real, oldQuantity, "oldQuantity")                                  \
    F(Text, orderTimeLocal, "orderTimeLocal")                            \
    F(Int, priceIncludesTaxes, "priceIncludesTaxes")                     \
    F(Real, productActualPrice, "productActualPrice")                    \
    F(Real, productBasePrice, "productBasePrice")                        \
    F(Int, productID, "productID")                                       \
    F(Text, productName, "productName")                                  \
    F(Real, productValue, "productValue")                                \
    F(Int, purchaseOrderSubID, "purchaseOrderSubID")                     \
    F(Real, quantity, "quantity")                                        \
    F(Real, quantityFulfilled, "quantityFulfilled")                      \
    F(Real, quantityOrdered, "quantityOrdered")                          \
    F(Text, remarks, "remarks")                                          \
    F(Text, sizeName, "sizeName")                                        \
    F(Text, soldIn, "soldIn")                                            \
    F(Int, soldInUnit, "soldInUnit")                                     \
    F(Text, status, "status")                                            \
    F(Real, taxableValue, "taxableValue")                                \
    F(Int, unitID, "unitID")                                             \
    F(Text, unitName, "unitName")                                        \
    F(Int, variantID, "variantID")                                       \
    F(Text, variantName, "variantName")                                  \
    F(Text, vendorBillID, "vendorBillID")                                \
    F(Int, vendorBillSubID, "vendorBillSubID")                           \
    F(Int, vendorID, "vendorID")                                         \
    F(Real, MRP, "MRP")                                                  \
    F(Real, costPerUnit, "costPerUnit")                                  \
    F(Real, displayMRPPerUnit, "displayMRPPerUnit")                      \
    F(Real, totalMRP, "totalMRP")                                        \
    F(Real, displayTotalMRP, "displayTotalMRP")                          \
    F(Real, totalPrice, "totalPrice")

// One product of a stock count that the back office found off, and the same
// row sent back with the remark the user chose. "discounts" is kept as it came;
// one that is not a list fails the read.
struct StockProductDTO {
    // Each row of the list becomes one member, in row order, with its first argument choosing the
    // type: newQuantity is a Real, so a counted 1.25 stays 1.25 and is not cut to 1. Neighbouring
    // names do not imply the same kind: vendorBillID is text while vendorBillSubID is a whole
    // number, and soldIn is text while soldInUnit is a whole number. enableProductGroup and
    // priceIncludesTaxes are whole numbers here, not booleans. The names keep the capitals of
    // their keys, as in MRP and POQuantityOrdered. When the comment on toJson should stay true,
    // its key count has to follow any change to the list.
    ZT_STOCK_PRODUCT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static StockProductDTO fromJson(const Json& json);
    // All 59 keys.
    Json toJson() const;
};

}  // namespace zt_core
