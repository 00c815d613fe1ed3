#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"

#include <cmath>

#include "zt_core/utils/date_pattern.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

QString qtyText(double quantity) {
    if (!std::isfinite(quantity) || std::fabs(quantity) >= 1e15) return zt_core::doubleToQString(quantity);
    // Figures added up here (an order's open units, 1.5 less 1.2) carry the
    // binary sums' noise; quantities go at most 4 decimals deep.
    const double units = std::round(quantity * 1e4) / 1e4;
    if (units == std::trunc(units)) return QString::number(static_cast<qint64>(units));
    return zt_core::doubleToQString(units);
}

std::optional<QDateTime> SalesDetailFormat::readTime(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    QString iso = *text;
    const qsizetype blank = iso.indexOf(QLatin1Char(' '));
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
