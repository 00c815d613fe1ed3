#include "zt_core/models/catalogue/industry.h"

namespace zt_core {

namespace {

struct TypeEntry {
    IndustryType value;
    const char* code;
    const char* name;
};
// Searched in this order.
constexpr TypeEntry kTypes[] = {
    {IndustryType::food, "FOOD", "food"},
    {IndustryType::spa, "SPA_AND_SALON", "spa"},
    {IndustryType::electronic, "ELECTRONIC", "electronic"},
    {IndustryType::grocery, "GROCERY", "grocery"},
    {IndustryType::retail, "RETAIL", "retail"},
    {IndustryType::other, "OTHER", "other"},
};

struct SubTypeEntry {
    IndustrySubType value;
    const char* code;
    const char* name;
};
constexpr SubTypeEntry kSubTypes[] = {
    {IndustrySubType::dedododi, "ZEZA_ROVU", "dedododi"},
    {IndustrySubType::qsr, "QSR", "qsr"},
    {IndustrySubType::undefined, "", "undefined"},
};

template <typename Entry, std::size_t N, typename V>
const Entry& entryOf(const Entry (&entries)[N], V value) {
    for (const Entry& e : entries) {
        if (e.value == value) return e;
    }
    return entries[N - 1];
}

}  // namespace

QString industryTypeCode(IndustryType type) {
    return QString::fromLatin1(entryOf(kTypes, type).code);
}

IndustryType industryTypeFromType(const QString& code) {
    for (const TypeEntry& e : kTypes) {
        if (code == QLatin1String(e.code)) return e.value;
    }
    throw UnknownIndustryTypeError("Unknown industry type: \"" + code.toStdString() + "\"");
}

QString toString(IndustryType type) {
    return QStringLiteral("IndustryType.") + QString::fromLatin1(entryOf(kTypes, type).name);
}

QString industrySubTypeCode(IndustrySubType subType) {
    return QString::fromLatin1(entryOf(kSubTypes, subType).code);
}

IndustrySubType industrySubTypeFromType(const QString& code) {
    for (const SubTypeEntry& e : kSubTypes) {
        // undefined has no text of its own: it is what every other text gives.
        if (e.value != IndustrySubType::undefined && code == QLatin1String(e.code)) return e.value;
    }
    return IndustrySubType::undefined;
}

QString toString(IndustrySubType subType) {
    return QStringLiteral("IndustrySubType.") + QString::fromLatin1(entryOf(kSubTypes, subType).name);
}

Industry IndustryFactory::getIndustry(const QString& industryType, const QString& industrySubType) {
    return {industryTypeFromType(industryType), industrySubTypeFromType(industrySubType)};
}

}  // namespace zt_core
