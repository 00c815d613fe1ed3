/*
 * Declares the department list reply and the records nested in it. The reply holds departments,
 * and each department carries its categories, products, users and sales-order rules as typed
 * lists, with its sub-categories left as raw JSON. Every record is built from a field list that
 * declares its members and feeds its JSON code. The nested records come first because the
 * department names them as element types, and the department comes before the reply for the same
 * reason.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives the value kind, the member and the JSON key. The row carries its own departmentID
// beside the department that contains it.
#define ZT_CATEGORY_DEPARTMENT_FIELDS(F)  \
    F(Int, categoryID, "categoryID")      \
    F(Text, categoryName, "categoryName") \
    F(Text, description, "description")   \
    F(Text, categoryType, "categoryType") \
    F(Int, departmentID, "departmentID")

// A category attached to a department.
struct CategoryDepartment {
    ZT_CATEGORY_DEPARTMENT_FIELDS(ZT_FIELD_DECLARE)

    static CategoryDepartment fromJson(const Json& json);
    // Needed because a department writes its attachments back along with its own fields.
    Json toJson() const;
};

// The member id is read from the key "ID", in capitals. Each switch is followed by its customer
// types: enableSalesOrderGeneration by salesOrderGenerationCustomerTypes, and so on for invoicing,
// fulfillment and payment. The customer types are one Text each, not a list, so code that needs
// single types has to split them itself.
#define ZT_DEPARTMENT_SALES_ORDER_CONFIG_FIELDS(F)                                    \
    F(Int, id, "ID")                                                                  \
    F(Int, departmentID, "departmentID")                                              \
    F(Int, storeID, "storeID")                                                        \
    F(Int, enableSalesOrderGeneration, "enableSalesOrderGeneration")                  \
    F(Text, salesOrderGenerationCustomerTypes, "salesOrderGenerationCustomerTypes")   \
    F(Int, allowSalesOrderInvoicing, "allowSalesOrderInvoicing")                      \
    F(Text, salesOrderInvoicingCustomerTypes, "salesOrderInvoicingCustomerTypes")     \
    F(Int, allowSalesOrderFulfillment, "allowSalesOrderFulfillment")                  \
    F(Text, salesOrderFulfillmentCustomerTypes, "salesOrderFulfillmentCustomerTypes") \
    F(Int, allowSalesOrderPayment, "allowSalesOrderPayment")                          \
    F(Text, salesOrderPaymentCustomerTypes, "salesOrderPaymentCustomerTypes")         \
    F(Text, creationTimeLocal, "creationTimeLocal")                                   \
    F(Text, creationTimeUTC, "creationTimeUTC")                                       \
    F(Int, creationUser, "creationUser")                                              \
    F(Text, lastUpdatedAtLocal, "lastUpdatedAtLocal")                                 \
    F(Text, lastUpdatedAtUTC, "lastUpdatedAtUTC")                                     \
    F(Int, updationUser, "updationUser")                                              \
    F(Text, timezone, "timezone")                                                     \
    F(Int, isActive, "isActive")

// The sales-order rules of a department in a store: four 0/1 switches, each
// with the customer types it applies to, as the back office writes them.
struct DepartmentSalesOrderConfig {
    // Switches are declared as Int, so they are tested as numbers and not as bool members.
    ZT_DEPARTMENT_SALES_ORDER_CONFIG_FIELDS(ZT_FIELD_DECLARE)

    static DepartmentSalesOrderConfig fromJson(const Json& json);
    Json toJson() const;
};

// Links userID to departmentID. As in the sales-order rules, id uses the key "ID". The creation
// and update times are Text in a local and a UTC form, so they must be parsed before they are
// compared as times.
#define ZT_DEPARTMENT_USER_CONFIG_FIELDS(F)           \
    F(Int, id, "ID")                                  \
    F(Int, departmentID, "departmentID")              \
    F(Int, userID, "userID")                          \
    F(Text, creationTimeLocal, "creationTimeLocal")   \
    F(Text, creationTimeUTC, "creationTimeUTC")       \
    F(Int, creationUser, "creationUser")              \
    F(Text, lastUpdatedAtLocal, "lastUpdatedAtLocal") \
    F(Text, lastUpdatedAtUTC, "lastUpdatedAtUTC")     \
    F(Int, updationUser, "updationUser")              \
    F(Text, timezone, "timezone")                     \
    F(Int, isActive, "isActive")

// A user admitted to a department.
struct DepartmentUserConfig {
    // isActive is a member like the others: nothing here drops an entry because of its value.
    ZT_DEPARTMENT_USER_CONFIG_FIELDS(ZT_FIELD_DECLARE)

    static DepartmentUserConfig fromJson(const Json& json);
    Json toJson() const;
};

// Carries only the ids and the product's name; price, stock and other details are not part of this
// record.
#define ZT_PRODUCT_DEPARTMENT_FIELDS(F) \
    F(Int, productID, "productID")      \
    F(Text, productName, "productName") \
    F(Int, departmentID, "departmentID")

// A product attached to a department.
struct ProductDepartment {
    ZT_PRODUCT_DEPARTMENT_FIELDS(ZT_FIELD_DECLARE)

    static ProductDepartment fromJson(const Json& json);
    Json toJson() const;
};

// The four RequiredList rows must be present in the JSON, even for a department without
// attachments. subCategoryDepartment is RawListOrEmpty: its entries have no record type here and
// stay JSON. The member productDepartrment repeats the spelling of its key; correcting the key
// text would break both reading and writing.
#define ZT_DEPARTMENT_DTO_FIELDS(F)                                                     \
    F(Int, departmentID, "departmentID")                                                \
    F(Text, departmentName, "departmentName")                                           \
    F(Text, departmentDescription, "departmentDescription")                             \
    F(Int, sortOrder, "sortOrder")                                                      \
    F(Text, departmentType, "departmentType")                                           \
    F(Text, imageLocation, "imageLocation")                                             \
    F(Text, departmentPaymentConfig, "departmentPaymentConfig")                         \
    F(RequiredList<CategoryDepartment>, categoryDepartment, "categoryDepartment")       \
    F(RawListOrEmpty, subCategoryDepartment, "subCategoryDepartment")                   \
    F(RequiredList<ProductDepartment>, productDepartrment, "productDepartrment")        \
    F(RequiredList<DepartmentUserConfig>, departmentUserConfig, "departmentUserConfig") \
    F(RequiredList<DepartmentSalesOrderConfig>, departmentSalesOrderConfig, "departmentSalesOrderConfig")

// One department with its attachments. Only the department's own fields are
// stored; the attachments are read and written back as they are. The key
// "productDepartrment" is spelt so on the wire.
struct DepartmentDTO {
    // The typed lists hold their entries as records, so a department owns its attachments.
    ZT_DEPARTMENT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static DepartmentDTO fromJson(const Json& json);
    // Writes the nested lists through the toJson of their entries, so a key that is absent from an
    // entry's field list is not carried back.
    Json toJson() const;
};

// The list sits under "data", and the reply keeps no other key, so a status sent beside it would
// not be seen here.
#define ZT_DEPARTMENT_RESPONSE_FIELDS(F) F(RequiredList<DepartmentDTO>, data, "data")

// The reply of the department list.
struct DepartmentResponse {
    // Expands to the single member data.
    ZT_DEPARTMENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static DepartmentResponse fromJson(const Json& json);
};

}  // namespace zt_core
