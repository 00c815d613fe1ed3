#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

namespace zt_core {

// The date patterns of the system's texts, read the way the back office and
// the screens write them (Unicode pattern letters, English "en_US" names), not
// Qt's: "EEE" is the short weekday, "a" the AM/PM marker, "hh" always the
// 12-hour clock and "HH" always the 24-hour one, with or without a marker.
// Every pattern of the system goes through here and nowhere else.
//
// Letters: y (yy = two digits), M/L (MMM short, MMMM full name), d, E (EEEE full),
// H, h, k, K, m, s, S (fraction), a; 'quoted' text and other characters are literal.
class DatePattern {
public:
    // The moment's own fields (a UTC moment formats as UTC); the empty text for
    // an invalid moment.
    static QString format(const QDateTime& moment, const QString& pattern);
    // Local time. Lenient: text after the pattern is ignored and fields out of
    // range roll over (month 13 is January of the next year). Strict: the
    // whole text must fit and every field must be in range. Fields the pattern
    // lacks default to 1970-01-01 00:00:00. Digits are ASCII only, and a moment
    // outside the range QDateTime holds gives none, and so does a date of all
    // zeros (year, month and day 0: "no date").
    static std::optional<QDateTime> parse(const QString& text, const QString& pattern, bool strict = false);
    // ISO-8601 date or date-time: "2025-03-05", "20250305", "2025-03-05 14:07",
    // "2025-03-05T14:07:00.123+05:30", "...Z". With a zone the result is in UTC,
    // without one in local time. Fields out of range roll over; a date of all
    // zeros gives none.
    static std::optional<QDateTime> parseIso(const QString& text);
};

}  // namespace zt_core
