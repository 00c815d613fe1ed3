#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_BUNDLE_DETAIL_DTO_FIELDS(F)                    \
    F(IntOr<0>, bundleProductID, "bundleProductID")       \
    F(Real, bundlePrice, "bundlePrice")                   \
    F(IntOr<0>, bundleQuantity, "bundleQuantity")         \
    F(IntOr<0>, bundleAppliedQuantity, "bundleAppliedQuantity")

// One bundle detail of a sold order line (the order line carries a list of
// them as JSON text).
struct BundleDetailDto {
    ZT_BUNDLE_DETAIL_DTO_FIELDS(ZT_FIELD_DECLARE)

    static BundleDetailDto fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
