/*
 * Generates the invoicing request's toJson from the field list that declares its members.
 */
#include "zt_core/models/sales_order/invoice_sales_order_request.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(InvoiceSalesOrderRequest, ZT_INVOICE_SALES_ORDER_REQUEST_FIELDS)

}  // namespace zt_core
