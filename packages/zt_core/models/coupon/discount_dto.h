/*
 * Holds the layout of a discount record in one macro list and expands it into the struct here and
 * into the reader and writer in the source file. The same record is read in two places: as the
 * nested discount of a validated coupon, where an absent one is allowed, and as the rows of the
 * discount master download, where the list is required. A change to a row therefore reaches both
 * paths at once, along with the JSON that toJson writes.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives a kind, a member name and a JSON key; the macro passed as F decides what a row
// becomes. Rows are joined by trailing backslashes, so a line comment inside the list would
// swallow the rows after it. The switches such as isTaxed and isActive are of kind Int, not the
// Flag kind used by other records, so code sees numbers. Kinds do not always follow from names:
// targetSalePrice and mandatoryEntityID are Text, while minimumProductsRequired is Real. The two
// JsonIntegerOrZero rows are the ones whose reading can fail on a value that is not a JSON
// integer.
#define ZT_DISCOUNT_DTO_FIELDS(F)                                                                  \
    F(Int, discountID, "discountID")                                                               \
    F(Int, accountID, "accountID")                                                                 \
    F(Text, accountName, "accountName")                                                            \
    F(Text, discountName, "discountName")                                                          \
    F(Text, discountPromoCode, "discountPromoCode")                                                \
    F(Text, discountType, "discountType")                                                          \
    F(Real, discountValue, "discountValue")                                                        \
    F(Text, discountLevel, "discountLevel")                                                        \
    F(Int, isTaxed, "isTaxed")                                                                     \
    F(Int, isAutoApplied, "isAutoApplied")                                                         \
    F(Int, isPasswordEnabled, "isPasswordEnabled")                                                 \
    F(Text, regionID, "regionID")                                                                  \
    F(Real, maximumOff, "maximumOff")                                                              \
    F(Real, minimumAmount, "minimumAmount")                                                        \
    F(Int, maxDiscountRepetition, "maxDiscountRepetition")                                         \
    F(Int, isAppliedToBaseProductOnly, "isAppliedToBaseProductOnly")                               \
    F(Text, startDateUTC, "startDateUTC")                                                          \
    F(Text, startDateLocal, "startDateLocal")                                                      \
    F(Text, endDateUTC, "endDateUTC")                                                              \
    F(Text, endDateLocal, "endDateLocal")                                                          \
    F(Text, timezone, "timezone")                                                                  \
    F(JsonIntegerOrZero, allowMergingWithOtherDiscounts, "allowMergingWithOtherDiscounts")         \
    F(Real, minimumProductsRequired, "minimumProductsRequired")                                    \
    F(Int, applyDiscToTargetProductList, "applyDiscToTargetProductList")                           \
    F(JsonIntegerOrZero, applyProportionalDiscountOnTargetProducts,                                \
      "applyProportionalDiscountOnTargetProducts")                                                 \
    F(Text, targetProductList, "targetProductList")                                                \
    F(Int, targetProductNum, "targetProductNum")                                                   \
    F(Int, isVoucherEnabled, "isVoucherEnabled")                                                   \
    F(Int, isShownBeyondTimeLimit, "isShownBeyondTimeLimit")                                       \
    F(Int, isSlotted, "isSlotted")                                                                 \
    F(Text, creationTimeLocal, "creationTimeLocal")                                                \
    F(Text, creationTimeUTC, "creationTimeUTC")                                                    \
    F(Int, isActive, "isActive")                                                                   \
    F(Text, repeatDiscountType, "repeatDiscountType")                                              \
    F(Int, useForCouponDistribution, "useForCouponDistribution")                                   \
    F(Real, minimumEligibleCouponAmount, "minimumEligibleCouponAmount")                            \
    F(Text, targetEntityType, "targetEntityType")                                                  \
    F(Real, maxEligibleCouponAmount, "maxEligibleCouponAmount")                                    \
    F(Int, removeOtherDiscounts, "removeOtherDiscounts")                                           \
    F(Int, allowUsingMultipleCoupons, "allowUsingMultipleCoupons")                                 \
    F(Text, approvalStatus, "approvalStatus")                                                      \
    F(Text, approvalUser, "approvalUser")                                                          \
    F(Text, approvalTimeLocal, "approvalTimeLocal")                                                \
    F(Text, approvalTimeUTC, "approvalTimeUTC")                                                    \
    F(Text, targetSalePrice, "targetSalePrice")                                                    \
    F(Text, mandatoryEntityType, "mandatoryEntityType")                                            \
    F(Text, mandatoryEntityID, "mandatoryEntityID")                                                \
    F(Int, maxRepeatCount, "maxRepeatCount")                                                       \
    F(Int, applyOnProductMRP, "applyOnProductMRP")

// One discount master record of the back office, as the discount download and
// a validated coupon carry it. The local discount table keeps these fields.
struct DiscountDTO {
    // Expands to one member per row, in list order, so moving a row also moves the member and
    // changes what positional initialisation would fill. Dates and times are Text here, in local
    // and UTC pairs, and stay unparsed; code that compares them has to convert them first.
    ZT_DISCOUNT_DTO_FIELDS(ZT_FIELD_DECLARE)

    // Fails when one of the two merge switches is there but not a JSON integer.
    static DiscountDTO fromJson(const Json& json);
    // Expanded from the same rows as the reader, so a row added to the list is both read and
    // written without touching the source file.
    Json toJson() const;
};

}  // namespace zt_core
