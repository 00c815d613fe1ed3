#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ORDER_ITEM_BUNDLE_FIELDS(F)                                  \
    F(Int, bundleID, "bundleID")                                        \
    F(Text, bundleName, "bundleName")                                   \
    F(Real, bundleAppliedQuantity, "bundleAppliedQuantity")             \
    F(Real, bundleSubID, "bundleSubID")                                 \
    F(Real, bundlePrice, "bundlePrice")                                 \
    F(Flag, displayBundleItemsOnInvoice, "displayBundleItemsOnInvoice") \
    F(Flag, isDynamicPricing, "isDynamicPricing")                       \
    F(Flag, isDynamicDiscount, "isDynamicDiscount")                     \
    F(Int, bundleProductID, "bundleProductID")                          \
    F(Real, maximumQuantity, "maximumQuantity")                         \
    F(Real, minimumQuantity, "minimumQuantity")

// The bundle block carried by each child line of a bundle; the bundle's own
// line is not sent.
struct OrderItemBundle {
    qint64 bundleID = 0;
    QString bundleName;
    double bundleAppliedQuantity = 0;  // quantity of the bundle line
    double bundleSubID = 0;  // number of the bundle within the order
    double bundlePrice = 0;
    bool displayBundleItemsOnInvoice = false;
    bool isDynamicPricing = false;
    bool isDynamicDiscount = false;
    qint64 bundleProductID = 0;  // product id of the bundle line
    // The back office names the bundle's price range this way.
    double maximumQuantity = 0;
    double minimumQuantity = 0;

    Json toJson() const;
    bool operator==(const OrderItemBundle&) const = default;
};

}  // namespace zt_core
