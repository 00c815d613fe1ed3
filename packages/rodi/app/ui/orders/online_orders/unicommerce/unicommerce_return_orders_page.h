#pragma once

// The return summary: the marketplace's returns of a date range (today on
// opening) and type ("All", "RTO", "Customer Return"), narrowed as the
// cashier types a PI or order number (from the third character, never
// asking the server). Tapping a row, or Enter on it, opens the return's
// details; tapping its order id, or Ctrl+Enter, opens that order. Rows are
// painted as they scroll into view; a failed fetch keeps the rows shown.

#include <vector>

#include <QAbstractListModel>
#include <QDateTime>
#include <QStyledItemDelegate>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/unicommerce_return_cubit.h"

class QListView;
class QStackedWidget;

namespace zt_widgets {
class SearchField;
class ZtChoiceChip;
}  // namespace zt_widgets

namespace rodi {

// The shown rows over the held rows, by position.
class UnicommerceReturnRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setRows(const std::vector<zt_core::UnicommerceReturnItem>* rows, std::vector<int> shown);
    const zt_core::UnicommerceReturnItem* rowAt(int row) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const std::vector<zt_core::UnicommerceReturnItem>* rows_ = nullptr;
    std::vector<int> shown_;
};

// One return: PI number and status chip; "Order: " and the order id as a
// link; the type; the created time as it came; a chevron.
class UnicommerceReturnRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where the order id link of the row in `rect` is drawn (empty without an order id).
    static QRectF orderLinkRect(const QRect& rect, const QFont& font, const zt_core::UnicommerceReturnItem& row,
                                const QString& orderPrefix);
};

class UnicommerceReturnOrdersPage : public QWidget {
    Q_OBJECT
public:
    // Pushes the summary full screen; done once it is pushed.
    static QCoro::Task<void> navigate(QWidget* context);
    // The page with its state holder, asking for today's returns of any type at once.
    static UnicommerceReturnOrdersPage* route();

    explicit UnicommerceReturnOrdersPage(std::shared_ptr<UnicommerceUseCase> useCase = {}, QWidget* parent = nullptr);

    UnicommerceReturnCubit* cubit() const { return cubit_; }
    QListView* listView() const { return list_; }
    UnicommerceReturnRowsModel* rowsModel() const { return model_; }
    zt_widgets::SearchField* searchField() const { return search_; }
    const QString& filterKey() const { return filter_; }
    const std::vector<zt_core::UnicommerceReturnItem>& heldRows() const { return items_; }

    void reload();
    void chooseFilter(const QString& key);
    QCoro::Task<void> pickDateRange();
    void openReturn(int row);
    void openOrder(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onState();
    void applyRows();

    UnicommerceReturnCubit* cubit_;
    QDateTime fromDate_;
    QDateTime toDate_;
    QString filter_ = QStringLiteral("All");
    QString query_;
    std::vector<zt_core::UnicommerceReturnItem> items_;
    QString orderPrefix_;

    zt_widgets::SearchField* search_ = nullptr;
    std::vector<std::pair<QString, zt_widgets::ZtChoiceChip*>> chips_;
    QStackedWidget* body_ = nullptr;
    QListView* list_ = nullptr;
    UnicommerceReturnRowsModel* model_ = nullptr;
};

}  // namespace rodi
