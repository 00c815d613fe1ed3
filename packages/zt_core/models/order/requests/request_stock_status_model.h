#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/models/inventory/stock_requisition_response.h"

namespace zt_core {

// What the success screen shows after a stock requisition.
struct RequestStockStatusModel {
    qint64 requisitionID = 0;
    QString fulfillmentSourceType;
    qint64 totalItemNumber = 0;

    // The reply's id, and the type and line count of its summary.
    static RequestStockStatusModel fromResponse(const StockRequisitionResponse& response) {
        return {response.requisitionID, response.requisitionSummary.fulfillmentSourceType,
                response.requisitionSummary.totalItemNumber};
    }
};

}  // namespace zt_core
