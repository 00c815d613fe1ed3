/*
 * Releases coupon codes on the back office and holds the rules for discounts that expire in the
 * cart. CouponRecoveryHelper keeps pending codes in the preferences, so a later
 * releasePendingCoupons can free them and keep those that failed. CouponReleaser frees the codes
 * of given discounts directly and tracks the ones under way in memory. Both go through
 * unblockCode, and codes are compared trimmed and in lower case throughout. The guard rules are
 * pure list functions that leave their inputs unchanged.
 */
#include "rodi/domain/usecases/coupons/coupon_recovery.h"

#include <set>

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/promotion_engine/discount_slot_validator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/discount_repository.h"

namespace rodi {

namespace {

using zt_core::DiscountPtr;

QString trimmedCode(const zt_core::BaseDiscount& d) { return d.couponCode.value_or(QString()).trimmed(); }

std::shared_ptr<zt_core::AppPreference> couponPreferences() {
    return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
}

// Replaces the whole stored list, never adds to it. An empty result removes the key, so no empty
// list is left behind in the preferences.
void storeCodes(const QStringList& codes) {
    const QStringList normal = normalizeCouponCodes(codes);
    auto prefs = couponPreferences();
    if (normal.isEmpty()) {
        prefs->removeKey(QString::fromLatin1(CouponRecoveryHelper::kKey));
    } else {
        prefs->putDynamic(QString::fromLatin1(CouponRecoveryHelper::kKey), normal);
    }
}

// One release on the back office; true when it did not fail.
QCoro::Task<bool> unblockCode(QString code) {
    auto discounts = zt_core::CoreDependencyInjection::inject<zt_data_source::DiscountRepository>();
    // The request is built now and owned by the lambda, while the chain id is read from the
    // session when the lambda runs.
    auto call = [request = CouponCodeRequestHelper::buildRequest(code)](zt_data_source::DiscountRepository& r) {
        return r.unblockCoupon(sessionChainId(), request);
    };
    auto pending = resourceOf<zt_core::ValidateCouponResponse>(discounts, std::move(call));
    zt_core::Resource<zt_core::ValidateCouponResponse> answer = co_await std::move(pending);
    // Only success or failure is kept; the content of the response is not looked at.
    co_return zt_core::isResult(answer);
}

}  // namespace

// The first spelling of a code wins and the order is kept: " Save10 ", "SAVE10" and a blank entry
// become just "Save10".
QStringList normalizeCouponCodes(const QStringList& codes) {
    QStringList out;
    std::set<QString> seen;
    for (const QString& code : codes) {
        const QString trimmed = code.trimmed();
        if (trimmed.isEmpty()) continue;
        // insert reports false in second when the lower-case key was already there, so one call
        // both tests and records it.
        if (!seen.insert(trimmed.toLower()).second) continue;
        out.push_back(trimmed);
    }
    return out;
}

// The stored list mirrors the discounts passed in this call: codes recorded earlier but missing
// here are forgotten, and a list without codes clears the key.
void CouponRecoveryHelper::recordFromDiscounts(const std::vector<DiscountPtr>& discounts) {
    QStringList codes;
    for (const DiscountPtr& d : discounts) {
        if (d && d->couponCode) codes.push_back(*d->couponCode);
    }
    storeCodes(codes);
}

QStringList CouponRecoveryHelper::getPendingCodes() {
    const std::optional<zt_core::PrefValue> stored = couponPreferences()->getDynamic(QString::fromLatin1(kKey));
    if (!stored) return {};
    // A stored value of another type is read as nothing pending instead of throwing. Normalizing
    // again on reading keeps the result free of blanks and repeats whatever was stored.
    if (const auto* list = std::get_if<QStringList>(&*stored)) return normalizeCouponCodes(*list);
    return {};
}

QCoro::Task<void> CouponRecoveryHelper::releasePendingCoupons() {
    const QStringList codes = getPendingCodes();
    if (codes.isEmpty()) co_return;
    QStringList failed;
    // The codes are released one at a time. The stored list is not touched until the loop ends, so
    // if the app stops midway every code is still there for the next attempt.
    for (const QString& code : codes) {
        auto release = unblockCode(code);
        if (!co_await std::move(release)) failed.push_back(code);
    }
    // With A, B and C pending and only B failing, B alone stays stored; when none fails, the key
    // is removed.
    storeCodes(failed);
}

void CouponRecoveryHelper::clearPendingCoupons() { couponPreferences()->removeKey(QString::fromLatin1(kKey)); }

// Each call generates a new order id, so two requests for the same code differ. Store, device or
// user values missing from the session are sent as empty text, not reported as an error.
zt_core::ValidateCouponRequest CouponCodeRequestHelper::buildRequest(const QString& couponCode) {
    auto& session = zt_auth::SessionManager::instance();
    zt_core::ValidateCouponRequest request;
    request.orderID = zt_core::CoreDependencyInjection::inject<zt_core::IDGenerator>()->generateOrderID();
    request.storeID = session.storeID() ? QString::number(*session.storeID()) : QString();
    request.deviceID = session.deviceId().value_or(QString());
    request.userID = session.userId().value_or(QString());
    request.couponCode = couponCode;
    return request;
}

// Keeps the first discount for each code and drops those that are null or have no code. The
// returned discounts are the same shared objects, so their own code may still carry spaces;
// callers trim it again.
std::vector<DiscountPtr> CouponUtils::uniqueByCode(const std::vector<DiscountPtr>& discounts) {
    std::vector<DiscountPtr> out;
    std::set<QString> seen;
    for (const DiscountPtr& d : discounts) {
        if (!d) continue;
        const QString code = trimmedCode(*d);
        if (code.isEmpty() || !seen.insert(code.toLower()).second) continue;
        out.push_back(d);
    }
    return out;
}

// Unlike uniqueByCode, this keeps discounts that share a code.
std::vector<DiscountPtr> CouponUtils::filterCoupons(const std::vector<DiscountPtr>& discounts) {
    std::vector<DiscountPtr> out;
    for (const DiscountPtr& d : discounts) {
        if (d && !trimmedCode(*d).isEmpty()) out.push_back(d);
    }
    return out;
}

// One moment is used for the whole list, so no discount is judged by a later clock than another.
std::vector<DiscountPtr> DiscountGuardRules::expiredDiscounts(const std::vector<DiscountPtr>& applied,
                                                              const QDateTime& now) {
    std::vector<DiscountPtr> out;
    for (const DiscountPtr& d : applied) {
        if (d && !zt_core::DiscountSlotValidator::isDiscountActive(*d, now)) out.push_back(d);
    }
    return out;
}

// Matches by id and not by pointer, so a copied discount is removed too, as is every entry that
// shares the id.
std::vector<DiscountPtr> DiscountGuardRules::withoutIds(const std::vector<DiscountPtr>& applied,
                                                        const std::vector<DiscountPtr>& removed) {
    std::set<QString> ids;
    for (const DiscountPtr& d : removed) ids.insert(d->id);
    std::vector<DiscountPtr> out;
    for (const DiscountPtr& d : applied) {
        if (d && !ids.count(d->id)) out.push_back(d);
    }
    return out;
}

// Comparing sets ignores order, repeats and null entries: ids 1, 2, 2 equal ids 2, 1. Other
// changes to a discount, such as its amount, go unnoticed.
bool DiscountGuardRules::sameIds(const std::vector<DiscountPtr>& a, const std::vector<DiscountPtr>& b) {
    std::set<QString> left;
    std::set<QString> right;
    for (const DiscountPtr& d : a) if (d) left.insert(d->id);
    for (const DiscountPtr& d : b) if (d) right.insert(d->id);
    return left == right;
}

// One expired discount with a name is mentioned by it, while three named ones give "3 time-based
// discounts are no longer available" and so on.
QString DiscountGuardRules::expiredMessage(const std::vector<DiscountPtr>& expired) {
    QStringList names;
    for (const DiscountPtr& d : expired) {
        const QString name = d->name.trimmed();
        if (!name.isEmpty()) names.push_back(name);
    }
    if (names.size() == 1) {
        return names.front() + QStringLiteral(" is no longer available for the current time and was removed from the "
                                              "cart. Please review the updated total before continuing.");
    }
    return QString::number(expired.size()) +
           QStringLiteral(" time-based discounts are no longer available and were removed from the cart. Please "
                          "review the updated total before continuing.");
}

// Only voucher-enabled discounts need a release; uniqueByCode then leaves one per code, so the
// same coupon is not unblocked twice.
std::vector<DiscountPtr> DiscountGuardRules::expiredCouponsToUnblock(const std::vector<DiscountPtr>& expired) {
    std::vector<DiscountPtr> vouchers;
    for (const DiscountPtr& d : expired) {
        if (d && d->isVoucherEnabled) vouchers.push_back(d);
    }
    return CouponUtils::uniqueByCode(vouchers);
}

// A negative numeric id marks a runtime custom discount: "-5" qualifies, while "12", "0" and text
// that is no number do not.
bool DiscountGuardRules::isRuntimeCustomDiscount(const zt_core::BaseDiscount& discount) {
    bool ok = false;
    const qint64 id = discount.id.trimmed().toLongLong(&ok);
    return ok && id < 0;
}

bool DiscountGuardRules::hasRuntimeCustomDiscount(const std::vector<DiscountPtr>& discounts) {
    for (const DiscountPtr& d : discounts) {
        if (d && isRuntimeCustomDiscount(*d)) return true;
    }
    return false;
}

// Keeps the order of the remaining discounts and also drops null entries.
std::vector<DiscountPtr> DiscountGuardRules::removeRuntimeCustomDiscounts(const std::vector<DiscountPtr>& discounts) {
    std::vector<DiscountPtr> out;
    for (const DiscountPtr& d : discounts) {
        if (d && !isRuntimeCustomDiscount(*d)) out.push_back(d);
    }
    return out;
}

// Builds the key the same way as release does; if the two differed, a running release would not be
// found.
bool CouponReleaser::inProgress(const QString& code) const {
    return couponUnblockInProgress_.contains(code.trimmed().toLower());
}

// The list is taken by value so it survives the suspensions. The releaser itself must outlive the
// task, because its member list is used again after each await.
QCoro::Task<void> CouponReleaser::release(std::vector<DiscountPtr> discounts) {
    for (const DiscountPtr& d : CouponUtils::uniqueByCode(discounts)) {
        const QString code = trimmedCode(*d);
        if (code.isEmpty()) continue;
        const QString key = code.toLower();
        if (couponUnblockInProgress_.contains(key)) continue;
        // Marked before the await: while this call is suspended, another release of the same code
        // sees the key and skips it.
        couponUnblockInProgress_.push_back(key);
        auto release = unblockCode(code);
        // The outcome is ignored, so a failed release is neither retried nor stored here; pending
        // codes are the business of CouponRecoveryHelper.
        co_await std::move(release);
        couponUnblockInProgress_.removeAll(key);
    }
}

}  // namespace rodi
