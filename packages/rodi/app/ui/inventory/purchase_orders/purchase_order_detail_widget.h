#pragma once

#include <functional>

#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/models/inventory/purchase_orders.h"

class QLabel;
class QScrollArea;

namespace rodi {

// One listed purchase order, read only, in a scrolling column: the creation
// time, id and amount with the edit button; the store and status pills; the
// meta lines (in 300 px columns on a large window); the item count and
// lines; the price breakdown; the payments by kind. Every text from the back
// office is shown as plain text. The edit button hands the order, as an
// update of itself, to `editHandOver()`.
class PurchaseOrderDetailWidget : public QWidget {
    Q_OBJECT
public:
    explicit PurchaseOrderDetailWidget(zt_core::PurchaseOrder order, QWidget* parent = nullptr);

    const zt_core::PurchaseOrder& order() const { return order_; }
    // What the edit button runs: until the purchase-order form is built it
    // opens the not-built page; tests put their own in its place.
    static std::function<void(QWidget* context, CreatePurchaseOrderMode mode)>& editHandOver();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QWidget* buildMeta(QWidget* parent);
    QWidget* itemList(QWidget* parent);
    QWidget* paymentSummary(QWidget* parent);

    zt_core::PurchaseOrder order_;
    QScrollArea* scroll_ = nullptr;
    bool builtLarge_ = false;
};

// The detail on a page of its own (windows below 1200): "Purchase Orders"
// with a back control over the detail; Escape closes it.
class PurchaseOrderDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit PurchaseOrderDetailPage(zt_core::PurchaseOrder order, QWidget* parent = nullptr);
    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::PurchaseOrder order);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace rodi
