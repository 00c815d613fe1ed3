/*
 * Runs a formatter list as a validator: each call rewrites the text and cursor in place and
 * remembers the result as the old value for the next call.
 */
#include "zt_core/widgets/input_formatters_validator.h"

namespace zt_core {

InputFormattersValidator::InputFormattersValidator(InputFormatters formatters, QObject* parent)
    : QValidator(parent), formatters_(std::move(formatters)) {}

QValidator::State InputFormattersValidator::validate(QString& input, int& pos) const {
    const TextEditingValue result = applyInputFormatters(formatters_, last_, TextEditingValue::collapsed(input, pos));
    input = result.text;
    pos = std::clamp(result.selectionExtent, 0, static_cast<int>(input.size()));
    last_ = TextEditingValue::collapsed(input, pos);
    // The state is the same for every edit; a formatter refuses one by changing the text.
    return Acceptable;
}

void InputFormattersValidator::reset(const QString& text) {
    last_ = TextEditingValue::collapsed(text, static_cast<int>(text.size()));
}

}  // namespace zt_core

#include "moc_input_formatters_validator.cpp"
