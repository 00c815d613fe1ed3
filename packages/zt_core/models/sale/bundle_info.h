#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_BUNDLE_INFO_FIELDS(F)                                                       \
    F(NumberAsIntOr<0>, bundleId, "bundleId")                                          \
    F(Text, bundleName, "bundleName")                                                  \
    F(Real, bundlePrice, "bundlePrice")                                                \
    F(TrueOnly, isDynamicPrice, "isDynamicPrice") /* the price follows the children */ \
    F(Real, bundleQty, "bundleQty")                                                    \
    F(Real, minimumPrice, "minimumPrice")                                              \
    F(Real, maximumPrice, "maximumPrice")                                              \
    F(TrueOnly, isDynamicTax, "isDynamicTax") /* the taxes follow the children */      \
    F(TrueOnly, setAsDefault, "setAsDefault")                                          \
    F(TrueOnly, displayBundleItemsOnInvoice, "displayBundleItemsOnInvoice")

// The master data of a bundle as its cart line keeps it.
struct BundleInfo {
    ZT_BUNDLE_INFO_FIELDS(ZT_FIELD_DECLARE)

    static BundleInfo fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const BundleInfo&) const = default;
};

}  // namespace zt_core
