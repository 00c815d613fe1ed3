#pragma once

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The status of a running restaurant order.
enum class OrderStatus { orderRunning, preparing, billed };
ZT_ENUM_NAMES_AND_KEYS(OrderStatus, ("orderRunning", "preparing", "billed"), ("ORDER_RUNNING", "PREPARING", "BILLED"))

// "ORDER_RUNNING", "PREPARING", "BILLED": the form stored and sent.
inline QString orderStatusValue(OrderStatus status) {
    return enumKey(status);
}
// "Order Running", "Preparing", "Billed": the form shown.
QString orderStatusLabel(OrderStatus status);
// Trimmed, upper-cased, each blank made "_", then matched against the
// values; anything else is a running order.
OrderStatus orderStatusFromValue(const QString& text);
// "OrderStatus.orderRunning".
inline QString orderStatusText(OrderStatus status) {
    return enumText(status);
}

}  // namespace zt_core
