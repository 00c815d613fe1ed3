#pragma once

// Raising or updating a purchase order: the body, its reply, and the list of
// requisitions a purchase order can be started from.

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/stock_requisition_item_dto.h"

namespace zt_core {

// The body of "/purchaseOrder" and "/updatePurchaseOrder". The lines are
// the order-line writer's objects, sent twice ("productsList" and
// "transactionProducts"); the shipment mode and the remarks go under two keys
// each. "purchaseOrderID" is written, last, only on an update.
struct CreatePurchaseOrderRequest {
    QString currency;
    qint64 destinationID = -1;
    QString destinationType;
    QString deviceID;
    QString emails;
    QString expectedDeliveryDate;
    double grossBill = 0;
    double netBill = 0;
    double rounding = 0;
    double taxes = 0;
    double totalCost = 0;
    QString invoiceDate;
    QString invoiceNumber;
    QString orderCreationTimeLocal;
    QString orderRemarks;
    QString shipmentMode;
    qint64 sourceID = -1;
    QString sourceName;
    QString timezone;
    QString posDate;
    QString remarks;
    QString tnc;
    qint64 requisitionID = -1;
    Json productsList = Json::array();
    QString transactionTimeLocal;
    qint64 vendorAccountID = -1;
    QString vendorAccountName;
    qint64 vendorID = -1;
    QString vendorName;
    qint64 user = -1;
    QString userName;
    std::optional<QString> purchaseOrderID;

    // "totalItemNumber" is the count of lines, as a decimal (3 lines: 3.0).
    Json toJson() const;
};

#define ZT_CREATE_PURCHASE_ORDER_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                       \
    F(Text, message, "message")                     \
    F(Text, error, "error")                         \
    F(Text, purchaseOrderID, "purchaseOrderID")

// The reply of both calls; it never fails to read.
struct CreatePurchaseOrderResponse {
    ZT_CREATE_PURCHASE_ORDER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CreatePurchaseOrderResponse fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_PO_STOCK_REQUISITION_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                      \
    F(RequiredList<StockRequisitionItemDto>, data, "data")

// The reply of "/getStockRequisitionsAPP"; without a "data" list it fails.
struct PoStockRequisitionResponse {
    ZT_PO_STOCK_REQUISITION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static PoStockRequisitionResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
