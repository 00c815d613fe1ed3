#pragma once

// The two texts every sales-order screen writes the same way: a quantity and
// a back-office time.

#include <optional>

#include <QDateTime>
#include <QString>

namespace rodi {

// A whole value without decimals (2.0 is "2"), any other in its shortest
// decimal form (1.5 is "1.5"), to at most 4 decimals (1.5 - 1.2 is "0.3").
QString qtyText(double quantity);
// A line's quantity, its unit when it has one, " × " and its price with two
// decimals: "2 Box × 150.00"; a line with no unit name reads "2 × 150.00",
// never with the unit's blank left doubled before the sign.
QString quantityTimesPrice(double quantity, const QString& unit, double price);

struct SalesDetailFormat {
    // A time as the back office sent it, for display: empty for an empty or
    // missing text; read as an ISO date-time once its first blank is a "T",
    // and shown in local time as DateTimeUtils::displayOrderDateTime writes
    // it. A text that does not read is shown as received, never as an empty
    // or invented time.
    static QString dateTime(const std::optional<QString>& text);

    // A quotation stays valid through the whole of its expiry day: expired
    // from the next local midnight on (31 May 2024 expires at 1 June 00:00).
    // An empty text, or one that does not read as a date-time once its first
    // blank is a "T", never expires.
    static bool isExpired(const std::optional<QString>& text, const QDateTime& now = QDateTime::currentDateTime());
    // The expiry day as "dd MMM yyyy" in local time; empty for an empty
    // text, the text as received when it does not read.
    static QString displayExpiry(const std::optional<QString>& text);
    // The same reading: none for an empty or unreadable text.
    static std::optional<QDateTime> readTime(const std::optional<QString>& text);
};

}  // namespace rodi
