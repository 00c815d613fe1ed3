#pragma once

// What the delivery-plan timeline of a sales order shows, without widgets:
// the dot of each plan, which plan may be fulfilled now (plans go out in
// order: one is held back while an earlier one still has units to
// deliver), the texts of a plan card and the bundle count of an item group.

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/sales_order/sales_order_detail_response.h"

namespace rodi {

// The line lookup of the detail (SalesOrderDetailResponse::orderItemFor).
using PlanLineLookup = std::function<std::optional<zt_core::SalesOrderItem>(const zt_core::SalesOrderDeliveryPlanItem&)>;

enum class PlanFulfilButton {
    hidden,
    live,
    heldBack,  // shown at 60 % opacity; a tap runs the blocked action while a return is active
};

struct DeliveryPlanSectionRules {
    inline static constexpr quint32 kCancelled = 0xFFEF4444u;
    inline static constexpr quint32 kPartial = 0xFFF68E1Eu;
    inline static constexpr quint32 kDone = 0xFF16A34Au;
    inline static constexpr quint32 kOpen = 0xFF2563EBu;

    // Red for cancelled, orange for partly fulfilled, green once done, else blue.
    static quint32 dotColour(const zt_core::SalesOrderDeliveryPlan& plan);
    // Per plan in order: whether an earlier plan, not done, still has
    // units left. The first is always false.
    static std::vector<bool> earlierPlanPending(const std::vector<zt_core::SalesOrderDeliveryPlan>& plans);
    static PlanFulfilButton fulfilButton(const zt_core::SalesOrderDeliveryPlan& plan, bool mayFulfil,
                                         bool returnActive, bool earlierPending);
    // The card's title: empty for none, the display date of a date-time
    // text, any other text as it came.
    static QString dueDateText(const std::optional<QString>& dueDate);
    // "start – end", either alone, or empty; a time that does not read is
    // shown as it came.
    static QString slotText(const std::optional<zt_core::SalesOrderDeliverySlot>& slot);
    // The order line's display unit, else its sold-in unit, trimmed; empty
    // when none or no line matches.
    static QString unitFor(const zt_core::SalesOrderDeliveryPlanItem& item, const PlanLineLookup& lookup);
    // The bundles of a group this plan carries: the first item whose order
    // line gives a count above 0; none without one.
    static std::optional<qint64> bundleCountFor(const zt_core::SalesOrderDeliveryPlanItemGroup& group,
                                                const PlanLineLookup& lookup);
    // "Fulfilled: 2 pcs" when above 0 and unlike the planned quantity.
    static std::optional<QString> fulfilledLine(const zt_core::SalesOrderDeliveryPlanItem& item, const QString& unit);
    // The planned quantity and its unit, "6 pcs".
    static QString plannedText(const zt_core::SalesOrderDeliveryPlanItem& item, const QString& unit);
};

}  // namespace rodi
