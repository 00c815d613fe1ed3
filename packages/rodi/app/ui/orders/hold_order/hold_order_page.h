#pragma once

// The held sales of this terminal, newest first, each with its lines'
// count, total and customer, and "Create Bill" to bring it back into a cart.
// Opened by a selling screen it shares that screen's held-order holder: a
// bill then goes back into that screen's cart and the page closes.

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/network/resource.h"

class QLabel;
class QVBoxLayout;

namespace rodi {

class HoldOrderBloc;

// What the on-hold pill and the held-orders strips do: the held orders of the
// filter over `context`, billing into the cart whose held order is
// `currentHoldOrderId`; once they close, the holder counts again.
QCoro::Task<void> viewHeldOrders(QWidget* context, QPointer<HoldOrderBloc> bloc,
                                 std::optional<QString> currentHoldOrderId, std::optional<QString> orderTypeFilter);

// "1 item", "3 items", "No items".
QString holdOrderItemCount(std::size_t lines);

class HoldOrderPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The opener's holder; none: the page cannot bill into an open cart.
        HoldOrderBloc* bloc = nullptr;
        // The held order now in the opener's cart; none for a fresh cart.
        std::optional<QString> currentHoldOrderId;
        // A held-order type code ("ORDER" for plain sales); none keeps all.
        std::optional<QString> orderTypeFilter;
        bool showAppBar = true;
        // Where the list is read; empty: the registered held-order use case.
        std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::HoldOrder>>>()> source;
    };

    explicit HoldOrderPage(Options options, QWidget* parent = nullptr);

    // Pushes the page (in place of the current one with `replace`); done when it closes.
    static QCoro::Task<void> navigate(QWidget* context, HoldOrderBloc* bloc = nullptr,
                                      std::optional<QString> currentHoldOrderId = std::nullopt,
                                      std::optional<QString> orderTypeFilter = std::nullopt, bool replace = false);
    // The held orders of the filter: equal type codes only.
    static std::vector<zt_core::HoldOrder> byType(std::vector<zt_core::HoldOrder> orders,
                                                  const std::optional<QString>& filter);

    const std::vector<zt_core::HoldOrder>& shownOrders() const { return shown_; }
    // "Create Bill" of one held order, by the opener's current held order.
    QCoro::Task<void> createBill(zt_core::HoldOrder order);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void showOrders(const std::vector<zt_core::HoldOrder>& orders);
    void clearList();
    void showMessage(const QString& text);
    QWidget* tileOf(const zt_core::HoldOrder& order);
    void onBlocState();

    Options options_;
    bool loaded_ = false;
    bool closing_ = false;
    std::vector<zt_core::HoldOrder> shown_;
    QVBoxLayout* list_ = nullptr;
};

}  // namespace rodi
