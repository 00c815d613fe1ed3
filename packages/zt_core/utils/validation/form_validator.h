#pragma once

#include <functional>
#include <optional>

#include <QRegularExpression>
#include <QString>

#include "zt_core/utils/validation/text_input_formatter.h"

namespace zt_core {

// The checks and typing rules of every form. A validator returns the message
// to show under the field, or none when the text is acceptable. "Empty" is a
// text of length 0; "blank" is empty after trimming; a null text counts as
// both. With `optional` set, an empty (or, where stated, blank) text passes.
class FormValidator {
public:
    using Message = std::optional<QString>;
    using Validator = std::function<Message(const QString&)>;

    static Message validateRequired(const QString& text, bool optional = false);  // blank
    static Message validateEmail(const QString& text, bool optional = false);
    static Message validatePhone(const QString& text, bool optional = false);
    static Message validateName(const QString& text, bool optional = false);      // blank
    static Message validateCityName(const QString& text, bool optional = false);  // blank
    static Message validateCountryName(const QString& text);
    static Message validateAddress(const QString& text, bool optional = false);   // blank
    static Message validatePincode(const QString& text);
    static Message validatePan(const QString& text, bool optional = false);
    static Message validateGst(const QString& text, bool optional = false);
    static Message validateAadhar(const QString& text);
    static Message validateText(const QString& text);
    static Message validatePassword(const QString& text, bool optional = false);
    static Message validateConfirmPassword(const QString& confirmation, const QString& password);
    // Exactly five digits.
    static bool validateOtp(const QString& text);

    // The validators that screens hand to their fields as callbacks.
    static Validator requiredValidator(bool optional = false);
    static Validator emailValidator(bool optional = false);
    static Validator phoneValidator(bool optional = false);
    static Validator nameValidator(bool optional = false);
    static Validator cityNameValidator(bool optional = false);
    static Validator panValidator(bool optional = false);
    static Validator passwordValidator(bool optional = false);

    // Typing rules.
    static InputFormatters emailInputFormatters();
    static InputFormatters nameInputFormatters(int maxLength = 40);
    static InputFormatters mobileInputFormatters(int maxLength);
    static InputFormatters companyNameInputFormatters();
    static InputFormatters panInputFormatters();
    static InputFormatters gstInputFormatters();

    // One-character patterns for the screens' own formatters, and the amount
    // shape (at most two decimals; as an allow pattern it keeps the longest
    // beginning of the text that has that shape).
    static const QRegularExpression& validEmailInputRegExp();
    static const QRegularExpression& validAlphabetOnlyRegExp();
    static const QRegularExpression& validMobileInputRegExp();
    static const QRegularExpression& validCompanyNameRegExp();
    static const QRegularExpression& validAmountRegExp();
};

}  // namespace zt_core
