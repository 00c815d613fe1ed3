#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// A store price of a bundle. The download carries it; the terminal prices a
// bundle from the bundle's own price, so nothing of it is kept.
struct BundleStorePriceDTO {
    static BundleStorePriceDTO fromJson(const Json& json);
};

#define ZT_BUNDLE_PHYSICAL_ATTRIBUTE_DTO_FIELDS(F) F(Text, name, "name")

// A physical attribute of a bundle (name only; the attribute texts are not used).
struct BundlePhysicalAttributeDTO {
    ZT_BUNDLE_PHYSICAL_ATTRIBUTE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static BundlePhysicalAttributeDTO fromJson(const Json& json);
};

#define ZT_BUNDLE_PRODUCT_DTO_FIELDS(F)               \
    F(Int, batchVariantID, "batchVariantID")          \
    F(Text, batchVariantName, "batchVariantName")     \
    F(Int, bundleID, "bundleID")                      \
    F(Real, maximumQuantity, "maximumQuantity")       \
    F(Real, minimumQuantity, "minimumQuantity")       \
    F(Real, price, "price")                           \
    F(Int, productID, "productID")                    \
    F(Text, productLabel, "productLabel")             \
    F(Int, sellOnStore, "sellOnStore")                \
    F(Int, setAsDefault, "setAsDefault")              \
    F(Text, sku, "sku")                               \
    F(Int, sortSequence, "sortSequence")              \
    F(Int, bundleGroupID, "bundleGroupID")

// One child product of a bundle, in a group or in the bundle's plain list.
// Its `bundleID` is not relied on: the bundle's own id comes from BundleDTO.
struct BundleProductDTO {
    ZT_BUNDLE_PRODUCT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static BundleProductDTO fromJson(const Json& json);
};

#define ZT_BUNDLE_GROUP_DTO_FIELDS(F)                 \
    F(Int, bundleGroupID, "bundleGroupID")            \
    F(Text, bundleGroupName, "bundleGroupName")       \
    F(Real, price, "price")                           \
    F(Real, quantity, "quantity")                     \
    F(ParsedList<BundleProductDTO>, productList, "productList")

// One group of a bundle; a group without "productList" fails the read.
struct BundleGroupDTO {
    ZT_BUNDLE_GROUP_DTO_FIELDS(ZT_FIELD_DECLARE)

    static BundleGroupDTO fromJson(const Json& json);
};

#define ZT_BUNDLE_DTO_FIELDS(F)                                                     \
    F(Text, barcode, "barcode")                                                     \
    F(Text, bundleAttribute1, "bundleAttribute1")                                   \
    F(Text, bundleAttribute2, "bundleAttribute2")                                   \
    F(Text, bundleAttribute3, "bundleAttribute3")                                   \
    F(Text, bundleAttribute4, "bundleAttribute4")                                   \
    F(Text, bundleAttribute5, "bundleAttribute5")                                   \
    F(Int, bundleID, "bundleID")                                                    \
    F(Text, bundleName, "bundleName")                                               \
    F(Real, bundlePrice, "bundlePrice")                                             \
    F(Int, bundleProductID, "bundleProductID")                                      \
    F(Text, bundleRemarks, "bundleRemarks")                                         \
    F(Int, bundleVariantID, "bundleVariantID")                                      \
    F(Text, bundleVariantName, "bundleVariantName")                                 \
    F(Int, categoryID, "categoryID")                                                \
    F(Text, categoryName, "categoryName")                                           \
    F(Text, chargeList, "chargeList")                                               \
    F(Int, departmentID, "departmentID")                                            \
    F(Text, departmentName, "departmentName")                                       \
    F(Int, disableSalesOnStockExpiry, "disableSalesOnStockExpiry")                  \
    F(Int, displayBundleItemsOnInvoice, "displayBundleItemsOnInvoice")              \
    F(Int, enableDynamicPricing, "enableDynamicPricing")                            \
    F(Int, enableDynamicTaxes, "enableDynamicTaxes")                                \
    F(Text, imageLocation, "imageLocation")                                         \
    F(Int, incomeHead, "incomeHead")                                                \
    F(Text, longDescription, "longDescription")                                     \
    F(Real, maxBundlePrice, "maxBundlePrice")                                       \
    F(Real, minBundlePrice, "minBundlePrice")                                       \
    F(ListWhenKeyPresent<BundlePhysicalAttributeDTO>, physicalAttributes, "physicalAttributes") \
    F(Int, priceIncludesTaxes, "priceIncludesTaxes")                                \
    F(Text, printerIDs, "printerIDs")                                               \
    F(ListWhenKeyPresent<BundleProductDTO>, productList, "productList")             \
    F(Text, productType, "productType")                                             \
    F(Int, sellOnStore, "sellOnStore")                                              \
    F(Int, sortOrder, "sortOrder")                                                  \
    F(NullableParsedList<BundleStorePriceDTO>, storePrices, "storePrices")          \
    F(Int, subCategoryID, "subCategoryID")                                          \
    F(Text, subCategoryName, "subCategoryName")                                     \
    F(Text, taxList, "taxList")                                                     \
    F(Real, totalBundleQuantity, "totalBundleQuantity")                             \
    F(Int, applyOnProductMRP, "applyOnProductMRP")                                  \
    F(OptionalListWhenKeyPresent<BundleGroupDTO>, bundleGroups, "bundleGroups")

// One bundle of the bundle download. "physicalAttributes", "productList" and
// "bundleGroups" are read only when their key is there; there with null fails.
struct BundleDTO {
    ZT_BUNDLE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static BundleDTO fromJson(const Json& json);

    // The bundle's child products: those of its groups, group after group,
    // when it has groups; else its plain product list.
    std::vector<BundleProductDTO> childProducts() const;
};

#define ZT_BUNDLE_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")        \
    F(ParsedList<BundleDTO>, data, "data")

// The reply of the bundle download; "data" must be a list.
struct BundleResponse {
    ZT_BUNDLE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static BundleResponse fromJson(const Json& json);
};

}  // namespace zt_core
