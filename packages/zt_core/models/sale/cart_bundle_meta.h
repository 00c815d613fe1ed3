#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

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
