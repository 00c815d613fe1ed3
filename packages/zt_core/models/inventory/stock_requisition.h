#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/new_stock_item.h"

namespace zt_core {

// What the request-stock state holder knows when it raises a requisition.
struct StockRequisitionInputs {
    QString email;
    qint64 fulfillmentSourceID = -1;
    QString fulfillmentSourceType;
    QString posDate;
    QString remarks;
    std::vector<NewStockItem> requisitionProducts;
    qint64 sourceID = -1;  // the requesting (signed-in) store
    QString timezone;
    double totalCost = 0;
    qint64 user = -1;
    QString userName;
};

// The runs of keys the raised body and its echo (RequisitionDataArrayDTO) share.
#define ZT_REQUISITION_HEAD_FIELDS(F)                                             \
    F(Int, destinationID, "destinationID")                                        \
    F(Text, destinationType, "destinationType")                                   \
    F(Text, email, "email")                                                       \
    F(Int, enableTracking, "enableTracking")                                      \
    F(Int, fulfillmentSourceID, "fulfillmentSourceID")                            \
    F(Text, fulfillmentSourceType, "fulfillmentSourceType")                       \
    F(Text, posDate, "posDate")                                                   \
    F(Text, remarks, "remarks")                                                   \
    F(Int, requisitionID, "requisitionID")
#define ZT_REQUISITION_SOURCE_FIELDS(F)                                           \
    F(Text, requisitionTimeLocal, "requisitionTimeLocal")                         \
    F(Int, sourceID, "sourceID")                                                  \
    F(Text, sourceType, "sourceType")                                             \
    F(Text, timezone, "timezone")
#define ZT_REQUISITION_USER_FIELDS(F)                                             \
    F(Int, totalItemNumber, "totalItemNumber")                                    \
    F(Int, user, "user")                                                          \
    F(Text, userName, "userName")

#define ZT_STOCK_REQUISITION_FIELDS(F)                                            \
    ZT_REQUISITION_HEAD_FIELDS(F)                                                 \
    F(RequiredList<NewStockItem>, requisitionProducts, "requisitionProducts")     \
    ZT_REQUISITION_SOURCE_FIELDS(F)                                               \
    F(Real, totalCost, "totalCost")                                               \
    ZT_REQUISITION_USER_FIELDS(F)

// The body of "stockRequisition": a store asks a store or warehouse for stock.
// The back office numbers it: it is sent with the id -4.
struct StockRequisition {
    ZT_STOCK_REQUISITION_FIELDS(ZT_FIELD_DECLARE)

    static constexpr qint64 kPlaceholderId = -4;

    // Destination 0 with the supplier's type, tracking on, the placeholder id,
    // the requesting side a "STORE", the local time now with milliseconds,
    // and as many items as lines.
    static StockRequisition request(const StockRequisitionInputs& inputs);

    Json toJson() const;
};

}  // namespace zt_core
