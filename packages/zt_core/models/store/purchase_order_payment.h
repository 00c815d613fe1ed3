#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// One payment made against a purchase order.
struct PurchaseOrderPayment {
    qint64 id = 0;
    QString paymentType;
    double amount = 0;

    bool operator==(const PurchaseOrderPayment&) const = default;
};

}  // namespace zt_core
