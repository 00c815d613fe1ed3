#pragma once

#include <vector>

#include <QFrame>
#include <QWidget>

#include "rodi/domain/orders/order_detail_figures.h"
#include "zt_core/models/order/stored/order_detail.h"

class QToolButton;

namespace rodi {

// One line: name and unit price with modifiers, MRP, modifiers, "qty unit x
// price"; inside a bundle without the price on the name row.
class OrderDetailSingleItem : public QWidget {
    Q_OBJECT
public:
    OrderDetailSingleItem(const zt_core::OrderDetailItem& line, bool insideBundle, QWidget* parent = nullptr);
};

// One bundle: name and total, "qty x one bundle" with the arrow that shows
// or hides its lines (collapsed whenever the row is built).
class OrderDetailBundleItem : public QWidget {
    Q_OBJECT
public:
    OrderDetailBundleItem(const zt_core::GroupedOrderDetailItem& group, int position, QWidget* parent = nullptr);
    bool isExpanded() const { return expanded_; }
    QToolButton* arrow() const { return arrow_; }
    void toggle();

private:
    bool expanded_ = false;
    QToolButton* arrow_ = nullptr;
    QWidget* lines_ = nullptr;
};

// The payments merged per type and sign, each with its reference lines.
class PaymentMethodWidget : public QWidget {
    Q_OBJECT
public:
    explicit PaymentMethodWidget(const std::vector<zt_core::OrderPaymentDetail>& payments, QWidget* parent = nullptr);
};

// The chip of one payment type (with its card type).
class PaymentTypeChip : public QFrame {
    Q_OBJECT
public:
    explicit PaymentTypeChip(const zt_core::OrderPaymentDetail& payment, QWidget* parent = nullptr);
};

}  // namespace rodi
