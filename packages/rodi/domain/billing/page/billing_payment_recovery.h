#pragma once

// The billing page's settling of a terminal payment an earlier run left
// pending: the payment holder reports the record, the recovery dialog is
// shown once, and its three actions rebuild the cart of the interrupted sale
// and pay it again, drop the pending order, or end after the dialog settled
// the payment itself. Only the dialog this class opened is ever closed by a
// payment error or cancellation. The priced view of a restored cart is
// awaited before its amounts go to the payment page.

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_database/entities/offline_work_rows.h"
#include "zt_database/entities/order_rows.h"
#include "zt_payment/presentation/blocs/payment/payment_state.h"

namespace rodi {

class BillingPageState;
class PaymentHandOver;

// Where the recovery reads and deletes; tests give their own.
struct PaymentRecoverySources {
    std::function<QCoro::Task<std::optional<zt_database::Orders>>(QString orderId)> order;
    // The stored lines as cart lines; throws when they cannot be read or mapped.
    std::function<QCoro::Task<std::vector<zt_core::CartItem>>(QString orderId)> items;
    // The order row, its items, its payments, in that order; a failure skips the rest.
    std::function<QCoro::Task<void>(QString orderId)> deleteOrder;
    std::function<QCoro::Task<void>(qint64 recordId)> deleteRecord;
    static PaymentRecoverySources fromLocator();
};

struct PaymentRecoveryActions {
    std::function<void()> proceed;
    std::function<void()> startNewOrder;
    std::function<void()> finished;
};

class PaymentRecoveryHost {
public:
    virtual ~PaymentRecoveryHost() = default;
    // The recovery dialog for the record, not closed by a tap outside.
    virtual void openRecoveryDialog(const zt_database::PendingPaymentEntityData& record,
                                    PaymentRecoveryActions actions) = 0;
    virtual bool isRecoveryDialogOpen() const = 0;
    virtual void closeRecoveryDialog() = 0;
    virtual void showErrorAlert(const QString& title, const QString& message) = 0;
    // Asks the payment holder to check the terminal for the record.
    virtual void pollPendingPayment(const zt_database::PendingPaymentEntityData& record) = 0;
};

class BillingPaymentRecovery : public QObject {
    Q_OBJECT
public:
    BillingPaymentRecovery(BillingPageState& page, PaymentHandOver& handOver, PaymentRecoveryHost& host,
                           PaymentRecoverySources sources = PaymentRecoverySources::fromLocator(),
                           QObject* parent = nullptr);

    // The listener of the payment holder's states.
    void onPaymentState(const zt_payment::PaymentState& state);
    QCoro::Task<void> startNewOrder(zt_database::PendingPaymentEntityData record);
    void finished();
    QCoro::Task<void> recoverPendingPayment(zt_database::PendingPaymentEntityData record);

private:
    BillingPageState& page_;
    PaymentHandOver& handOver_;
    PaymentRecoveryHost& host_;
    PaymentRecoverySources sources_;
};

}  // namespace rodi
