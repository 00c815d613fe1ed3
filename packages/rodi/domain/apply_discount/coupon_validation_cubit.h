#pragma once

// Checks a coupon code with the back office (which then holds it for this
// sale), finds the coupon's discount locally and releases codes. One per
// discount list page, shared by its coupon dialog and its coupon tiles.

#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/discount/base_discount.h"

namespace rodi {

struct CouponValidationInitial {};
struct CouponValidationLoading {};
struct CouponValidationResult {
    zt_core::DiscountPtr discount;  // its couponCode is the code sent
};
struct CouponValidationError {
    QString message;
};
struct CouponUnblocked {};
using CouponValidationState = std::variant<CouponValidationInitial, CouponValidationLoading, CouponValidationResult,
                                           CouponValidationError, CouponUnblocked>;

class CouponValidationCubit : public zt_core::Cubit<CouponValidationState> {
    Q_OBJECT
public:
    explicit CouponValidationCubit(QObject* parent = nullptr) : Cubit(CouponValidationInitial{}, parent) {}

    // An accepted code whose discount is not in the local database is
    // released at once (not awaited), so it is not left held for nothing.
    QCoro::Task<void> validateCoupon(zt_core::ValidateCouponRequest request);
    // True when the release succeeded.
    QCoro::Task<bool> unblockCoupon(zt_core::ValidateCouponRequest request);
};

}  // namespace rodi
