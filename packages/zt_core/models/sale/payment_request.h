#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/models/sale/amount_detail.h"

namespace zt_core {

// One payment of a refunded order.
struct PaymentSplit {
    QString paymentId;
    QString referenceId;
    QString transactionNumber;
    double amount = 0;  // the share of the order's payment this split took

    bool operator==(const PaymentSplit&) const = default;
};

// What the payment screen is asked to collect, for whom, and why.
struct PaymentRequest {
    QStringList paymentIds;
    AmountDetail amountDetail;
    std::optional<QString> customerPhone;
    std::optional<QString> customerName;
    std::optional<QString> panNumber;
    bool validatePan = false;
    QString transactionType = QStringLiteral("payment");  // "payment", "voidPayment", "addBalance", "creditSettlement"
    std::optional<QString> transactionId;
    std::optional<std::vector<PaymentSplit>> paymentSplits;
    std::optional<QString> referenceID;
    std::optional<QString> transactionNumber;
    std::optional<QString> orderCreationTimeLocal;
    std::optional<qint64> orderStoreId;

    bool isRefundRequest() const { return transactionType == QLatin1String("voidPayment"); }
    bool isAddBalanceRequest() const { return transactionType == QLatin1String("addBalance"); }
    bool isCreditSettlementRequest() const { return transactionType == QLatin1String("creditSettlement"); }

    // The customer's name and phone replaced where given; nothing can be cleared.
    PaymentRequest copyWith(const std::optional<QString>& newCustomerName = std::nullopt,
                            const std::optional<QString>& newCustomerPhone = std::nullopt) const;
    QString toString() const;

    bool operator==(const PaymentRequest&) const = default;
};

}  // namespace zt_core
