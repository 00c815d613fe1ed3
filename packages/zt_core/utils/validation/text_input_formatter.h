#pragma once

#include <memory>
#include <vector>

#include <QRegularExpression>
#include <QString>

namespace zt_core {

// A field's text and its selection (both ends equal for a plain cursor).
struct TextEditingValue {
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;

    static TextEditingValue collapsed(const QString& text, int cursor) { return {text, cursor, cursor}; }
    bool operator==(const TextEditingValue&) const = default;
};

// Restricts what typing does to a field: given the value before and after an
// edit, returns the value the field takes.
class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    virtual TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const = 0;
};

using InputFormatters = std::vector<std::shared_ptr<const TextInputFormatter>>;

// Runs the formatters in order, each on the result of the one before.
TextEditingValue applyInputFormatters(const InputFormatters& formatters, const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue);

// Keeps only the parts of the text that the pattern matches, in order.
class AllowInputFormatter : public TextInputFormatter {
public:
    explicit AllowInputFormatter(QRegularExpression pattern);
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;

private:
    QRegularExpression pattern_;
};

// Stops input at `maxLength` characters: an edit that would pass it on a full
// field is refused, a longer paste into a shorter field is cut.
class LengthLimitingInputFormatter : public TextInputFormatter {
public:
    explicit LengthLimitingInputFormatter(int maxLength);
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;

private:
    int maxLength_;
};

// Typed letters become capitals; the selection stays where it was.
class UpperCaseTextFormatter : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;
};

}  // namespace zt_core
