#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/report/report_date_range_picker.h"
#include "rodi/domain/report/product_sales_cubits.h"
#include "rodi/domain/report/report_paging.h"
#include "zt_core/utils/timer.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

class ReportFilterSheet;

// The product-wise sales report over the two holders above it: the app bar
// (date dialog, filter sheet, export), the search, the date bar, the rows as
// a table from 1200 px and as cards below, and the paging footer. Typing,
// the no-charge filter, the sort and paging act on the fetched rows; a new
// range or an applied filter fetches again.
class ProductSalesReportPage : public QWidget {
    Q_OBJECT
public:
    // The holders are the caller's (the hub's panel or navigate's page).
    ProductSalesReportPage(ProductSalesCubit* sales, ProductSalesFilterCubit* filters, QWidget* parent = nullptr);
    // New holders, the options loading at once, on a pushed page.
    static QCoro::Task<void> navigate(QWidget* context);
    // The page with new holders as its children (the hub's right panel).
    static ProductSalesReportPage* withOwnHolders(QWidget* parent = nullptr);

    zt_widgets::SearchField* searchField() const { return search_; }
    ReportDateRangePicker* dateBar() const { return dateBar_; }
    ReportRangeSelection* rangeSelection() const { return range_; }
    QWidget* reportArea() const { return area_; }
    QPushButton* action(const QString& iconName) const;
    const ReportPaging& paging() const { return paging_; }
    // The rows the area shows after search, no-charge filter and sort.
    const std::vector<const zt_core::ProductSummaryItem*>& filteredRows();
    void setExportTimers(std::shared_ptr<zt_core::TimerFactory> timers) { exportTimers_ = std::move(timers); }

    void loadReportData(const ProductSalesFilterState* filter = nullptr);
    QCoro::Task<void> openFilter();
    void exportCsv();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QCoro::Task<void> pickDateRange();
    void rebuildArea();
    QWidget* buildLargeView(const std::vector<const zt_core::ProductSummaryItem*>& rows);
    QWidget* buildCards(const std::vector<const zt_core::ProductSummaryItem*>& rows);

    ProductSalesCubit* sales_;
    ProductSalesFilterCubit* filters_;
    ReportRangeSelection* range_;
    QString storeId_;
    QString userId_;
    QString query_;
    ReportPaging paging_;
    ProductRowsMemo memo_;
    bool wasLarge_ = false;
    bool clampQueued_ = false;
    // The local choices the area was last built with: the other filter
    // choices show with the next load.
    bool shownNoCharge_ = false;
    zt_core::SortDataBy shownSort_ = zt_core::SortDataBy::none;
    std::shared_ptr<zt_core::TimerFactory> exportTimers_;
    zt_widgets::SearchField* search_ = nullptr;
    ReportDateRangePicker* dateBar_ = nullptr;
    QWidget* appBar_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> area_;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// One row as a card: the name and sale amount, order count and unit, and
// while expanded category, brand, barcode and stock.
class ProductSalesItemView : public QWidget {
    Q_OBJECT
public:
    explicit ProductSalesItemView(const zt_core::ProductSummaryItem& row, QWidget* parent = nullptr);
    bool isExpanded() const { return expanded_; }
    QPushButton* toggleButton() const { return toggle_; }

private:
    bool expanded_ = false;
    QWidget* details_ = nullptr;
    QPushButton* toggle_ = nullptr;
};

// The filter sheet over the page's filter holder; completes with the
// holder's state when closed by its buttons, with nothing otherwise.
struct ProductSalesFilter {
    static QCoro::Task<std::optional<ProductSalesFilterState>> navigate(QWidget* context, ProductSalesFilterCubit* filters);
};

}  // namespace rodi
