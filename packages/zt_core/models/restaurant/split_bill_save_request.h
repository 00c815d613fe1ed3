#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/restaurant/split_bill_amount_snapshot.h"

namespace zt_core {

// One line of a split bill: the source line it names (KOT number, sub-id,
// product, batch variant; an absent variant names a line without one) and
// the quantity that moves (or, among the lines kept, that stays).
struct SplitBillItem {
    qint64 kotId = 0;
    qint64 productId = 0;
    qint64 kotSubId = 1;  // 1 for a line without one
    std::optional<qint64> batchVariantId;
    double qty = 0;
    std::optional<QString> bundleKotSubIds;  // a bundle's children, joined by ","

    bool operator==(const SplitBillItem&) const = default;
};

// One new order of a split; without an amount the store prices it from the
// moved source lines (price times quantity, no tax, no discount).
struct SplitBillOrderTarget {
    QString orderId;
    QString orderRefId;
    std::optional<SplitBillAmountSnapshot> amount;
    std::vector<SplitBillItem> items;

    bool operator==(const SplitBillOrderTarget&) const = default;
};

// A split of one table order: what stays on the source (its amounts and,
// for the other terminals, its lines) and the new orders in bill order.
struct SplitBillSaveRequest {
    QString sourceOrderId;
    std::optional<QString> mainOrderRefId;  // set on the source only when it has none
    std::optional<SplitBillAmountSnapshot> mainBillAmount;
    std::optional<std::vector<SplitBillItem>> mainBillItems;  // not read by the store
    std::vector<SplitBillOrderTarget> targets;

    bool operator==(const SplitBillSaveRequest&) const = default;
};

}  // namespace zt_core
