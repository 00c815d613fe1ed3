#pragma once

// The left side of the online orders page (on windows that are not large,
// the whole page): the summary card of the listed orders, the source tabs,
// the search, the platform and date buttons, the status pills and the list.
// Rows are painted as they scroll into view; a change of selection repaints
// only the rows whose selected flag changed.

#include <optional>
#include <vector>

#include <QAbstractListModel>
#include <QDateTime>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QStyledItemDelegate>
#include <QWidget>

#include "rodi/domain/enums/online_order_enums.h"
#include "rodi/domain/orders/online_orders_cubit.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"

class QLabel;
class QListView;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QStackedWidget;
class QToolButton;
namespace zt_widgets {
class FlowLayout;
class SearchField;
}  // namespace zt_widgets

namespace rodi {

class FetchOnlineOrdersDetailsCubit;

// The summary card: how many rows, their gross total, and a chip per status.
class OnlineOrdersSummaryHero : public QWidget {
    Q_OBJECT
public:
    explicit OnlineOrdersSummaryHero(QWidget* parent = nullptr);
    void setRows(const OnlineOrderRows& rows, const std::vector<int>& shown);
    const OnlineOrdersSummary& summary() const { return summary_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OnlineOrdersSummary summary_;
    QLabel* count_ = nullptr;
    QLabel* amount_ = nullptr;
    QWidget* chips_ = nullptr;
    zt_widgets::FlowLayout* chipFlow_ = nullptr;
};

// The shown rows over the list state's rows, by position.
class OnlineOrderRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SelectedRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    void setRows(const OnlineOrderRows* rows, std::vector<int> shown);
    // Only the rows that gain or lose the flag are told.
    void setSelectedId(const QString& id);
    const OnlineOrderRow* rowAt(int row) const;
    int rowOfId(const QString& id) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const OnlineOrderRows* rows_ = nullptr;
    std::vector<int> shown_;
    QString selectedId_;
};

// One order's row: id, creation date and time (the text as received when it
// does not parse), gross bill, status chip, platform logo.
class OnlineOrderRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // "dd MMMM yy" and "hh:mm AP" of the time, or the text as received.
    static QString rowTimeText(const QString& time);

    // Where a row of that width draws its card, its bold title line, its
    // time line and its status chip, in the row's own coordinates. Measured
    // from the font, so a terminal's larger font gives a taller row whose
    // lines do not run into each other.
    struct RowLayout {
        QRectF card;
        QRectF content;  // the card less its insets
        QRectF title;
        QRectF time;
        QRectF chip;  // its height and top; its width follows the label
        QFont bold;
        QFont small;
        int height = 0;
    };
    static RowLayout rowLayout(const QFont& font, int width);
};

class OnlineOrdersLeftPanel : public QWidget {
    Q_OBJECT
public:
    OnlineOrdersLeftPanel(FetchOnlineOrdersCubit* list, OnlineOrderFilterCubit* filter,
                          FetchOnlineOrdersDetailsCubit* details, zt_core::SingleSelectionCubit<QString>* selection,
                          zt_core::SingleSelectionCubit<OnlineOrderType>* source,
                          zt_core::SingleSelectionCubit<zt_core::DateTimeRange>* range, QWidget* parent = nullptr);

    // The first request (the web-store filters first when the aggregator
    // integration is off).
    void start();
    // Requests the list for the window, filter and source as they are now.
    void requestList();
    void changeSource(OnlineOrderType source);
    void changeStatus(const QString& status);
    void choosePlatform(std::optional<QString> platform);
    void tapRow(const OnlineOrderRow& row);
    QCoro::Task<void> pickWindow();

    // Large windows keep a selection and select by tapping; others open the
    // order page. The page says which it is.
    std::function<bool()> isLarge;
    std::function<void(const OnlineOrderRow& row)> openOrderPage;

    const std::optional<QString>& platform() const { return platform_; }
    QListView* listView() const { return listView_; }
    OnlineOrdersSummaryHero* summaryHero() const { return hero_; }
    OnlineOrderRowsModel* rowsModel() const { return model_; }
    zt_widgets::SearchField* searchField() const { return search_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OnlineOrderType currentSource() const;
    void renderList();
    void renderFilters();
    void renderSource();
    void renderPlatform();
    void renderWindow();
    void applyRowFilters();
    void keepSelection();

    FetchOnlineOrdersCubit* list_;
    OnlineOrderFilterCubit* filter_;
    FetchOnlineOrdersDetailsCubit* details_;
    zt_core::SingleSelectionCubit<QString>* selection_;
    zt_core::SingleSelectionCubit<OnlineOrderType>* source_;
    zt_core::SingleSelectionCubit<zt_core::DateTimeRange>* range_;
    // The day the window was chosen: a window that ended on it ended
    // "today", and is carried to the day of each request.
    QDate windowChosenOn_;
    std::optional<QString> platform_;
    QString searchText_;

    OnlineOrdersSummaryHero* hero_ = nullptr;
    QPushButton* aggregatorTab_ = nullptr;
    QPushButton* webStoreTab_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QToolButton* platformButton_ = nullptr;
    QToolButton* dateButton_ = nullptr;
    QScrollArea* pillBar_ = nullptr;
    QWidget* pills_ = nullptr;
    QStackedWidget* area_ = nullptr;
    QLabel* message_ = nullptr;
    QProgressBar* refreshing_ = nullptr;
    QListView* listView_ = nullptr;
    OnlineOrderRowsModel* model_ = nullptr;
    bool selectQueued_ = false;
};

}  // namespace rodi
