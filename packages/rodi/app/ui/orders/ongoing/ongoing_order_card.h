#pragma once

// One running order in the grid: id and payment, type and time, reference,
// line count and total, table and customer, and a footer in the colour of
// the order's state. A click (or the page's Enter) opens it.

#include <functional>

#include <QFrame>
#include <QString>

#include "zt_core/models/order/answers/ongoing_order_dto.h"

class QLabel;

namespace rodi {

class OngoingOrderCard : public QFrame {
    Q_OBJECT
public:
    OngoingOrderCard(zt_core::OngoingOrderDTO order, bool isSelected, bool mobile, std::function<void()> onTap,
                     QWidget* parent = nullptr);

    const zt_core::OngoingOrderDTO& order() const { return order_; }
    bool isSelected() const { return isSelected_; }
    // Everything the card shows; equal keys draw the same card.
    static QString lookKey(const zt_core::OngoingOrderDTO& order, bool isSelected);
    QString footerText() const;
    QColor statusColour() const { return colour_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    zt_core::OngoingOrderDTO order_;
    bool isSelected_;
    std::function<void()> onTap_;
    QColor colour_;
    QLabel* footer_ = nullptr;
};

}  // namespace rodi
