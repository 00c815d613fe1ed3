#pragma once

#include <optional>

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

#define ZT_GIFT_VOUCHER_ROW_FIELDS(X)                  \
    X(qint64, giftVoucherID)                           \
    X(qint64, giftVoucherProductID)                    \
    X(qint64, allocated)                               \
    X(qint64, available)                               \
    X(qint64, redeemed)                                \
    X(std::optional<QString>, voucherCreationTimeLocal) \
    X(std::optional<QString>, voucherCreationTimeUTC)  \
    X(std::optional<QString>, valueType)               \
    X(std::optional<QString>, description)             \
    X(qint64, validityDays)                            \
    X(double, amount)                                  \
    X(double, maxVoucherValue)                         \
    X(QString, redemptionEntityType)                   \
    X(QString, redemptionEntityTypeList)               \
    X(std::optional<qint64>, defaultItemForRedemption) \
    X(std::optional<qint64>, defaultStoreForRedemption) \
    X(bool, generateDiscountCoupon)                    \
    X(std::optional<qint64>, couponDiscountID)         \
    X(bool, isActive)

// The terms of a gift voucher; it is sold as the product giftVoucherProductID.
struct GiftVouchers {
    ZT_ROW_CLASS_BODY(GiftVouchers, GiftVoucherEntityTable, ZT_GIFT_VOUCHER_ROW_FIELDS)
};

}  // namespace zt_database
