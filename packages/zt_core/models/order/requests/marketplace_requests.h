#pragma once

// The request bodies of the marketplace order calls (returns, manifests,
// tracking, labels, closing a return). Every body but the return detail starts
// with the session's store id, 0 when the session has none.

#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/order/requests/unicommerce_cancellation_order_request.h"

namespace zt_core {

struct UnicommerceReturnListRequest {
    qint64 storeID = 0;
    QString fromDate;
    QString toDate;
    QString returnType;

    Json toJson() const;
};

// Only the return's order id as the list gave it: no store id.
struct UnicommerceReturnDetailRequest {
    QString orderID;

    Json toJson() const;
};

struct UnicommerceManifestFetchRequest {
    qint64 storeID = 0;
    QString fromDate;
    QString toDate;

    Json toJson() const;
};

// The package codes of the shipments chosen for the manifest.
struct UnicommerceManifestDispatchRequest {
    qint64 storeID = 0;
    QString channel;
    QString shippingProviderCode;
    QStringList shippingPackageCodes;

    Json toJson() const;
};

// The air waybill or order tracking of a shipment.
struct UnicommerceTrackerRequest {
    qint64 storeID = 0;
    QString PINumber;

    Json toJson() const;
};

// One package code, sent as a text under the plural key.
struct UnicommerceShippingLabelRequest {
    qint64 storeID = 0;
    QString shippingPackageCodes;
    QString PINumber;

    Json toJson() const;
};

// The reverse pickup body has the keys of the cancellation-order body.
using UnicommerceReversePickupRequest = UnicommerceCancellationOrderRequest;

// Closes a customer return with the inventory status chosen for the goods.
struct UnicommerceMarkReturnRequest {
    qint64 storeID = 0;
    QString proformaInvoiceID;
    QString inventoryStatus;

    Json toJson() const;  // "returnType" is always "CUSTOMER_RETURN"
};

// Closes a customer return line by line (one item per returned line, each
// with the chosen inventory status).
struct UnicommerceEasyEcomMarkReturnRequest {
    struct Item {
        qint64 productID = 0;
        QString sku;
        double qty = 0;
        QString status;
    };

    qint64 storeID = 0;
    QString proformaInvoiceID;
    std::vector<Item> items;

    Json toJson() const;  // "returnType" is always "CUSTOMER_RETURN"
};

}  // namespace zt_core
