/*
 * Turns industry texts into enum values, strictly for the type and leniently for the sub-type.
 */
#include "zt_core/models/catalogue/industry.h"

namespace zt_core {

IndustryType industryTypeFromType(const QString& code) {
    // The match is exact: "FOOD" gives food, while "food" reaches the throw.
    if (const auto type = enumFromKey<IndustryType>(code)) return *type;
    throw UnknownIndustryTypeError("Unknown industry type: \"" + code.toStdString() + "\"");
}

Industry IndustryFactory::getIndustry(const QString& industryType, const QString& industrySubType) {
    // Braced values are evaluated left to right, so an unknown type throws before the sub-type is
    // looked up.
    return {industryTypeFromType(industryType), industrySubTypeFromType(industrySubType)};
}

}  // namespace zt_core
