#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/order_customer.h"
#include "zt_core/models/order/requests/account_detail.h"
#include "zt_core/models/order/requests/order_refund_item.h"
#include "zt_core/models/sale/applied_charge.h"
#include "zt_core/models/sale/order_payment.h"

namespace zt_core {

// Cancels an order or refunds part of it. The amounts are what is left of the
// order after the refund; `voidAmount` is what goes back.
struct VoidOrderRequest {
    QString status;
    QString appVersion;
    QString deviceID;
    double discountValue = 0;
    double grossBill = 0;
    QString invoiceNumber;
    qint64 isNoCharge = 0;
    double netBill = 0;
    QString orderID;
    double payableAmount = 0;
    QString paymentType;
    QString posDate;
    QString refundOrderID;
    QString refundSettledTime;
    qint64 refundStoreID = -1;
    QString voidTimeLocal;
    double productAdditionalCharge = 0;
    double rounding = 0;
    double taxes = 0;
    double voidAmount = 0;
    QString userName;
    QString voidUserName;
    QString voidUserID;
    QString timezone = QStringLiteral("Asia/Kolkata");
    QString voidRemarks;
    std::vector<AccountDetail> roundingUpdate;
    std::vector<AppliedCharge> additionalCharges;
    std::vector<AccountDetail> orderLevelAccounting;
    std::vector<OrderPayment> refundPayments;
    std::vector<OrderRefundItem> refundsList;
    std::optional<std::vector<std::optional<OrderCustomer>>> customers;

    // The refunded lines decide the status. Only a cancellation of the whole
    // order (no line left) gives back the order-level charges and books
    // their accounts; a partial refund leaves them on the order.
    void setRefundedLines(std::vector<OrderRefundItem> lines, bool anyLineLeft,
                          const std::vector<AppliedCharge>& orderCharges,
                          const std::vector<AccountDetail>& orderChargeAccounts);

    // "customers" is written only when the list is present; an absent entry is null.
    Json toJson() const;
};

}  // namespace zt_core
