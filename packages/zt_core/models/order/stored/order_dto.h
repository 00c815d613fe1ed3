#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// An order as the local order tables hold it (running fine-dining orders,
// sales kept until their terminal payment completes) and as the other
// terminals' fine-dining frames describe it. It is never posted as such, so
// it has a reader and no writer. A change is a copy and an assignment.
struct OrderDTO {
    QString orderID;
    std::optional<QString> parentOrderID;
    std::optional<QString> orderRefID;
    qint64 tableID = -1;
    std::optional<QString> tableName;
    QString orderType;
    QString orderStatus;
    QString customerDetails;  // the customer block as JSON text
    QString billingUserName;
    qint64 billingUserId = -1;
    std::optional<QString> discountDetails;
    std::optional<QString> chargesDetails;
    double subTotal = 0;
    double taxAmount = 0;
    double discountAmount = 0;
    double totalAmount = 0;
    std::optional<QString> paymentStatus;
    std::optional<QString> createdBy;
    QString creationTimeLocal;
    std::optional<QString> updatedAt;
    std::optional<qint64> channelId;
    std::optional<qint64> paxSize;
    std::optional<QString> invoiceNumber;
    qint64 numReceiptPrints = 1;

    // Accepts the spellings older writers and the other terminals use for the
    // reference id and the billing user; never fails.
    static OrderDTO fromJson(const Json& map);
};

}  // namespace zt_core
