#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/payment/rail_page_rules.h"
#include "zt_core/models/sale/payment.h"

class QLabel;
class QLineEdit;
class QStackedLayout;

namespace zt_payment {
class PaymentBloc;
}

namespace rodi {

namespace rail_pages {
class RepeatingTimer;
}

// The Duro wallet tender inside the payment page's side panel: the customer's
// account id, then a countdown to the request's expiry with a check every
// 10 s. It sends to the payment page's state holder and follows the Duro
// state holder the payment page drives; the tender itself is recorded by the
// payment page.
class PayWithDuroPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int pollPeriodMs = 10000;
    struct Args {
        double amount = 0;
        zt_core::Payment payment;
        zt_payment::PaymentBloc* bloc = nullptr;
        payment::PayWithDuroCubit* duro = nullptr;
        std::function<void(bool)> onProgressChanged;
        std::function<void(bool)> onDismiss;
        std::function<qint64()> nowMillis;
    };
    explicit PayWithDuroPage(Args args, QWidget* parent = nullptr);
    ~PayWithDuroPage() override;

    bool isWaiting() const { return waiting_; }
    qint64 remainingSeconds() const { return remaining_; }
    void proceed();
    void checkPayment();
    void cancel();
    // Leaving a waiting panel: asks "Cancel payment?" and cancels on yes; the
    // panel goes once the request is cancelled. False while a request waits.
    QCoro::Task<bool> confirmLeave();

private:
    void onDuroState();
    void statusCheck();
    void tick();
    void leave();
    zt_payment::TavoroProviderType provider() const;

    Args args_;
    rail_pages::RepeatingTimer* countdown_ = nullptr;
    rail_pages::RepeatingTimer* poll_ = nullptr;
    std::optional<zt_payment::PaymentCheckStatus> current_;
    qint64 remaining_ = 0;
    bool waiting_ = false;
    bool checkInFlight_ = false;
    bool starting_ = false;  // a start sent, its request not yet answered
    QStackedLayout* views_ = nullptr;
    QLineEdit* accountId_ = nullptr;
    QLabel* expiry_ = nullptr;
    QPointer<QWidget> checkView_;
};

}  // namespace rodi
