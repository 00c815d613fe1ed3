// The stock level report joins the hub when the program loads: its panel and
// its page are built with holders of their own.

#include "rodi/app/ui/report/report_page.h"
#include "rodi/app/ui/report/stock_level/stock_level_page.h"

namespace rodi {

namespace {

const bool stockLevelReportRegistered = [] {
    ReportRegistration level;
    level.buildPanel = [](QObject*, QWidget* panel) -> QWidget* { return StockLevelPage::withOwnHolders(panel); };
    level.navigate = [](QWidget* context) { return StockLevelPage::navigate(context); };
    ReportRegistry::add(QStringLiteral("Stock Level"), std::move(level));
    return true;
}();

}  // namespace

}  // namespace rodi
