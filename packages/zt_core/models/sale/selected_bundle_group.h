#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

class CartItem;

#define ZT_SELECTED_BUNDLE_GROUP_FIELDS(F)  \
    F(Text, groupName, "groupName")         \
    F(NumberAsIntOr<0>, groupId, "groupId") \
    F(ObjectsInList<CartItem>, cartItem, "cartItem")

// One group of a bundle chosen into the cart, with its child lines. Include
// cart_item.h to use the lines.
struct SelectedBundleGroup {
    QString groupName;
    qint64 groupId = 0;
    std::vector<CartItem> cartItem;

    static SelectedBundleGroup fromJson(const Json& map);
    Json toJson() const;

    // Same group and, line by line, the same child lines.
    bool operator==(const SelectedBundleGroup& other) const;
    std::size_t hashCode() const;
};

}  // namespace zt_core
