// The product-wise and employee-wise sales reports join the hub when the
// program loads: each report's panel and page are built with holders of
// their own.

#include "rodi/app/ui/report/employee_wise_sales_report_page.h"
#include "rodi/app/ui/report/product_sales_report_page.h"
#include "rodi/app/ui/report/report_page.h"

namespace rodi {

namespace {

const bool salesReportsRegistered = [] {
    ReportRegistration product;
    product.buildPanel = [](QObject*, QWidget* panel) -> QWidget* { return ProductSalesReportPage::withOwnHolders(panel); };
    product.navigate = [](QWidget* context) { return ProductSalesReportPage::navigate(context); };
    ReportRegistry::add(QStringLiteral("Product Wise Sales"), std::move(product));
    ReportRegistration employee;
    employee.buildPanel = [](QObject*, QWidget* panel) -> QWidget* { return EmployeeWiseSalesReportPage::withOwnHolder(panel); };
    employee.navigate = [](QWidget* context) { return EmployeeWiseSalesReportPage::navigate(context); };
    ReportRegistry::add(QStringLiteral("Employee Wise Sales"), std::move(employee));
    return true;
}();

}  // namespace

}  // namespace rodi
