/*
 * Checks the form rules at three levels: validators that judge a finished text, formatters that
 * reshape a text while it is edited, and a real line edit that joins the two. The validators run
 * from one table of inputs and expected messages, the formatters on plain text and cursor values
 * without a widget. The last test sends key presses through a validator built from the PAN
 * formatters, then passes the resulting text to the PAN validator.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/input_formatters_validator.h"

using zt_core::FormValidator;
using zt_core::TextEditingValue;

namespace {

using Check = std::function<FormValidator::Message(const QString&)>;

// One row of the validator table. The name appears only in the failure output, so it should tell
// the row apart from its neighbours.
struct Case {
    const char* name;
    // Holds either a plain validate function or the callable that a validator factory returns, so
    // both kinds fit one table.
    Check check;
    QString text;
    // No value means the text is accepted. That differs from an empty message, which would compare
    // unequal to it.
    std::optional<QString> expected;
};

}  // namespace

// Rows for one rule sit together and cover its edges: empty, blank, too short, malformed and
// accepted. Passing true to a factory waives the empty check only; a one-letter name still fails
// the length rule when the field is optional.
TEST(FormValidator, ValidatorTable) {
    const auto none = std::optional<QString>();
    // Functions that take a second argument are wrapped in lambdas, because a function pointer
    // carries no default arguments and std::function calls with the text alone. The
    // confirm-password rows use the wrapper to fix the password being compared, "secret1".
    const std::vector<Case> cases = {
        {"required blank", FormValidator::requiredValidator(), "  ", "This field is required"},
        {"required optional", FormValidator::requiredValidator(true), "  ", none},
        {"email empty", FormValidator::emailValidator(), "", "Email is required"},
        {"email spaces are not empty", FormValidator::emailValidator(), "  ", "Enter a valid email address"},
        {"email ok", FormValidator::emailValidator(), "first.last-x@shop-1.co.in", none},
        {"email dash and dot before @", FormValidator::emailValidator(), "a-b.c_d@x.com", none},
        {"email long tld", FormValidator::emailValidator(), "a@b.museum", "Enter a valid email address"},
        {"email trailing line break", FormValidator::emailValidator(), "a@b.com\n", "Enter a valid email address"},
        {"email optional empty", FormValidator::emailValidator(true), "", none},
        {"phone", FormValidator::phoneValidator(), "98765 43210", "Enter a valid 10-digit phone number"},
        {"phone ok", FormValidator::phoneValidator(), "9876543210", none},
        {"phone empty", FormValidator::phoneValidator(), "", "Phone number is required"},
        {"name one letter", FormValidator::nameValidator(), "A", "Name must be at least 2 characters long"},
        {"name one letter optional", FormValidator::nameValidator(true), "A", "Name must be at least 2 characters long"},
        {"name empty optional", FormValidator::nameValidator(true), "", none},
        {"name blank", FormValidator::nameValidator(), " ", "Name is required"},
        {"city", FormValidator::cityNameValidator(), "X", "Enter a valid city"},
        {"city blank", FormValidator::cityNameValidator(), "", "City is required"},
        {"country", FormValidator::validateCountryName, "", "Country Name is required"},
        {"country one", FormValidator::validateCountryName, "I", "Enter a valid country name"},
        {"address", [](const QString& t) { return FormValidator::validateAddress(t); }, " \t", "Address is required"},
        {"pincode 0", FormValidator::validatePincode, "012345", "Enter a valid 6-digit pincode"},
        {"pincode 5", FormValidator::validatePincode, "560001", none},
        {"pincode empty", FormValidator::validatePincode, "", "Pincode is required"},
        {"pan ok", FormValidator::panValidator(), "ABCDE1234F", none},
        {"pan lower", FormValidator::panValidator(), "abcde1234f", "Enter a valid PAN number"},
        {"pan empty", FormValidator::panValidator(), "", "PAN number is required"},
        {"gst ok", [](const QString& t) { return FormValidator::validateGst(t); }, "29ABCDE1234F1Z5", none},
        {"gst letter in 13th", [](const QString& t) { return FormValidator::validateGst(t); }, "29ABCDE1234FAZB", none},
        {"gst zero in 13th", [](const QString& t) { return FormValidator::validateGst(t); }, "29ABCDE1234F0Z5",
         "Enter a valid GST number"},
        {"gst lower", [](const QString& t) { return FormValidator::validateGst(t); }, "29abcde1234f1z5",
         "Enter a valid GST number"},
        {"gst optional", [](const QString& t) { return FormValidator::validateGst(t, true); }, "", none},
        {"aadhaar empty", FormValidator::validateAadhar, "", none},
        {"aadhaar starts 1", FormValidator::validateAadhar, "123456789012", "Enter a valid 12-digit Aadhaar number"},
        {"aadhaar ok", FormValidator::validateAadhar, "234567890123", none},
        {"note one", FormValidator::validateText, "x", "Note must be at least 2 characters long"},
        {"note empty", FormValidator::validateText, "", none},
        {"password five", FormValidator::passwordValidator(), "12345", "Password must be at least 6 characters long"},
        {"password empty optional", FormValidator::passwordValidator(true), "", none},
        {"password empty", FormValidator::passwordValidator(), "", "Password is required"},
        {"confirm empty", [](const QString& t) { return FormValidator::validateConfirmPassword(t, "secret1"); }, "",
         "Confirm password is required"},
        {"confirm differs", [](const QString& t) { return FormValidator::validateConfirmPassword(t, "secret1"); },
         "Secret1", "Passwords do not match"},
        {"confirm same", [](const QString& t) { return FormValidator::validateConfirmPassword(t, "secret1"); }, "secret1",
         none},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing row.
    for (const auto& c : cases) EXPECT_EQ(c.check(c.text), c.expected) << c.name;
    // A null text counts as empty.
    EXPECT_EQ(FormValidator::validateEmail(QString()), "Email is required");
}

// This check answers yes or no instead of giving a message. Four and six digits fail on either
// side of the accepted five, and "12a45" shows that the right length is not enough.
TEST(FormValidator, OneTimePassword) {
    struct OtpCase {
        QString text;
        bool ok;
    };
    for (const auto& c : std::vector<OtpCase>{{"12345", true}, {"1234", false}, {"123456", false}, {"12a45", false}, {"", false}}) {
        EXPECT_EQ(FormValidator::validateOtp(c.text), c.ok) << c.text.toStdString();
    }
}

TEST(FormValidator, FormatterSets) {
    // Simulates one edit: the old text and the new one, each with its cursor at the end, pass
    // through the whole formatter list, and only the resulting text is returned.
    auto type = [](const zt_core::InputFormatters& f, const QString& old, const QString& typed) {
        return zt_core::applyInputFormatters(f, TextEditingValue::collapsed(old, old.size()),
                                             TextEditingValue::collapsed(typed, typed.size()))
            .text;
    };
    EXPECT_EQ(type(FormValidator::emailInputFormatters(), "", "a b+c@x.com"), "abc@x.com");
    // The digit is dropped before the length is cut: "John Smith" shortened to five keeps the
    // space. Cutting first would leave "Jo3hn", and so "John".
    EXPECT_EQ(type(FormValidator::nameInputFormatters(5), "", "Jo3hn Smith"), "John ");
    // Twelve digits remain once the signs and spaces are gone, and the first ten are kept. The
    // leading 91 counts towards the limit and is not stripped as a prefix.
    EXPECT_EQ(type(FormValidator::mobileInputFormatters(10), "", "+91 98765-43210"), "9198765432");
    EXPECT_EQ(type(FormValidator::companyNameInputFormatters(), "", "A&B (Pvt.) Ltd, O'Neil-Co"), "A&B Pvt. Ltd, O'Neil-Co");
    EXPECT_EQ(type(FormValidator::gstInputFormatters(), "", "29abcde1234f1z5"), "29ABCDE1234F1Z5");
    // A full field refuses the next character; a long paste into a shorter one is cut.
    EXPECT_EQ(type(FormValidator::panInputFormatters(), "ABCDE1234F", "ABCDE1234FX"), "ABCDE1234F");
    // Upper-casing gives thirteen characters, "ABCDE1234FXYZ", of which the first ten stay.
    EXPECT_EQ(type(FormValidator::panInputFormatters(), "AB", "ABcde1234fxyz"), "ABCDE1234F");

    // Here the pattern keeps the leading part that is still a valid amount: a third decimal is
    // dropped from "12.345", and "1.2.3" ends before its second point.
    zt_core::AllowInputFormatter amount(FormValidator::validAmountRegExp());
    EXPECT_EQ(amount.formatEditUpdate({}, TextEditingValue::collapsed("12.345", 6)).text, "12.34");
    EXPECT_EQ(amount.formatEditUpdate({}, TextEditingValue::collapsed("1.2.3", 5)).text, "1.2");

    // The cursor moves left by the characters dropped before it.
    zt_core::AllowInputFormatter digits(FormValidator::validMobileInputRegExp());
    // The cursor at 3 stands after "1a2". Losing the "a" moves it to 2, while the "b" behind it
    // has no effect.
    EXPECT_EQ(digits.formatEditUpdate({}, TextEditingValue{"1a2b3", 3, 3}), (TextEditingValue{"123", 2, 2}));
    zt_core::UpperCaseTextFormatter upper;
    // Upper-casing keeps the length here, so the selection from 0 to 1 must come back unchanged.
    EXPECT_EQ(upper.formatEditUpdate({}, TextEditingValue{"ab", 0, 1}), (TextEditingValue{"AB", 0, 1}));
}

// Sends the keys one by one, so the formatters see each intermediate text rather than one paste,
// and the field must show their rewritten result.
TEST(FormValidator, TypingIntoAPanField) {
    QLineEdit field;
    field.setObjectName("panField");
    // QLineEdit does not take ownership of its validator; making the field its parent frees it
    // with the field.
    field.setValidator(new zt_core::InputFormattersValidator(FormValidator::panInputFormatters(), &field));
    field.show();
    // The "!" is refused without stopping the letters after it, and the lower-case letters arrive
    // as capitals.
    QTest::keyClicks(&field, "abc!de12");
    EXPECT_EQ(field.text(), "ABCDE12");
    QTest::keyClicks(&field, "34f");
    EXPECT_EQ(field.text(), "ABCDE1234F");
    QTest::keyClicks(&field, "g");  // the eleventh character is refused
    EXPECT_EQ(field.text(), "ABCDE1234F");
    // Ties both sides together: the text that the formatters let through is also one the validator
    // accepts.
    EXPECT_EQ(FormValidator::validatePan(field.text()), std::nullopt);
}
