#pragma once

// The employee-wise sales report: its request body and its reply of rows per
// billing user and store.

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/json/record_fields.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_EMPLOYEE_SALES_REQUEST_FIELDS(F) \
    F(Text, fromDate, "fromDate")           \
    F(Text, toDate, "toDate")               \
    F(Text, storeID, "storeID")

struct EmployeeSalesRequest {
    ZT_EMPLOYEE_SALES_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

// What the report screen keeps of a row: all but the store id.
#define ZT_EMPLOYEE_SALES_ITEM_FIELDS(F)         \
    F(Text, storeName, "storeName")              \
    F(Text, billingUsername, "billingUsername")  \
    F(Int, orderCount, "orderCount")             \
    F(Real, ProductCount, "ProductCount")        \
    F(Real, sales, "sales")                      \
    F(Real, taxes, "taxes")                      \
    F(Real, charges, "charges")                  \
    F(Real, discounts, "discounts")              \
    F(Real, grossSales, "grossSales")            \
    F(Real, netSales, "netSales")                \
    F(Real, rounding, "rounding")                \
    F(Real, voidCount, "voidCount")              \
    F(Real, voidSales, "voidSales")              \
    F(Real, NCCount, "NCCount")                  \
    F(Real, NCSales, "NCSales")                  \
    F(Real, ATV, "ATV")                          \
    F(Real, UPT, "UPT")

#define ZT_EMPLOYEE_SALES_DTO_FIELDS(F) \
    F(Int, storeID, "storeID")          \
    ZT_EMPLOYEE_SALES_ITEM_FIELDS(F)

struct EmployeeSalesDto {
    ZT_EMPLOYEE_SALES_DTO_FIELDS(ZT_FIELD_DECLARE)

    static EmployeeSalesDto fromJson(const Json& json);
};

// Sales of one billing user in one store, as the report screen shows them.
struct EmployeeSalesItem {
    ZT_EMPLOYEE_SALES_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static EmployeeSalesItem fromDto(const EmployeeSalesDto& row);
};

// "storeCondition" "SINGLE" means one store. A "storeCondition" or "message"
// that is neither a text nor null fails the read; "status" and "message" are
// not kept.
struct EmployeeSalesResponse {
    std::optional<QString> storeCondition;
    std::vector<EmployeeSalesDto> data;

    static EmployeeSalesResponse fromJson(const Json& json);
};

// The report page's rows, with the reply's store condition beside them.
struct EmployeeSales {
    std::optional<QString> storeCondition;
    std::vector<EmployeeSalesItem> data;

    // Any condition but an absent one or "SINGLE" (the empty text included).
    bool hasMultipleStores() const { return storeCondition && *storeCondition != QLatin1String("SINGLE"); }
};

}  // namespace zt_core
