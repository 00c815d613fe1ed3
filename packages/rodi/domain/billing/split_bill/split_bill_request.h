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

// The priced amounts of one bill's lines.
using SplitBillPricer = std::function<QCoro::Task<zt_core::AmountDetail>(std::vector<zt_core::CartItem>)>;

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
