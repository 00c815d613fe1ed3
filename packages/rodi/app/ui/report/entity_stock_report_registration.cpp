// The entity-wise sales and stock movement reports join the hub when the
// program loads: each report's panel and page are built with holders of
// their own.

#include "rodi/app/ui/report/entity_sales_report_page.h"
#include "rodi/app/ui/report/report_page.h"
#include "rodi/app/ui/report/stock_movement_report_page.h"

namespace rodi {

namespace {

const bool entityAndStockReportsRegistered = [] {
    ReportRegistration entity;
    entity.buildPanel = [](QObject*, QWidget* panel) -> QWidget* { return EntitySalesReportPage::withOwnHolders(panel); };
    entity.navigate = [](QWidget* context) { return EntitySalesReportPage::navigate(context); };
    ReportRegistry::add(QStringLiteral("Entity Wise Sales"), std::move(entity));
    ReportRegistration movement;
    movement.buildPanel = [](QObject*, QWidget* panel) -> QWidget* { return StockMovementReportPage::withOwnHolder(panel); };
    movement.navigate = [](QWidget* context) { return StockMovementReportPage::navigate(context); };
    ReportRegistry::add(QStringLiteral("Stock Movement"), std::move(movement));
    return true;
}();

}  // namespace

}  // namespace rodi
