#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/models/discount/base_discount.h"

namespace zt_core {

// One discount granted on one cart line or on the order, as order documents carry it.
struct AppliedDiscount {
    QString discountID;
    QString discountName;
    QString accountID;
    QString accountName;
    double discountPrice = 0;
    QString discountType;  // "PERCENTAGE", "ABSOLUTE", "REPRICE" or "FREE"
    double discountValue = 0;
    std::optional<double> loyaltyPointsUsed;
    std::optional<double> loyaltyPointsBalance;
    std::optional<QString> couponCode;

    // `amount` is kept rounded to two decimals through its text form.
    static AppliedDiscount fromDiscount(const BaseDiscount& discount, double amount);
    Json toJson() const;
    bool operator==(const AppliedDiscount&) const = default;
};

// The document text of a value type: "PERCENTAGE", "ABSOLUTE", "REPRICE", "FREE".
QString appliedDiscountTypeText(DiscountValueType type);

}  // namespace zt_core
