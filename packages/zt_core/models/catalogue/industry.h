#pragma once

#include <stdexcept>

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// How a store sells: fine-dining tables, quick service, or neither.
enum class IndustrySubType { dedododi, qsr, undefined };
ZT_ENUM_NAMES_AND_KEYS(IndustrySubType, ("dedododi", "qsr", "undefined"), ("ZEZA_ROVU", "QSR", ""))

// The back office's text of a sub-type ("ZEZA_ROVU", "QSR"); empty for undefined.
inline QString industrySubTypeCode(IndustrySubType subType) {
    return enumKey(subType);
}
// The value whose text equals `code` exactly; undefined for any other text.
inline IndustrySubType industrySubTypeFromType(const QString& code) {
    return enumFromKey<IndustrySubType>(code).value_or(IndustrySubType::undefined);
}
// "IndustrySubType.qsr".
inline QString toString(IndustrySubType subType) {
    return enumText(subType);
}

// The chain's kind of business, as sign-in reports it.
enum class IndustryType { food, spa, electronic, grocery, retail, other };
ZT_ENUM_NAMES_AND_KEYS(IndustryType, ("food", "spa", "electronic", "grocery", "retail", "other"),
                       ("FOOD", "SPA_AND_SALON", "ELECTRONIC", "GROCERY", "RETAIL", "OTHER"))

// A code that names no industry type. Sign-in cannot go on without one.
class UnknownIndustryTypeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The back office's code ("FOOD", "SPA_AND_SALON", ...).
inline QString industryTypeCode(IndustryType type) {
    return enumKey(type);
}
// The value whose code equals `code` exactly; throws UnknownIndustryTypeError.
IndustryType industryTypeFromType(const QString& code);
// "IndustryType.spa".
inline QString toString(IndustryType type) {
    return enumText(type);
}

// The store's industry: its kind of business and how it sells.
struct Industry {
    IndustryType industryType = IndustryType::retail;
    IndustrySubType industrySubType = IndustrySubType::undefined;

    // What a signed-out session holds: retail, no sub-type.
    static Industry defaultIndustry() { return {}; }

    bool operator==(const Industry&) const = default;
};

// Turns the industry texts of the sign-in reply into the store's industry.
struct IndustryFactory {
    // Throws UnknownIndustryTypeError when `industryType` is not a known code;
    // an unknown sub-type gives IndustrySubType::undefined.
    static Industry getIndustry(const QString& industryType, const QString& industrySubType);
};

}  // namespace zt_core
