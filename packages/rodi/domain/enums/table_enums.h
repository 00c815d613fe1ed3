#pragma once

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace rodi {

// The operations of the floor screen on its tables, in the order the
// operation bars offer them.
enum class TableOperations { merge, split, transfer, empty };

// The restaurant's order modes of the floor screen's chips (the screen offers
// dineIn, orders and onlineOrders), with their label and packaged picture.
enum class RestaurantMode { dineIn, takeAway, orders, onlineOrders };
QString restaurantModeLabel(RestaurantMode mode);
// The picture's name among the shared screen elements' pictures.
QString restaurantModeIcon(RestaurantMode mode);

// Whether the current user may open a table order billed by someone else.
enum class TableOrderAccess { allowed, needsOverride };

}  // namespace rodi

namespace zt_core {
ZT_ENUM_NAMES(rodi::TableOperations, "merge", "split", "transfer", "empty")
ZT_ENUM_NAMES(rodi::TableOrderAccess, "allowed", "needsOverride")
ZT_ENUM_NAMES(rodi::RestaurantMode, "dineIn", "takeAway", "orders", "onlineOrders")
}  // namespace zt_core
