#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ORDER_ITEM_MODIFIER_FIELDS(F)                \
    F(Int, modifierID, "modifierID")                    \
    F(Int, modifierGroupID, "modifierGroupID")          \
    F(Text, modifierName, "modifierName")               \
    F(Text, modifierGroupName, "modifierGroupName")     \
    F(Text, modifierType, "modifierType")               \
    F(Flag, isVeg, "isVeg")                             \
    F(Real, modifierActualPrice, "modifierActualPrice") \
    F(Real, modifierPrice, "modifierPrice")             \
    F(Real, modifierQuantity, "modifierQuantity")

// One modifier chosen for an order line, priced for the line's quantity.
struct OrderItemModifier {
    qint64 modifierID = 0;
    qint64 modifierGroupID = 0;
    QString modifierName;
    QString modifierGroupName;
    QString modifierType;
    bool isVeg = false;
    double modifierActualPrice = 0;  // one unit
    double modifierPrice = 0;  // the unit price times the line quantity
    double modifierQuantity = 0;  // the line quantity

    Json toJson() const;
    bool operator==(const OrderItemModifier&) const = default;
};

}  // namespace zt_core
