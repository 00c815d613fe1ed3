#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {
struct CreditHistoryResponse;
}

namespace rodi {

// One unpaid order as the credit screens list it (the sales-order id for a
// sales order).
struct UnpaidOrder {
    QString orderID;
    double grossBill = 0;
    double amountDue = 0;
    QString orderCreationTimeLocal;
    QString status;  // "Status" on the wire
    QString paymentStatus;
    std::optional<zt_core::Json> unpaidOrder;  // left empty by the use case

    zt_core::Json toJson() const;
};

// A customer's unpaid orders.
struct UnpaidOrdersResponse {
    std::optional<bool> status;  // left empty by the use case
    QString name;
    qint64 customerID = 0;
    double totalAmountDue = 0;
    qint64 customerAccountID = 0;
    std::vector<UnpaidOrder> data;

    static UnpaidOrdersResponse from(const zt_core::CreditHistoryResponse& reply);
    zt_core::Json toJson() const;
};

}  // namespace rodi
