#pragma once

#include <QString>

namespace zt_core {

// The status of a running restaurant order.
enum class OrderStatus { orderRunning, preparing, billed };

// "ORDER_RUNNING", "PREPARING", "BILLED": the form stored and sent.
QString orderStatusValue(OrderStatus status);
// "Order Running", "Preparing", "Billed": the form shown.
QString orderStatusLabel(OrderStatus status);
// Trimmed, upper-cased, each blank made "_", then matched against the
// values; anything else is a running order.
OrderStatus orderStatusFromValue(const QString& text);
// "OrderStatus.orderRunning".
QString orderStatusText(OrderStatus status);

}  // namespace zt_core
