#pragma once

// The bodies of the coupon, voucher and credit-note one-time-password calls.
// Each is posted to "v1/merchant/" + the chain id + its operation path.

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_VALIDATE_COUPON_REQUEST_FIELDS(F) \
    F(Text, storeID, "storeID")              \
    F(Text, deviceID, "deviceID")            \
    F(Text, couponCode, "couponCode")        \
    F(Text, userID, "userID")                \
    F(Text, orderID, "orderID")

// "/validateCoupon" and "/unblockCoupon".
struct ValidateCouponRequest {
    QString storeID;
    QString deviceID;
    QString couponCode;
    QString userID;
    QString orderID;  // a fresh order id from the id generator

    Json toJson() const;
};

#define ZT_VALIDATE_VOUCHER_REQUEST_FIELDS(F) \
    F(Text, storeID, "storeID")               \
    F(Text, deviceID, "deviceID")             \
    F(Text, voucherCode, "voucherCode")       \
    F(Text, userID, "userID")                 \
    F(Text, orderID, "orderID")               \
    F(Real, amount, "amount")                 \
    F(OptionalText, phone, "phone")

// "/validateVoucher".
struct ValidateVoucherRequest {
    QString storeID;
    QString deviceID;
    QString voucherCode;
    QString userID;
    QString orderID;
    double amount = 0;  // what the voucher is to pay
    std::optional<QString> phone;  // written as null when none

    Json toJson() const;
};

// "/unblockVoucher".
struct UnblockVoucherRequest {
    QString voucherCode;

    Json toJson() const;
};

#define ZT_CREDIT_NOTE_OTP_REQUEST_FIELDS(F) \
    F(Text, mobile, "mobile")                \
    F(Text, email, "email")                  \
    F(Int, storeID, "storeID")               \
    F(Real, amount, "amount")

// "/sendCreditNoteOTP".
struct CreditNoteOtpRequest {
    QString mobile;
    QString email;  // the credit-note flow sends the empty text
    qint64 storeID = 0;
    double amount = 0;

    Json toJson() const;
};

}  // namespace zt_core
