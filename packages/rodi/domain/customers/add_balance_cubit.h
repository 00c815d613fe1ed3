#pragma once

// A customer's balance top-up: the amount and PAN rules of the page, the
// holder that credits a taken payment as an advance payment, and the one
// that takes a PAN for the top-up. Headless: the page reads their states.
//
// A taken payment is never lost: before anything is posted the request
// (its time and payments fixed) is written to the outbox as an
// "add_balance" task under one idempotency key; the post marks it synced,
// and a failed or unanswered post leaves it for the outbox, which sends the
// same body under the same key, after a restart too.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/answers/credit_invoice_response.h"
#include "zt_core/models/order/requests/credit_invoice_payment.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/network/resource.h"
#include "zt_core/utils/timer.h"
#include "zt_database/entities/offline_work_rows.h"
#include "zt_payment/domain/payment_result.h"

namespace zt_database {
class SyncOutboxDao;
}
namespace zt_data_source {
class OutboxQueue;
class SyncTaskHandler;
}  // namespace zt_data_source

namespace rodi {

// What the page says while a taken payment waits in the outbox.
inline constexpr const char* kAddBalanceWaitingMessage = "Payment received; the top-up is waiting to be sent.";
inline constexpr const char* kAddBalanceSessionExpired = "Session Expired";
// A top-up page opened without the back office's account of the customer.
inline constexpr const char* kAddBalanceNoAccount = "The customer's account is not known; no top-up can be taken.";
// Above this a cash top-up of an Indian store needs the customer's PAN.
inline constexpr double kAddBalancePanLimit = 50000.0;

struct AddBalanceRules {
    // The amount the text names, read with the C locale (a "," is no decimal
    // point); 0 for anything that is not a finite number.
    static double amountOf(const QString& text);
    // Whether the amount may be paid: finite and above 0.
    static bool isPayable(double amount);
    // Whether the top-up needs a PAN first: an Indian store, a customer
    // without a valid PAN, an amount above the limit.
    static bool needsPan(double amount, const QString& panNumber, bool indiaMarket);
    // A PAN as diagnostic lines show it: the first two and the last character.
    static QString maskedPan(const QString& pan);
    // One payment as diagnostic lines show it: its type, amount, and for a
    // card its type and last four digits only.
    static QString paymentLogText(const zt_core::OrderPayment& payment);
    // The last four digits of what the payment holds as its card number.
    static QString lastFour(const zt_core::OrderPayment& payment);
    // The business date of the request: the session's POS date up to its
    // first blank or "T", else today's date (yyyy-MM-dd).
    static QString posDateOf(const QString& sessionPosDate, const QDateTime& now);
    // The advance-payment request of these payments: the sum as the total,
    // the session's user, device, store, chain and time zone ("" without one).
    static zt_core::CreditInvoicePayment buildRequest(const zt_core::SessionMeta& session, const QString& posDate,
                                                      const QDateTime& now, qint64 customerAccountId, qint64 customerId,
                                                      std::vector<zt_core::OrderPayment> payments);
    static double sumOf(const std::vector<zt_core::OrderPayment>& payments);
};

// A customer's top-ups whose payment was taken and that the outbox still
// has to send: how many, their sum, and the latest refusal's text. A top-up
// the back office refused for good (its task stopped, left for later) is
// not on its way: it is counted apart, as money to give back.
struct WaitingTopUps {
    int count = 0;
    double amount = 0;
    std::optional<QString> lastError;
    int refusedCount = 0;
    double refusedAmount = 0;

