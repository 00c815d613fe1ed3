#pragma once

#include <QString>

namespace zt_core {

struct PhoneNumberUtils {
    // White space removed; a leading "+" or "00" followed by a known country
    // calling code loses both. A number without a known code is left as it is
    // (without white space), so no national digit is ever dropped.
    static QString removeCountryCode(const QString& phoneNumber);
};

}  // namespace zt_core
