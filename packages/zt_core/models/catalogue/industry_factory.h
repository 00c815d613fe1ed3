#pragma once

#include <QString>

#include "zt_core/models/catalogue/industry.h"

namespace zt_core {

// Turns the industry texts of the sign-in reply into the store's industry.
struct IndustryFactory {
    // Throws UnknownIndustryTypeError when `industryType` is not a known code;
    // an unknown sub-type gives IndustrySubType::undefined.
    static Industry getIndustry(const QString& industryType, const QString& industrySubType);
};

}  // namespace zt_core
