#pragma once

// The answers of the coupon, voucher and one-time-password calls.

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/coupon/discount_dto.h"
#include "zt_core/models/coupon/one_time_password.h"

namespace zt_core {

#define ZT_VALIDATE_COUPON_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                 \
    F(Int, couponID, "couponID")              \
    F(Int, discountID, "discountID")          \
    F(RecordOrEmpty<DiscountDTO>, discount, "discount")

// The answer of "/validateCoupon" and of "/unblockCoupon".
struct ValidateCouponResponse {
    bool status = false;
    qint64 couponID = -1;
    qint64 discountID = -1;  // the coupon flow finds the local discount by it
    DiscountDTO discount;    // an absent discount reads as an empty one

    static ValidateCouponResponse fromJson(const Json& map);
};

#define ZT_VALIDATE_VOUCHER_RESPONSE_FIELDS(F) \
    F(Real, amount, "amount")                  \
    F(Flag, status, "status")

struct ValidateVoucherResponse {
    double amount = 0;
    bool status = false;

    // What the voucher tender accepts: the amount, or 0 when it is not positive.
    double acceptedAmount() const { return amount > 0 ? amount : 0; }

    static ValidateVoucherResponse fromJson(const Json& map);
};

#define ZT_UNBLOCK_VOUCHER_RESPONSE_FIELDS(F) \
    F(Text, message, "message")               \
    F(Flag, status, "status")

struct UnblockVoucherResponse {
    QString message;
    bool status = false;

    static UnblockVoucherResponse fromJson(const Json& map);
    Json toJson() const;
};

// The one-time password is held, never kept as a number: see OneTimePassword.
struct SendCreditNoteOtpResponse {
    OneTimePassword OTP;
    QString message;

    static SendCreditNoteOtpResponse fromJson(const Json& map);
    // "OTP" is written as null: the password never leaves memory.
    Json toJson() const;
};

struct SendOtpLoyaltyVerificationResponse {
    OneTimePassword OTP;
    std::optional<QString> message;

    // Fails when "OTP" is absent or not a JSON integer, and when "message" is
    // there but not text.
    static SendOtpLoyaltyVerificationResponse fromJson(const Json& map);
};

#define ZT_ORDER_COUPON_DTO_FIELDS(F)       \
    F(Text, couponCode, "couponCode")       \
    F(Real, discountValue, "discountValue") \
    F(Text, discountType, "discountType")

// A coupon entry of an order detail.
struct OrderCouponDto {
    QString couponCode;
    double discountValue = 0;
    QString discountType;

    static OrderCouponDto fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const OrderCouponDto&) const = default;
};

}  // namespace zt_core
