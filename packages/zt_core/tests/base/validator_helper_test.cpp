#include <gtest/gtest.h>

#include "zt_core/utils/validation/validator_helper.h"

using namespace zt_core;

namespace {

std::string messageOf(const ValidatorHelper::Message& m) { return m ? m->toStdString() : "valid"; }

}  // namespace

TEST(ValidatorHelper, BasicPhoneInputCountsDigitsOfTheTrimmedText) {
    const struct {
        const char* phone;
        bool optional;
        const char* expected;
    } cases[] = {
        {"12345", false, "Enter a valid phone number"},       // 5 digits
        {"123456", false, "valid"},                           // 6 digits
        {"  123456  ", false, "valid"},                       // blanks around it are not counted
        {"123456789012345", false, "valid"},                  // 15 digits
        {"1234567890123456", false, "Enter a valid phone number"},  // 16 digits
        {"98765-43210", false, "Enter a valid phone number"},  // a hyphen between the digits
        {"+919876543210", false, "Enter a valid phone number"},
        {"", true, "valid"},
        {"   ", true, "valid"},
        {"", false, "Phone number is required"},
        {"  ", false, "Phone number is required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        const ValidatorHelper::Message m = ValidatorHelper::validateBasicPhoneInput(QString::fromLatin1(c.phone), c.optional);
        EXPECT_EQ(messageOf(m), c.expected);
        EXPECT_EQ(ValidatorHelper::validatePhoneNumber(QString::fromLatin1(c.phone), c.optional), m);
    }
    EXPECT_EQ(ValidatorHelper::validateBasicPhoneInput(std::nullopt), QStringLiteral("Phone number is required"));
    EXPECT_EQ(ValidatorHelper::validateBasicPhoneInput(std::nullopt, true), std::nullopt);
}

TEST(ValidatorHelper, SiblingFlavourUsesItsOperatorPatternOnTheUntrimmedPhone) {
    ValidatorHelper::setSiblingFlavourCheck([] { return true; });
    EXPECT_EQ(ValidatorHelper::validatePhoneNumber(QStringLiteral("08012345678")), std::nullopt);
    EXPECT_EQ(ValidatorHelper::validatePhoneNumber(QStringLiteral("+2348012345678")), std::nullopt);
    EXPECT_EQ(ValidatorHelper::validatePhoneNumber(QStringLiteral(" 08012345678")),
              QStringLiteral("Enter a valid phone number"));
    EXPECT_EQ(ValidatorHelper::validatePhoneNumber(QStringLiteral("123456")), QStringLiteral("Enter a valid phone number"));
    EXPECT_EQ(ValidatorHelper::validatePhoneNumber(QString()), QStringLiteral("Phone number is required"));
    EXPECT_EQ(ValidatorHelper::validatePhoneNumber(QString(), true), std::nullopt);
    ValidatorHelper::setSiblingFlavourCheck({});
    EXPECT_EQ(ValidatorHelper::validatePhoneNumber(QStringLiteral("123456")), std::nullopt);
}

TEST(ValidatorHelper, CountryRulesComeFromTheNumberingMetadata) {
    const struct {
        const char* country;
        int maxLength;
    } lengths[] = {
        {"IT", 10},  // mobile lengths 9 and 10
        {"IN", 10},
        {"DE", 11},
        {"ZZ", 15},  // unknown
        {"", 15},
        {"in", 10},  // the code is read in any case
    };
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.country);
        EXPECT_EQ(ValidatorHelper::phoneMaxLengthForCountry(QString::fromLatin1(c.country)), c.maxLength);
    }
    const char* const invalidForCountry = "Enter a valid phone number for the selected country";
    EXPECT_EQ(ValidatorHelper::validatePhoneForCountryOnSave(QStringLiteral("IN"), QStringLiteral("9876543210")),
              std::nullopt);
    EXPECT_EQ(ValidatorHelper::validatePhoneForCountryOnSave(QStringLiteral("IN"), QStringLiteral("1234567")),
              QString::fromLatin1(invalidForCountry));
    EXPECT_EQ(ValidatorHelper::validatePhoneForCountryOnSave(QStringLiteral("ZZ"), QStringLiteral("9876543210")),
              QString::fromLatin1(invalidForCountry));
    // The basic check comes first, with its own message.
    EXPECT_EQ(ValidatorHelper::validatePhoneForCountryOnSave(QStringLiteral("IN"), QStringLiteral("98-76")),
              QStringLiteral("Enter a valid phone number"));
}

TEST(ValidatorHelper, MobileFormattersLetOnlyDigitsThroughUpToTheCountryLength) {
    const InputFormatters italy = ValidatorHelper::mobileInputFormattersForCountry(QStringLiteral("IT"));
    const TextEditingValue typed =
        applyInputFormatters(italy, TextEditingValue::collapsed(QString(), 0),
                             TextEditingValue::collapsed(QStringLiteral("31a2-345 678901"), 15));
    EXPECT_EQ(typed.text, QStringLiteral("3123456789"));
    const InputFormatters unknown = ValidatorHelper::mobileInputFormattersForCountry(QStringLiteral("ZZ"));
    const TextEditingValue long15 = applyInputFormatters(
        unknown, TextEditingValue::collapsed(QString(), 0), TextEditingValue::collapsed(QStringLiteral("12345678901234567"), 17));
    EXPECT_EQ(long15.text.size(), 15);
}

TEST(ValidatorHelper, PhoneChangeIgnoresLeadingZerosAndBlanks) {
    const struct {
        std::optional<QString> oldPhone;
        const char* newPhone;
        bool changed;
    } cases[] = {
        {std::nullopt, "9876543210", false},  // no old phone
        {QStringLiteral("09876543210"), " 9876543210 ", false},
        {QStringLiteral("  009876543210"), "9876543210", false},
        {QStringLiteral("9876543210"), "9876543211", true},
        {QStringLiteral(""), "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newPhone);
        EXPECT_EQ(ValidatorHelper::isPhoneNumberChanged(c.oldPhone, QString::fromLatin1(c.newPhone)), c.changed);
    }
}

TEST(ValidatorHelper, StoredPhoneGetsALeadingZeroOnlyWhenThatMakesItValid) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"9876543210", "9876543210"},  // valid: unchanged
        {" 9876543210 ", "9876543210"},
        {"12345", "012345"},           // 5 digits: valid once "0" is in front
        {"0123", "0123"},              // begins with "0": left as it is
        {"12-34", "12-34"},            // nothing makes it valid
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ValidatorHelper::canonicalizeStoredPhone(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown));
    }
}
