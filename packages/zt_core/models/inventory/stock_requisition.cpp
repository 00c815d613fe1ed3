/*
 * Builds the body that raises a requisition from the screen's inputs plus fixed values, and
 * generates its JSON writer.
 */
#include "zt_core/models/inventory/stock_requisition.h"

#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

StockRequisition StockRequisition::request(const StockRequisitionInputs& in) {
    StockRequisition r;
    r.destinationID = 0;
    r.destinationType = in.fulfillmentSourceType;
    r.email = in.email;
    r.enableTracking = 1;
    r.fulfillmentSourceID = in.fulfillmentSourceID;
    r.fulfillmentSourceType = in.fulfillmentSourceType;
    r.posDate = in.posDate;
    r.remarks = in.remarks;
    r.requisitionID = kPlaceholderId;
    r.requisitionProducts = in.requisitionProducts;
    // The quoted T is a literal letter in Qt's format. The text carries no UTC offset; the
    // timezone is sent as its own field.
    r.requisitionTimeLocal = DateTimeUtils::now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    r.sourceID = in.sourceID;
    r.sourceType = QString::fromLatin1(InventoryHub::kStore);
    r.timezone = in.timezone;
    r.totalCost = in.totalCost;
    // Counts lines, not units: two lines of 10 pieces each give 2.
    r.totalItemNumber = static_cast<qint64>(in.requisitionProducts.size());
    r.user = in.user;
    r.userName = in.userName;
    return r;
}

ZT_DEFINE_TO_JSON(StockRequisition, ZT_STOCK_REQUISITION_FIELDS)

}  // namespace zt_core
