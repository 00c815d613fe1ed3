#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/payment/external_payment_page.h"

namespace rodi {

// Follows a send-to-POS request through the sibling product's cloud: polls
// every 10 s, checks at once or cancels, and hands the paid tender to
// onSuccess. Its own payment state holder. The system back and the side
// sheet's close ask before cancelling, and the page closes once the request
// is cancelled, so no live request is left unfollowed.
class CloudPaymentPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int pollPeriodMs = 10000;
    static QCoro::Task<void> navigate(QWidget* context, zt_core::Payment payment,
                                      zt_payment::PaymentCheckStatus paymentCheckStatus, PaidTenderCallback onSuccess,
                                      zt_payment::PaymentBlocServices services);
    static CloudPaymentPage* withBlocProvider(zt_core::Payment payment, zt_payment::PaymentCheckStatus status,
                                              PaidTenderCallback onSuccess, zt_payment::PaymentBlocServices services,
                                              QWidget* parent = nullptr);
    CloudPaymentPage(zt_core::Payment payment, zt_payment::PaymentCheckStatus status, PaidTenderCallback onSuccess,
                     zt_payment::PaymentBlocServices services, QWidget* parent = nullptr);
    ~CloudPaymentPage() override;

    zt_payment::PaymentBloc* bloc() const { return bloc_; }
    void checkStatus();
    void cancel();
    // The system back: asks first.
    QCoro::Task<void> handleSystemBack();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onState();
    void close();

    zt_core::Payment payment_;
    zt_payment::PaymentCheckStatus status_;
    PaidTenderCallback onSuccess_;
    zt_payment::PaymentBloc* bloc_ = nullptr;
    rail_pages::RepeatingTimer* poll_ = nullptr;
    bool showProgress_ = false;
    bool closed_ = false;
};

}  // namespace rodi
