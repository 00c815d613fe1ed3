#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The master data of a bundle as its cart line keeps it.
struct BundleInfo {
    qint64 bundleId = 0;
    QString bundleName;
    double bundlePrice = 0;
    bool isDynamicPrice = false;  // the price follows the children
    double bundleQty = 0;
    double minimumPrice = 0;
    double maximumPrice = 0;
    bool isDynamicTax = false;  // the taxes follow the children
    bool setAsDefault = false;
    bool displayBundleItemsOnInvoice = false;

    static BundleInfo fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const BundleInfo&) const = default;
};

}  // namespace zt_core
