#pragma once

#include <memory>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/discount/base_discount.h"

namespace zt_core {
class AppPreference;
}

namespace rodi {

// Coupon codes are compared trimmed and without regard to case everywhere;
// a discount is a coupon when its trimmed code is not empty.

// Codes trimmed, empty ones dropped, duplicates (by lower case) dropped
// keeping the first in its own letter case, in order of first appearance.
QStringList normalizeCouponCodes(const QStringList& codes);

// The record of coupon codes applied to the cart but not yet spent, under
// "pending_coupon_codes", so that a crash leaves them to be released at the
// next start. The key is removed rather than stored empty.
class CouponRecoveryHelper {
public:
    // Follows the cart's applied discounts.
    static void recordFromDiscounts(const std::vector<zt_core::DiscountPtr>& discounts);
    // The stored list, normalised; anything that is not a list reads as none
    // (and is left as it is).
    static QStringList getPendingCodes();
    // Unblocks each recorded code on the back office, one after the other;
    // the codes that failed stay recorded for the next start.
    static QCoro::Task<void> releasePendingCoupons();
    static void clearPendingCoupons();

    static constexpr const char* kKey = "pending_coupon_codes";
};

// The body of the coupon calls: the session's store, device and user, the
// code as given and the id the next sale would get (no counter moved).
struct CouponCodeRequestHelper {
    static zt_core::ValidateCouponRequest buildRequest(const QString& couponCode);
};

struct CouponUtils {
    // One discount per code (first kept), blank codes dropped.
    static std::vector<zt_core::DiscountPtr> uniqueByCode(const std::vector<zt_core::DiscountPtr>& discounts);
    // The coupon discounts, in order.
    static std::vector<zt_core::DiscountPtr> filterCoupons(const std::vector<zt_core::DiscountPtr>& discounts);
};

// The discount decisions of the two guards, apart from their screens.
struct DiscountGuardRules {
    // The applied discounts no slot of which covers `now`.
    static std::vector<zt_core::DiscountPtr> expiredDiscounts(const std::vector<zt_core::DiscountPtr>& applied,
                                                              const QDateTime& now);
    // The discounts whose id is not among the expired ones, in order.
    static std::vector<zt_core::DiscountPtr> withoutIds(const std::vector<zt_core::DiscountPtr>& applied,
                                                        const std::vector<zt_core::DiscountPtr>& removed);
    // Whether the two lists hold the same set of ids.
    static bool sameIds(const std::vector<zt_core::DiscountPtr>& a, const std::vector<zt_core::DiscountPtr>& b);
    // The expired-discount dialog's text.
    static QString expiredMessage(const std::vector<zt_core::DiscountPtr>& expired);
    // The coupons worth unblocking of the expired discounts: voucher-enabled,
    // one per code.
    static std::vector<zt_core::DiscountPtr> expiredCouponsToUnblock(const std::vector<zt_core::DiscountPtr>& expired);

    // A discount made up at the till: its id is an integer below 0.
    static bool isRuntimeCustomDiscount(const zt_core::BaseDiscount& discount);
    static bool hasRuntimeCustomDiscount(const std::vector<zt_core::DiscountPtr>& discounts);
    static std::vector<zt_core::DiscountPtr> removeRuntimeCustomDiscounts(const std::vector<zt_core::DiscountPtr>& discounts);
};

// Releases coupon codes on the back office one after the other, each code
// once: a code whose release is still running from the same owner is skipped.
// Each owner (the hold, the payment guard) keeps its own set.
class CouponReleaser {
public:
    // The discounts' codes, trimmed; blank ones skipped. Failures are logged by
    // the call and otherwise ignored.
    QCoro::Task<void> release(std::vector<zt_core::DiscountPtr> discounts);
    bool inProgress(const QString& code) const;

private:
    QStringList couponUnblockInProgress_;  // lower-cased codes
};

}  // namespace rodi
