#pragma once

// The entries of the sales-order list and of an order's fulfilment list, and
// the card of one bundle of an order's lines. An entry is a flat card that
// runs its tap action on a click, or on Enter or Space while it has the focus;
// the selected entry is marked on windows at least 1200 points wide only.

#include <functional>

#include <QFrame>
#include <QPointer>

#include "zt_core/models/sales_order/sales_order_fulfillment.h"
#include "zt_core/models/sales_order/sales_order_item.h"
#include "zt_core/models/sales_order/sales_order_summary.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;

namespace zt_widgets {
class PriceTextWrapper;
class StatusChip;
}  // namespace zt_widgets

namespace rodi {

class SalesInvoiceStatusChip;
class SalesStatusChip;

// A card that takes the focus and runs its tap action on a click (a double
// tap is one), or once on Enter or Space (held down, once). The action may
// delete the card.
class SalesTapCard : public QFrame {
    Q_OBJECT
protected:
    SalesTapCard(const QString& name, std::function<void()> onTap, QWidget* parent);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tap();

    std::function<void()> onTap_;
    bool secondPress_ = false;
};

class SalesEntryCard : public SalesTapCard {
    Q_OBJECT
public:
    bool isSelected() const { return selected_; }
    // Whether the card is drawn as the selected one (a large window only).
    bool isMarked() const { return marked_; }

protected:
    SalesEntryCard(const QString& name, bool selected, std::function<void()> onTap, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();

    bool selected_;
    bool marked_ = false;
    bool styled_ = false;
    QPointer<QWidget> watchedWindow_;
};

class SalesOrderTile : public SalesEntryCard {
    Q_OBJECT
public:
    SalesOrderTile(const zt_core::SalesOrderSummary& order, bool selected, std::function<void()> onTap,
                   QWidget* parent = nullptr);

    QLabel* orderId() const { return orderId_; }
    QLabel* customer() const { return customer_; }
    QLabel* time() const { return time_; }
    zt_widgets::PriceTextWrapper* amount() const { return amount_; }
    // None without a payment status.
    zt_widgets::StatusChip* paymentChip() const { return paymentChip_; }
    SalesInvoiceStatusChip* invoiceChip() const { return invoiceChip_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void arrangeTimeRow();

    QLabel* orderId_ = nullptr;
    QLabel* customer_ = nullptr;
    QLabel* time_ = nullptr;
    QBoxLayout* timeRow_ = nullptr;
    QHBoxLayout* chips_ = nullptr;
    zt_widgets::PriceTextWrapper* amount_ = nullptr;
    zt_widgets::StatusChip* paymentChip_ = nullptr;
    SalesInvoiceStatusChip* invoiceChip_ = nullptr;
};

class FulfillmentTile : public SalesEntryCard {
    Q_OBJECT
public:
    FulfillmentTile(const zt_core::SalesOrderFulfillment& fulfillment, bool selected, std::function<void()> onTap,
                    QWidget* parent = nullptr);

    QLabel* fulfillmentId() const { return fulfillmentId_; }
    QLabel* value() const { return value_; }
    QLabel* quantity() const { return quantity_; }
    QLabel* time() const { return time_; }
    // None when nothing was returned.
    SalesStatusChip* returnedChip() const { return returnedChip_; }

private:
    QLabel* fulfillmentId_ = nullptr;
    QLabel* value_ = nullptr;
    QLabel* quantity_ = nullptr;
    QLabel* time_ = nullptr;
    SalesStatusChip* returnedChip_ = nullptr;
};

// A bundle's title row (its name, or "Bundle", and its value), then its lines
// indented behind a thin rule, each made by `lineRow` in the group's order.
class SalesBundleGroupCard : public QFrame {
    Q_OBJECT
public:
    using LineRow = std::function<QWidget*(const zt_core::SalesOrderItem& line, QWidget* parent)>;
    SalesBundleGroupCard(const zt_core::SalesOrderItemGroup& group, const LineRow& lineRow, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    zt_widgets::PriceTextWrapper* total() const { return total_; }

private:
    QLabel* title_ = nullptr;
    zt_widgets::PriceTextWrapper* total_ = nullptr;
};

}  // namespace rodi
