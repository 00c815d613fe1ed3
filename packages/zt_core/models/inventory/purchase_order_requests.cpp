/*
 * Defines the JSON writers of the three read requests from their header field lists; nothing here
 * parses them.
 */
#include "zt_core/models/inventory/purchase_order_requests.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(PurchaseOrderDetailRequest, ZT_PURCHASE_ORDER_DETAIL_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(PurchaseOrderRequest, ZT_PURCHASE_ORDER_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(VendorBillDetailRequest, ZT_VENDOR_BILL_DETAIL_REQUEST_FIELDS)

}  // namespace zt_core
