/*
 * Three inline functions each fill one DTO with fixed values, so a test passes just the ids,
 * quantity and states it cares about. Rows belong together through the order id, ticket number and
 * table the caller repeats in each call; nothing here checks that they agree.
 */
#pragma once

// The restaurant order, line and ticket the fine-dining tests build their
// tables from: a running dine-in order of Ravi's, dishes at 50 a piece.

#include <QString>

#include <optional>

#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"

namespace zt_data_source_tests {

// The totals are constants, not sums of lines: one default line is 3 at 50, so 150, while subTotal
// stays 100.
inline zt_core::OrderDTO fineDineOrder(const QString& id, qint64 table, const QString& status = "ORDER_RUNNING",
                                       std::optional<QString> refId = std::nullopt, const QString& type = "DINE_IN") {
    zt_core::OrderDTO o;
    o.orderID = id;
    o.tableID = table;
    o.orderType = type;
    o.orderStatus = status;
    o.orderRefID = std::move(refId);
    o.customerDetails = "{}";
    o.billingUserId = 4;
    o.billingUserName = "Ravi";
    o.creationTimeLocal = "2026-12-16 10:00:00";
    o.paxSize = 2;
    o.subTotal = 100;
    o.totalAmount = 105;
    return o;
}

inline zt_core::OrderItemDTO fineDineLine(const QString& order, qint64 kot, qint64 sub, qint64 product,
                                          double qty = 3, const QString& status = "PREPARING") {
    zt_core::OrderItemDTO l;
    l.orderID = order;
    l.kotNumber = kot;
    l.kotSubId = sub;
    l.productID = product;
    l.productName = QStringLiteral("Dish %1").arg(product);
    l.qty = qty;
    l.price = 50;
    l.mrp = 50;
    l.soldIn = 1;
    l.soldInValue = "PCS";
    l.unit = "PCS";
    l.itemStatus = status;
    return l;
}

// The first time equals the order's creationTimeLocal; the second lies 5 hours 30 minutes before
// it.
inline zt_core::KotDTO fineDineKot(const QString& order, qint64 kot, qint64 table) {
    return zt_core::KotDTO::newTicket(kot, order, table, QStringLiteral("Ravi"), "2026-12-16 10:00:00",
                                      "2026-12-16 04:30:00", true);
}

}  // namespace zt_data_source_tests
