/*
 * Turns a void into the record that is reported, and reads and writes that record through one
 * field table.
 */
#include "zt_core/models/order/answers/void_kot_item.h"

#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(VoidKotItem, ZT_VOID_KOT_ITEM_FIELDS)
ZT_DEFINE_TO_JSON(VoidKotItem, ZT_VOID_KOT_ITEM_FIELDS)

VoidKotItem VoidKotItem::fromVoid(const VoidKotItemDTO& voided, const QString& userName) {
    VoidKotItem item;
    // An empty reference id stands for none, so emptiness is what is tested here.
    item.orderID = voided.orderRefID.isEmpty() ? voided.orderID : voided.orderRefID;
    item.voidQuantity = voided.qty;
    item.productID = voided.productId;
    item.productName = voided.productName;
    item.kotNumber = voided.kotID;
    // The name comes from the caller; the void's own voidBy is not carried over.
    item.userName = userName;
    item.voidTimeLocal = voided.voidTimeLocal.value_or(DateTimeUtils::getCurrentDate());
    return item;
}

}  // namespace zt_core
