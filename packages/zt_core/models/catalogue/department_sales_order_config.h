/*
 * Holds the sales-order rules of one department in one store as a flat record. One field list
 * declares the members and supplies the keys for reading and writing. The record only carries the
 * rules; applying a switch together with its customer types is left to the code that uses it.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// A rule takes two rows that belong together: allowSalesOrderPayment set to 1 is read along with
// salesOrderPaymentCustomerTypes. Member id has the key "ID".
#define ZT_DEPARTMENT_SALES_ORDER_CONFIG_FIELDS(F) \
    F(Int, id, "ID") \
    F(Int, departmentID, "departmentID") \
    F(Int, storeID, "storeID") \
    F(Int, enableSalesOrderGeneration, "enableSalesOrderGeneration") \
    F(Text, salesOrderGenerationCustomerTypes, "salesOrderGenerationCustomerTypes") \
    F(Int, allowSalesOrderInvoicing, "allowSalesOrderInvoicing") \
    F(Text, salesOrderInvoicingCustomerTypes, "salesOrderInvoicingCustomerTypes") \
    F(Int, allowSalesOrderFulfillment, "allowSalesOrderFulfillment") \
    F(Text, salesOrderFulfillmentCustomerTypes, "salesOrderFulfillmentCustomerTypes") \
    F(Int, allowSalesOrderPayment, "allowSalesOrderPayment") \
    F(Text, salesOrderPaymentCustomerTypes, "salesOrderPaymentCustomerTypes") \
    F(Text, creationTimeLocal, "creationTimeLocal") \
    F(Text, creationTimeUTC, "creationTimeUTC") \
    F(Int, creationUser, "creationUser") \
    F(Text, lastUpdatedAtLocal, "lastUpdatedAtLocal") \
    F(Text, lastUpdatedAtUTC, "lastUpdatedAtUTC") \
    F(Int, updationUser, "updationUser") \
    F(Text, timezone, "timezone") \
    F(Int, isActive, "isActive")

// The sales-order rules of a department in a store: four 0/1 switches, each
// with the customer types it applies to, as the back office writes them.
struct DepartmentSalesOrderConfig {
    ZT_DEPARTMENT_SALES_ORDER_CONFIG_FIELDS(ZT_FIELD_DECLARE)

    static DepartmentSalesOrderConfig fromJson(const Json& json);
    // Writes under the same keys the reader uses, "ID" included.
    Json toJson() const;
};

}  // namespace zt_core
