#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The order history filter: the dates as "yyyy-MM-dd" texts of the chosen
// range, the device, and the filters the cashier picked.
struct OrderSummaryRequest {
    QString fromDate;
    QString toDate;
    QString deviceID;
    std::optional<QString> user;  // the staff member's user name
    std::optional<QString> paymentStatus;
    std::optional<QString> orderType;
    std::optional<QString> orderStatus;
    std::optional<QString> paymentType;
    bool showOnlineOrders = true;
    qint64 limit = 50;
    qint64 offset = 0;

    // Filters that are not set are left out.
    Json toJson() const;
};

}  // namespace zt_core
