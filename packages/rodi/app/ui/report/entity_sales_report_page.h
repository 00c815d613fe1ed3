#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/report/report_date_range_picker.h"
#include "rodi/domain/report/entity_sales_cubits.h"
#include "rodi/domain/report/report_paging.h"
#include "zt_core/utils/timer.h"

class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

// The entity-wise sales report over its two holders: the app bar (date
// dialog, filter sheet, export), the search, the date bar, the totals over
// every matching row, the rows as a table from 1200 px (its layout chosen by
// the page's first row) and as cards below, and the paging footer. Typing
// and paging act on the fetched rows; a new range or an applied filter
// fetches again, and the newest request decides what shows.
class EntitySalesReportPage : public QWidget {
    Q_OBJECT
public:
    // The holders are the caller's (the hub's panel or navigate's page).
    EntitySalesReportPage(EntitySalesCubit* sales, EntitySalesFilterCubit* filters, QWidget* parent = nullptr);
    // New holders on a pushed page.
    static QCoro::Task<void> navigate(QWidget* context);
    // The page with new holders as its children (the hub's right panel).
    static EntitySalesReportPage* withOwnHolders(QWidget* parent = nullptr);

    zt_widgets::SearchField* searchField() const { return search_; }
    ReportDateRangePicker* dateBar() const { return dateBar_; }
    ReportRangeSelection* rangeSelection() const { return range_; }
    QWidget* reportArea() const { return area_; }
    QPushButton* action(const QString& iconName) const;
    const ReportPaging& paging() const { return paging_; }
    const std::vector<const zt_core::EntityWiseSalesItem*>& matchingRows();
    void setExportTimers(std::shared_ptr<zt_core::TimerFactory> timers) { exportTimers_ = std::move(timers); }

    void loadReportData(const EntitySalesFilterState* filter = nullptr);
    QCoro::Task<void> openFilter();
    void exportCsv();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> pickDateRange();
    void rebuildArea();
    QWidget* buildTotalsRow(const std::vector<const zt_core::EntityWiseSalesItem*>& rows);
    QWidget* buildLargeView(const std::vector<const zt_core::EntityWiseSalesItem*>& rows);
    QWidget* buildCards(const std::vector<const zt_core::EntityWiseSalesItem*>& rows, QWidget* totals);

    EntitySalesCubit* sales_;
    EntitySalesFilterCubit* filters_;
    ReportRangeSelection* range_;
    QString storeId_;
    QString query_;
    ReportPaging paging_;
    EntityRowsMemo memo_;
    bool wasLarge_ = false;
    bool clampQueued_ = false;
    std::shared_ptr<zt_core::TimerFactory> exportTimers_;
    zt_widgets::SearchField* search_ = nullptr;
    ReportDateRangePicker* dateBar_ = nullptr;
    QWidget* appBar_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> area_;
};

// One row as a card: the net quantity, the name with its category, brand and
// unit, the total, six figures, and while expanded barcode, HSN/SAC and the
// void and net quantities.
class EntitySalesItemView : public QWidget {
    Q_OBJECT
public:
    explicit EntitySalesItemView(const zt_core::EntityWiseSalesItem& item, QWidget* parent = nullptr);
    bool isExpanded() const { return expanded_; }
    QPushButton* toggleButton() const { return toggle_; }

private:
    bool expanded_ = false;
    QWidget* details_ = nullptr;
    QPushButton* toggle_ = nullptr;
};

// The two-panel sheet of the sales type and the entity type; completes with
// the holder's state when closed by "Clear All" (after resetting it) or
// "Apply", with nothing when closed otherwise.
struct EntitySalesFilter {
    static QCoro::Task<std::optional<EntitySalesFilterState>> navigate(QWidget* context, EntitySalesFilterCubit* filters);
};

}  // namespace rodi
