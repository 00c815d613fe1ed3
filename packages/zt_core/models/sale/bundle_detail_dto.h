#pragma once

#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_BUNDLE_DETAIL_DTO_FIELDS(F)         \
    F(Int, bundleProductID, "bundleProductID") \
    F(Real, bundlePrice, "bundlePrice")        \
    F(Int, bundleQuantity, "bundleQuantity")   \
    F(Int, bundleAppliedQuantity, "bundleAppliedQuantity")

// One bundle detail of a stored order line.
struct BundleDetailDto {
    qint64 bundleProductID = -1;
    double bundlePrice = 0;
    qint64 bundleQuantity = -1;
    qint64 bundleAppliedQuantity = -1;

    static BundleDetailDto fromJson(const Json& map);
};

}  // namespace zt_core
