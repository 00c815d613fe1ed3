#pragma once

// The report replies as the report pages show them: every row of a reply,
// in reply order, copied into its screen row by the row's own `fromDto`. The
// mappers never sum or reorder.

#include "zt_core/models/catalogue/manufacturer_response.h"
#include "zt_core/models/report/employee_sales_report.h"
#include "zt_core/models/report/entity_wise_sales_report.h"
#include "zt_core/models/report/product_sales_report.h"
#include "zt_core/models/report/sales_summary_report.h"
#include "zt_core/models/report/stock_level_report.h"
#include "zt_core/models/report/stock_movement_report.h"

namespace zt_data_source {

struct SalesSummaryMapper {
    // The 38 values of each item one for one; the reply reader has already
    // given each tender its own total.
    static zt_core::SalesSummary toDomain(const zt_core::SalesSummaryResponse& response);
};

struct EmployeeSalesMapper {
    // Keeps the reply's store condition beside the rows.
    static zt_core::EmployeeSales toDomain(const zt_core::EmployeeSalesResponse& response);
};

struct EntitySalesMapper {
    static zt_core::EntityWiseSales toDomain(const zt_core::EntityWiseSalesResponse& response);
};

struct ProductSummaryMapper {
    static zt_core::ProductSummary toDomain(const zt_core::ProductSummaryResponse& response);
};

struct ManufacturerMapper {
    static zt_core::Manufacturer toDomain(const zt_core::ManufacturerResponse& response);
};

struct StockLevelMapper {
    static zt_core::StockLevel toDomain(const zt_core::StockLevelResponse& response);
};

struct StockMovementMapper {
    // Numbers that came as texts are read here: "12.50" gives 12.5, "n/a" 0.
    static zt_core::StockMovement toStockMovement(const zt_core::StockMovementResponse& response);
};

}  // namespace zt_data_source
