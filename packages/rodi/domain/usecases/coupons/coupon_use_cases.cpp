/*
 * Carries coupon, discount and gift voucher calls to their repositories, each passed as a lambda
 * to resourceOf so that the caller gets a Resource back. Validation and release read the chain
 * from the session inside the lambda, while the two reads by id need no chain. Coupon requests and
 * voucher releases are forwarded as the caller filled them; voucher validation alone assembles its
 * request here.
 */
#include "rodi/domain/usecases/coupons/coupon_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_data_source/repository/discount_repository.h"

namespace rodi {

using zt_data_source::DiscountRepository;
using zt_data_source::GiftVoucherRepository;

QCoro::Task<zt_core::Resource<zt_core::ValidateCouponResponse>> CouponUseCase::validateCoupon(
    zt_core::ValidateCouponRequest request) {
    // The method is no coroutine itself, so its parameter ends when it returns; the lambda
    // therefore owns the moved request.
    return resourceOf<zt_core::ValidateCouponResponse>(discounts_, [request = std::move(request)](DiscountRepository& r) {
        return r.validateCoupon(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::ValidateCouponResponse>> CouponUseCase::unblock(
    zt_core::ValidateCouponRequest request) {
    // A release has the same request and response types as a validation, so the repository call is
    // the one thing that tells them apart.
    return resourceOf<zt_core::ValidateCouponResponse>(discounts_, [request = std::move(request)](DiscountRepository& r) {
        return r.unblockCoupon(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::DiscountPtr>> CouponUseCase::getDiscount(qint64 discountId) {
    return resourceOf<zt_core::DiscountPtr>(
        discounts_, [discountId](DiscountRepository& r) { return r.getActiveDiscountAggregateById(discountId); });
}

zt_core::ValidateVoucherRequest ValidateVoucherUseCase::buildRequest(const std::optional<QString>& customerPhone,
                                                                     const QString& voucherCode, double amount) {
    auto& session = zt_auth::SessionManager::instance();
    zt_core::ValidateVoucherRequest request;
    // The store id travels as text: store 12 is sent as "12".
    request.storeID = QString::number(sessionStoreId());
    // A session without a device id, or below without a user id, sends an empty string instead of
    // stopping the validation.
    request.deviceID = session.deviceId().value_or(QString());
    request.voucherCode = voucherCode;
    request.userID = session.userId().value_or(QString());
    // The injected generator is used at once, so an IDGenerator has to be registered before a
    // voucher is validated.
    request.orderID = zt_core::CoreDependencyInjection::inject<zt_core::IDGenerator>()->generateOrderID();
    request.amount = amount;
    request.phone = customerPhone;
    return request;
}

QCoro::Task<zt_core::Resource<zt_core::ValidateVoucherResponse>> ValidateVoucherUseCase::call(
    std::optional<QString> customerPhone, QString voucherCode, double amount) {
    return resourceOf<zt_core::ValidateVoucherResponse>(
        vouchers_, [customerPhone = std::move(customerPhone), voucherCode = std::move(voucherCode),
                    amount](GiftVoucherRepository& r) {
            // The request is built when the lambda runs, so its session values are read together
            // with the chain id.
            return r.validateVoucher(sessionChainId(), buildRequest(customerPhone, voucherCode, amount));
        });
}

QCoro::Task<zt_core::Resource<zt_core::UnblockVoucherResponse>> UnblockVoucherUseCase::call(
    zt_core::UnblockVoucherRequest request) {
    return resourceOf<zt_core::UnblockVoucherResponse>(vouchers_, [request = std::move(request)](GiftVoucherRepository& r) {
        return r.unblockVoucher(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::GiftVoucher>> GetGiftVoucherUseCase::call(qint64 giftVoucherId) {
    return resourceOf<zt_core::GiftVoucher>(
        vouchers_, [giftVoucherId](GiftVoucherRepository& r) { return r.getGiftVoucherById(giftVoucherId); });
}

}  // namespace rodi
