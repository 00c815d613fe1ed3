#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

struct PurchaseOrderPaymentDto;

// One payment made against a purchase order.
struct PurchaseOrderPayment {
    qint64 id = 0;
    QString paymentType;
    double amount = 0;

    // The id, type and amount of a payment line; the rest is not carried.
    static PurchaseOrderPayment fromDto(const PurchaseOrderPaymentDto& dto);

    bool operator==(const PurchaseOrderPayment&) const = default;
};

}  // namespace zt_core
