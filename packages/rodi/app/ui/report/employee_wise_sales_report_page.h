#pragma once

#include <memory>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/report/report_date_range_picker.h"
#include "rodi/domain/report/employee_sales_cubit.h"
#include "rodi/domain/report/report_paging.h"
#include "zt_core/utils/timer.h"

class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

// The employee-wise sales report over its holder: the app bar (date dialog,
// export), the search over employee and store names, the date bar, the
// totals of every searched row, the rows as a table from 1200 px and as
// cards below, and the paging footer, shown in every state.
class EmployeeWiseSalesReportPage : public QWidget {
    Q_OBJECT
public:
    explicit EmployeeWiseSalesReportPage(EmployeeSalesCubit* sales, QWidget* parent = nullptr);
    // A new holder on a side sheet from 600 px, a full page below.
    static QCoro::Task<void> navigate(QWidget* context);
    static EmployeeWiseSalesReportPage* withOwnHolder(QWidget* parent = nullptr);

    zt_widgets::SearchField* searchField() const { return search_; }
    ReportDateRangePicker* dateBar() const { return dateBar_; }
    ReportRangeSelection* rangeSelection() const { return range_; }
    QWidget* reportArea() const { return area_; }
    QPushButton* action(const QString& iconName) const;
    const ReportPaging& paging() const { return paging_; }
    std::vector<const zt_core::EmployeeSalesItem*> searchedRows() const;
    void setExportTimers(std::shared_ptr<zt_core::TimerFactory> timers) { exportTimers_ = std::move(timers); }

    void loadReportData();
    void exportCsv();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> pickDateRange();
    void rebuildArea();
    QWidget* buildTotalsRow(const std::vector<const zt_core::EmployeeSalesItem*>& rows);
    QWidget* buildLargeView(const std::vector<const zt_core::EmployeeSalesItem*>& rows, bool hasMultipleStores);

    EmployeeSalesCubit* sales_;
    ReportRangeSelection* range_;
    QString storeId_;
    QString query_;
    ReportPaging paging_;
    bool wasLarge_ = false;
    bool clampQueued_ = false;
    std::shared_ptr<zt_core::TimerFactory> exportTimers_;
    zt_widgets::SearchField* search_ = nullptr;
    ReportDateRangePicker* dateBar_ = nullptr;
    QWidget* appBar_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> area_;
};

// One employee's row as a card: the initial's tile, name and store, net
// sales, eight metrics, and while expanded taxes, charges, rounding, voids
// and no-charge sales.
class EmployeeSalesItemView : public QWidget {
    Q_OBJECT
public:
    EmployeeSalesItemView(const zt_core::EmployeeSalesItem& row, bool hasMultipleStores, QWidget* parent = nullptr);
    bool isExpanded() const { return expanded_; }
    QPushButton* toggleButton() const { return toggle_; }

private:
    bool expanded_ = false;
    QWidget* details_ = nullptr;
    QPushButton* toggle_ = nullptr;
};

}  // namespace rodi
