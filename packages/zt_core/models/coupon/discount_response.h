#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/json.h"
#include "zt_core/json/record_fields.h"
#include "zt_core/models/coupon/discount_dto.h"

namespace zt_core {

// The rows that come with the discount master download beside the discounts
// themselves: product maps, slots, settings, filters, channels and customer
// groups. Nothing on the terminal reads their fields yet, so each keeps the
// object it came as; the discount tables take them from here.

#define ZT_DISCOUNT_MASTER_ROW(Name)                          \
    struct Name {                                             \
        Json fields = Json::object();                         \
        static Name fromJson(const Json& map) { return {map}; } \
        Json toJson() const { return fields; }                \
        bool operator==(const Name&) const = default;         \
    };

ZT_DISCOUNT_MASTER_ROW(DiscountProductMap)
ZT_DISCOUNT_MASTER_ROW(DiscountSlot)
ZT_DISCOUNT_MASTER_ROW(DiscountSetting)
ZT_DISCOUNT_MASTER_ROW(DiscountFilter)
ZT_DISCOUNT_MASTER_ROW(DiscountChannel)
ZT_DISCOUNT_MASTER_ROW(DiscountCustomerGroup)

#undef ZT_DISCOUNT_MASTER_ROW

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
