#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi {

// The last look at a purchase order before it is created or updated: its
// header and its lines in a box of 720 by 600. It only shows and confirms;
// the confirm button closes the box, then calls back once. Cancel, Escape or
// a click outside close it and send nothing.
class CreatePoPreviewDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 600;

    CreatePoPreviewDialog(std::vector<zt_core::CartItem> cartItems, CreatePurchaseOrderMode mode,
                          std::function<void()> onConfirm, QWidget* parent = nullptr);

    // Completes when the dialog closes.
    static QCoro::Task<void> show(QWidget* context, std::vector<zt_core::CartItem> cartItems,
                                  CreatePurchaseOrderMode mode, std::function<void()> onConfirm);

protected:
    // The confirm button takes the keys: Enter confirms, Tab reaches Cancel,
    // Escape closes.
    void showEvent(QShowEvent* event) override;
    // Enter presses the focused button; Escape goes on to close the box.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* _buildBasicDetailsCard();
    QWidget* _buildItemsCard();
    QWidget* _buildActionButtons();
    void confirmNow();

    std::vector<zt_core::CartItem> cartItems_;
    CreatePurchaseOrderMode mode_;
    std::function<void()> onConfirm_;
    QWidget* confirm_ = nullptr;
    QWidget* cancel_ = nullptr;
};

}  // namespace rodi
