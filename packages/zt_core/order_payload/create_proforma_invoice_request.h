#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/order_customer.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/applied_amount.h"
#include "zt_core/models/sale/calculated_tax.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/order_payload/new_order_item.h"

namespace zt_core {

// A proforma invoice as it is posted to the back office. "netBill" is the
// subtotal, before discounts and charges.
struct CreateProformaInvoiceRequest {
    QString proformaInvoiceID;
    MerchantLoggedInfo merchant;
    QString deviceID;
    std::vector<NewOrderItem> productsList;
    QString creationTimeLocal;  // "yyyy-MM-dd HH:mm:ss"
    AmountDetail amountDetail;
    QString posDate;
    std::vector<CalculatedTax> taxList;
    QString currency;
    QString timezone;
    QString userName;
    qint64 numReceiptPrints = 1;
    QString status = QStringLiteral("PIST_PENDING");
    std::optional<std::vector<OrderCustomer>> customers;  // null when none
    QString expirationDate;  // "yyyy-MM-dd" or ""
    QString remarks;
    std::vector<AppliedAmount> additionalCharges;
    std::vector<OrderPayment> payments;  // "PIPayment" only when there is one

    Json toJson() const;
};

}  // namespace zt_core
