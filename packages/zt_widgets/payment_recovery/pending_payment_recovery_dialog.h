#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "zt_core/cubits/state_holder.h"
#include "zt_payment/presentation/blocs/payment/payment_event.h"
#include "zt_payment/presentation/blocs/payment/payment_state.h"

class QVBoxLayout;

namespace zt_core {
class DelayTimer;
}

namespace zt_payment {
class PendingPaymentRecovery;
struct PendingPaymentRecoveryServices;
}  // namespace zt_payment

namespace zt_widgets {

// The recovery's waits (the pauses between a refund's status polls) on the
// elements' own timers, `uiTimers()`: the dialog's holder takes this as its
// delay, so the waits it shows and the waits it runs share one clock.
std::shared_ptr<zt_core::DelayTimer> uiTimersDelay();

// The payment holder whose pending-payment check the dialog follows.
using PaymentStates = zt_core::Bloc<zt_payment::PaymentEvent, zt_payment::PaymentState>;

struct PendingPaymentRecoveryCallbacks {
    std::function<void()> onProceedToPayment;  // rebuild the cart and pay the same order again
    std::function<void()> onStartNewOrder;     // drop the pending order and start afresh
    std::function<void()> onFinished;          // the order is created or left to the outbox
};

// The dialog that settles a terminal payment an earlier run left pending:
// first what the terminal says of it, then, once it is verified, confirming
// the order on the server or refunding the payment, each step drawn from the
// recovery holder's state. Steps in progress show no buttons, so none runs
// twice; while the check runs the dialog cannot be closed. Closing it stops a
// refund's polling.
class PendingPaymentRecoveryDialog : public QWidget {
    Q_OBJECT
public:
    // The dialog takes the recovery holder as its child.
    PendingPaymentRecoveryDialog(const PaymentStates* payment, zt_payment::PendingPaymentRecovery* recovery,
                                 PendingPaymentRecoveryCallbacks callbacks, QWidget* parent = nullptr);
    ~PendingPaymentRecoveryDialog() override;

    // Shows the dialog over the context as a modal dialog a tap outside does not close.
    static PendingPaymentRecoveryDialog* open(QWidget* context, const PaymentStates* payment,
                                              zt_payment::PendingPaymentRecovery* recovery,
                                              PendingPaymentRecoveryCallbacks callbacks);

    zt_payment::PendingPaymentRecovery* recovery() const { return recovery_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void buildVerification(QVBoxLayout* column);
    void buildRecovery(QVBoxLayout* column);
    bool isChecking() const;

    const PaymentStates* payment_;
    zt_payment::PendingPaymentRecovery* recovery_;
    PendingPaymentRecoveryCallbacks callbacks_;
    QWidget* body_ = nullptr;
};

}  // namespace zt_widgets
