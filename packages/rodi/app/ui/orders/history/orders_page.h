#pragma once

// The counter's order history: the server's list for a date range, the
// search by order id or customer phone, the filters, and the detail of the
// order chosen (beside the list on a wide window, on a page of its own
// otherwise). The list refreshes itself when the till's orders change.

#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/order/requests/order_summary_request.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zt_widgets {
class CustomAdaptiveScaffold;
class SearchField;
}  // namespace zt_widgets

namespace rodi {

class OrderFilterCubit;
class OrderSummaryCubit;

class OrdersPage : public QWidget {
    Q_OBJECT
public:
    // Pushed as "/orders" with its app bar.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    static OrdersPage* withBlocProvider(std::optional<QString> initialOrderId = std::nullopt, bool showAppBar = false);

    OrdersPage(bool showAppBar, std::optional<QString> initialOrderId, QWidget* parent = nullptr);

    OrderSummaryCubit* summary() const { return summary_; }
    OrderFilterCubit* filters() const { return filters_; }
    const OrderScreenHolders& holders() const { return holders_; }
    zt_core::SingleSelectionCubit<QString>* orderSelection() const { return orderSelection_; }
    zt_core::SingleSelectionCubit<zt_core::DateTimeRange>* dateRange() const { return dateRange_; }
    bool isWide() const;

    // The request of the range and the filters as they are now.
    zt_core::OrderSummaryRequest currentRequest() const;
    void fetchOrderSummaryData(bool showLoading = true);
    // The permission rule, then the picker; a range picked fetches again.
    QCoro::Task<void> handleCalendarAccess();
    QCoro::Task<void> openFilters();
    void openOrder(const zt_core::OrderSummaryItem& item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildList();
    void renderList();
    // Makes the next tiles of the list until they reach a view's height past
    // the scrolled-to place: a tile costs about a millisecond to build and
    // lay out, and a page of 50 shows some ten.
    void fillTiles();
    void renderDetail();
    void renderDateRange();
    void onSelectionChanged();

    OrderSummaryCubit* summary_ = nullptr;
    OrderFilterCubit* filters_ = nullptr;
    OrderScreenHolders holders_;
    zt_core::SingleSelectionCubit<zt_core::DateTimeRange>* dateRange_ = nullptr;
    zt_core::SingleSelectionCubit<QString>* orderSelection_ = nullptr;
    std::optional<QString> lastSelected_;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QPushButton* dateCard_ = nullptr;
    QVBoxLayout* listSlot_ = nullptr;
    QPointer<QWidget> listView_;
    QPointer<QScrollArea> tileScroll_;
    QVBoxLayout* tiles_ = nullptr;
    std::vector<zt_core::OrderSummaryItem> listed_;  // the list's orders, in order
    std::size_t tilesMade_ = 0;
    QVBoxLayout* detailSlot_ = nullptr;
    QPointer<QWidget> detailView_;
};

}  // namespace rodi
