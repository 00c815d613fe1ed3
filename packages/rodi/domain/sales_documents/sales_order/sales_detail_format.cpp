/*
 * Turns order quantities and received time texts into display text, and keeps no state. The time
 * functions all read through readTime, which gives local time or nothing; on nothing the two
 * display functions hand back the text itself and the expiry test answers "not expired".
 */
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"

#include "rodi/domain/sales_documents/delivery_plan_cubit.h"
#include "zt_core/utils/date_pattern.h"
#include "zt_core/utils/date_time_utils.h"

namespace rodi {

// The plan screens below write quantities the same way.
QString qtyText(double quantity) { return deliveryQtyText(quantity); }

QString quantityTimesPrice(double quantity, const QString& unit, double price) {
    const QString shownUnit = unit.trimmed();
    return qtyText(quantity) + (shownUnit.isEmpty() ? QString() : QLatin1Char(' ') + shownUnit) +
           QStringLiteral(" \u00D7 ") + QString::number(price, 'f', 2);
}

std::optional<QDateTime> SalesDetailFormat::readTime(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    QString iso = *text;
    const qsizetype blank = iso.indexOf(QLatin1Char(' '));
    // iso is a copy, so the caller's text stays as received. "2024-05-31 10:00:00" becomes
    // "2024-05-31T10:00:00"; a second blank further on is left in place.
    if (blank >= 0) iso[blank] = QLatin1Char('T');
    const std::optional<QDateTime> moment = zt_core::DatePattern::parseIso(iso);
    if (!moment || !moment->isValid()) return std::nullopt;
    return moment->toLocalTime();
}

QString SalesDetailFormat::dateTime(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    const std::optional<QDateTime> moment = readTime(text);
    if (!moment) return *text;
    return zt_core::DateTimeUtils::displayOrderDateTime(*moment);
}

bool SalesDetailFormat::isExpired(const std::optional<QString>& text, const QDateTime& now) {
    const std::optional<QDateTime> moment = readTime(text);
    if (!moment) return false;
    // readTime has already moved the moment to local time, so date() is the local day. The hour is
    // dropped: 09:00 and 23:00 on one day give the same midnight.
    const QDateTime nextMidnight(moment->date().addDays(1), QTime(0, 0));
    return now.toLocalTime() >= nextMidnight;
}

QString SalesDetailFormat::displayExpiry(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    const std::optional<QDateTime> moment = readTime(text);
    if (!moment) return *text;
    return zt_core::DateTimeUtils::displayOrderDate(*moment);
}

}  // namespace rodi
