#pragma once

#include <QValidator>

#include "zt_core/utils/validation/text_input_formatter.h"

namespace zt_core {

// Puts a formatter list on a QLineEdit: `lineEdit->setValidator(new
// InputFormattersValidator(FormValidator::panInputFormatters(), lineEdit))`.
// Each edit is formatted against the value the field had before it; set the
// validator before filling the field, or tell it the current text with reset().
class InputFormattersValidator : public QValidator {
    Q_OBJECT
public:
    explicit InputFormattersValidator(InputFormatters formatters, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    void reset(const QString& text);

private:
    InputFormatters formatters_;
    mutable TextEditingValue last_;
};

}  // namespace zt_core
