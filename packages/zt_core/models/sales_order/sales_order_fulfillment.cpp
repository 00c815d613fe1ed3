/*
 * Reads a fulfilment record from its field list and derives whether it is invoiced; an absent
 * status means not invoiced.
 */
#include "zt_core/models/sales_order/sales_order_fulfillment.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(SalesOrderFulfillment, ZT_SALES_ORDER_FULFILLMENT_FIELDS)

bool SalesOrderFulfillment::isInvoiced() const {
    const QString status = invoiceStatus.value_or(QString()).trimmed().toUpper();
    return !status.isEmpty() && status != QLatin1String("PENDING");
}

}  // namespace zt_core
