/*
 * Runs a coupon through two steps, acceptance by the back office and then the lookup of its
 * discount, and publishes the outcome as states. When the lookup brings no discount, the code is
 * released by a separate task that reports through the same cubit, so listeners see the states of
 * both flows interleaved.
 */
#include "rodi/domain/apply_discount/coupon_validation_cubit.h"

#include "rodi/domain/apply_discount/discount_rules.h"

#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {
std::shared_ptr<CouponUseCase> couponUseCase() { return zt_core::CoreDependencyInjection::inject<CouponUseCase>(); }

// Gives an empty text when the answer is not an Error, as when a lookup succeeds but holds no
// discount.
template <typename T>
QString errorOf(const zt_core::Resource<T>& answer) {
    const auto* failed = std::get_if<zt_core::Error<T>>(&answer);
    return failed ? failed->message : QString();
}

// Takes its arguments by value because nobody awaits it: the coroutine keeps its own request, and
// the QPointer turns null if the cubit is destroyed before the call.
QCoro::Task<void> releaseUnawaited(QPointer<CouponValidationCubit> cubit, zt_core::ValidateCouponRequest request) {
    if (!cubit) co_return;
    co_await cubit->unblockCoupon(std::move(request));
}
}  // namespace

QCoro::Task<void> CouponValidationCubit::validateCoupon(zt_core::ValidateCouponRequest request) {
    auto out = emitter();
    out(CouponValidationLoading{});
    auto useCase = couponUseCase();
    auto checking = useCase->validateCoupon(request);
    auto answer = co_await std::move(checking);
    if (!out.isAlive()) co_return;
    auto* accepted = std::get_if<zt_core::Result<zt_core::ValidateCouponResponse>>(&answer);
    if (!accepted) {
        out(CouponValidationError{errorOf(answer)});
        co_return;
    }
    auto lookup = useCase->getDiscount(accepted->data.discountID);
    auto found = co_await std::move(lookup);
    // The cubit may be destroyed while the lookup is suspended, and the code below still uses
    // `this`, so this check must stay ahead of it.
    if (!out.isAlive()) co_return;
    // A successful lookup can still hold a null pointer, which is treated like a failed one.
    if (auto* ok = std::get_if<zt_core::Result<zt_core::DiscountPtr>>(&found); ok && ok->data) {
        // The code goes onto a copy, which leaves the discount that was looked up unchanged.
        out(CouponValidationResult{withCouponCode(*ok->data, request.couponCode)});
        co_return;
    }
    // The release publishes Loading at once; the lookup's message follows it,
    // and the release's own outcome comes last.
    zt_logging::runGuarded(releaseUnawaited(QPointer<CouponValidationCubit>(this), request),
                           QStringLiteral("CouponValidationCubit"));
    out(CouponValidationError{errorOf(found)});
}

QCoro::Task<bool> CouponValidationCubit::unblockCoupon(zt_core::ValidateCouponRequest request) {
    auto out = emitter();
    out(CouponValidationLoading{});
    auto useCase = couponUseCase();
    auto releasing = useCase->unblock(std::move(request));
    auto answer = co_await std::move(releasing);
    // The outcome goes both to the listeners as a state and to the awaiting caller as the returned
    // flag.
    const bool released = zt_core::isResult(answer);
    if (released) {
        out(CouponUnblocked{});
    } else {
        out(CouponValidationError{errorOf(answer)});
    }
    co_return released;
}

}  // namespace rodi

#include "moc_coupon_validation_cubit.cpp"
