#pragma once

#include <QString>

namespace rodi {

// The kinds of local stock movement, in this order.
enum class InventoryUpdateType { billing, refund, addStock, transferStock, stockOut, stockValidation };

// "InventoryUpdateType." and the value's name.
QString toString(InventoryUpdateType type);

}  // namespace rodi
