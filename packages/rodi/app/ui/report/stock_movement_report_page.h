#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/report/report_date_range_picker.h"
#include "rodi/domain/report/report_paging.h"
#include "rodi/domain/report/stock_movement_cubit.h"
#include "zt_core/utils/timer.h"

class QCheckBox;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

// The stock movement report over its holder: the app bar (export, the stock
// filter), the search (300 ms after the last key), the date bar, and the
// variants as a table from 1200 px and as cards below with the paging
// footer. The cost columns show, and are exported, only once the signed-in
// employee's "SHOW_COST_PRICE" check has answered yes.
class StockMovementReportPage : public QWidget {
    Q_OBJECT
public:
    StockMovementReportPage(StockMovementCubit* movement, EmployeePermissionCheck costCheck = {},
                            QWidget* parent = nullptr);
    // A new holder loading today at once, on a pushed page.
    static QCoro::Task<void> navigate(QWidget* context);
    // The page with a new holder as its child, loading today (the hub's panel).
    static StockMovementReportPage* withOwnHolder(QWidget* parent = nullptr);

    zt_widgets::SearchField* searchField() const { return search_; }
    ReportDateRangePicker* dateBar() const { return dateBar_; }
    QWidget* reportArea() const { return area_; }
    QPushButton* action(const QString& iconName) const;
    const ReportPaging& paging() const { return paging_; }
    bool showsCostPrice() const { return showCostPrice_; }
    bool onlyWithStock() const { return onlyWithStock_; }
    const std::vector<const StockVariant*>& lastRows() const { return lastRows_; }
    void setExportTimers(std::shared_ptr<zt_core::TimerFactory> timers) { exportTimers_ = std::move(timers); }

    QCoro::Task<void> openFilterDialog();
    void exportCsv();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> resolveCost(EmployeePermissionCheck check);
    void rebuildArea();
    QWidget* buildTable(const std::vector<const StockVariant*>& rows);
    QWidget* buildCards(const std::vector<const StockVariant*>& rows);

    StockMovementCubit* movement_;
    ReportRangeSelection* range_;
    QString query_;
    QString pendingQuery_;
    QTimer* searchTimer_ = nullptr;
    bool onlyWithStock_ = false;
    bool showCostPrice_ = false;
    ReportPaging paging_;
    StockMovementRowsMemo memo_;
    std::vector<const StockVariant*> lastRows_;
    std::shared_ptr<const StockVariants> lastShared_;
    bool wasLarge_ = false;
    std::shared_ptr<zt_core::TimerFactory> exportTimers_;
    zt_widgets::SearchField* search_ = nullptr;
    ReportDateRangePicker* dateBar_ = nullptr;
    QWidget* appBar_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> area_;
};

// One variant as a card: the name, its identity fields and its six figures,
// three fields a line above 480 px, else two.
class StockMovementItemView : public QWidget {
    Q_OBJECT
public:
    explicit StockMovementItemView(const StockVariant& variant, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layFields();
    std::vector<QWidget*> identity_;
    std::vector<QWidget*> figures_;
    QWidget* identityBox_ = nullptr;
    QWidget* figureBox_ = nullptr;
    int perLine_ = 0;
};

}  // namespace rodi
