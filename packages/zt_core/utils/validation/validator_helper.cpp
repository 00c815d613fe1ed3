/*
 * Checks phone numbers at two levels: a quick shape test while editing, and a libphonenumber test
 * against the chosen country on save. An installed flavour check decides on each call whether the
 * shape test is the plain digit rule or the sibling product's operator pattern. The country rules
 * also give the length limit for typing. Stored numbers are compared and normalised with the same
 * helpers, so changing the shape test also changes which numbers get a leading zero back.
 */
#include "zt_core/utils/validation/validator_helper.h"

#include <string>

#include <QRegularExpression>

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

namespace zt_core {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

std::function<bool()>& siblingFlavourCheck() {
    // One slot shared by the setter and the reader; it stays empty until a check is installed.
    static std::function<bool()> check;
    return check;
}

const QRegularExpression& digitsOnlyPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+$"));
    return pattern;
}

// The sibling product's operators (Ethiopia, Nigeria, Ghana), built once.
const QRegularExpression& tavoroPattern() {
    // The prefix "05" appears in two alternatives, so such a number may have 11 digits (2+9) or 10
    // (2+8).
    static const QRegularExpression pattern(
        QStringLiteral("^((?:\\+251|\\+2347|07|05)[0-9]{9}|(?:\\+23480|\\+23481|\\+23490|\\+23491|080|081|090|091)[0-9]{8}"
                       "|(?:\\+2341|01)[0-9]{7}|(?:\\+2332|\\+2333|\\+2335|02|03|05)[0-9]{8})$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString withoutLeadingZeros(const QString& phone) {
    static const QRegularExpression zeros(QStringLiteral("^0+"));
    // Trimming comes first, since the pattern would not reach zeros behind a leading blank.
    QString out = phone.trimmed();
    return out.remove(zeros);
}

ValidatorHelper::Message text(const char* message) { return QString::fromLatin1(message); }

}  // namespace

void ValidatorHelper::setSiblingFlavourCheck(std::function<bool()> check) { siblingFlavourCheck() = std::move(check); }

ValidatorHelper::Message ValidatorHelper::validateBasicPhoneInput(const std::optional<QString>& phone, bool optional) {
    const QString trimmed = phone.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) return optional ? std::nullopt : text("Phone number is required");
    // Accepts 6 to 15 digits and nothing else, so a leading "+" fails.
    if (!digitsOnlyPattern().match(trimmed).hasMatch() || trimmed.size() < 6 || trimmed.size() > 15) {
        return text("Enter a valid phone number");
    }
    return std::nullopt;
}

ValidatorHelper::Message ValidatorHelper::validatePhoneNumber(const std::optional<QString>& phone, bool optional) {
    const auto& sibling = siblingFlavourCheck();
    // With no check installed, the plain digit rule applies.
    if (!sibling || !sibling()) return validateBasicPhoneInput(phone, optional);
    // This branch does not trim, so a text of blanks fails the pattern even when optional.
    if (!phone || phone->isEmpty()) return optional ? std::nullopt : text("Phone number is required");
    if (!tavoroPattern().match(*phone).hasMatch()) return text("Enter a valid phone number");
    return std::nullopt;
}

ValidatorHelper::Message ValidatorHelper::validatePhoneForCountryOnSave(const QString& countryIso,
                                                                        const QString& phone) {
    if (Message basic = validateBasicPhoneInput(phone)) return basic;
    const Message invalid = text("Enter a valid phone number for the selected country");
    const std::string region = countryIso.trimmed().toUpper().toStdString();
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    // The library answers 0 for a region it does not know.
    if (util.GetCountryCodeForRegion(region) == 0) return invalid;
    PhoneNumber number;
    // The basic check let only digits through, so there is no "+" to name a country and the region
    // decides how they are read.
    if (util.Parse(phone.trimmed().toStdString(), region, &number) != PhoneNumberUtil::NO_PARSING_ERROR) {
        return invalid;
    }
    if (!util.IsValidNumberForRegion(number, region)) return invalid;
    const PhoneNumberUtil::PhoneNumberType type = util.GetNumberType(number);
    // In some regions mobile and fixed numbers cannot be told apart, so the combined type has to
    // pass as well.
    if (type != PhoneNumberUtil::MOBILE && type != PhoneNumberUtil::FIXED_LINE_OR_MOBILE) return invalid;
    return std::nullopt;
}

int ValidatorHelper::phoneMaxLengthForCountry(const QString& countryIso) {
    const std::string region = countryIso.trimmed().toUpper().toStdString();
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    const int callingCode = util.GetCountryCodeForRegion(region);
    if (callingCode == 0) return 15;
    // The library keeps its per-type lengths private; its length test for the
    // mobile type answers whether a national number of n digits may be one.
    int longest = 0;
    for (int length = 1; length <= 17; ++length) {
        PhoneNumber probe;
        probe.set_country_code(callingCode);
        // The probe starts with 1 because the number is stored as an integer, where leading zeros
        // would vanish. Length 3 gives 100; length 17 still fits 64 bits.
        probe.set_national_number(std::stoull("1" + std::string(static_cast<std::size_t>(length - 1), '0')));
        if (util.IsPossibleNumberForTypeWithReason(probe, PhoneNumberUtil::MOBILE) == PhoneNumberUtil::IS_POSSIBLE) {
            // Lengths rise, so the last hit is the longest.
            longest = length;
        }
    }
    // Falls back to 15, the upper bound of the basic check.
    if (longest < 1 || longest > 14) return 15;
    return longest;
}

InputFormatters ValidatorHelper::mobileInputFormattersForCountry(const QString& countryIso) {
    return {std::make_shared<AllowInputFormatter>(QRegularExpression(QStringLiteral("[0-9]"))),
            std::make_shared<LengthLimitingInputFormatter>(phoneMaxLengthForCountry(countryIso))};
}

bool ValidatorHelper::isPhoneNumberChanged(const std::optional<QString>& oldPhone, const QString& newPhone) {
    // With no old number there is nothing to compare, which counts as unchanged.
    if (!oldPhone) return false;
    // Leading zeros are ignored, so "0912" and "912" are the same number.
    return withoutLeadingZeros(*oldPhone) != withoutLeadingZeros(newPhone);
}

QString ValidatorHelper::canonicalizeStoredPhone(const QString& phone) {
    const QString trimmed = phone.trimmed();
    if (trimmed.isEmpty()) return trimmed;
    // No message means the number was accepted as it stands.
    if (!validatePhoneNumber(trimmed)) return trimmed;
    if (trimmed.startsWith(u'0')) return trimmed;
    const QString withZero = QStringLiteral("0") + trimmed;
    // Under the sibling pattern "9112345678" fails but "09112345678" matches, so the zero is put
    // back. A number that fits neither way is returned trimmed, without an error.
    if (!validatePhoneNumber(withZero)) return withZero;
    return trimmed;
}

}  // namespace zt_core
