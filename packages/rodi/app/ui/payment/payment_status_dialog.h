#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/payment.h"
#include "zt_payment/presentation/blocs/payment/payment_event.h"
#include "zt_payment/presentation/blocs/payment/payment_state.h"

namespace zt_payment {
class PaymentBloc;
}

namespace rodi {

// What the terminal answered for a payment followed on the payment page
// itself: Refresh asks again (through the page) and closes; Cancel, where
// the terminal can, sends the cancel to the page's state holder and stays
// until the page closes it.
class PaymentStatusDialog : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString message;
        zt_payment::PaymentBloc* bloc = nullptr;
        std::function<void()> onRefresh;
        zt_core::Payment payment;
        zt_payment::PaymentCheckStatus paymentCheckStatus;
        bool isVoid = false;
    };
    // A dialog on wide windows, a bottom sheet otherwise; ends when closed.
    static QCoro::Task<void> open(QWidget* context, Args args);
    explicit PaymentStatusDialog(Args args, QWidget* parent = nullptr);

    // The cancel request the Cancel button sends.
    static zt_payment::CancelPaymentEvent cancelEvent(const Args& args);

private:
    Args args_;
};

}  // namespace rodi
