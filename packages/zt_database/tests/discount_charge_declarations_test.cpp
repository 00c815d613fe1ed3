/*
 * Holds the charge and discount tables to layouts written out by hand. The single test walks the
 * list and lets expectReviewedLayout compare each entry with the declared table, so the list is
 * the only thing to edit here when a table is meant to change. The test writes no charge or
 * discount of its own: what it pins is the shape of the tables, from keys and nullability to
 * defaults and length bounds.
 */
#include <gtest/gtest.h>

#include "declaration_layout.h"

using namespace zt_database;
using namespace zt_database::testing;

namespace {

// Three of the four entries split a name before each capital: slotStartUTC becomes
// slot_start_u_t_c. discount_entity instead keeps runs of capitals whole and is the only entry
// that ends in true. The same id is therefore discount_id there but discount_i_d in the product
// map and slot tables, and a join has to spell both. The product map's REFERENCES clause names
// discount_id for the same reason, since a foreign key must use the parent's column name as
// declared. The slot table holds the id without such a clause.
const std::vector<ReviewedLayout>& discountChargeLayouts() {
    // Required means that an insert must supply the column. Flags differ on this: a charge stored
    // without isActive gets 1 from the default, but a discount or product map row must state it.
    // Keys are not null yet optional because SQLite assigns a single integer key that is left out.
    // taxIDs and orderTypes are required with a lower bound of -1, so an empty text passes where
    // null does not. nameOnBill ends at 30 characters while name may have 256, so a long name
    // can't be copied into it uncut.
    static const std::vector<ReviewedLayout> layouts{
        {"charge_entity", {"additional_charge_i_d"}, {
            "additionalChargeID additional_charge_i_d integer not null - optional",
            "accountID account_i_d integer not null - required",
            "accountName account_name text not null - required len 1..256",
            "appliedOnLevel applied_on_level text not null - required",
            "name name text not null - required len 1..256",
            "nameOnBill name_on_bill text not null - required len 1..30",
            "chargeType charge_type text not null - required",
            "value value real not null - required",
            "taxIDs tax_i_ds text not null - required len -1..256",
            "applyOnOrderDelivery apply_on_order_delivery integer not null - required",
            "maximumOrderValue maximum_order_value real not null - required",
            "applyOnlyOnOnlineOrders apply_only_on_online_orders integer not null 0 optional",
            "orderTypes order_types text not null - required len -1..256",
            "isAssignedToStore is_assigned_to_store integer not null 0 optional",
            "isServiceCharge is_service_charge integer not null 1 optional",
            "status status text not null - required",
            "isActive is_active integer not null 1 optional",
        }},
        // The discount table names its columns without the rule's
        // underscores ("discount_id", "start_date_utc").
        {"discount_entity", {"discount_id"}, {
            "discountID discount_id integer not null - optional",
            "accountID account_id integer not null - required",
            "accountName account_name text not null - required",
            "discountName discount_name text not null - required",
            "discountPromoCode discount_promo_code text null - optional",
            "discountType discount_type text not null - required",
            "discountValue discount_value real not null - required",
            "discountLevel discount_level text not null - required",
            "isTaxed is_taxed integer not null - required",
            "isAutoApplied is_auto_applied integer not null - required",
            "isPasswordEnabled is_password_enabled integer null - optional",
            "regionID region_id text null - optional",
            "maximumOff maximum_off real null - optional",
            "minimumAmount minimum_amount real not null - required",
            "maxDiscountRepetition max_discount_repetition integer null - optional",
            "isAppliedToBaseProductOnly is_applied_to_base_product_only integer null - optional",
            "startDateUTC start_date_utc text null - optional",
            "startDateLocal start_date_local text null - optional",
            "endDateUTC end_date_utc text null - optional",
            "endDateLocal end_date_local text null - optional",
            "timezone timezone text null - optional",
            "allowMergingWithOtherDiscounts allow_merging_with_other_discounts integer null - optional",
            "minimumProductsRequired minimum_products_required real null - optional",
            "applyDiscToTargetProductList apply_disc_to_target_product_list integer null - optional",
            "applyProportionalDiscountOnTargetProducts apply_proportional_discount_on_target_products integer null - optional",
            "targetProductList target_product_list text null - optional",
            "targetProductNum target_product_num integer null - optional",
            "isVoucherEnabled is_voucher_enabled integer null - optional",
            "isShownBeyondTimeLimit is_shown_beyond_time_limit integer null - optional",
            "isSlotted is_slotted integer null - optional",
            "creationTimeLocal creation_time_local text null - optional",
            "creationTimeUTC creation_time_utc text null - optional",
            "isActive is_active integer not null - required",
            "repeatDiscountType repeat_discount_type text null - optional",
            "useForCouponDistribution use_for_coupon_distribution integer null - optional",
            "minimumEligibleCouponAmount minimum_eligible_coupon_amount real null - optional",
            "targetEntityType target_entity_type text null - optional",
            "maxEligibleCouponAmount max_eligible_coupon_amount real null - optional",
            "removeOtherDiscounts remove_other_discounts integer null - optional",
            "allowUsingMultipleCoupons allow_using_multiple_coupons integer null - optional",
            "approvalStatus approval_status text null - optional",
            "approvalUser approval_user text null - optional",
            "approvalTimeLocal approval_time_local text null - optional",
            "approvalTimeUTC approval_time_utc text null - optional",
            "targetSalePrice target_sale_price text null - optional",
            "mandatoryEntityType mandatory_entity_type text null - optional",
            "mandatoryEntityID mandatory_entity_id text null - optional",
            "maxRepeatCount max_repeat_count integer null - optional",
            "applyOnProductMRP apply_on_product_mrp integer null - optional",
        }, true},
        {"discount_product_map_entity", {"discount_product_list_i_d"}, {
            "discountProductListID discount_product_list_i_d integer not null - optional",
            "discountID discount_i_d integer not null - required REFERENCES discount_entity (discount_id)",
            "discountProductList discount_product_list text not null - required",
            "discountProductNum discount_product_num integer not null - required",
            "isActive is_active integer not null - required",
            "baseEntityType base_entity_type text not null - required",
            "salePrice sale_price real not null - required",
            "baseSalePrice base_sale_price text not null - required",
        }},
        {"discount_slot_entity", {"slot_i_d"}, {
            "slotID slot_i_d integer not null - optional",
            "discountID discount_i_d integer not null - required",
            "dayOfWeek day_of_week integer not null - required",
            "slotStartUTC slot_start_u_t_c text not null - required len 1..256",
            "slotStartLocal slot_start_local text not null - required len 1..256",
            "slotEndUTC slot_end_u_t_c text not null - required len 1..256",
            "slotEndLocal slot_end_local text not null - required len 1..256",
            "timezone timezone text not null - required len 1..256",
            "isActive is_active boolean not null 1 optional",
        }},
    };
    // The list is static, so the returned reference stays valid after the call and later calls do
    // not build it again.
    return layouts;
}

}  // namespace

// The charge and discount tables, column by column, against their reviewed
// layout.
TEST(DiscountChargeDeclarationsTest, EachColumnMatchesTheReviewedLayout) {
    // Only tables in the list are looked at, and an empty list would pass without checking
    // anything. An entry must therefore not be dropped while its table is still declared.
    for (const ReviewedLayout& layout : discountChargeLayouts()) expectReviewedLayout(layout);
}
