#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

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
