/*
 * Filters an edit through a chain of formatters, each returning a complete new text and selection.
 * The formatters hold only their settings and change no state, so one instance can serve many
 * edits.
 */
#include "zt_core/utils/validation/text_input_formatter.h"

#include <algorithm>

namespace zt_core {

TextEditingValue applyInputFormatters(const InputFormatters& formatters, const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) {
    TextEditingValue value = newValue;
    // Every formatter gets the same value from before the edit; only the new value is passed
    // along.
    for (const auto& f : formatters) value = f->formatEditUpdate(oldValue, value);
    return value;
}

AllowInputFormatter::AllowInputFormatter(QRegularExpression pattern) : pattern_(std::move(pattern)) {}

TextEditingValue AllowInputFormatter::formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue) const {
    QString kept;
    int base = 0;
    int extent = 0;
    // A selection end moves left by the characters dropped before it.
    auto keptBefore = [](int position, qsizetype start, qsizetype length) {
        return static_cast<int>(std::clamp<qsizetype>(position - start, 0, length));
    };
    // For "a1b2" with the cursor at 3 and a digit pattern, the matches start at 1 and 3. They add
    // 1 and 0, giving "12" with the cursor at 1.
    auto matches = pattern_.globalMatch(newValue.text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        if (m.capturedLength() == 0) continue;
        kept += m.captured();
        base += keptBefore(newValue.selectionBase, m.capturedStart(), m.capturedLength());
        extent += keptBefore(newValue.selectionExtent, m.capturedStart(), m.capturedLength());
    }
    return TextEditingValue{kept, base, extent};
}

LengthLimitingInputFormatter::LengthLimitingInputFormatter(int maxLength) : maxLength_(maxLength) {}

TextEditingValue LengthLimitingInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                                const TextEditingValue& newValue) const {
    // A negative maximum means no limit.
    if (maxLength_ < 0 || newValue.text.size() <= maxLength_) return newValue;
    // Returning the old value leaves text and cursor unmoved. With a selection, the edit may be
    // replacing text, so it is cut to length below instead.
    if (oldValue.text.size() == maxLength_ && oldValue.selectionBase == oldValue.selectionExtent) return oldValue;
    return TextEditingValue{newValue.text.left(maxLength_), std::min(newValue.selectionBase, maxLength_),
                            std::min(newValue.selectionExtent, maxLength_)};
}

TextEditingValue UpperCaseTextFormatter::formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue) const {
    return TextEditingValue{newValue.text.toUpper(), newValue.selectionBase, newValue.selectionExtent};
}

}  // namespace zt_core
