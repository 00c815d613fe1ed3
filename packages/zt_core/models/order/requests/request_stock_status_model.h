#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// What the success screen shows after a stock requisition.
struct RequestStockStatusModel {
    qint64 requisitionID = 0;
    QString fulfillmentSourceType;
    qint64 totalItemNumber = 0;
};

}  // namespace zt_core
