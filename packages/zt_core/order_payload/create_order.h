#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/applied_amount.h"
#include "zt_core/models/sale/calculated_tax.h"
#include "zt_core/models/restaurant/kot_detail.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/order/requests/e_way_bill_request.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/order_payload/new_order_item.h"
#include "zt_core/models/customer/order_customer.h"

namespace zt_core {

// A saved sale as it is posted to the back office (and, for a sale saved
// before its terminal payment, copied into the local order tables). Built
// once by the order-saving flow; nothing here prices anything.
struct CreateOrder {
    QString orderID;
    std::optional<QString> piNumber;
    std::optional<QString> salesOrderID;
    std::optional<QString> fulfillmentID;
    MerchantLoggedInfo merchant;
    QString deviceID;
    std::vector<OrderPayment> paymentList;
    std::vector<NewOrderItem> productsList;
    QString orderCreationTimeLocal;
    AmountDetail amountDetail;
    QString invoiceNumber;
    QString posDate;
    std::optional<QString> batchID;
    std::vector<CalculatedTax> taxList;
    qint64 isNoCharge = 0;
    bool isQuickBill = false;
    QString currency;
    QString timezone;
    QString userName;
    QString billingUsername;
    qint64 numReceiptPrints = 1;
    QString status = QStringLiteral("ORST_DELIVERED");
    std::optional<std::vector<OrderCustomer>> customers;
    QString billSettledTimeLocal;
    QString paymentStatus;
    QString appVersion;
    std::optional<QString> orderRemarks;
    double amountDue = 0;
    double changeAmount = 0;
    std::vector<AppliedAmount> additionalCharges;
    std::optional<Json> loyaltyID;
    std::optional<qint64> tableID;
    std::optional<QString> tableName;
    std::optional<QString> serverID;
    std::optional<QString> serverName;
    std::optional<QString> serverUserName;
    std::optional<QString> takeawayOrderId;
    std::optional<qint64> paxSize;
    std::optional<std::vector<KotDetail>> kotDetails;
    std::optional<qint64> lastKotValue;
    QString orderType;
    std::optional<qint64> channelId;
    std::optional<QString> discountDetails;  // for the local order tables only
    std::optional<QString> chargesDetails;  // for the local order tables only
    std::optional<std::vector<EWayBillRequestItem>> ewayBills;

    Json toJson() const;

    // The same sale under another order id: the retry after the back office
    // answered that the id exists.
    CreateOrder copyWith(const QString& newOrderID) const;

    // The date part of a POS date ("2024-03-05T00:00:00.000" and
    // "2024-03-05 10:15:00" give "2024-03-05"); an empty text stays empty.
    static QString posDateOnly(const QString& posDate);
};

}  // namespace zt_core
