#pragma once

#include <optional>
#include <variant>

#include <QString>

#include "zt_core/models/customer/customer_balance_status_model.h"
#include "zt_core/models/order/answers/pi_creation_response.h"
#include "zt_core/models/order/requests/add_stock_status_model.h"
#include "zt_core/models/order/requests/create_purchase_order_status_model.h"
#include "zt_core/models/order/requests/request_stock_status_model.h"
#include "zt_core/models/restaurant/order_status_model.h"

namespace zt_core {

// The sale was put on hold.
struct HoldOrderSuccessParam {
    double total = 0;
    QString holdOrderId;
};

// A refund was completed.
struct RefundOrderSuccessParam {
    double totalRefunded = 0;
    QString refundMode = QStringLiteral("Cash");
    QString refundTime;  // the void time as stored
    std::optional<QString> orderId;
    std::optional<QString> refundOrderId;
};

// A proforma invoice was created.
struct PIStatusModel {
    PICreationReport report;
};

// Customer credit was settled: the amount still due after it.
struct CreditSettlementSuccessModel {
    double amountDue = 0;
};

// What the result page of a finished operation is given; the page picks its
// body by the alternative.
using StatusScreenModel =
    std::variant<OrderStatusModel, HoldOrderSuccessParam, RefundOrderSuccessParam, PIStatusModel,
                 CreditSettlementSuccessModel, CustomerBalanceStatusModel, CreatePurchaseOrderStatusModel,
                 AddStockStatusModel, RequestStockStatusModel>;

}  // namespace zt_core
