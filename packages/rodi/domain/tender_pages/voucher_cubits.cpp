/*
 * Each coroutine here emits a loading state, awaits one use case obtained from the service
 * locator, and then emits either success or the error's message. The two flows share no state: a
 * caller that validated a voucher must pass its own request to release it.
 */
#include "rodi/domain/tender_pages/voucher_cubits.h"

#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

// The arguments are taken by value so that they live in the coroutine frame, whatever the caller
// does after the first suspension.
QCoro::Task<void> ValidateVoucherCubit::validateVoucher(std::optional<QString> phone, QString voucherCode,
                                                        double amount) {
    auto out = emitter();
    out(ValidateVoucherLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<ValidateVoucherUseCase>();
    auto validating = useCase->call(std::move(phone), std::move(voucherCode), amount);
    auto answer = co_await std::move(validating);
    if (auto* ok = std::get_if<zt_core::Result<zt_core::ValidateVoucherResponse>>(&answer)) {
        out(ValidateVoucherSuccess{ok->data});
    } else {
        // Anything that is not a Result must be an Error here, since std::get throws on another
        // alternative.
        out(ValidateVoucherError{std::get<zt_core::Error<zt_core::ValidateVoucherResponse>>(answer).message});
    }
}

QCoro::Task<void> UnblockVoucherCubit::unblockVoucher(zt_core::UnblockVoucherRequest request) {
    auto out = emitter();
    out(UnblockVoucherLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<UnblockVoucherUseCase>();
    auto releasing = useCase->call(std::move(request));
    auto answer = co_await std::move(releasing);
    if (zt_core::isResult(answer)) {
        // The response is dropped, as this state carries no data.
        out(UnblockVoucherSuccess{});
    } else {
        out(UnblockVoucherError{std::get<zt_core::Error<zt_core::UnblockVoucherResponse>>(answer).message});
    }
}

QString VoucherRules::acceptLabel(const QString& accept, double amount) {
    return accept + QLatin1Char(' ') + zt_core::doubleToQString(amount);
}

}  // namespace rodi

#include "moc_voucher_cubits.cpp"
