#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace zt_core {

// The stored columns of one active discount that the mapper reads, with its
// product-map and slot rows. The local discount tables fill it; absent
// columns are empty optionals.
struct DiscountAggregate {
    struct ProductMapRow {
        QString baseEntityType;
        QString entityIds;  // comma-separated
        std::optional<qint64> isActive;
    };
    struct SlotRow {
        int dayOfWeek = 1;
        QString slotStartLocal;
        QString slotEndLocal;
        std::optional<qint64> isActive;
    };

    qint64 discountID = -1;
    QString discountName;
    qint64 accountID = -1;
    QString accountName;
    QString discountType;
    double discountValue = 0;
    QString discountLevel;
    std::optional<qint64> isAutoApplied;
    std::optional<double> maximumOff;
    std::optional<double> minimumAmount;
    QString startDateLocal;
    QString endDateLocal;
    QString timezone;
    std::optional<qint64> allowMergingWithOtherDiscounts;
    std::optional<double> minimumProductsRequired;
    std::optional<qint64> applyDiscToTargetProductList;
    std::optional<QString> targetProductList;
    std::optional<qint64> targetProductNum;
    std::optional<qint64> isVoucherEnabled;
    std::optional<qint64> isSlotted;
    std::optional<QString> repeatDiscountType;
    std::optional<QString> targetEntityType;
    std::optional<qint64> removeOtherDiscounts;
    std::optional<qint64> allowUsingMultipleCoupons;
    std::optional<qint64> maxRepeatCount;
    std::optional<qint64> applyOnProductMRP;

    std::vector<ProductMapRow> productMaps;
    std::vector<SlotRow> slotRows;  // `slots` is a Qt keyword
};

}  // namespace zt_core
