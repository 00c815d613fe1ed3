#pragma once

// The readers of an online order's money texts: comma lists aligned by
// position, and value texts such as "5%" or "₹40".

#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/models/sale/calculated_tax.h"

namespace rodi {

// The text as a double; 0 when it does not read (or is not finite).
double parseDoubleSafe(const QString& text);

// Split at ",", each part trimmed, empty parts dropped: "" gives [].
QStringList splitCsv(const QString& text);

struct ChargeParseResult {
    double value = 0.0;
    bool isPercentage = false;

    bool operator==(const ChargeParseResult&) const = default;
};

// "5%" and " 5 %" are 5 percent; a leading sign that is not a digit, "." or
// "-" (a currency sign) is dropped: "₹40" is 40. "" is 0, not a percentage.
ChargeParseResult parseChargeValue(const QString& text);

// Two decimals the way the back office rounds: formatted, then read back.
double roundMoney2(double value);

// The taxes of four aligned comma texts, cut to the shortest list: an id that
// is not a number is skipped (its position is not reused), a value below or
// at 0 after scaling by `ratio` is dropped, the percentage drops its "%".
// The name on the bill is the name, "@" and the percentage as received.
std::vector<zt_core::CalculatedTax> csvTaxes(const QString& ids, const QString& names, const QString& percentages,
                                             const QString& values, double ratio = 1.0);

}  // namespace rodi
