/*
 * Works out what the delivery-plan section of a sales order shows: dot colours, button states,
 * dates, slots, units and quantities. Everything is computed from the plans passed in, with no
 * state kept between calls. The pending flags have to be computed over the whole list first,
 * because the button of one plan depends on the plans before it. Order-line facts such as units
 * come through a lookup supplied by the caller, and without it those texts stay empty.
 */
#include "rodi/domain/sales_documents/sales_order/delivery_plan_section_rules.h"

#include <cmath>

#include "rodi/domain/sales_documents/delivery_plan_cubit.h"
#include "zt_core/utils/date_pattern.h"
#include "zt_core/utils/date_time_utils.h"

namespace rodi {

namespace {

// Accepts a blank between date and time by turning the first one into "T": "2024-05-17 08:30:00"
// is parsed as "2024-05-17T08:30:00". A text without a blank is parsed as it stands, and the
// result is in local time.
std::optional<QDateTime> readMoment(QString text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0) text[blank] = QLatin1Char('T');
    const std::optional<QDateTime> moment = zt_core::DatePattern::parseIso(text);
    if (!moment || !moment->isValid()) return std::nullopt;
    return moment->toLocalTime();
}

// A time that cannot be read is shown as it was received, not hidden.
QString timeText(const QString& raw) {
    const std::optional<QDateTime> moment = readMoment(raw);
    return moment ? zt_core::DateTimeUtils::displayOrderTime(*moment) : raw;
}

QString withUnit(double quantity, const QString& unit) {
    return unit.isEmpty() ? deliveryQtyText(quantity) : deliveryQtyText(quantity) + QLatin1Char(' ') + unit;
}

}  // namespace

// The status text is compared before `isDone()` is asked, so a cancelled or partly fulfilled plan
// keeps its own colour whatever that call answers. An absent status goes straight to the done or
// open choice.
quint32 DeliveryPlanSectionRules::dotColour(const zt_core::SalesOrderDeliveryPlan& plan) {
    const QString status = plan.planStatus.value_or(QString()).toUpper();
    if (status == QLatin1String("CANCELLED")) return kCancelled;
    if (status == QLatin1String("PARTIALLY_FULFILLED")) return kPartial;
    return plan.isDone() ? kDone : kOpen;
}

std::vector<bool> DeliveryPlanSectionRules::earlierPlanPending(const std::vector<zt_core::SalesOrderDeliveryPlan>& plans) {
    std::vector<bool> out;
    bool pending = false;
    for (const zt_core::SalesOrderDeliveryPlan& plan : plans) {
        // Stored before the flag is updated, so a plan never counts as earlier than itself. For a
        // done plan, one with 3 remaining and another open one, the result is false, false, true.
        // Once set, the flag stays set for the rest of the list.
        out.push_back(pending);
        pending = pending || (!plan.isDone() && plan.remainingQuantity() > 0);
    }
    return out;
}

PlanFulfilButton DeliveryPlanSectionRules::fulfilButton(const zt_core::SalesOrderDeliveryPlan& plan, bool mayFulfil,
                                                        bool returnActive, bool earlierPending) {
    // Hiding takes precedence over holding back: a plan with nothing left to deliver shows no
    // button, even while a return is active or an earlier plan is pending.
    if (!mayFulfil || plan.isDone() || plan.remainingQuantity() <= 0) return PlanFulfilButton::hidden;
    return earlierPending || returnActive ? PlanFulfilButton::heldBack : PlanFulfilButton::live;
}

// Empty only for an absent or empty date; an unreadable one is returned unchanged.
QString DeliveryPlanSectionRules::dueDateText(const std::optional<QString>& dueDate) {
    if (!dueDate || dueDate->isEmpty()) return {};
    const std::optional<QDateTime> moment = readMoment(*dueDate);
    return moment ? zt_core::DateTimeUtils::displayOrderDate(*moment) : *dueDate;
}

QString DeliveryPlanSectionRules::slotText(const std::optional<zt_core::SalesOrderDeliverySlot>& slot) {
    if (!slot) return {};
    const QString start = slot->deliveryStartTime.value_or(QString());
    const QString end = slot->deliveryEndTime.value_or(QString());
    // The dash appears only when both ends are present; a single end is shown alone, without a
    // mark telling which one it is.
    if (!start.isEmpty() && !end.isEmpty()) return timeText(start) + QStringLiteral(" – ") + timeText(end);
    if (!start.isEmpty()) return timeText(start);
    if (!end.isEmpty()) return timeText(end);
    return {};
}

QString DeliveryPlanSectionRules::unitFor(const zt_core::SalesOrderDeliveryPlanItem& item, const PlanLineLookup& lookup) {
    if (!lookup) return {};
    const std::optional<zt_core::SalesOrderItem> line = lookup(item);
    if (!line) return {};
    // A display name that is set wins even when it is empty; `soldIn` is used only when there is
    // none.
    const QString unit = line->displayUnitName ? *line->displayUnitName : line->soldIn.value_or(QString());
    return unit.trimmed();
}

// Derives the number of bundles from the first line that yields one. With 12 ordered over 4
// bundles, a bundle holds 3, so a planned quantity of 6 means 2 bundles. Later lines are not
// compared with that result.
std::optional<qint64> DeliveryPlanSectionRules::bundleCountFor(const zt_core::SalesOrderDeliveryPlanItemGroup& group,
                                                               const PlanLineLookup& lookup) {
    if (!lookup) return std::nullopt;
    for (const zt_core::SalesOrderDeliveryPlanItem& item : group.lines) {
        const std::optional<zt_core::SalesOrderItem> line = lookup(item);
        // Lines that are not found, or whose quantities are zero or less, are skipped; this also
        // keeps the division below from dividing by zero.
        if (!line || line->bundleAppliedQuantity <= 0 || line->quantityOrdered <= 0) continue;
        const double perBundle = line->quantityOrdered / line->bundleAppliedQuantity;
        if (perBundle <= 0) continue;
        const auto count = static_cast<qint64>(std::round(item.plannedQuantity / perBundle));
        // A count rounded down to 0, such as 1 planned at 3 per bundle, is passed over in favour
        // of the next line.
        if (count > 0) return count;
    }
    return std::nullopt;
}

std::optional<QString> DeliveryPlanSectionRules::fulfilledLine(const zt_core::SalesOrderDeliveryPlanItem& item,
                                                               const QString& unit) {
    // Nothing is shown before the first delivery or when the plan is met exactly. A larger amount,
    // such as 7 against 5 planned, still gets its line, because the test is for equality.
    if (item.fulfilledQuantity <= 0 || item.fulfilledQuantity == item.plannedQuantity) return std::nullopt;
    return QStringLiteral("Fulfilled: ") + withUnit(item.fulfilledQuantity, unit);
}

QString DeliveryPlanSectionRules::plannedText(const zt_core::SalesOrderDeliveryPlanItem& item, const QString& unit) {
    return withUnit(item.plannedQuantity, unit);
}

}  // namespace rodi
