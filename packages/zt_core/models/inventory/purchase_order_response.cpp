/*
 * Defines reading and writing for the vendor record and the whole reply, each from the field list
 * that declares its members.
 */
#include "zt_core/models/inventory/purchase_order_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PurchaseOrderVendorInfoDto, ZT_PURCHASE_ORDER_VENDOR_INFO_DTO_FIELDS)
ZT_DEFINE_TO_JSON(PurchaseOrderVendorInfoDto, ZT_PURCHASE_ORDER_VENDOR_INFO_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(PurchaseOrderResponse, ZT_PURCHASE_ORDER_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(PurchaseOrderResponse, ZT_PURCHASE_ORDER_RESPONSE_FIELDS)

}  // namespace zt_core
