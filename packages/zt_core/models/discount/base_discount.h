#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include "zt_core/models/discount/discount_enums.h"

namespace zt_core {

struct DiscountValue {
    DiscountValueType type = DiscountValueType::percentage;
    double value = 0;
    // Caps an order discount's total; product and promotional discounts ignore it.
    std::optional<double> maxDiscount;
    bool applyOnMRP = false;
};

struct DiscountScope {
    EntityType baseEntity = EntityType::product;
    QStringList baseIds;
    std::optional<double> minCartValue;
    // 0 or absent: unlimited.
    std::optional<qint64> maxRepeat;
};

// A weekly local time window; each time is a date-time text or "HH:mm".
struct DiscountSlotInfo {
    int dayOfWeek = 1;  // 1 = Monday ... 7 = Sunday
    QString slotStartLocal;
    QString slotEndLocal;

    bool operator==(const DiscountSlotInfo&) const = default;
};

// A discount a sale can carry. Records are values: build one, then share it as
// a DiscountPtr; a changed copy (a coupon code set) is a new record.
struct BaseDiscount {
    virtual ~BaseDiscount() = default;

    QString id;
    QString name;
    DiscountKind kind = DiscountKind::product;
    DiscountApplyMode applyMode = DiscountApplyMode::manual;
    int priority = 0;
    bool removeOtherDiscount = false;
    QString accountId;
    QString accountName;
    bool isVoucherEnabled = false;
    std::optional<QString> couponCode;
    std::optional<double> loyaltyPointsUsed;
    std::optional<double> loyaltyPointsBalance;
    DiscountValue value;
    DiscountScope scope;
    std::optional<std::vector<DiscountSlotInfo>> slotInfo;

protected:
    explicit BaseDiscount(DiscountKind k) : kind(k) {}
    BaseDiscount(const BaseDiscount&) = default;
    BaseDiscount& operator=(const BaseDiscount&) = default;
};

// Discounts are one and the same when their ids are.
inline bool operator==(const BaseDiscount& a, const BaseDiscount& b) { return a.id == b.id; }
inline size_t qHash(const BaseDiscount& d, size_t seed = 0) { return qHash(d.id, seed); }

struct ProductDiscount final : BaseDiscount {
    ProductDiscount() : BaseDiscount(DiscountKind::product) {}
    DiscountRepeatType repeatType = DiscountRepeatType::continuous;
    bool allowMultipleCoupons = false;
    double minCartQty = 0;  // 0: no minimum
};

struct PromotionalDiscount final : BaseDiscount {
    PromotionalDiscount() : BaseDiscount(DiscountKind::promotional) {}
    EntityType targetEntity = EntityType::product;
    QStringList targetIds;
    double minBaseQty = 0;
    double targetQty = 0;
};

struct OrderDiscount final : BaseDiscount {
    OrderDiscount() : BaseDiscount(DiscountKind::order) {}
    bool allowMerge = false;
};

using DiscountPtr = std::shared_ptr<const BaseDiscount>;

// The list joined in order without repeats (by id; the first occurrence stays):
// how the cart's own discounts and the automatic ones become one list.
std::vector<DiscountPtr> uniqueDiscounts(const std::vector<DiscountPtr>& discounts);

// The "all" selection: exactly one id, "ALL" in any case.
bool isAllSelection(const QStringList& ids);

}  // namespace zt_core
