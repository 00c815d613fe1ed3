#pragma once

// The bodies of the coupon, voucher and credit-note one-time-password calls.
// Each is posted to "v1/merchant/" + the chain id + its operation path.

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// "/validateCoupon" and "/unblockCoupon".
struct ValidateCouponRequest {
    QString storeID;
    QString deviceID;
    QString couponCode;
    QString userID;
    QString orderID;  // a fresh order id from the id generator

    Json toJson() const;
};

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

// "/sendCreditNoteOTP".
struct CreditNoteOtpRequest {
    QString mobile;
    QString email;  // the credit-note flow sends the empty text
    qint64 storeID = 0;
    double amount = 0;

    Json toJson() const;
};

}  // namespace zt_core
