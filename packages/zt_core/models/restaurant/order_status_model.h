#pragma once

#include <vector>

#include <QStringList>

#include "zt_core/models/order/answers/booked_order_summary_dto.h"

namespace zt_core {

struct OrderPayment;

// What the success screen shows of a saved order.
struct OrderStatusModel {
    OrderSummaryDTO orderSummary;
    double grossBill = 0;
    double changeAmount = 0;
    QStringList paymentNames;  // distinct, in the order of the payments
    // The part of the bill left on the customer's credit: the sum of the
    // "PAYMENT_CREDIT" tenders (0 for a sale paid in full).
    double creditAmount = 0;

    // The gross bill and the change (0 when the summary has none) come from
    // the booked summary; the names from the sale's tenders.
    static OrderStatusModel fromSummary(const OrderSummaryDTO& summary, const std::vector<OrderPayment>& payments);

    // "Card (VISA)" for a tender with a card type, else its name alone.
    static QString paymentName(const QString& displayName, const QString& cardType);
};

}  // namespace zt_core
