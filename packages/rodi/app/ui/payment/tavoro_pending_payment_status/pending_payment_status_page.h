#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/payment/external_payment_page.h"

class QLabel;

namespace rodi {

// Follows a bank transfer or a bank USSD payment of the sibling product:
// where to pay, the amount with its fee breakdown and the time left; counts
// down every second, asks every 10 s, closes by itself at expiry and hands
// the paid tender to onSuccess. Its own payment state holder. The system
// back and the side sheet's close ask before cancelling, and the page
// closes once the request is cancelled.
class PendingPaymentStatusPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int pollPeriodMs = 10000;
    struct Args {
        zt_core::Payment payment;
        zt_payment::PaymentCheckStatus paymentCheckStatus;
        std::optional<QString> bankName;
        bool isVoid = false;
        PaidTenderCallback onSuccess;
        // The clock the countdown starts from.
        std::function<qint64()> nowMillis;
    };
    static QCoro::Task<void> navigate(QWidget* context, Args args, zt_payment::PaymentBlocServices services);
    static PendingPaymentStatusPage* withBlocProvider(Args args, zt_payment::PaymentBlocServices services,
                                                      QWidget* parent = nullptr);
    PendingPaymentStatusPage(Args args, zt_payment::PaymentBlocServices services, QWidget* parent = nullptr);
    ~PendingPaymentStatusPage() override;

    zt_payment::PaymentBloc* bloc() const { return bloc_; }
    qint64 remainingSeconds() const { return remaining_; }
    bool isBreakdownShown() const { return breakdownShown_; }
    void toggleBreakdown();
    void checkPayment();
    void cancel();
    QCoro::Task<void> handleSystemBack();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onState();
    void tick();
    void statusCheck();
    void close();
    zt_payment::PaymentType paymentType() const;
    zt_payment::TavoroProviderType provider() const;

    Args args_;
    zt_payment::PaymentBloc* bloc_ = nullptr;
    rail_pages::RepeatingTimer* countdown_ = nullptr;
    rail_pages::RepeatingTimer* poll_ = nullptr;
    qint64 remaining_ = 0;
    bool breakdownShown_ = false;
    bool showProgress_ = false;
    bool checkInFlight_ = false;
    bool closed_ = false;
    QLabel* expiry_ = nullptr;
    QLabel* link_ = nullptr;
    QWidget* breakdown_ = nullptr;
};

}  // namespace rodi
