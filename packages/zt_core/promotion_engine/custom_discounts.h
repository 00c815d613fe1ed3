#pragma once

#include <optional>
#include <variant>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "zt_core/models/discount/base_discount.h"

namespace zt_core {

// The discounts a sale gets from outside the stored masters: what the cashier
// types on the discount pages and what a loyalty redemption grants. Kept here
// so that every caller hands the engine the same shape.
struct CustomDiscounts {
    struct LoyaltyRedemption {
        qint64 id = 0;
        QString name;
        QString type;  // "PERCENTAGE" or anything else for a flat amount
        double value = 0;
        std::optional<double> pointsUsed;
        std::optional<double> pointsBalance;
    };
    // An order discount over every line, mergeable, picked by hand; its id is
    // the redemption id negated, so it never collides with a stored discount.
    static DiscountPtr loyaltyDiscount(const LoyaltyRedemption& redemption);

    // A discount typed by the cashier, id "-" and the time in milliseconds.
    // Percentages are limited to 0..100. Product scope needs products:
    // otherwise the text to show instead.
    static std::variant<DiscountPtr, QString> typedDiscount(const QString& name, AdjustmentType type, double value,
                                                            bool applyOnMRP, AdjustmentScope scope,
                                                            const QStringList& productIds, const QDateTime& now);
    // The quick order-level discount of the discount list, named "Discount".
    static DiscountPtr orderLevelDiscount(DiscountValueType type, double value, const QDateTime& now);
};

}  // namespace zt_core
