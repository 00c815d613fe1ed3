#include "zt_data_source/implementation/order_number_text.h"

#include <algorithm>

#include "zt_core/utils/id_generator_helper.h"
#include "zt_core/utils/number_text.h"

namespace zt_data_source {

namespace {

QString numberPart(const QString& text, bool afterFirstDash) {
    QString digits = text;
    if (text.contains(QLatin1Char('-'))) {
        const qsizetype dash = afterFirstDash ? text.indexOf(QLatin1Char('-')) : text.lastIndexOf(QLatin1Char('-'));
        digits = text.mid(dash + 1);
        // "Q-7-3" asked for after its first "-" reads "7-3": the number is
        // the part up to the next "-".
        if (afterFirstDash && digits.contains(QLatin1Char('-'))) digits = digits.left(digits.indexOf(QLatin1Char('-')));
    }
    return digits;
}

}  // namespace

qint64 orderNumberFromText(const QString& text, bool afterFirstDash) {
    if (text.isEmpty() || text == QLatin1String("null")) return 0;
    return zt_core::parseIntegerText(numberPart(text, afterFirstDash).toStdString()).value_or(0);
}

std::optional<qint64> counterFromText(const QString& text, bool afterFirstDash) {
    if (text.isEmpty() || text == QLatin1String("null")) return 0;
    const QString digits = numberPart(text, afterFirstDash).trimmed();
    const std::optional<qint64> n = zt_core::parseIntegerText(digits.toStdString());
    if (n) {
        if (!zt_core::IDGeneratorHelper::isUsableCounter(*n)) return std::nullopt;
        return n;
    }
    // A number that does not fit; anything else is no number and reads 0.
    const QString unsigned_ = digits.startsWith(QLatin1Char('+')) ? digits.mid(1) : digits;
    const bool allDigits = !unsigned_.isEmpty() && std::all_of(unsigned_.begin(), unsigned_.end(),
                                                                 [](QChar c) { return c.isDigit(); });
    if (allDigits) return std::nullopt;
    return 0;
}

}  // namespace zt_data_source
