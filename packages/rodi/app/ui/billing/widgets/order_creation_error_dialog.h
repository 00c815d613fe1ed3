#pragma once

// The modal dialog of a paid sale that could not be saved, drawn from its
// OrderCreationErrorFlow: one centred card (at most 420 px wide) with an
// icon or spinner, a title, a body and the buttons of the flow's state. A
// tap outside does not close it; Escape (a back navigation) does, except
// while a payment is being checked or refunded.

#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "rodi/domain/billing/page/order_creation_error_flow.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rodi {

class OrderCreationErrorDialog : public QWidget {
    Q_OBJECT
public:
    OrderCreationErrorDialog(QString errorMessage, std::optional<zt_core::CreateOrder> order,
                             std::function<void()> retry,
                             OrderCreationErrorServices services = OrderCreationErrorServices::fromLocator(),
                             QWidget* parent = nullptr);

    // Shows it over `context` as a dialog; the page does not wait for it.
    // `clearCart` runs after a refund succeeded and once the sale is kept
    // for the outbox (a back navigation, "Close", "Keep Sale") or found booked.
    static OrderCreationErrorDialog* open(QWidget* context, QString errorMessage,
                                          std::optional<zt_core::CreateOrder> order, std::function<void()> retry,
                                          std::function<void()> clearCart = {},
                                          OrderCreationErrorServices services = OrderCreationErrorServices::fromLocator());
    // The services the program's dialogs are opened with; tests set their own.
    static std::function<OrderCreationErrorServices()>& servicesHook();

    OrderCreationErrorFlow& flow() { return *flow_; }
    // A back navigation: closes unless the state refuses it; true when closed.
    bool requestBack();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void close();

    OrderCreationErrorFlow* flow_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QWidget* card_ = nullptr;
    // The state's default choice, which Enter presses wherever the focus is in the dialog.
    QPointer<QPushButton> defaultButton_;
};

}  // namespace rodi
