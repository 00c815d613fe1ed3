#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The time window of a planned delivery; written as local
// "yyyy-MM-dd HH:mm:ss" texts.
struct DeliverySlot {
    QDateTime start;
    QDateTime end;

    Json toJson() const;
};

// The planned units of one order line ("orderSubID" of the order).
struct DeliveryPlanProduct {
    double orderSubID = 0;
    double plannedQuantity = 0;

    Json toJson() const;
};

// One planned drop of a sales order being created: its day, time window,
// remark and the units of each line. The plans the back office returns with
// an order are SalesOrderDeliveryPlan.
struct DeliveryPlanDetail {
    QDate deliveryDueDate;
    DeliverySlot deliverySlot;
    std::optional<QString> planRemarks;
    std::vector<DeliveryPlanProduct> productsList;

    double plannedQuantity() const;

    // "planRemarks" is written trimmed, and only when it is not blank.
    Json toJson(qint64 deliveryId, const QString& deliveryType = QStringLiteral("STORE")) const;
};

}  // namespace zt_core
