/*
 * Strips white space and the international calling code from a phone number. The known codes come
 * from libphonenumber and are fetched once, on first use.
 */
#include "zt_core/utils/phone_number_utils.h"

#include <set>

#include <phonenumbers/phonenumberutil.h>

namespace zt_core {

namespace {

const std::set<int>& callingCodes() {
    static const std::set<int> codes = [] {
        std::set<int> out;
        i18n::phonenumbers::PhoneNumberUtil::GetInstance()->GetSupportedCallingCodes(&out);
        return out;
    }();
    return codes;
}

}  // namespace

QString PhoneNumberUtils::removeCountryCode(const QString& phoneNumber) {
    QString number;
    number.reserve(phoneNumber.size());
    for (QChar c : phoneNumber) {
        if (!c.isSpace()) number += c;
    }
    qsizetype start = -1;
    if (number.startsWith('+')) {
        start = 1;
    } else if (number.startsWith(QStringLiteral("00"))) {
        start = 2;
    }
    // Without "+" or "00" no code is looked for, so a national number only loses its spaces.
    if (start < 0) return number;
    // Calling codes are prefix-free, so at most one of the one- to three-digit
    // prefixes can be a code.
    for (qsizetype length = 1; length <= 3 && start + length <= number.size(); ++length) {
        const QString digits = number.mid(start, length);
        bool ok = false;
        const int code = digits.toInt(&ok);
        // toInt would also accept a sign, so the characters are checked too. No calling code
        // starts with 0.
        if (!ok || digits.front() == '0' || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); })) {
            break;
        }
        // "+971 50" finds no code at 9 or 97, matches 971 and gives "50".
        if (callingCodes().count(code)) return number.mid(start + length);
    }
    // No code matched, so the "+" or "00" stays.
    return number;
}

}  // namespace zt_core
