#pragma once

#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One bundle detail of a stored order line.
struct BundleDetailDto {
    qint64 bundleProductID = -1;
    double bundlePrice = 0;
    qint64 bundleQuantity = -1;
    qint64 bundleAppliedQuantity = -1;

    static BundleDetailDto fromJson(const Json& map);
};

}  // namespace zt_core
