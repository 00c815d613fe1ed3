#pragma once

// The held sales of this terminal, newest first: a search over id, customer
// name and phone, an optional type filter, and the selected order's detail
// beside the list on large windows (a page of its own when tapped on smaller
// ones). Opened by a selling screen it shares that screen's held-order
// holder: "Create Bill" then goes back into that screen's cart and the pages
// close. Keys: Up and Down move the selection, Enter bills it, Delete
// deletes it, Escape closes the page.

#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/hold_order_search.h"
#include "zt_core/models/order/stored/hold_order.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zt_core {
template <typename T>
class SingleSelectionCubit;
}
namespace zt_widgets {
class CustomAdaptiveScaffold;
class SearchField;
}

namespace rodi {

class HoldOrderBloc;

// What the on-hold pill and the held-orders strips do: the held orders of the
// filter over `context`, billing into the cart whose held order is
// `currentHoldOrderId`; once they close, the holder counts again.
QCoro::Task<void> viewHeldOrders(QWidget* context, QPointer<HoldOrderBloc> bloc,
                                 std::optional<QString> currentHoldOrderId, std::optional<QString> orderTypeFilter);

class HoldOrderPage : public QWidget {
    Q_OBJECT
public:
    // Pushes withBlocProvider(.., showAppBar true), in place of the current
    // page with `replace`; done when the page closes.
    static QCoro::Task<void> navigate(QWidget* context, HoldOrderBloc* bloc = nullptr,
                                      std::optional<QString> currentHoldOrderId = std::nullopt,
                                      std::optional<QString> orderTypeFilter = std::nullopt, bool replace = false);
    // The page with the given holder (never closed by the page) or one of its
    // own, and a selection of its own with nothing selected.
    static HoldOrderPage* withBlocProvider(HoldOrderBloc* bloc = nullptr,
                                           std::optional<QString> currentHoldOrderId = std::nullopt,
                                           std::optional<QString> orderTypeFilter = std::nullopt,
                                           bool showAppBar = false);

    // The held orders of the filter: equal type codes only.
    static std::vector<zt_core::HoldOrder> byType(std::vector<zt_core::HoldOrder> orders,
                                                  const std::optional<QString>& filter);

    // Out of line: the holder is only declared here, and QPointer converts a complete type only.
    HoldOrderBloc* bloc() const;
    // The tiles shown now, after filter and search.
    const std::vector<zt_core::HoldOrder>& shownOrders() const { return shown_; }
    std::optional<zt_core::HoldOrder> selected() const;
    bool showsDetailPane() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    HoldOrderPage(HoldOrderBloc* bloc, bool ownsBloc, std::optional<QString> currentHoldOrderId,
                  std::optional<QString> orderTypeFilter, bool showAppBar, QWidget* parent = nullptr);

    void onBlocState();
    void renderList();
    void renderDetail();
    void showMessage(const QString& text);
    void clearList();
    void onTileTapped(const zt_core::HoldOrder& order);
    void moveSelection(int step);

    QPointer<HoldOrderBloc> bloc_;
    std::optional<QString> currentHoldOrderId_;
    std::optional<QString> orderTypeFilter_;
    bool showAppBar_;
    zt_core::SingleSelectionCubit<zt_core::HoldOrder>* holdOrderSelection_ = nullptr;
    QString searchText_;
    std::vector<zt_core::HoldOrder> loaded_;  // the last list, after the type filter
    std::vector<zt_core::HoldOrder> shown_;
    HoldOrderSearch search_;
    bool closing_ = false;
    bool wasWide_ = false;

    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    zt_widgets::SearchField* searchField_ = nullptr;
    QScrollArea* listScroll_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QLabel* message_ = nullptr;
    QVBoxLayout* detailSlot_ = nullptr;
    QPointer<QWidget> detail_;
};

}  // namespace rodi
