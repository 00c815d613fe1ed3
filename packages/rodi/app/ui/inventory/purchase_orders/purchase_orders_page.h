#pragma once

#include <optional>
#include <vector>

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/purchase_orders/purchase_order_cubit.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"

class QBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;

namespace rodi {

namespace cart {
class SearchBarWidget;
}
class KeptPurchaseOrderOffer;

// The kept orders of the list: positions into the loaded orders, so a
// keystroke of the search re-filters without copying an order. Only the
// rows in view are painted.
class PurchaseOrderListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, DateRole, TimeRole, AmountRole, StatusRole, SelectedRole };
    using QAbstractListModel::QAbstractListModel;

    void setOrders(const std::vector<zt_core::PurchaseOrder>* orders, std::vector<int> kept);
    void setSelectedId(std::optional<QString> id);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const zt_core::PurchaseOrder* orderAt(int row) const;

private:
    const std::vector<zt_core::PurchaseOrder>* orders_ = nullptr;
    std::vector<int> kept_;
    std::optional<QString> selectedId_;
};

// One order's card: the id (bold, cut with an ellipsis) and the date, the
// time, the gross bill rounded to two decimals and the fulfilment status
// chip when there is one; the selected card has a 2 px light blue border,
// the focused one the focus frame.
class PurchaseOrderCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The purchase orders of this device in a range of days (today at first):
// "Purchase Orders", the id search (never a request), the date card (a
// picked range fetches again), the list by the state of PurchaseOrderCubit,
// and "Create PO using Requisition" / "Create Purchase Order". From 1200 px
// the list takes 30 % beside the selected order's detail, the first kept
// order selected after each answer unless the selection is kept; narrower, a
// card's tap or Enter opens the detail page. Escape closes the page. An order
// kept without an answer is looked up and, not found booked, offered above
// the list (KeptPurchaseOrderOffer).
class PurchaseOrdersPage : public QWidget {
    Q_OBJECT
public:
    PurchaseOrdersPage(PurchaseOrderCubit* cubit, zt_core::SingleSelectionCubit<zt_core::PurchaseOrder>* selection,
                       QWidget* parent = nullptr);
    // The page with a new list holder and an empty selection, owned by it.
    static PurchaseOrdersPage* withBlocProvider();
    // Pushes the page under "/purchase-orders".
    static QCoro::Task<QVariant> navigate(QWidget* context);

    PurchaseOrderCubit* cubit() const { return cubit_; }
    zt_core::SingleSelectionCubit<zt_core::PurchaseOrder>* selection() const { return selection_; }
    const QString& searchQuery() const { return searchQuery_; }
    const zt_core::DateTimeRange& dateRange() const { return dateRange_; }
    QListView* listView() const { return list_; }
    KeptPurchaseOrderOffer* keptOffer() const { return keptOffer_; }
    PurchaseOrderListModel* listModel() const { return model_; }
    // Fetches the range and device as the page does after a new range.
    void setDateRange(zt_core::DateTimeRange range);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* purchaseOrderListWidget();
    QWidget* buildSearchAndDate(QWidget* parent);
    QWidget* buildBottomActions(QWidget* parent);
    void buildPurchaseOrderSummary();
    void refilter();
    void selectFirstVisibleOrder();
    void showDetail();
    void fetchPurchaseOrdersData();
    void onSearchChanged(const QString& text);
    void onCardActivated(const QModelIndex& index);
    QCoro::Task<void> pickDateRange();
    QCoro::Task<void> showFilterSheet();

    PurchaseOrderCubit* cubit_;
    zt_core::SingleSelectionCubit<zt_core::PurchaseOrder>* selection_;
    QString searchQuery_;
    zt_core::DateTimeRange dateRange_;
    cart::SearchBarWidget* search_ = nullptr;
    QPushButton* dateCard_ = nullptr;
    QStackedLayout* area_ = nullptr;
    QWidget* message_ = nullptr;
    QListView* list_ = nullptr;
    PurchaseOrderListModel* model_ = nullptr;
    QBoxLayout* actions_ = nullptr;
    QWidget* pane_ = nullptr;
    QWidget* paneContent_ = nullptr;
    KeptPurchaseOrderOffer* keptOffer_ = nullptr;
    bool picking_ = false;
    bool shownBefore_ = false;
    int seenSaves_ = 0;
};

}  // namespace rodi
