#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_FULFILL_SALES_ORDER_PRODUCT_FIELDS(F) \
    F(Int, orderSubID, "orderSubID")             \
    F(Real, quantity, "quantity")

// One line of a fulfilment: its line number and the units delivered.
struct FulfillSalesOrderProduct {
    ZT_FULFILL_SALES_ORDER_PRODUCT_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_FULFILL_SALES_ORDER_REQUEST_FIELDS(F)    \
    F(Int, storeID, "storeID")                      \
    F(Text, salesOrderID, "salesOrderID")           \
    F(TextOrNull, deliveryPlanID, "deliveryPlanID") \
    F(Text, remarks, "remarks")                     \
    F(RequiredList<FulfillSalesOrderProduct>, productsList, "productsList")

// Delivers units of an order, against one of its delivery plans or none.
struct FulfillSalesOrderRequest {
    static constexpr const char* kOperation = "fulfillSalesOrder";

    ZT_FULFILL_SALES_ORDER_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

}  // namespace zt_core
