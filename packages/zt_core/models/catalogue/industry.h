#pragma once

#include "zt_core/models/catalogue/industry_sub_type.h"
#include "zt_core/models/catalogue/industry_type.h"

namespace zt_core {

// The store's industry: its kind of business and how it sells.
struct Industry {
    IndustryType industryType = IndustryType::retail;
    IndustrySubType industrySubType = IndustrySubType::undefined;

    // What a signed-out session holds: retail, no sub-type.
    static Industry defaultIndustry() { return {}; }

    bool operator==(const Industry&) const = default;
};

}  // namespace zt_core
