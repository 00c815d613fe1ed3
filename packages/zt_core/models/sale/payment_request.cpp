/*
 * Copies a payment request with new customer details and renders a request as text for reading,
 * not for parsing back.
 */
#include "zt_core/models/sale/payment_request.h"

namespace zt_core {

PaymentRequest PaymentRequest::copyWith(const std::optional<QString>& newCustomerName,
                                        const std::optional<QString>& newCustomerPhone) const {
    PaymentRequest copy = *this;
    // An empty text counts as given and replaces the old name; only nullopt keeps it.
    if (newCustomerName) copy.customerName = newCustomerName;
    if (newCustomerPhone) copy.customerPhone = newCustomerPhone;
    return copy;
}

QString PaymentRequest::toString() const {
    auto text = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); };
    // paymentSplits and transactionNumber are not part of the text, so two unequal requests can
    // print alike. An unset optional prints as null, which looks the same as the text "null".
    QStringList parts;
    parts << QStringLiteral("paymentIds: [") + paymentIds.join(QStringLiteral(", ")) + QLatin1Char(']');
    parts << QStringLiteral("amountDetail: ") + amountDetail.toString();
    parts << QStringLiteral("customerPhone: ") + text(customerPhone);
    parts << QStringLiteral("customerName: ") + text(customerName);
    parts << QStringLiteral("panNumber: ") + text(panNumber);
    parts << QStringLiteral("validatePan: ") + (validatePan ? QStringLiteral("true") : QStringLiteral("false"));
    parts << QStringLiteral("transactionType: ") + transactionType;
    parts << QStringLiteral("transactionId: ") + text(transactionId);
    parts << QStringLiteral("referenceID: ") + text(referenceID);
    parts << QStringLiteral("orderCreationTimeLocal: ") + text(orderCreationTimeLocal);
    parts << QStringLiteral("orderStoreId: ") + (orderStoreId ? QString::number(*orderStoreId) : QStringLiteral("null"));
    return QStringLiteral("PaymentRequest{") + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace zt_core
