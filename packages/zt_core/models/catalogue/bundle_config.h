#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/sale/bundle_info.h"

namespace zt_core {

// The configuration of a bundle product as the bundle page reads it: built
// by the bundle table's read, written as JSON for output only (never read
// back).

// A member's place and limits in one bundle. A price of 0.0 means the
// product's own price applies.
struct BundleProductConfig {
    qint64 bundleId = 0;
    qint64 productId = 0;
    bool setAsDefault = false;
    qint64 bundleGroupId = -1;
    double minQty = 0;
    double maxQty = 0;
    double price = 0;

    // "bundleId", "productId", "setAsDefault", "bundleGroupId", "minQty",
    // "maxQty", "price", in this order.
    Json toJson() const;
};

// One member: its limits and its catalogue product.
struct BundleProduct {
    BundleProductConfig config;
    Product product;

    // {"config": ..., "product": the product's catalogue form}.
    Json toJson() const;
};

// One group of a bundle; the implicit group of a bundle without groups has
// id -1 and the name "Bundle".
struct BundleGroup {
    qint64 groupId = -1;
    QString groupName;
    qint64 productId = 0;  // the bundle product
    qint64 bundleId = 0;
    double qty = 0;
    std::vector<BundleProduct> products;

    static BundleGroup none(qint64 bundleId, qint64 productId, std::vector<BundleProduct> products, double qty);
    // "groupId", "groupName", "productId", "bundleId", "products", "qty".
    Json toJson() const;
};

// The configuration of one bundle product.
struct Bundle {
    qint64 productId = 0;
    BundleInfo bundle;
    std::vector<BundleGroup> groups;

    // False exactly when the only group is the implicit one (id -1).
    bool hasGroup() const { return !(groups.size() == 1 && groups.front().groupId == -1); }
    // {"bundle": the header's form, "groups": [...]}.
    Json toJson() const;
};

}  // namespace zt_core
