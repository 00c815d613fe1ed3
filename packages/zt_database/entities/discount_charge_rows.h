#pragma once

#include <optional>
#include <vector>

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows of the store's additional charges and of its discounts with their
// product lists and weekday time slots. None has a change set: every write
// is a whole row.

namespace zt_database {

#define ZT_CHARGE_ROW_FIELDS(X) \
    X(qint64, additionalChargeID)       \
    X(qint64, accountID)                \
    X(QString, accountName)             \
    X(QString, appliedOnLevel)          \
    X(QString, name)                    \
    X(QString, nameOnBill)              \
    X(QString, chargeType)              \
    X(double, value)                    \
    X(QString, taxIDs)                  \
    X(qint64, applyOnOrderDelivery)     \
    X(double, maximumOrderValue)        \
    X(qint64, applyOnlyOnOnlineOrders)  \
    X(QString, orderTypes)              \
    X(qint64, isAssignedToStore)        \
    X(qint64, isServiceCharge)          \
    X(QString, status)                  \
    X(qint64, isActive)

// An additional charge. The flags are the back office's integers as sent;
// only isActive 1 counts as active.
struct Charges {
    ZT_ROW_CLASS_BODY(Charges, ChargeEntityTable, ZT_CHARGE_ROW_FIELDS)
};

#define ZT_DISCOUNT_ROW_FIELDS(X) \
    X(qint64, discountID)                                                \
    X(qint64, accountID)                                                 \
    X(QString, accountName)                                              \
    X(QString, discountName)                                             \
    X(std::optional<QString>, discountPromoCode)                         \
    X(QString, discountType)                                             \
    X(double, discountValue)                                             \
    X(QString, discountLevel)                                            \
    X(qint64, isTaxed)                                                   \
    X(qint64, isAutoApplied)                                             \
    X(std::optional<qint64>, isPasswordEnabled)                          \
    X(std::optional<QString>, regionID)                                  \
    X(std::optional<double>, maximumOff)                                 \
    X(double, minimumAmount)                                             \
    X(std::optional<qint64>, maxDiscountRepetition)                      \
    X(std::optional<qint64>, isAppliedToBaseProductOnly)                 \
    X(std::optional<QString>, startDateUTC)                              \
    X(std::optional<QString>, startDateLocal)                            \
    X(std::optional<QString>, endDateUTC)                                \
    X(std::optional<QString>, endDateLocal)                              \
    X(std::optional<QString>, timezone)                                  \
    X(std::optional<qint64>, allowMergingWithOtherDiscounts)             \
    X(std::optional<double>, minimumProductsRequired)                    \
    X(std::optional<qint64>, applyDiscToTargetProductList)               \
    X(std::optional<qint64>, applyProportionalDiscountOnTargetProducts)  \
    X(std::optional<QString>, targetProductList)                         \
    X(std::optional<qint64>, targetProductNum)                           \
    X(std::optional<qint64>, isVoucherEnabled)                           \
    X(std::optional<qint64>, isShownBeyondTimeLimit)                     \
    X(std::optional<qint64>, isSlotted)                                  \
    X(std::optional<QString>, creationTimeLocal)                         \
    X(std::optional<QString>, creationTimeUTC)                           \
    X(qint64, isActive)                                                  \
    X(std::optional<QString>, repeatDiscountType)                        \
    X(std::optional<qint64>, useForCouponDistribution)                   \
    X(std::optional<double>, minimumEligibleCouponAmount)                \
    X(std::optional<QString>, targetEntityType)                          \
    X(std::optional<double>, maxEligibleCouponAmount)                    \
    X(std::optional<qint64>, removeOtherDiscounts)                       \
    X(std::optional<qint64>, allowUsingMultipleCoupons)                  \
    X(std::optional<QString>, approvalStatus)                            \
    X(std::optional<QString>, approvalUser)                              \
    X(std::optional<QString>, approvalTimeLocal)                         \
    X(std::optional<QString>, approvalTimeUTC)                           \
    X(std::optional<QString>, targetSalePrice)                           \
    X(std::optional<QString>, mandatoryEntityType)                       \
    X(std::optional<QString>, mandatoryEntityID)                         \
    X(std::optional<qint64>, maxRepeatCount)                             \
    X(std::optional<qint64>, applyOnProductMRP)

// A discount as the back office sends it; flags stay integers (-1 where the
// record lacked the key) and dates stay the texts sent.
struct Discounts {
    ZT_ROW_CLASS_BODY(Discounts, DiscountEntityTable, ZT_DISCOUNT_ROW_FIELDS)
};

#define ZT_DISCOUNT_PRODUCT_MAP_ROW_FIELDS(X) \
    X(qint64, discountProductListID)  \
    X(qint64, discountID)             \
    X(QString, discountProductList)   \
    X(qint64, discountProductNum)     \
    X(qint64, isActive)               \
    X(QString, baseEntityType)        \
    X(double, salePrice)              \
    X(QString, baseSalePrice)

// One product list of a discount: the kind of base entity and their ids,
// comma-separated ("ALL" allowed).
struct DiscountProductMaps {
    ZT_ROW_CLASS_BODY(DiscountProductMaps, DiscountProductMapEntityTable, ZT_DISCOUNT_PRODUCT_MAP_ROW_FIELDS)
};

#define ZT_DISCOUNT_SLOT_ROW_FIELDS(X) \
    X(qint64, slotID)           \
    X(qint64, discountID)       \
    X(qint64, dayOfWeek)        \
    X(QString, slotStartUTC)    \
    X(QString, slotStartLocal)  \
    X(QString, slotEndUTC)      \
    X(QString, slotEndLocal)    \
    X(QString, timezone)        \
    X(bool, isActive)

// One weekday window of a discount (1 Monday ... 7 Sunday).
struct DiscountSlots {
    ZT_ROW_CLASS_BODY(DiscountSlots, DiscountSlotEntityTable, ZT_DISCOUNT_SLOT_ROW_FIELDS)
};

}  // namespace zt_database
