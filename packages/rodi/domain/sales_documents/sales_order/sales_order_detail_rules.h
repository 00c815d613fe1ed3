#pragma once

// What a sales order's detail shows and offers, without widgets: the texts of
// its lines and totals, the action bar's buttons (shown, label, enabled, what
// a tap on a disabled one does), the lines a delivery plan's fulfilment is
// opened with, and how a return's source is picked.

#include <optional>
#include <vector>

#include <QString>

#include "rodi/domain/sales_documents/sales_order/fulfill_sales_order_cubit.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_returns.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"

namespace rodi {

// A line's second row: "2 Box × 150.00" (no unit: "2 × 150.00").
QString lineQuantityText(const zt_core::SalesOrderItem& line);
// "Fulfilled 1  •  Remaining 2" while the line has fulfilled units, else none.
std::optional<QString> lineFulfilledText(const zt_core::SalesOrderItem& line);
// "Fulfilled 3 of 5  •  2 remaining" for an order with active lines and
// fulfilled units, else none.
std::optional<QString> orderFulfilledText(const zt_core::SalesOrderDetailResponse& detail);
// "1 Item", "3 Items"; none for no group.
std::optional<QString> itemCountText(const zt_core::SalesOrderDetailResponse& detail);
// The creation time, else the POS date, as SalesDetailFormat::dateTime
// writes it; none when that is empty.
std::optional<QString> orderDateText(const zt_core::SalesOrderSummary& summary);

// What a tap on a disabled button does.
enum class DisabledTap { nothing, returnActiveWarning };

struct DetailAction {
    bool shown = false;
    QString label;
    bool enabled = false;
    DisabledTap onDisabledTap = DisabledTap::nothing;
};

enum class ReturnLabel { returnText, returnPending, processReturn };

struct DetailActionBar {
    DetailAction settle;
    DetailAction fulfil;
    DetailAction invoice;
    DetailAction giveBack;
    ReturnLabel returnLabel = ReturnLabel::returnText;
    // The outstanding credit the settle button names.
    double settleAmount = 0;
};

// The buttons of a loaded order with a summary. `planSwitch`: delivery plans
// switched on for its store; `invoiceBlocked`: an invoice of this order is
// out or was made from this view. Labels are the English ones; the view
// writes Settle's amount and the localised return labels itself.
DetailActionBar detailActionBar(const zt_core::SalesOrderDetailResponse& detail, bool planSwitch, bool invoiceBlocked);

// The lines and plan contexts a plan's fulfilment opens with: each item on
// an order line ordered above 0, whatever it has left. Empty when none.
struct PlanFulfilment {
    std::vector<zt_core::SalesOrderItem> lines;
    std::vector<FulfillPlanLineContext> contexts;
};
PlanFulfilment planFulfilment(const zt_core::SalesOrderDeliveryPlan& plan, const zt_core::SalesOrderDetailResponse& detail);

// How a return picks its source among those built: none, the one at once,
// or the chooser for two or more.
enum class ReturnSourcePick { none, single, choose };
ReturnSourcePick returnSourcePick(const std::vector<ReturnSource>& sources);

// What a tap on Return leads to before any source is built.
enum class ReturnStep { nothing, processApproved, pendingWarning, chooseSource };
ReturnStep returnStep(const zt_core::SalesOrderDetailResponse& detail);

// What a tap on Fulfil (the order or a plan) leads to before the guard.
enum class FulfilStep { nothing, returnActiveWarning, fullyReturnedWarning, checkGuard };
FulfilStep fulfilStep(const zt_core::SalesOrderDetailResponse& detail);

inline constexpr const char* kFullyReturnedFulfilMessage =
    "This order has been fully returned \u2014 it can no longer be fulfilled.";
inline constexpr const char* kPendingApprovalMessage = "A return request is already pending approval.";

}  // namespace rodi
