#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/json.h"
#include "zt_core/json/record_fields.h"
#include "zt_core/models/coupon/discount_dto.h"

namespace zt_core {

// The rows that come with the discount master download beside the discounts
// themselves. Product maps and slots go into the local discount tables,
// which take them through their own mapping, so those two have no writer;
// the other four are read and written but not stored.

#define ZT_DISCOUNT_PRODUCT_MAP_FIELDS(F)                   \
    F(Int, discountProductListID, "discountProductListID")  \
    F(Int, discountID, "discountID")                        \
    F(Text, discountProductList, "discountProductList")     \
    F(Int, discountProductNum, "discountProductNum")        \
    F(Int, isActive, "isActive")                            \
    F(Text, baseEntityType, "baseEntityType")               \
    F(Real, salePrice, "salePrice")                         \
    F(Text, baseSalePrice, "baseSalePrice")

// Which entities a discount covers: the kind of entity and their ids,
// comma-separated ("ALL" alone for every entity of the kind).
struct DiscountProductMap {
    ZT_DISCOUNT_PRODUCT_MAP_FIELDS(ZT_FIELD_DECLARE)

    static DiscountProductMap fromJson(const Json& json);
    bool operator==(const DiscountProductMap&) const = default;
};

#define ZT_DISCOUNT_SLOT_FIELDS(F)                \
    F(Int, slotID, "slotID")                      \
    F(Int, discountID, "discountID")              \
    F(Int, dayOfWeek, "dayOfWeek")                \
    F(Text, slotStartUTC, "slotStartUTC")         \
    F(Text, slotStartLocal, "slotStartLocal")     \
    F(Text, slotEndUTC, "slotEndUTC")             \
    F(Text, slotEndLocal, "slotEndLocal")         \
    F(Text, timezone, "timezone")                 \
    F(Int, isActive, "isActive")

// A weekly window in which a discount applies: the weekday it starts on (1
// Monday to 7 Sunday) and its local start and end; the UTC times and the
// time zone are carried and stored, never compared.
struct DiscountSlot {
    ZT_DISCOUNT_SLOT_FIELDS(ZT_FIELD_DECLARE)

    static DiscountSlot fromJson(const Json& json);
    bool operator==(const DiscountSlot&) const = default;
};

#define ZT_DISCOUNT_SETTING_FIELDS(F)        \
    F(Text, discountType, "discountType")    \
    F(Real, discountValue, "discountValue")

struct DiscountSetting {
    ZT_DISCOUNT_SETTING_FIELDS(ZT_FIELD_DECLARE)

    static DiscountSetting fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const DiscountSetting&) const = default;
};

// What a discount is tied to beyond its product maps: a product-list
// filter, a sales channel or a customer group. One layout, four integers.
#define ZT_DISCOUNT_FILTER_FIELDS(F) \
    F(Int, ID, "ID") F(Int, discountID, "discountID") F(Int, plFilterID, "plFilterID") F(Int, isActive, "isActive")
#define ZT_DISCOUNT_CHANNEL_FIELDS(F) \
    F(Int, ID, "ID") F(Int, discountID, "discountID") F(Int, channelID, "channelID") F(Int, isActive, "isActive")
#define ZT_DISCOUNT_CUSTOMER_GROUP_FIELDS(F)                                               \
    F(Int, ID, "ID") F(Int, discountID, "discountID") F(Int, customerGroupID, "customerGroupID") \
        F(Int, isActive, "isActive")

struct DiscountFilter {
    ZT_DISCOUNT_FILTER_FIELDS(ZT_FIELD_DECLARE)

    static DiscountFilter fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const DiscountFilter&) const = default;
};

struct DiscountChannel {
    ZT_DISCOUNT_CHANNEL_FIELDS(ZT_FIELD_DECLARE)

    static DiscountChannel fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const DiscountChannel&) const = default;
};

struct DiscountCustomerGroup {
    ZT_DISCOUNT_CUSTOMER_GROUP_FIELDS(ZT_FIELD_DECLARE)

    static DiscountCustomerGroup fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const DiscountCustomerGroup&) const = default;
};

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
    ZT_GIFT_VOUCHER_DTO_FIELDS(ZT_FIELD_DECLARE)

    static GiftVoucherDTO fromJson(const Json& json);
    Json toJson() const;
};

// The discount master download of a store.
struct DiscountResponse {
    std::vector<DiscountDTO> discountMaster;
    std::vector<DiscountProductMap> discountProductMap;
    std::vector<DiscountSlot> discountSlots;
    std::optional<std::vector<DiscountSetting>> discountSettings;
    std::optional<std::vector<DiscountFilter>> discountFilterMap;
    std::optional<std::vector<DiscountChannel>> discountChannelMap;
    std::optional<std::vector<DiscountCustomerGroup>> discountCustomerGroupMap;

    // The first three lists must be there; every list holds objects only.
    static DiscountResponse fromJson(const Json& map);
};

// The gift voucher master download of a chain.
struct GiftVoucherResponse {
    std::vector<GiftVoucherDTO> data;

    static GiftVoucherResponse fromJson(const Json& map);
};

}  // namespace zt_core
