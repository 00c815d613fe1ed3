#pragma once

#include <vector>

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// One suggestion of the order search.
struct OrderSearchDto {
    qint64 storeID = -1;
    qint64 customersIDs = -1;
    QString orderID;
    QString orderCreationTimeLocal;
    QString paymentStatus;
    double grossBill = 0;

    static OrderSearchDto fromJson(const Json& json);
    // Three keys are written capitalised ("OrderID", "OrderCreationTimeLocal",
    // "PaymentStatus"), unlike the keys read; what reads them relies on that.
    Json toJson() const;
};

// The suggestions of the order search; "data" must be a list.
struct OrderSearchResponse {
    std::vector<OrderSearchDto> data;

    static OrderSearchResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
