#include <gtest/gtest.h>

#include "declaration_layout.h"

using namespace zt_database;
using namespace zt_database::testing;

namespace {

const std::vector<ReviewedLayout>& modifierBundleLayouts() {
    static const std::vector<ReviewedLayout> layouts{
        {"modifier_entity", {"modifier_i_d"}, {
            "modifierID modifier_i_d integer not null - optional",
            "productID product_i_d integer not null - required",
            "modifierName modifier_name text not null - required",
            "modifierPrice modifier_price real not null - required",
            "description description text null - optional",
            "modifierType modifier_type text null - optional",
            "isVeg is_veg boolean not null - required",
            "enableDirectBilling enable_direct_billing boolean not null 0 optional",
            "tags tags text null - optional",
            "isActive is_active boolean not null 1 optional",
        }},
        {"modifier_group_entity", {"modifier_group_i_d"}, {
            "modifierGroupID modifier_group_i_d integer not null - optional",
            "metaModifierGroupID meta_modifier_group_i_d text null - optional",
            "modifierGroupName modifier_group_name text null - optional",
            "minSelectable min_selectable integer not null -1 optional",
            "maxSelectable max_selectable integer not null 0 optional",
            "mode mode text null - optional",
            "description description text null - optional",
            "tags tags text null - optional",
            "sortOrder sort_order integer not null 0 optional",
            "isActive is_active boolean not null 1 optional",
        }},
        {"modifier_group_map_entity", {"modifier_group_i_d", "modifier_i_d"}, {
            "modifierGroupID modifier_group_i_d integer not null - required",
            "modifierID modifier_i_d integer not null - required",
            "isActive is_active boolean not null 1 optional",
            "modifierName modifier_name text null - optional",
            "modifierGroupName modifier_group_name text null - optional",
            "modifierDefaultPrice modifier_default_price real null - optional",
        }},
        {"modifier_product_map_entity", {"modifier_i_d", "product_i_d"}, {
            "modifierID modifier_i_d integer not null - required",
            "productID product_i_d integer null - optional",
            "variantID variant_i_d integer null - optional",
            "modifierPrice modifier_price real null - optional",
            "modifierQuantity modifier_quantity integer not null 1 optional",
            "modifierName modifier_name text null - optional",
            "isActive is_active boolean not null 1 optional",
            "productName product_name text null - optional",
            "variantName variant_name text null - optional",
            "remarks remarks text null - optional",
            "isDefault is_default boolean not null 0 optional",
            "batchVariantID batch_variant_i_d integer not null -1 optional",
        }},
        {"bundles_entity", {"bundle_i_d", "bundle_product_i_d"}, {
            "bundleID bundle_i_d integer not null - required",
            "bundleProductID bundle_product_i_d integer not null - required",
            "bundleName bundle_name text not null - required",
            "totalBundleQuantity total_bundle_quantity real not null - required",
            "bundlePrice bundle_price real not null 0.0 optional",
            "enableDynamicPricing enable_dynamic_pricing boolean not null 0 optional",
            "minBundlePrice min_bundle_price real not null 0.0 optional",
            "maxBundlePrice max_bundle_price real not null 0.0 optional",
            "bundleRemarks bundle_remarks text null - optional",
            "isActive is_active boolean not null 1 optional",
            "bundleAttribute1 bundle_attribute1 text null - optional",
            "bundleAttribute2 bundle_attribute2 text null - optional",
            "bundleAttribute3 bundle_attribute3 text null - optional",
            "bundleAttribute4 bundle_attribute4 text null - optional",
            "bundleAttribute5 bundle_attribute5 text null - optional",
            "isProductListAvailable is_product_list_available boolean not null 0 optional",
            "setAsDefault set_as_default boolean not null 0 optional",
            "enableDynamicTaxes enable_dynamic_taxes boolean not null 0 optional",
            "displayBundleItemsOnInvoice display_bundle_items_on_invoice boolean not null 0 optional",
        }},
        {"bundle_groups_entity", {"bundle_i_d", "bundle_group_i_d"}, {
            "bundleID bundle_i_d integer not null - required",
            "bundleProductID bundle_product_i_d integer not null - required",
            "bundleGroupID bundle_group_i_d integer not null - required",
            "bundleGroupName bundle_group_name text not null - required",
            "quantity quantity real not null - required",
            "price price real not null - required",
            "isActive is_active boolean not null 1 optional",
        }},
        {"bundle_product_map_entity", {"id"}, {
            "id id integer not null - optional autoincrement",
            "bundleID bundle_i_d integer not null - required",
            "productID product_i_d integer not null - required",
            "bundleProductID bundle_product_i_d integer not null - required",
            "productLabel product_label text null - optional",
            "price price real not null 0.0 optional",
            "sortSequence sort_sequence integer not null 0 optional",
            "setAsDefault set_as_default boolean not null 0 optional",
            "bundleGroupID bundle_group_i_d integer not null -1 optional",
            "minimumQuantity minimum_quantity real not null 0.0 optional",
            "maximumQuantity maximum_quantity real not null 0.0 optional",
        }},
        {"gift_voucher_entity", {"gift_voucher_i_d"}, {
            "giftVoucherID gift_voucher_i_d integer not null - optional",
            "giftVoucherProductID gift_voucher_product_i_d integer not null -1 optional",
            "allocated allocated integer not null 0 optional",
            "available available integer not null 0 optional",
            "redeemed redeemed integer not null 0 optional",
            "voucherCreationTimeLocal voucher_creation_time_local text null - optional",
            "voucherCreationTimeUTC voucher_creation_time_u_t_c text null - optional",
            "valueType value_type text null - optional",
            "description description text null - optional",
            "validityDays validity_days integer not null 0 optional",
            "amount amount real not null 0.0 optional",
            "maxVoucherValue max_voucher_value real not null 0.0 optional",
            "redemptionEntityType redemption_entity_type text not null 'PRODUCT' optional",
            "redemptionEntityTypeList redemption_entity_type_list text not null 'ALL' optional",
            "defaultItemForRedemption default_item_for_redemption integer null -1 optional",
            "defaultStoreForRedemption default_store_for_redemption integer null -1 optional",
            "generateDiscountCoupon generate_discount_coupon boolean not null 0 optional",
            "couponDiscountID coupon_discount_i_d integer null -1 optional",
            "isActive is_active boolean not null 1 optional",
        }},
    };
    return layouts;
}

}  // namespace

// The modifier, bundle and gift voucher tables, column by column, against their reviewed
// layout.
TEST(ModifierBundleDeclarationsTest, EachColumnMatchesTheReviewedLayout) {
    for (const ReviewedLayout& layout : modifierBundleLayouts()) expectReviewedLayout(layout);
}
