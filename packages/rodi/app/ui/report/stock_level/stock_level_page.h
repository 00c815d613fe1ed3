#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/report/report_paging.h"
#include "rodi/domain/report/stock_level/stock_level_cubit.h"
#include "zt_core/utils/timer.h"

class QPushButton;
class QTimer;
class QVBoxLayout;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

// The stock of one store over its two holders: the app bar (filter, print,
// export), the product-name search (300 ms after the last key), and the rows
// as a table from 1200 px and as cards below, with the paging footer. It
// fetches the session's store at once and again after the filter's "Apply"
// or "Clear All"; another store only with "ACCESS_ALL_LOCATION_STOCK_LEVEL".
// Cost shows, prints and exports only once "SHOW_COST_PRICE" has answered yes.
class StockLevelPage : public QWidget {
    Q_OBJECT
public:
    StockLevelPage(StockLevelCubit* level, StockFilterCubit* filters, EmployeePermissionCheck costCheck = {},
                   QWidget* parent = nullptr);
    // New holders as the page's children, fetching the session's store.
    static StockLevelPage* withOwnHolders(QWidget* parent = nullptr);
    static QCoro::Task<void> navigate(QWidget* context);

    StockLevelCubit* level() const { return level_; }
    StockFilterCubit* filters() const { return filters_; }
    zt_widgets::SearchField* searchField() const { return search_; }
    QWidget* reportArea() const { return area_; }
    QPushButton* action(const QString& iconName) const;
    const ReportPaging& paging() const { return paging_; }
    bool showsCostPrice() const { return showCostPrice_; }
    const StockLevelRowsMemo& memo() const { return memo_; }
    void setExportTimers(std::shared_ptr<zt_core::TimerFactory> timers) { exportTimers_ = std::move(timers); }

    // The store's rows; refused with the location message when the signed-in
    // employee may not see another store's stock.
    void loadStockData(const QString& storeId);
    QCoro::Task<void> openFilter();
    void exportCsv();
    QCoro::Task<void> print();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QCoro::Task<void> resolveCost(EmployeePermissionCheck check);
    const std::vector<const zt_core::StockLevelItem*>* filteredRows();
    void rebuildArea();
    QWidget* buildLargeView(const std::vector<const zt_core::StockLevelItem*>& rows);
    QWidget* buildCards(const std::vector<const zt_core::StockLevelItem*>& rows);

    StockLevelCubit* level_;
    StockFilterCubit* filters_;
    QString query_;
    QString pendingQuery_;
    QTimer* searchTimer_ = nullptr;
    bool showCostPrice_ = false;
    bool printing_ = false;
    // The name of the other store whose rows were last asked for; empty for
    // the till's own store. The slip names it.
    QString fetchedStoreName_;
    bool filtersLoading_ = false;
    ReportPaging paging_;
    StockLevelRowsMemo memo_;
    bool wasLarge_ = false;
    std::shared_ptr<zt_core::TimerFactory> exportTimers_;
    zt_widgets::SearchField* search_ = nullptr;
    QWidget* appBar_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> area_;
};

// One row as a card: name and stock, cost (with the right) and SKU, the two
// row actions, and behind the arrow the category, brand, barcode and unit.
class StockLevelItemView : public QWidget {
    Q_OBJECT
public:
    StockLevelItemView(const zt_core::StockLevelItem& row, bool showCostPrice, QWidget* parent = nullptr);
    bool isExpanded() const { return isExpanded_; }
    QPushButton* expandButton() const { return expand_; }

private:
    bool isExpanded_ = false;
    QPushButton* expand_ = nullptr;
    QWidget* more_ = nullptr;
};

// The filter sheet on the page's own filter holder: the two-panel sheet of
// the reports. The state after "Apply" or "Clear All", none when closed
// otherwise. Another store is refused there without the location right.
struct StockLevelFilter {
    static QCoro::Task<std::optional<StockFilterState>> navigate(QWidget* context, StockFilterCubit* filters);
};

// The two actions of a row: "View Other Stores" always, "Show Product
// Groups" for a grouped product.
QWidget* stockLevelActions(const zt_core::StockLevelItem& row, QWidget* parent);

}  // namespace rodi
