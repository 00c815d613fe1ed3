#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/manufacturer_response.h"
#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/report/email_report_request.h"
#include "zt_core/models/report/email_report_response.h"
#include "zt_core/models/report/employee_sales_report.h"
#include "zt_core/models/report/entity_wise_sales_report.h"
#include "zt_core/models/report/product_sales_report.h"
#include "zt_core/models/report/stock_level_report.h"
#include "zt_core/models/report/stock_movement_report.h"
#include "zt_data_source/extensions/report_mappers.h"

namespace zt_data_source {

// The back office's sales and stock reports, each mapped into the rows its page
// shows; nothing is kept locally. Failed calls throw their error.
class ReportRepository {
public:
    virtual ~ReportRepository() = default;

    virtual QCoro::Task<zt_core::ProductSummary> getProductSalesReport(
            qint64 chainId, zt_core::ProductSalesRequest request) = 0;
    virtual QCoro::Task<zt_core::EntityWiseSales> getEntitySalesReport(
            qint64 chainId, zt_core::EntitySalesRequest request) = 0;
    virtual QCoro::Task<zt_core::EmployeeSales> getEmployeeSalesReport(
            qint64 chainId, zt_core::EmployeeSalesRequest request) = 0;
    virtual QCoro::Task<zt_core::StockLevel> getStockLevelData(
            qint64 chainId, zt_core::SourceVendorRequest request) = 0;
    virtual QCoro::Task<zt_core::StockMovement> getStockMovementReport(
            qint64 chainId, zt_core::StockMovementRequest request) = 0;
    virtual QCoro::Task<zt_core::Manufacturer> getManufacturerData(qint64 chainId) = 0;
};

// Asks the back office to e-mail the daily sales report.
class EmailReportRepository {
public:
    virtual ~EmailReportRepository() = default;

    virtual QCoro::Task<zt_core::EmailReportResponse> emailReport(
            qint64 chainId, zt_core::EmailReportRequest request) = 0;
};

}  // namespace zt_data_source
