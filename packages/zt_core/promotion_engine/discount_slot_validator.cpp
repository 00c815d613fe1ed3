/*
 * Decides whether a discount may run at a given local time by comparing the weekday and the minute
 * of the day with its weekly windows. Slot texts are reduced to minutes since midnight, so a date
 * written in them plays no part.
 */
#include "zt_core/promotion_engine/discount_slot_validator.h"

#include <QRegularExpression>

namespace zt_core {

LocalClock systemLocalClock() {
    return [] { return QDateTime::currentDateTime(); };
}

bool DiscountSlotValidator::isDiscountActive(const BaseDiscount& d, const QDateTime& now) {
    if (!d.slotInfo || d.slotInfo->empty()) return true;
    for (const DiscountSlotInfo& slot : *d.slotInfo) {
        if (isSlotActive(slot, now)) return true;
    }
    return false;
}

bool DiscountSlotValidator::isSlotActive(const DiscountSlotInfo& slot, const QDateTime& now) {
    const std::optional<int> start = minutesOfDay(slot.slotStartLocal);
    const std::optional<int> end = minutesOfDay(slot.slotEndLocal);
    // A window with an unreadable bound does not restrict: it counts as active, and so does the
    // whole discount.
    if (!start || !end) return true;
    const int m = now.time().hour() * 60 + now.time().minute();
    const int today = now.date().dayOfWeek();
    // Example: weekday 5 from 22:00 to 02:00 gives start 1320 and end 120. On weekday 6 at 01:30,
    // m is 90 and nextDay is 6, so the slot is active. Weekday 7 wraps to 1.
    if (*end < *start) {
        // The window runs past midnight into the next weekday.
        const int nextDay = slot.dayOfWeek % 7 + 1;
        return (slot.dayOfWeek == today && m >= *start) || (nextDay == today && m <= *end);
    }
    // Both ends are inclusive: a slot ending at 18:00 still holds during the minute 18:00.
    return slot.dayOfWeek == today && *start <= m && m <= *end;
}

std::optional<int> DiscountSlotValidator::minutesOfDay(const QString& text) {
    const QString t = text.trimmed();
    for (const auto& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm")}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid()) return dt.time().hour() * 60 + dt.time().minute();
    }
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (iso.isValid() && t.contains(QLatin1Char('-'))) return iso.time().hour() * 60 + iso.time().minute();
    static const QRegularExpression pattern(QStringLiteral("(\\d{1,2}):(\\d{2})"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toInt() * 60 + match.captured(2).toInt();
}

}  // namespace zt_core
