#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/category_department.h"
#include "zt_core/models/catalogue/product_department.h"
#include "zt_core/models/catalogue/department_user_config.h"
#include "zt_core/models/catalogue/department_sales_order_config.h"

namespace zt_core {

#define ZT_DEPARTMENT_DTO_FIELDS(F) \
    F(Int, departmentID, "departmentID") \
    F(Text, departmentName, "departmentName") \
    F(Text, departmentDescription, "departmentDescription") \
    F(Int, sortOrder, "sortOrder") \
    F(Text, departmentType, "departmentType") \
    F(Text, imageLocation, "imageLocation") \
    F(Text, departmentPaymentConfig, "departmentPaymentConfig") \
    F(RequiredList<CategoryDepartment>, categoryDepartment, "categoryDepartment") \
    F(RawListOrEmpty, subCategoryDepartment, "subCategoryDepartment") \
    F(RequiredList<ProductDepartment>, productDepartrment, "productDepartrment") \
    F(RequiredList<DepartmentUserConfig>, departmentUserConfig, "departmentUserConfig") \
    F(RequiredList<DepartmentSalesOrderConfig>, departmentSalesOrderConfig, "departmentSalesOrderConfig")

// One department with its attachments. Only the department's own fields are
// stored; the attachments are read and written back as they are. The key
// "productDepartrment" is spelt so on the wire.
struct DepartmentDTO {
    ZT_DEPARTMENT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static DepartmentDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
