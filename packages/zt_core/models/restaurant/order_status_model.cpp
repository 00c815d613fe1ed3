#include "zt_core/models/restaurant/order_status_model.h"

#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment_types.h"

namespace zt_core {

QString OrderStatusModel::paymentName(const QString& displayName, const QString& cardType) {
    if (cardType.trimmed().isEmpty()) return displayName;
    return displayName + QStringLiteral(" (") + cardType + QStringLiteral(")");
}

OrderStatusModel OrderStatusModel::fromSummary(const OrderSummaryDTO& summary,
                                               const std::vector<OrderPayment>& payments) {
    OrderStatusModel model;
    model.orderSummary = summary;
    model.grossBill = summary.grossBill;
    model.changeAmount = summary.changeAmount.value_or(0);
    for (const OrderPayment& payment : payments) {
        const QString name = paymentName(payment.paymentName, payment.cardType);
        if (!model.paymentNames.contains(name)) model.paymentNames.push_back(name);
        if (paymentTypesFromKey(payment.paymentType.trimmed()) == PaymentTypes::credit) model.creditAmount += payment.amount;
    }
    return model;
}

}  // namespace zt_core
