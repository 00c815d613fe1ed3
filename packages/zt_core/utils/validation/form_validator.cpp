/*
 * Checks form fields and supplies the rules that filter typing into them. Each check works on the
 * whole text and returns its first failing message, or none. The pattern checks rely on anchored
 * expressions, while the typing rules use unanchored one-character patterns that pick the allowed
 * characters out of the text. The callback factories bind the optional flag to the same checks, so
 * a field and a direct call give the same answer. Every expression is a function-local static,
 * compiled on first use and then shared by reference.
 */
#include "zt_core/utils/validation/form_validator.h"

namespace zt_core {

namespace {

using Message = FormValidator::Message;

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Whole-text patterns: anchored as \A...\z, so that a trailing line break
// cannot slip past the end the way it would past "$".
QRegularExpression whole(const QString& pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

bool matchesWhole(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

// Written "[\w-\.]", the class would be a range starting at a class, which PCRE2 refuses;
// the intended set is word characters, "." and "-".
const QRegularExpression& emailPattern() {
    static const QRegularExpression re = whole(QStringLiteral(R"([\w.\-]+@([\w\-]+\.)+[\w\-]{2,4})"));
    return re;
}
const QRegularExpression& phonePattern() {
    static const QRegularExpression re = whole(QStringLiteral("[0-9]{10}"));
    return re;
}
const QRegularExpression& pincodePattern() {
    // The first digit cannot be 0, so "110001" passes and "011000" fails.
    static const QRegularExpression re = whole(QStringLiteral("[1-9][0-9]{5}"));
    return re;
}
const QRegularExpression& panPattern() {
    // Accepts capitals only; panInputFormatters turns typed letters into capitals to fit this.
    static const QRegularExpression re = whole(QStringLiteral("[A-Z]{5}[0-9]{4}[A-Z]{1}"));
    return re;
}
const QRegularExpression& gstPattern() {
    // The parts add up to 2+5+4+1+1+1+1 = 15 characters, the same length gstInputFormatters
    // allows. Characters 3 to 12 have the shape panPattern checks, and the fourteenth must be "Z".
    static const QRegularExpression re = whole(QStringLiteral("[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z]{1}[1-9A-Z]{1}Z[0-9A-Z]{1}"));
    return re;
}
const QRegularExpression& aadharPattern() {
    static const QRegularExpression re = whole(QStringLiteral("[2-9]{1}[0-9]{11}"));
    return re;
}
const QRegularExpression& digitsPattern() {
    static const QRegularExpression re = whole(QStringLiteral("[0-9]+"));
    return re;
}

Message message(const char* text) { return QString::fromUtf8(text); }

std::shared_ptr<const TextInputFormatter> allow(const QRegularExpression& re) {
    return std::make_shared<AllowInputFormatter>(re);
}
std::shared_ptr<const TextInputFormatter> limit(int n) { return std::make_shared<LengthLimitingInputFormatter>(n); }
std::shared_ptr<const TextInputFormatter> upper() { return std::make_shared<UpperCaseTextFormatter>(); }

const QRegularExpression& alphanumericRegExp() {
    // Left unanchored on purpose: the allow formatter gathers every single match, and an anchored
    // pattern would keep nothing of a longer text.
    static const QRegularExpression re(QStringLiteral("[a-zA-Z0-9]"));
    return re;
}

}  // namespace

Message FormValidator::validateRequired(const QString& text, bool optional) {
    if (isBlank(text) && !optional) return message("This field is required");
    return std::nullopt;
}

Message FormValidator::validateEmail(const QString& text, bool optional) {
    // Only a text of length 0 counts as missing. Blanks alone go on to the pattern and fail there,
    // even when the field is optional.
    if (text.isEmpty()) return optional ? std::nullopt : message("Email is required");
    if (!matchesWhole(emailPattern(), text)) return message("Enter a valid email address");
    return std::nullopt;
}

Message FormValidator::validatePhone(const QString& text, bool optional) {
    if (text.isEmpty()) return optional ? std::nullopt : message("Phone number is required");
    if (!matchesWhole(phonePattern(), text)) return message("Enter a valid 10-digit phone number");
    return std::nullopt;
}

Message FormValidator::validateName(const QString& text, bool optional) {
    if (isBlank(text) && !optional) return message("Name is required");
    // The length is taken untrimmed, so a single space in an optional field is refused here.
    if (text.size() == 1) return message("Name must be at least 2 characters long");
    return std::nullopt;
}

Message FormValidator::validateCityName(const QString& text, bool optional) {
    if (isBlank(text) && !optional) return message("City is required");
    if (text.size() == 1) return message("Enter a valid city");
    return std::nullopt;
}

Message FormValidator::validateCountryName(const QString& text) {
    if (isBlank(text)) return message("Country Name is required");
    // Blank text has already returned, so this catches one visible character.
    if (text.size() == 1) return message("Enter a valid country name");
    return std::nullopt;
}

Message FormValidator::validateAddress(const QString& text, bool optional) {
    if (isBlank(text) && !optional) return message("Address is required");
    return std::nullopt;
}

Message FormValidator::validatePincode(const QString& text) {
    if (text.isEmpty()) return message("Pincode is required");
    if (!matchesWhole(pincodePattern(), text)) return message("Enter a valid 6-digit pincode");
    return std::nullopt;
}

Message FormValidator::validatePan(const QString& text, bool optional) {
    if (text.isEmpty()) return optional ? std::nullopt : message("PAN number is required");
    if (!matchesWhole(panPattern(), text)) return message("Enter a valid PAN number");
    return std::nullopt;
}

Message FormValidator::validateGst(const QString& text, bool optional) {
    if (text.isEmpty()) return optional ? std::nullopt : message("GST number is required");
    if (!matchesWhole(gstPattern(), text)) return message("Enter a valid GST number");
    return std::nullopt;
}

Message FormValidator::validateAadhar(const QString& text) {
    // There is no optional flag, because an empty text is accepted in every case.
    if (!text.isEmpty() && !matchesWhole(aadharPattern(), text)) return message("Enter a valid 12-digit Aadhaar number");
    return std::nullopt;
}

Message FormValidator::validateText(const QString& text) {
    // Empty text passes; only a length of exactly 1 is refused.
    if (text.size() == 1) return message("Note must be at least 2 characters long");
    return std::nullopt;
}

Message FormValidator::validatePassword(const QString& text, bool optional) {
    if (text.isEmpty()) return optional ? std::nullopt : message("Password is required");
    // Nothing is trimmed, so spaces count towards the six characters.
    if (text.size() < 6) return message("Password must be at least 6 characters long");
    return std::nullopt;
}

Message FormValidator::validateConfirmPassword(const QString& confirmation, const QString& password) {
    // Tested before the comparison, so two empty passwords are reported as missing and not
    // accepted as equal.
    if (confirmation.isEmpty()) return message("Confirm password is required");
    if (confirmation != password) return message("Passwords do not match");
    return std::nullopt;
}

// The size fixes the count and the pattern the kind: "12345" passes, "1234" and "12a45" fail.
bool FormValidator::validateOtp(const QString& text) { return text.size() == 5 && matchesWhole(digitsPattern(), text); }

namespace {
// Not named bind: argument-dependent lookup also finds std::bind for these arguments,
// and clang fails while weighing it.
FormValidator::Validator wrap(Message (*check)(const QString&, bool), bool optional) {
    // The function pointer and flag are captured by value, so the validator can outlive this call.
    return [check, optional](const QString& text) { return check(text, optional); };
}
}  // namespace

// Default arguments do not carry over to a function pointer, so the flag has to be handed to wrap
// explicitly in each factory.
FormValidator::Validator FormValidator::requiredValidator(bool optional) { return wrap(&validateRequired, optional); }
FormValidator::Validator FormValidator::emailValidator(bool optional) { return wrap(&validateEmail, optional); }
FormValidator::Validator FormValidator::phoneValidator(bool optional) { return wrap(&validatePhone, optional); }
FormValidator::Validator FormValidator::nameValidator(bool optional) { return wrap(&validateName, optional); }
FormValidator::Validator FormValidator::cityNameValidator(bool optional) { return wrap(&validateCityName, optional); }
FormValidator::Validator FormValidator::panValidator(bool optional) { return wrap(&validatePan, optional); }
FormValidator::Validator FormValidator::passwordValidator(bool optional) { return wrap(&validatePassword, optional); }

InputFormatters FormValidator::emailInputFormatters() { return {allow(validEmailInputRegExp()), limit(50)}; }
InputFormatters FormValidator::nameInputFormatters(int maxLength) {
    return {allow(validAlphabetOnlyRegExp()), limit(maxLength)};
}
// Filtering comes before the limit so that dropped characters use up no length. With a limit of 5,
// pasting "98-765" gives "98765"; the other way round it would be cut to "98-76" and end as
// "9876".
InputFormatters FormValidator::mobileInputFormatters(int maxLength) {
    return {allow(validMobileInputRegExp()), limit(maxLength)};
}
InputFormatters FormValidator::companyNameInputFormatters() { return {allow(validCompanyNameRegExp()), limit(40)}; }
// The filter takes both cases, so lower-case letters survive it and are capitalised in the last
// step.
InputFormatters FormValidator::panInputFormatters() { return {allow(alphanumericRegExp()), limit(10), upper()}; }
InputFormatters FormValidator::gstInputFormatters() { return {allow(alphanumericRegExp()), limit(15), upper()}; }

const QRegularExpression& FormValidator::validEmailInputRegExp() {
    static const QRegularExpression re(QStringLiteral(R"([a-zA-Z0-9@._\-])"));
    return re;
}
const QRegularExpression& FormValidator::validAlphabetOnlyRegExp() {
    static const QRegularExpression re(QStringLiteral("[a-zA-Z ]"));
    return re;
}
const QRegularExpression& FormValidator::validMobileInputRegExp() {
    static const QRegularExpression re(QStringLiteral("[0-9]"));
    return re;
}
const QRegularExpression& FormValidator::validCompanyNameRegExp() {
    // The "-" stands last in the class so that it means itself and not a range.
    static const QRegularExpression re(QStringLiteral("[a-zA-Z0-9 &.,'-]"));
    return re;
}
const QRegularExpression& FormValidator::validAmountRegExp() {
    // The "^" allows one match at the start only: "12.345" keeps "12.34", and the rest is not
    // picked up as a second match. Each part may be absent, so half-typed amounts such as "12." or
    // ".5" stay. Text starting with a letter matches with length 0, which the allow formatter
    // skips.
    static const QRegularExpression re(QStringLiteral(R"(^\d*\.?\d{0,2})"));
    return re;
}

}  // namespace zt_core
