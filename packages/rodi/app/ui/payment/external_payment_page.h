#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment.h"
#include "zt_payment/presentation/blocs/payment/payment_services.h"
#include "zt_payment/presentation/blocs/payment/payment_state.h"

class QLabel;
class QStackedLayout;

namespace zt_payment {
class PaymentBloc;
}

namespace rodi {

namespace rail_pages {
class RepeatingTimer;
}

// Given the waiting status and the mode: saves the sale as an order whose
// payment is pending and answers its id, none when the save failed.
using SavePendingOrder =
    std::function<QCoro::Task<std::optional<QString>>(zt_payment::PaymentCheckStatus, zt_core::Payment)>;
using PaidTenderCallback =
    std::function<void(const zt_core::OrderPayment&, const zt_core::Payment&, const zt_core::AcceptPaymentModel&)>;

struct ExternalPaymentArgs {
    double amount = 0;
    zt_core::Payment payment;
    zt_payment::PaymentProviderType paymentProvider;
    std::optional<QString> orderId;
    std::optional<zt_payment::PaymentCheckStatus> initialCheckStatus;
    QString cancelTransactionType = QStringLiteral("Sale");
    SavePendingOrder onSavePendingOrder;
    PaidTenderCallback onSuccess;
    std::function<void()> onClose;
};

// Takes one tender on a counter terminal: starts it, lets the opener save
// the sale as a pending order once the terminal took the request, links the
// recovery row to that order, polls every 3 s and hands the paid tender to
// onSuccess. It runs its own payment state holder and saves nothing itself.
class ExternalPaymentPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int pollPeriodMs = 3000;

    // Pushed as a side sheet on wide windows, else as a page; completes when
    // its route ends.
    static QCoro::Task<void> navigate(QWidget* context, ExternalPaymentArgs args, zt_payment::PaymentBlocServices services);
    static ExternalPaymentPage* withBlocProvider(ExternalPaymentArgs args, zt_payment::PaymentBlocServices services,
                                                 QWidget* parent = nullptr);

    ExternalPaymentPage(ExternalPaymentArgs args, zt_payment::PaymentBlocServices services, QWidget* parent = nullptr);
    ~ExternalPaymentPage() override;

    zt_payment::PaymentBloc* bloc() const { return bloc_; }
    bool isAuthorizationView() const { return current_.has_value(); }
    bool isPolling() const;
    bool isCheckInFlight() const { return checkInFlight_; }
    const QString& errorText() const { return error_; }

    void accept();
    void checkStatus();
    void cancel();
    // The header's back arrow and the system back.
    QCoro::Task<void> handleBack();
    QCoro::Task<void> askStartAgain();
    void start();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString modeName() const;
    void onState();
    QCoro::Task<void> savePending(zt_payment::PaymentCheckStatus status);
    void waitOn(const zt_payment::PaymentCheckStatus& status);
    void startPolling();
    void close();
    void redraw();
    QWidget* buildInitiate();
    QWidget* buildAuthorization();

    ExternalPaymentArgs args_;
    zt_payment::PaymentBlocServices services_;
    zt_payment::PaymentBloc* bloc_ = nullptr;
    rail_pages::RepeatingTimer* poll_ = nullptr;
    bool pollCreated_ = false;
    std::optional<zt_payment::PaymentCheckStatus> current_;
    bool showProgress_ = false;
    bool checkInFlight_ = false;
    bool starting_ = false;  // a start sent, its transaction not yet shown
    // A start whose answer never came: the terminal may hold it, and no
    // look-up by order finds it, so a second start asks first.
    bool startUnanswered_ = false;
    bool askingStartAgain_ = false;
    bool pendingSaved_ = false;
    bool closed_ = false;
    QString error_;
    QStackedLayout* views_ = nullptr;
    QPointer<QWidget> shown_;
};

}  // namespace rodi
