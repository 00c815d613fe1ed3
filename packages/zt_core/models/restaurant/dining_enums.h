#pragma once

#include <array>

#include <QString>

#include "zt_core/models/discount/discount_enums.h"

namespace zt_core {

// The status of a fine-dining table.
enum class TableStatus { empty, occupied, orderRunning, billPrinted };
// The mode of an order, as the running-orders pane reads an order's type.
enum class OrderMode { dineIn, takeAway, orders, onlineOrders, delivery, qsr };

template <>
struct EnumNames<TableStatus> {
    static constexpr const char* type = "TableStatus";
    static constexpr std::array values{"empty", "occupied", "orderRunning", "billPrinted"};
};

template <>
struct EnumNames<OrderMode> {
    static constexpr const char* type = "OrderMode";
    static constexpr std::array values{"dineIn", "takeAway", "orders", "onlineOrders", "delivery", "qsr"};
};

// The value as stored rows, replies and socket events carry it ("ORDER_RUNNING").
QString tableStatusValue(TableStatus status);
// "Order Running".
QString tableStatusLabel(TableStatus status);
QString orderModeValue(OrderMode mode);

// Trimmed, upper-cased and with every blank made "_" before it is matched
// against the values, so " order running " is orderRunning. Neither fails:
// text that matches no value is an empty table, or a dine-in order.
TableStatus tableStatusFromValue(const QString& text);
OrderMode orderModeFromValue(const QString& text);

}  // namespace zt_core
