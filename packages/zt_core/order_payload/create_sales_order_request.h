#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/order_customer.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sales_order/delivery_plan_detail.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/order_payload/new_order_item.h"

namespace zt_core {

// A sales order made from the billing cart, as it is posted to the back
// office. The order number is derived from the chain and the creation time
// at every call, never stored, so two bodies of one request agree.
struct CreateSalesOrderRequest {
    static constexpr const char* kOperation = "createSalesOrder";

    MerchantLoggedInfo merchant;
    std::optional<QString> deviceID;
    std::optional<QString> batchID;
    qint64 channelID = 0;
    std::vector<NewOrderItem> productsList;
    AmountDetail amountDetail;
    QString posDate;
    std::optional<QString> timezone;
    std::optional<QString> billingUsername;
    std::optional<std::vector<OrderCustomer>> customers;
    qint64 customerID = 0;
    std::vector<OrderPayment> paymentList;
    std::optional<QDateTime> fulfillmentDate;
    QString salesOrderRemarks;
    QDateTime createdAt;
    std::optional<QString> salesQuotationID;
    std::vector<DeliveryPlanDetail> deliveryPlanDetails;
    QString paymentStatus;

    // "SO-" + chain id + "-" + the local creation time as fourteen digits.
    QString salesOrderId() const;

    Json toJson() const;
};

}  // namespace zt_core