    static WaitingTopUps of(const std::vector<zt_database::SyncOutboxRecord>& unsynced, qint64 customerId);
};

struct AddBalanceInitial {};
struct AddBalanceLoading {};
struct AddBalanceResult {
    zt_core::CustomerAccountUpdate accountUpdate;
    QString orderId;
    qint64 creditNoteId = 0;
    std::optional<QString> creditNoteExpiryDate;
    double amount = 0;  // what the back office credited
    std::vector<zt_core::OrderPayment> payments;
};
// The payment is taken and kept in the outbox; the post failed or got no
// answer (`reason`). The outbox sends it; the page never takes it again.
struct AddBalanceQueued {
    QString idempotencyKey;
    qint64 customerId = 0;
    double amount = 0;
    std::vector<zt_core::OrderPayment> payments;
    QString reason;
    // The back office refused it for good: the task is stopped, not sent
    // again, and the money is to be given back.
    bool refused = false;
};
struct AddBalanceError {
    QString message;
};
using AddBalanceState =
    std::variant<AddBalanceInitial, AddBalanceLoading, AddBalanceResult, AddBalanceQueued, AddBalanceError>;

// What the holder works with; fromLocator() gives the program's own.
struct AddBalanceServices {
    std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()> session;
    std::function<QString()> posDate;  // the session's, as stored
    std::function<QDateTime()> now;
    std::function<QString(const zt_core::SessionMeta&)> newKey;
    std::function<QCoro::Task<zt_core::Resource<zt_core::CreditInvoiceResponse>>(zt_core::CreditInvoicePayment,
                                                                                 QString idempotencyKey)>
        post;
    std::shared_ptr<zt_database::SyncOutboxDao> outbox;
    std::shared_ptr<zt_data_source::OutboxQueue> queue;  // may be null

    static AddBalanceServices fromLocator();
};

class AddBalanceCubit : public zt_core::Cubit<AddBalanceState> {
    Q_OBJECT
public:
    explicit AddBalanceCubit(AddBalanceServices services = AddBalanceServices::fromLocator(), QObject* parent = nullptr);

    // Reads what the post needs and cannot do without (the session: chain,
    // store, device, user) before the payment is taken: false, with
    // AddBalanceError "Session Expired", when there is none, and then no
    // payment page may open. The session read is the one addBalance uses.
    QCoro::Task<bool> prepare();

    // Credits the payments of one payment page to the customer's account.
    // Ignored while a top-up is being posted. `paid` is kept in the task
    // beside the request; taken by value, as the caller's copy is gone by
    // the time the task is written.
    // `phone` is the customer's, kept in the task: a resend first looks the
    // top-up up among the customer's credit notes by it.
    QCoro::Task<void> addBalance(qint64 customerAccountId, qint64 customerId,
                                 std::vector<zt_core::OrderPayment> payments, double amount,
                                 std::optional<zt_payment::ZTPaymentSuccess> paid = std::nullopt,
                                 QString phone = {});

    // The result of a success reply. One without "updateCustomerAccount" or
    // "creditPaymentSummaryArray" is a success too: the amount is the sum of
    // the payments, the ids the reply's own; `missing` names what was absent.
    static AddBalanceResult resultOf(const zt_core::CreditInvoiceResponse& reply, qint64 customerAccountId,
                                     qint64 customerId, std::vector<zt_core::OrderPayment> payments,
                                     QStringList* missing = nullptr);
    // The money of a refused top-up given back: its stopped task removed.
    // False (nothing removed) for a task that is not a stopped top-up.
    static QCoro::Task<bool> withdrawRefused(std::shared_ptr<zt_database::SyncOutboxDao> outbox, QString key);

private:
    AddBalanceServices services_;
    std::optional<zt_core::SessionMeta> prepared_;
};

struct UpdatePanInitial {};
struct UpdatePanLoading {};
struct UpdatePanSuccess {
    QString panNumber;
};
using UpdatePanState = std::variant<UpdatePanInitial, UpdatePanLoading, UpdatePanSuccess>;

// Takes a PAN for the top-up that follows: a second of "Updating PAN...",
// then the PAN. It is neither stored on the customer nor sent here.
class UpdatePanCubit : public zt_core::Cubit<UpdatePanState> {
    Q_OBJECT
public:
    explicit UpdatePanCubit(std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory(),
                            QObject* parent = nullptr);
    // A second call within the second starts the second again with the new PAN.
    void updatePan(QString panNumber);

private:
    std::unique_ptr<zt_core::Timer> timer_;
};

// The outbox handlers the program adds in its ready step: the top-up's.
std::vector<std::shared_ptr<zt_data_source::SyncTaskHandler>> customerOutboxHandlers();

}  // namespace rodi
