#pragma once

// The store's sales orders of a date range (this month so far when it opens):
// a search over what was loaded, the range card and the list. The chosen
// order's detail stands beside the list from 1200 points wide and opens as a
// page of its own below that; a change made there reloads the list. Only the
// rows in view are made, so a month of a busy store opens as fast as a day.

#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/sales_order/sales_orders_list.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class CustomAdaptiveScaffold;
class SearchField;
}  // namespace zt_widgets

namespace rodi {

class SalesOrderDetailView;
class SalesOrderTile;

// The rows of the loaded orders, made as they scroll into view (and up to
// the selected one); Tab runs down them, Enter or Space opens one.
class SalesOrdersLazyList : public QScrollArea {
    Q_OBJECT
public:
    using Orders = std::shared_ptr<const std::vector<zt_core::SalesOrderSummary>>;
    SalesOrdersLazyList(Orders orders, std::optional<QString> selectedId,
                        std::function<void(const zt_core::SalesOrderSummary&)> onTap, QWidget* parent = nullptr);

    // Redraws the rows of the old and the new selection in place.
    void setSelected(const std::optional<QString>& salesOrderID);
    int rowsMade() const { return static_cast<int>(tiles_.size()); }
    SalesOrderTile* tileAt(int row) const;
    // The row of this order, made (and scrolled to) when it was not yet.
    SalesOrderTile* revealRow(const QString& salesOrderID);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill();
    void makeRows(int upTo);
    SalesOrderTile* makeTile(int row);

    Orders orders_;
    std::optional<QString> selected_;
    std::function<void(const zt_core::SalesOrderSummary&)> onTap_;
    QVBoxLayout* rows_ = nullptr;
    std::vector<SalesOrderTile*> tiles_;
};

class SalesOrdersPage : public QWidget {
    Q_OBJECT
public:
    // Pushed as "/sales-orders" with its title bar.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    // Without a title bar, for embedding: the order `initialSalesOrderId`
    // shown at once (on a wide window) and its row selected once loaded.
    static SalesOrdersPage* withBlocProvider(const QString& initialSalesOrderId = {});

    SalesOrdersPage(bool showAppBar, std::optional<QString> initialSalesOrderId, QWidget* parent = nullptr,
                    const QDateTime& now = QDateTime::currentDateTime());

    SalesOrdersListCubit* cubit() const { return cubit_; }
    zt_widgets::SearchField* search() const { return search_; }
    QPushButton* dateCard() const { return dateCard_; }
    // The count label; none unless orders are shown.
    QLabel* countLabel() const;
    // The list of rows; none while loading, empty or failed.
    SalesOrdersLazyList* list() const;
    // The detail beside the list; none on a narrow window or before a choice.
    SalesOrderDetailView* detailView() const;
    const std::optional<QString>& selectedId() const { return selectedId_; }
    bool isWide() const;

    // Selects it beside the list on a wide window, else opens its page.
    void open(const zt_core::SalesOrderSummary& order);
    QCoro::Task<void> pickRange();
    void reload();

private:
    QWidget* buildList();
    void render();
    void renderList();
    void renderDetail();

    SalesOrdersListCubit* cubit_ = nullptr;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QPushButton* dateCard_ = nullptr;
    QVBoxLayout* listSlot_ = nullptr;
    QString focusedRowId_;  // the row the keys stood on before the list was made again
    QPointer<QWidget> listView_;
    SalesOrdersLazyList::Orders shownOrders_;
    std::optional<SalesOrdersStatus> shownStatus_;
    QVBoxLayout* detailSlot_ = nullptr;
    QPointer<QWidget> detailView_;
    std::optional<QString> selectedId_;
    std::optional<QString> selectedExternalId_;
};

}  // namespace rodi
