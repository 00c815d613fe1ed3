#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A row of the order search.
struct OrderSearchItem {
    qint64 storeId = 0;
    QString orderId;
    QString orderCreationTimeLocal;
    double grossBill = 0;

    bool operator==(const OrderSearchItem&) const = default;
};

}  // namespace zt_core
