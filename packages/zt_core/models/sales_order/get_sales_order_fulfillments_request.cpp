/*
 * Generates the fulfilment query's toJson and builds the preset query for one order. The current
 * day is a parameter, so the result depends on the arguments alone.
 */
#include "zt_core/models/sales_order/get_sales_order_fulfillments_request.h"

#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(GetSalesOrderFulfillmentsRequest, ZT_GET_SALES_ORDER_FULFILLMENTS_REQUEST_FIELDS)

GetSalesOrderFulfillmentsRequest GetSalesOrderFulfillmentsRequest::forSalesOrder(const QString& salesOrderID,
                                                                                 const QDate& today) {
    GetSalesOrderFulfillmentsRequest request;
    // The fulfilment, customer and delivery plan filters are not set here.
    request.salesOrderID = salesOrderID;
    // For a `today` in 2025 the range runs from 2023-01-01 to 2026-12-31.
    request.fromDate = DateTimeUtils::formatDate(QDateTime(QDate(today.year() - 2, 1, 1), QTime(0, 0)));
    request.toDate = DateTimeUtils::formatDate(QDateTime(QDate(today.year() + 1, 12, 31), QTime(0, 0)));
    request.limit = 20;
    request.offset = 0;
    return request;
}

}  // namespace zt_core
