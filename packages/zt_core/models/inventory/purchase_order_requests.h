#pragma once

// The bodies that read purchase orders and vendor bills back.

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PURCHASE_ORDER_DETAIL_REQUEST_FIELDS(F) \
    F(Text, deviceID, "deviceID")                  \
    F(Text, fromDate, "fromDate")                  \
    F(Text, toDate, "toDate")

// The body of "/oldPurchaseOrderDetail": the purchase orders of a date range
// ("yyyy-MM-dd").
struct PurchaseOrderDetailRequest {
    ZT_PURCHASE_ORDER_DETAIL_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_PURCHASE_ORDER_REQUEST_FIELDS(F)         \
    F(Text, purchaseOrderID, "purchaseOrderID")     \
    F(Int, userID, "userID")                        \
    F(Text, operationType, "operationType")

// The body of "/purchaseOrderDetail"; receiving stock asks with "STOCK_IN".
struct PurchaseOrderRequest {
    ZT_PURCHASE_ORDER_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_VENDOR_BILL_DETAIL_REQUEST_FIELDS(F) F(Text, vendorBillID, "vendorBillID")

// The body of "/getVendorBillDetail".
struct VendorBillDetailRequest {
    ZT_VENDOR_BILL_DETAIL_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

}  // namespace zt_core
