/*
 * Decides whether an edit to a quantity or amount field may stand. The whole new text is judged,
 * not the typed key, and formatEditUpdate returns either the new value unchanged or the old one.
 */
#include "zt_widgets/dialogs/input_formatters.h"

#include <QRegularExpression>

namespace zt_widgets {

namespace {
bool decimalWithin(const QString& text, int before, int after) {
    // Every part is optional, so a lone "." passes too, with no digits on either side.
    static const QRegularExpression pattern(QStringLiteral("^\\d*\\.?\\d*$"));
    if (!pattern.match(text).hasMatch()) return false;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype whole = point < 0 ? text.size() : point;
    // For "12.125" the point is at 2 of 6 characters, leaving 3 after it.
    const qsizetype fraction = point < 0 ? 0 : text.size() - point - 1;
    return whole <= before && fraction <= after;
}
}  // namespace

bool QtyInputFormatter::accepts(const QString& text, bool allowDecimal) {
    if (text.isEmpty()) return true;
    // Returns before the check for zero, so "0" can be typed on the way to "0.5".
    if (allowDecimal) return decimalWithin(text, 10, 3);
    static const QRegularExpression digits(QStringLiteral("^\\d*$"));
    // At most ten digits reach the conversion, which therefore cannot overflow.
    if (text.size() > 10 || !digits.match(text).hasMatch()) return false;
    return text.toLongLong() > 0;
}

zt_core::TextEditingValue QtyInputFormatter::formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                                              const zt_core::TextEditingValue& newValue) const {
    return accepts(newValue.text, allowDecimal_) ? newValue : oldValue;
}

bool DecimalTextInputFormatter::accepts(const QString& text) {
    return text.isEmpty() || decimalWithin(text, 6, 2);
}

zt_core::TextEditingValue DecimalTextInputFormatter::formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                                                      const zt_core::TextEditingValue& newValue) const {
    return accepts(newValue.text) ? newValue : oldValue;
}

}  // namespace zt_widgets
