#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/selected_modifier.h"

namespace zt_core {

class CartItem;

// What one child line of a chosen group contributes to deciding whether two
// chosen bundles are the same cart line: what was chosen, how much of it, at
// what price and in which unit. Name, image, taxes and amounts do not count.
struct ChildLineSignature {
    qint64 productId = 0;
    std::optional<qint64> batchVariantId;
    double qty = 0;
    double price = 0;
    std::optional<double> actualPrice;
    std::optional<QString> unit;  // the display text of the line's unit
    std::optional<std::vector<SelectedModifier>> modifiers;

    static ChildLineSignature from(const CartItem& line);

    bool operator==(const ChildLineSignature& other) const;
    std::size_t hashCode() const;
};

// One group of a bundle chosen into the cart, with its child lines. Include
// cart_item.h to use the lines.
struct SelectedBundleGroup {
    QString groupName;
    qint64 groupId = 0;
    std::vector<CartItem> cartItem;

    // "groupId" must be a number when present (a fraction is dropped); entries
    // of "cartItem" that are not objects are skipped.
    static SelectedBundleGroup fromJson(const Json& map);
    Json toJson() const;

    // Same group id and, position by position, equal child-line signatures;
    // the group name does not count.
    bool operator==(const SelectedBundleGroup& other) const;
    std::size_t hashCode() const;
};

}  // namespace zt_core
