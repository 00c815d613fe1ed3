#pragma once

#include <QString>

#include "zt_core/models/discount/base_discount.h"

namespace zt_core {

// The flat entry that discount lists and order documents show.
struct DiscountItem {
    qint64 id = -1;  // -1 when the discount id is not an integer text
    QString name;
    DiscountType discountType = DiscountType::percentage;
    double value = 0;
    DiscountLevel level = DiscountLevel::product;
    qint64 accountId = -1;
    QString accountName;

    static DiscountItem fromBaseDiscount(const BaseDiscount& discount);
    bool operator==(const DiscountItem&) const = default;
};

// Stored discount type and level texts, read loosely (case does not matter).
DiscountType discountTypeFromString(const QString& text);
DiscountLevel discountLevelFromString(const QString& text);

}  // namespace zt_core
