#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/split_bill/split_bill_page_data.h"
#include "zt_core/models/restaurant/split_bill_save_request.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/app_preference.h"

namespace rodi {

// What prices every bill of a split: the whole order's discounts and
// charges (as the order stores them) over each bill's own lines.
struct SplitBillAmountContext {
    std::optional<QString> discountDetails;
    std::optional<QString> chargesDetails;
};

// Where a bill stands among the bills of its split, by plain amount (price x
// quantity): the bills priced before it, its own lines, the whole order. A
// flat amount of the order (a discount of 50, a cap, a charge of 20) is shared
// by it, so that the bills' shares add up to the whole to the cent.
struct SplitBillShare {
    double before = 0;
    double own = 0;
    double whole = 0;
    // This bill's part of `amount`: the rounded part of the bills up to and
    // including this one less the rounded part of those before it; the whole
    // amount when the order has no plain amount to share by.
    double of(double amount) const;
};

// The priced amounts of one bill's lines. A snapshot without discount or
// charge details takes those of the split's context.
using SplitBillPricer =
    std::function<QCoro::Task<zt_core::SplitBillAmountSnapshot>(std::vector<zt_core::CartItem>, SplitBillShare)>;

// The items of one bill, a line of quantity above 0 each; lines naming one
// source line (KOT number, sub-id, product, batch variant) are summed. None
// when a line has no KOT number.
std::optional<std::vector<zt_core::SplitBillItem>> buildSplitItems(const std::vector<SplitBillLine>& lines);

inline constexpr const char* kSplitBillPrintKotFirst = "Please print KOT before splitting unsaved cart items";

struct SplitBillRequestOutcome {
    std::optional<zt_core::SplitBillSaveRequest> request;
    QString message;  // why there is none, when there is a reason to tell
};

// The request of the page's bills. Every bill is checked before any number
// is taken, so a refused request uses none. A further bill with lines takes
// the next temporary number ("lastTempOrderNumber") and the next order
// number ("lastOrderNumber"); without a reference id the source takes an
// order number first. Numbers taken stay taken.
QCoro::Task<SplitBillRequestOutcome> buildSplitBillRequest(SplitBillPageData data, QString sourceOrderId,
                                                           std::optional<QString> orderRefId,
                                                           SplitBillAmountContext context, SplitBillPricer price,
                                                           std::shared_ptr<zt_core::AppPreference> prefs,
                                                           std::shared_ptr<zt_core::IDGenerator> ids);

}  // namespace rodi
