#pragma once

#include <QString>

namespace zt_core {

// Money and quantity texts of screens and receipts, and the rounding of the
// amounts that go into requests.
struct NumberFormatter {
    // Written with exactly two decimals (halves away from zero on the stored
    // binary value) and read back: the rounding of finished totals and of
    // every amount sent in a request. Not interchangeable with rounding2.
    static double roundDouble(double value);
    // 3.0 gives "3"; otherwise three decimals with trailing zeros and then a
    // trailing point removed (2.50 gives "2.5", 1.0004 gives "1").
    static QString qty(double quantity);
    // A whole number as an integer text, otherwise the shortest text that
    // reads back as the same number.
    static QString formatNumber(double value);
    // Pattern "0.####": at most four decimals, trailing zeros dropped, no grouping.
    static QString removeLastFromDouble(double value);
    // Simple currency format: "INR" in Indian grouping, any other code in the
    // "en_US" form; "DH" and "DHS" are dirhams ("AED").
    static QString price(double amount, const QString& currency = QStringLiteral("INR"));
    static QString currencySymbol(const QString& code);
    // Rounded with roundDouble, in rupees with no decimals when whole.
    static QString getCurrencyFormat(double amount);
    // "1.2K", "3.4M", "5.6B"; the trillions mark T is shown as K.
    static QString compactNumber(double value);
};

// The number times 100, rounded to the nearest whole number with halves away
// from zero, divided by 100: the rounding of intermediate cart amounts.
struct Rounding2 {
    static double rounding2(double value);
};

// "#,##,##0.00" in "en_IN": 1234567.5 gives "12,34,567.50".
QString addCommaToDouble(double value);

}  // namespace zt_core
