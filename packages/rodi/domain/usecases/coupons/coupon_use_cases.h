#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/coupon/gift_voucher.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class DiscountRepository;
class GiftVoucherRepository;
}  // namespace zt_data_source

namespace rodi {

// Coupons and gift vouchers: validated (and so held for this bill) and
// released on the back office under the session's chain; read locally.

class CouponUseCase {
public:
    explicit CouponUseCase(std::shared_ptr<zt_data_source::DiscountRepository> r) : discounts_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::ValidateCouponResponse>> validateCoupon(zt_core::ValidateCouponRequest request);
    QCoro::Task<zt_core::Resource<zt_core::ValidateCouponResponse>> unblock(zt_core::ValidateCouponRequest request);
    // The active local discount of that id.
    QCoro::Task<zt_core::Resource<zt_core::DiscountPtr>> getDiscount(qint64 discountId);

private:
    std::shared_ptr<zt_data_source::DiscountRepository> discounts_;
};

class ValidateVoucherUseCase {
public:
    explicit ValidateVoucherUseCase(std::shared_ptr<zt_data_source::GiftVoucherRepository> r) : vouchers_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::ValidateVoucherResponse>> call(std::optional<QString> customerPhone,
                                                                          QString voucherCode, double amount);
    // The session's store, device and user, a fresh order id (no counter
    // moved), and the phone written as null when there is none.
    static zt_core::ValidateVoucherRequest buildRequest(const std::optional<QString>& customerPhone,
                                                        const QString& voucherCode, double amount);

private:
    std::shared_ptr<zt_data_source::GiftVoucherRepository> vouchers_;
};

class UnblockVoucherUseCase {
public:
    explicit UnblockVoucherUseCase(std::shared_ptr<zt_data_source::GiftVoucherRepository> r) : vouchers_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::UnblockVoucherResponse>> call(zt_core::UnblockVoucherRequest request);

private:
    std::shared_ptr<zt_data_source::GiftVoucherRepository> vouchers_;
};

class GetGiftVoucherUseCase {
public:
    explicit GetGiftVoucherUseCase(std::shared_ptr<zt_data_source::GiftVoucherRepository> r) : vouchers_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::GiftVoucher>> call(qint64 giftVoucherId);

private:
    std::shared_ptr<zt_data_source::GiftVoucherRepository> vouchers_;
};

}  // namespace rodi
