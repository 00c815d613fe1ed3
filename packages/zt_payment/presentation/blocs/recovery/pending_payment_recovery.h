#pragma once

#include <memory>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/json/json.h"
#include "zt_database/entities/offline_work_rows.h"
#include "zt_payment/presentation/blocs/payment/payment_services.h"
#include "zt_payment/presentation/blocs/payment/payment_state.h"

namespace zt_data_source {
class OutboxQueue;
class SyncTaskHandler;
}  // namespace zt_data_source
namespace zt_database {
class OrderDao;
class OrderItemDao;
class OrderTransactionDao;
class SyncOutboxDao;
}  // namespace zt_database

namespace zt_payment {

// Where the settling of an interrupted terminal payment stands.
enum class RecoveryOrderState {
    pendingCheck,
    paymentVerified,
    creatingOrder,
    orderCreated,
    orderFailed,
    refunding,
    refundSuccess,
    refundFailed,
};

struct PendingPaymentRecoveryState {
    RecoveryOrderState recoveryState = RecoveryOrderState::pendingCheck;
    QString errorMessage;  // the last order-creation or refund failure
    // The outbox holds the order unsent and paid, so "Keep Order Offline"
    // has something to keep.
    bool keepable = false;
};

// What the verification (before anything is settled) shows for the payment
// holder's state: any state but a found one counts as still checking.
enum class RecoveryVerificationView { loading, success, alreadyRefunded, failed };
RecoveryVerificationView recoveryVerificationView(const PaymentState& state);

// An amount as the recovery's texts write it: a plain decimal number with at
// least one digit after the point and no currency sign ("25.0", "25.25").
QString recoveryAmountText(double amount);

// The queued order made paid: order "paymentStatus" "Paid" and "status"
// "ORST_DELIVERED"; every object line of "paymentList" (else "orderPayment")
// paid, its "paymentSubID" an integer (absent or null 0, a text its value or
// 0). Other lines and a non-list value stay as they are.
zt_core::Json paidOrderPayload(zt_core::Json queued);

struct PendingPaymentRecoveryServices {
    PaymentBlocServices payment;  // configurations, session, waits, strategies, preferences
    std::shared_ptr<zt_database::OrderDao> orders;
    std::shared_ptr<zt_database::OrderItemDao> orderItems;
    std::shared_ptr<zt_database::OrderTransactionDao> orderTransactions;
    std::shared_ptr<zt_database::SyncOutboxDao> outbox;
    // Posts the patched order once; true when the back office booked it.
    std::shared_ptr<zt_data_source::SyncTaskHandler> upload;
    // The running outbox, to keep the order unsent while its money goes
    // back; none when no outbox runs.
    std::shared_ptr<zt_data_source::OutboxQueue> queue;

    static PendingPaymentRecoveryServices fromLocator();
};

// Settles one interrupted terminal payment: confirm it and upload its queued
// order, refund it on the terminal and poll until the terminal says, or
// leave the order to the outbox. The recovery dialog draws this holder's
// state and calls its operations; each operation starts only from the
// states whose view offers it, so nothing runs twice. Closing (or
// destroying) the holder stops a refund's polling without a further change.
class PendingPaymentRecovery : public zt_core::Cubit<PendingPaymentRecoveryState> {
public:
    PendingPaymentRecovery(zt_database::PendingPaymentEntityData pendingPayment,
                           PendingPaymentRecoveryServices services, QObject* parent = nullptr);
    ~PendingPaymentRecovery() override;

    const zt_database::PendingPaymentEntityData& pendingPayment() const { return record_; }

    // The payment holder's state: a found payment that is no longer loading
    // and was paid verifies it.
    void paymentStateChanged(const PaymentState& state);

    // "Confirm Payment & Create Order" and "Retry Order Creation".
    QCoro::Task<void> confirmPaymentAndCreateOrder();
    // "Confirm & Refund" and "Retry Refund". A paid order the outbox would
    // send is withdrawn before the void goes out and put back only when the
    // void failed; one the outbox booked meanwhile is shown created instead.
    // A retry after checks that never read the refund's end asks that refund
    // again rather than starting a second one.
    QCoro::Task<void> performRefund();
    // "Keep Order Offline": the order stays queued for the outbox; nothing
    // happens unless the state is keepable.
    QCoro::Task<void> keepOrderOffline();
    // Before "Start New Order" after a refund or "Cancel without Refund".
    QCoro::Task<void> cleanupDatabase();
    // The dialog is gone: a refund being polled stops.
    void close();

    // The polls of a refund and the wait before each.
    static constexpr int kRefundPolls = 15;
    static constexpr std::chrono::seconds kRefundPollWait{3};

private:
    void set(RecoveryOrderState next, QString error = {});

    zt_database::PendingPaymentEntityData record_;
    PendingPaymentRecoveryServices services_;
    std::shared_ptr<bool> open_;
    // A refund started on the terminal whose end no check has read yet.
    std::shared_ptr<QString> openRefund_;
};

}  // namespace zt_payment
