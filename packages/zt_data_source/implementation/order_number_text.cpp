#include "zt_data_source/implementation/order_number_text.h"

#include "zt_core/utils/number_text.h"

namespace zt_data_source {

qint64 orderNumberFromText(const QString& text, bool afterFirstDash) {
    if (text.isEmpty() || text == QLatin1String("null")) return 0;
    QString digits = text;
    if (text.contains(QLatin1Char('-'))) {
        const qsizetype dash = afterFirstDash ? text.indexOf(QLatin1Char('-')) : text.lastIndexOf(QLatin1Char('-'));
        digits = text.mid(dash + 1);
        // "Q-7-3" asked for after its first "-" reads "7-3": the number is
        // the part up to the next "-".
        if (afterFirstDash && digits.contains(QLatin1Char('-'))) digits = digits.left(digits.indexOf(QLatin1Char('-')));
    }
    return zt_core::parseIntegerText(digits.toStdString()).value_or(0);
}

}  // namespace zt_data_source
