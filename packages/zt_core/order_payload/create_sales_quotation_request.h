#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/order_customer.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/order_payload/new_order_item.h"

namespace zt_core {

// The body of the create and update quotation calls. A new quotation's id is
// derived from the chain and the creation time at every call, so writing one
// request twice gives one id; an update carries the existing id.
struct CreateSalesQuotationRequest {
    static constexpr const char* kCreateOperation = "createSalesQuotation";
    static constexpr const char* kUpdateOperation = "updateSalesQuotation";

    MerchantLoggedInfo merchant;
    std::optional<QString> deviceID;
    std::optional<QString> batchID;
    std::optional<QString> counterID;
    std::optional<qint64> channelID;
    std::vector<NewOrderItem> productsList;
    AmountDetail amountDetail;
    QString posDate;
    std::optional<QString> timezone;
    std::optional<QString> billingUsername;
    std::optional<std::vector<OrderCustomer>> customers;
    std::optional<QString> notes;
    QDateTime createdAt;
    std::optional<QString> givenQuotationID;
    std::optional<QDate> expiryDate;

    // The given id, else "SQ-" + chain id + "-" + the local creation time as
    // fourteen digits.
    QString salesQuotationId() const;

    Json toJson() const;
};

}  // namespace zt_core
