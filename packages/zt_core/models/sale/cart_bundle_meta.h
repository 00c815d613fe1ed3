#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_CART_BUNDLE_META_FIELDS(F)         \
    F(NumberAsIntOr<0>, groupId, "groupId")   \
    F(Text, groupName, "groupName")           \
    F(NumberAsIntOr<0>, bundleId, "bundleId") \
    F(Text, bundleName, "bundleName")

// Marks a cart line as a child of a bundle.
struct CartBundleMeta {
    qint64 groupId = 0;
    QString groupName;
    qint64 bundleId = 0;
    QString bundleName;

    static CartBundleMeta fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const CartBundleMeta&) const = default;
};

}  // namespace zt_core
