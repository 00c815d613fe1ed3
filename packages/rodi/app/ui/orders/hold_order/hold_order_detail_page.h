#pragma once

// One held order: its date and time, id, total, customer, lines with their
// price breakdown, and the row "Delete" / "Create Bill". Shown beside the
// held-orders list on large windows (HoldOrderDetailBody) and as a page of
// its own on smaller ones (HoldOrderDetailPage). Both act through the
// held-order holder the list was given.

#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/stored/hold_order.h"

namespace rodi {

class HoldOrderBloc;

// The two actions, for the detail's buttons and the list's keys.
struct HoldOrderActions {
    // "DISABLE_DELETE_HOLD_ORDER" read inverted: whoever lacks it deletes at
    // once, a holder only with another employee's authorisation; then
    // "Confirm" adds DeleteHoldOrder. A refusal or "Cancel" touches nothing.
    static QCoro::Task<void> deleteHoldOrder(QWidget* context, QPointer<HoldOrderBloc> bloc, zt_core::HoldOrder order);
    // By the opener's current held order: another one asks "Replace Hold
    // Order?" first; none (or no holder) opens a billing screen for the
    // order in place of the current page; otherwise CreateBill.
    static QCoro::Task<void> createBill(QWidget* context, QPointer<HoldOrderBloc> bloc,
                                        std::optional<QString> currentHoldOrderId, zt_core::HoldOrder order);
};

class HoldOrderDetailBody : public QWidget {
    Q_OBJECT
public:
    HoldOrderDetailBody(std::optional<zt_core::HoldOrder> holdOrder, std::optional<QString> currentHoldOrderId,
                        HoldOrderBloc* bloc, QWidget* parent = nullptr);

    const std::optional<zt_core::HoldOrder>& holdOrder() const { return holdOrder_; }

private:
    std::optional<zt_core::HoldOrder> holdOrder_;
    std::optional<QString> currentHoldOrderId_;
    QPointer<HoldOrderBloc> bloc_;
};

class HoldOrderDetailPage : public QWidget {
    Q_OBJECT
public:
    HoldOrderDetailPage(zt_core::HoldOrder holdOrder, std::optional<QString> currentHoldOrderId, HoldOrderBloc* bloc,
                        QWidget* parent = nullptr);

    // Pushes the page over `context` with the list's holder; done when it closes.
    static QCoro::Task<void> navigate(QWidget* context, std::optional<QString> currentHoldOrderId,
                                      zt_core::HoldOrder holdOrder, HoldOrderBloc* bloc);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onBlocState();

    zt_core::HoldOrder holdOrder_;
    std::optional<QString> currentHoldOrderId_;
    QPointer<HoldOrderBloc> bloc_;
    bool closing_ = false;
};

}  // namespace rodi
