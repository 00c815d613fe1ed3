#pragma once

#include <optional>

#include <QString>

#include "zt_core/models/sale/amount_detail.h"

namespace zt_core {

// The priced amounts of one bill of a split restaurant bill, with its
// discounts and charges as the JSON texts the order payload carries.
struct SplitBillAmountSnapshot {
    AmountDetail amount;
    std::optional<QString> discountDetails;
    std::optional<QString> chargesDetails;

    // A bill's amount as a split-order event from another terminal writes it:
    // a base price falls back to the subtotal, charge and rounding to 0. An
    // empty text, or one that is not a JSON object, gives no snapshot.
    static std::optional<SplitBillAmountSnapshot> fromEventText(const QString& text);

    bool operator==(const SplitBillAmountSnapshot&) const = default;
};

}  // namespace zt_core
