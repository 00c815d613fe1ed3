/*
 * Describes a gift voucher record once, as a macro list of rows, and lets other macros turn that
 * list into code. ZT_FIELD_DECLARE expands it here into the struct's members, and the source file
 * passes the same list to the macros that define fromJson and toJson. A field is therefore added,
 * renamed or dropped by editing its row alone, and the members and both JSON directions stay in
 * step. GiftVoucher is the smaller shape beside it, with six of these fields under the same names.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives a kind, the member's name and its JSON key; F is the macro applied to every row.
// The key is a separate string, so renaming a member need not change the wire name. Rows such as
// taxList, chargeList and stockAttributeIDs have the kind Text, so each is held as one text and
// not as separate elements. Every row but the last must end in a backslash, and a line comment
// between rows would swallow the rows after it.
#define ZT_GIFT_VOUCHER_DTO_FIELDS(F)                                   \
    F(Int, giftVoucherID, "giftVoucherID")                              \
    F(Int, giftVoucherProductID, "giftVoucherProductID")                \
    F(Int, allocated, "allocated")                                      \
    F(Int, available, "available")                                      \
    F(Int, redeemed, "redeemed")                                        \
    F(Text, voucherCreationTimeLocal, "voucherCreationTimeLocal")       \
    F(Text, voucherCreationTimeUTC, "voucherCreationTimeUTC")           \
    F(Int, validityDays, "validityDays")                                \
    F(Real, amount, "amount")                                           \
    F(Text, valueType, "valueType")                                     \
    F(Real, maxVoucherValue, "maxVoucherValue")                         \
    F(Text, description, "description")                                \
    F(Int, isActive, "isActive")                                        \
    F(Real, minCartValue, "minCartValue")                               \
    F(Text, redemptionEntityType, "redemptionEntityType")               \
    F(Text, redemptionEntityTypeList, "redemptionEntityTypeList")       \
    F(Int, defaultItemForRedemption, "defaultItemForRedemption")        \
    F(Int, defaultStoreForRedemption, "defaultStoreForRedemption")      \
    F(Int, generateDiscountCoupon, "generateDiscountCoupon")            \
    F(Int, couponDiscountID, "couponDiscountID")                        \
    F(Int, enableLowStockAlertProduct, "enableLowStockAlertProduct")    \
    F(Int, productID, "productID")                                      \
    F(Int, departmentID, "departmentID")                                \
    F(Text, productType, "productType")                                 \
    F(Text, productName, "productName")                                 \
    F(Int, categoryID, "categoryID")                                    \
    F(Int, brandID, "brandID")                                          \
    F(Int, subCategoryID, "subCategoryID")                              \
    F(Text, categoryName, "categoryName")                               \
    F(Text, subCategoryName, "subCategoryName")                         \
    F(Text, brandName, "brandName")                                     \
    F(Int, manufacturerID, "manufacturerID")                            \
    F(Text, manufacturerName, "manufacturerName")                       \
    F(Int, priceIncludesTaxes, "priceIncludesTaxes")                    \
    F(Int, isInventoryManaged, "isInventoryManaged")                    \
    F(Text, HSNOrSACCode, "HSNOrSACCode")                               \
    F(Text, taxList, "taxList")                                         \
    F(Text, chargeList, "chargeList")                                   \
    F(Text, barcode, "barcode")                                         \
    F(Text, sku, "sku")                                                 \
    F(Text, variantName, "variantName")                                 \
    F(Real, productPrice, "productPrice")                               \
    F(Int, variantID, "variantID")                                      \
    F(Int, soldIn, "soldIn")                                            \
    F(Text, soldInValue, "soldInValue")                                 \
    F(Int, enableProductGroup, "enableProductGroup")                    \
    F(Text, stockAttributeIDs, "stockAttributeIDs")                     \
    F(Int, sellOnStore, "sellOnStore")                                  \
    F(Int, incomeHead, "incomeHead")                                    \
    F(Text, incomeHeadName, "incomeHeadName")                           \
    F(Text, imageLocation, "imageLocation")                             \
    F(Text, stockItemsType, "stockItemsType")

// One gift voucher master record with the product that sells it.
struct GiftVoucherDTO {
    // Expands to one member per row, so code that uses a field finds its name in the list above
    // and not in the struct body.
    ZT_GIFT_VOUCHER_DTO_FIELDS(ZT_FIELD_DECLARE)

    static GiftVoucherDTO fromJson(const Json& json);
    // Works from the same rows as fromJson, so a key added for reading is also written.
    Json toJson() const;
};

}  // namespace zt_core
