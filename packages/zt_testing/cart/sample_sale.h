#pragma once

#include <QString>

#include "zt_core/order_payload/create_order.h"

namespace zt_testing {

// A sale as the order-saving flow hands it over: `lines` lines of product
// 1203 (every second one with a "Cheese" modifier, so two lines of one
// product differ by modifiers), `payments` card payments that add up to the
// total, invoice "INV-0042", table 4, server "17". `paymentStatus` is what
// the terminal reported ("Paid", "PENDING").
zt_core::CreateOrder sampleSale(const QString& orderId, int lines, int payments,
                                const QString& paymentStatus = QStringLiteral("Paid"));

}  // namespace zt_testing
