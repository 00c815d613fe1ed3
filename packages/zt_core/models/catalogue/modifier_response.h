/*
 * Declares the records read from the modifier download, each driven by one field table. A table is
 * a macro that takes another macro and applies it to its rows, so the same rows declare the
 * struct's members and, in the .cpp, feed its reader. A reply is read through ModifierResponse,
 * whose "data" rows are ModifierDTO records. There is a reader for both records and no writer.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives the kind, the member name and the JSON key. The keys "productID" and
// "modifierProductID" matter beyond this table: the .cpp tests for "productID" by its literal name
// and then copies modifierProductID over productID. Renaming the key here alone would make that
// test miss it and overwrite a productID that was sent. For example, a modifier with
// "modifierProductID" 7 and no "productID" ends up with productID 7.
#define ZT_MODIFIER_DTO_FIELDS(F)                         \
    F(Int, modifierID, "modifierID")                      \
    F(Text, metaModifierID, "metaModifierID")             \
    F(Int, modifierProductID, "modifierProductID")        \
    F(Text, modifierName, "modifierName")                 \
    F(Text, description, "description")                   \
    F(Text, modifierType, "modifierType")                 \
    F(Real, modifierDefaultPrice, "modifierDefaultPrice") \
    F(Int, isVeg, "isVeg")                                \
    F(Text, tags, "tags")                                 \
    F(Int, sortOrder, "sortOrder")                        \
    F(Int, isActive, "isActive")                          \
    F(Text, productType, "productType")                   \
    F(Text, productName, "productName")                   \
    F(Int, productID, "productID")                        \
    F(Int, categoryID, "categoryID")                      \
    F(Int, brandID, "brandID")                            \
    F(Real, costPrice, "costPrice")                       \
    F(Int, subCategoryID, "subCategoryID")                \
    F(Text, categoryName, "categoryName")                 \
    F(Text, subCategoryName, "subCategoryName")           \
    F(Int, priceIncludesTaxes, "priceIncludesTaxes")      \
    F(Int, isInventoryManaged, "isInventoryManaged")      \
    F(Text, HSNOrSACCode, "HSNOrSACCode")                 \
    F(Text, taxList, "taxList")                           \
    F(Text, chargeList, "chargeList")                     \
    F(Text, barcode, "barcode")                           \
    F(Text, sku, "sku")                                   \
    F(Text, variantName, "variantName")                   \
    F(Real, productPrice, "productPrice")                 \
    F(Int, variantID, "variantID")                        \
    F(Int, soldIn, "soldIn")                              \
    F(Text, soldInValue, "soldInValue")                   \
    F(Flag, enableDirectBilling, "enableDirectBilling")

// One modifier of the modifier download. It is sold as the product
// `productID`, which falls back to "modifierProductID" only when the reply has
// no "productID" key at all.
struct ModifierDTO {
    ZT_MODIFIER_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ModifierDTO fromJson(const Json& json);
};

// The list kind names ModifierDTO as its element, so that struct has to be declared above this
// one.
#define ZT_MODIFIER_RESPONSE_FIELDS(F)       \
    F(ParsedList<ModifierDTO>, data, "data") \
    F(Flag, status, "status")                \
    F(IntOr<0>, enableDirectBillingOfModifiers, "enableDirectBillingOfModifiers")

// The reply of the modifier download.
struct ModifierResponse {
    ZT_MODIFIER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ModifierResponse fromJson(const Json& json);
};

}  // namespace zt_core
