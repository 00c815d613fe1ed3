/*
 * Describes one line of a purchase order or bill as a single table of rows, from which the struct,
 * its reader and its writer are generated. A row names the kind of value, the member and the JSON
 * key. ZT_FIELD_DECLARE turns the rows into members here, and the source file passes the same
 * table to the macros that define fromJson and toJson. A field is therefore added, renamed or
 * removed in one place, and the three cannot drift apart. Both the order list and the single-order
 * reply hold lists of this type.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The backslashes join the rows into one logical line before comments are removed, so a // comment
// after a row would swallow the rows below it. A row added after mrp needs a backslash on the mrp
// row. Kinds are set per key and follow no name pattern: categoryID is Int but subCategoryID is
// Text, and sizeID, colourID and styleID are Text while brandID is Int. HSNOrSACCode and barcode
// are Text, so "0401" stays "0401" where an Int row would give 401. Member and key differ for id,
// read from "ID", and status, read from "Status".
#define ZT_PURCHASE_ORDER_ITEM_DTO_FIELDS(F) \
    F(Int, id, "ID")                                                 \
    F(Int, sourceID, "sourceID")                                     \
    F(Text, sourceType, "sourceType")                                \
    F(Int, vendorID, "vendorID")                                     \
    F(Text, invoiceNumber, "invoiceNumber")                          \
    F(Text, purchaseOrderID, "purchaseOrderID")                      \
    F(Int, purchaseOrderSubID, "purchaseOrderSubID")                 \
    F(Int, batchID, "batchID")                                       \
    F(Int, productID, "productID")                                   \
    F(Text, productName, "productName")                              \
    F(Int, variantID, "variantID")                                   \
    F(Text, variantName, "variantName")                              \
    F(Int, batchVariantID, "batchVariantID")                         \
    F(Text, batchVariantName, "batchVariantName")                    \
    F(Text, HSNOrSACCode, "HSNOrSACCode")                            \
    F(Text, sizeID, "sizeID")                                        \
    F(Text, sizeName, "sizeName")                                    \
    F(Text, colourID, "colourID")                                    \
    F(Text, colourName, "colourName")                                \
    F(Text, styleID, "styleID")                                      \
    F(Text, styleName, "styleName")                                  \
    F(Text, sizeVariant, "sizeVariant")                              \
    F(Text, incomeHead, "incomeHead")                                \
    F(Text, costCentre, "costCentre")                                \
    F(Real, productBasePrice, "productBasePrice")                    \
    F(Real, productActualPrice, "productActualPrice")                \
    F(Real, displayProductActualPrice, "displayProductActualPrice")  \
    F(Text, measurementUnitID, "measurementUnitID")                  \
    F(Text, soldIn, "soldIn")                                        \
    F(Text, displaySoldIn, "displaySoldIn")                          \
    F(Real, soldInUnit, "soldInUnit")                                \
    F(Real, displaySoldInUnit, "displaySoldInUnit")                  \
    F(Real, weight, "weight")                                        \
    F(Int, weightUnit, "weightUnit")                                 \
    F(Real, quantityOrdered, "quantityOrdered")                      \
    F(Real, quantityFulfilled, "quantityFulfilled")                  \
    F(Real, quantityReturned, "quantityReturned")                    \
    F(Real, displayQuantityOrdered, "displayQuantityOrdered")        \
    F(Real, productValue, "productValue")                            \
    F(Text, additionalChargeIDs, "additionalChargeIDs")              \
    F(Text, additionalChargeNames, "additionalChargeNames")          \
    F(Text, additionalChargePrices, "additionalChargePrices")        \
    F(Text, additionalChargeValues, "additionalChargeValues")        \
    F(Real, totalChargeValue, "totalChargeValue")                    \
    F(Text, discountIDs, "discountIDs")                              \
    F(Real, discountTotalValue, "discountTotalValue")                \
    F(Text, discountType, "discountType")                            \
    F(Text, discountNames, "discountNames")                          \
    F(Text, discountValues, "discountValues")                        \
    F(Text, discountRemarks, "discountRemarks")                      \
    F(Text, voucherID, "voucherID")                                  \
    F(Real, itemSales, "itemSales")                                  \
    F(Real, taxableValue, "taxableValue")                            \
    F(Text, taxIDs, "taxIDs")                                        \
    F(Text, taxNames, "taxNames")                                    \
    F(Text, taxPercentages, "taxPercentages")                        \
    F(Text, taxValues, "taxValues")                                  \
    F(Real, totalTaxValue, "totalTaxValue")                          \
    F(Text, orderTimeUTC, "orderTimeUTC")                            \
    F(Text, orderTimeLocal, "orderTimeLocal")                        \
    F(Text, fulfillmentStatus, "fulfillmentStatus")                  \
    F(Text, voidTimeUTC, "voidTimeUTC")                              \
    F(Text, voidTimeLocal, "voidTimeLocal")                          \
    F(Text, voidAmount, "voidAmount")                                \
    F(Text, voidUser, "voidUser")                                    \
    F(Text, voidDeviceID, "voidDeviceID")                            \
    F(Text, timezone, "timezone")                                    \
    F(Text, voidQuantity, "voidQuantity")                            \
    F(Text, voidRemarks, "voidRemarks")                              \
    F(Text, status, "Status")                                        \
    F(Int, isVoid, "isVoid")                                         \
    F(Text, posDate, "posDate")                                      \
    F(Text, subCategory, "subCategory")                              \
    F(Text, category, "category")                                    \
    F(Int, categoryID, "categoryID")                                 \
    F(Text, subCategoryID, "subCategoryID")                          \
    F(Text, categoryName, "categoryName")                            \
    F(Text, subCategoryName, "subCategoryName")                      \
    F(Int, brandID, "brandID")                                       \
    F(Text, brandName, "brandName")                                  \
    F(Text, barcode, "barcode")                                      \
    F(Text, sku, "sku")                                              \
    F(Text, voucherCode, "voucherCode")                              \
    F(Int, isActive, "isActive")                                     \
    F(Text, dummy1, "dummy1")                                        \
    F(Text, dummy2, "dummy2")                                        \
    F(Text, dummy3, "dummy3")                                        \
    F(Text, dummy4, "dummy4")                                        \
    F(Text, dummy5, "dummy5")                                        \
    F(Text, dummy6, "dummy6")                                        \
    F(Text, attributeDetails, "attributeDetails")                    \
    F(Real, mrp, "mrp")                                             

// One line of a purchase order or vendor bill. "voidAmount" and
// "voidQuantity" are texts here; the comma texts stay unsplit.
struct PurchaseOrderItemDto {
    // Members come out in row order, so moving a row shifts any positional brace initialisation of
    // this struct. Nothing ties related members together: changing taxValues leaves totalTaxValue
    // as it was, and displayQuantityOrdered does not follow quantityOrdered. isVoid and isActive
    // are Int, not bool; an Int row reads text that is not a number as -1, which tests true, so
    // compare with an explicit value. PurchaseOrderSummaryDto reads voidAmount as Real, so the two
    // need a conversion before they are compared.
    ZT_PURCHASE_ORDER_ITEM_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PurchaseOrderItemDto fromJson(const Json& json);
    // Members go out under the keys they were read from. A key that has no row is not held by the
    // struct, so reading a line and writing it back drops that key. Changing a key's text in the
    // table changes both directions at once.
    Json toJson() const;
};

}  // namespace zt_core
