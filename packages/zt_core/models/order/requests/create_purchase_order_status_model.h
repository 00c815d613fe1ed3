#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// What the success screen shows after a purchase order was created or updated.
struct CreatePurchaseOrderStatusModel {
    QString message;  // the server's message
    std::optional<QString> purchaseOrderID;
    QString vendorName;
    QString shipmentMode;
    qint64 totalProducts = 0;
};

}  // namespace zt_core
