/*
 * Writes the employee sales request, reads its reply and turns reply rows into screen rows.
 */
#include "zt_core/models/report/employee_sales_report.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(EmployeeSalesRequest, ZT_EMPLOYEE_SALES_REQUEST_FIELDS)

ZT_DEFINE_FROM_JSON(EmployeeSalesDto, ZT_EMPLOYEE_SALES_DTO_FIELDS)

EmployeeSalesResponse EmployeeSalesResponse::fromJson(const Json& json) {
    EmployeeSalesResponse response;
    response.storeCondition = MapParse::optionalString(json, "storeCondition");
    (void)MapParse::optionalString(json, "message");  // checked for its kind only
    // Each element of the list goes through the row reader.
    response.data = MapParse::listOrEmpty(json, "data", &EmployeeSalesDto::fromJson);
    return response;
}

EmployeeSalesItem EmployeeSalesItem::fromDto(const EmployeeSalesDto& in) {
    EmployeeSalesItem out;
    // Copies the listed fields from in to out, names the macro depends on; storeID is not listed
    // and is dropped.
    ZT_EMPLOYEE_SALES_ITEM_FIELDS(ZT_FIELD_COPY)
    return out;
}

}  // namespace zt_core
