#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "zt_core/utils/validation/text_input_formatter.h"

namespace zt_core {

// The phone rules of every customer form. A check answers the message to show
// under the field, or none when the phone is acceptable; the messages are
// fixed English texts. Country rules come from the phone-number library's
// numbering metadata.
class ValidatorHelper {
public:
    using Message = std::optional<QString>;

    // Trimmed; empty gives "Phone number is required" unless optional; else
    // digits only, 6 to 15 of them ("Enter a valid phone number").
    static Message validateBasicPhoneInput(const std::optional<QString>& phone, bool optional = false);
    // The basic check, or in the sibling product's flavour the untrimmed phone
    // against its own operator pattern.
    static Message validatePhoneNumber(const std::optional<QString>& phone, bool optional = false);
    // The basic check, then a valid mobile number of the country (ISO code):
    // "Enter a valid phone number for the selected country".
    static Message validatePhoneForCountryOnSave(const QString& countryIso, const QString& phone);
    // The longest mobile number the country's metadata lists, 1 to 14; 15 for
    // an unknown country, one without mobile lengths, or any failure.
    static int phoneMaxLengthForCountry(const QString& countryIso);
    // Digits only, at most phoneMaxLengthForCountry characters.
    static InputFormatters mobileInputFormattersForCountry(const QString& countryIso);
    // False without an old phone; otherwise whether the two differ once
    // trimmed and stripped of leading zeros.
    static bool isPhoneNumberChanged(const std::optional<QString>& oldPhone, const QString& newPhone);
    // A stored phone as a form shows it: a short national number that is
    // valid once "0" is put in front gets the "0".
    static QString canonicalizeStoredPhone(const QString& phone);

    // The flavour test validatePhoneNumber reads (the application installs
    // the configuration's; unset means the normal flavour). This tier cannot
    // read the configuration itself.
    static void setSiblingFlavourCheck(std::function<bool()> check);
};

}  // namespace zt_core
