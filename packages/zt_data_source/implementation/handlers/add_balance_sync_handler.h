#pragma once

#include <functional>
#include <memory>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_data_source/repository/outbox_queue.h"

namespace zt_network {
class ApiService;
}

namespace zt_data_source {

// The task type of a customer's balance top-up whose payment was taken.
inline const QString kAddBalanceTaskType = QStringLiteral("add_balance");

// The payload of an "add_balance" task, written once when the payment page
// has returned: the advance-payment body exactly as it is posted (its time
// and payments fixed then), the chain it goes to, the key it is sent under,
// the customer, the amount and the payment's own record. Every send posts
// the same body under the same key, so the back office credits it once.
struct AddBalanceTask {
    qint64 chainId = 0;
    QString idempotencyKey;
    qint64 customerId = 0;
    // The customer's phone, by which the store's search finds the customer's
    // credit notes; empty in tasks written before it was kept.
    QString phone;
    double amount = 0;
    zt_core::Json request = zt_core::Json::object();
    zt_core::Json payment = zt_core::Json::object();

    zt_core::Json toJson() const;
    // Throws std::runtime_error naming what is missing.
    static AddBalanceTask fromJson(const zt_core::Json& json);
};

// What the back office holds of a top-up whose post may have been booked
// with its answer lost.
enum class BookedTopUp {
    unknown,   // the lookup failed: the top-up may be booked
    booked,    // the customer has a credit note of this top-up
    notFound,  // the customer's credit notes hold none of it
    // The search by the phone answers no customer of this id (the phone went
    // to another customer, or to nobody): the notes were not read.
    customerNotFound,
};

// The credit note of this top-up among the customer's, as the store's search
// by phone answers them: a note of the request's "billSettledTimeLocal" and
// its "totalAmountPaid" (two top-ups of one customer and one sum within the
// same second would look alike; the page takes one payment at a time). A
// customer the phone no longer finds is `customerNotFound`, never "not
// found": its notes were not read. Never throws.
QCoro::Task<BookedTopUp> lookUpBookedTopUp(std::shared_ptr<zt_network::ApiService> api, AddBalanceTask task);

// Whether the back office's refusal of a top-up is one no resend can change:
// the call itself refused (400, 404, 422) or a refusal inside a success that
// tells of no passing state. A time-out, a server fault or a throttled call
// may go through next time.
bool topUpRefusedForGood(int errorCode, const QString& message);

// Sends an "add_balance" task. Every send of the outbox follows a first post
// whose answer was a failure or never came, and a back office that does not
// honour "Idempotency-Key" would credit a resend again: the customer's
// credit notes are read first, and a note of this top-up is its answer. A
// failed lookup, or one whose phone no longer finds the customer, sends
// nothing (the next attempt looks again). Done when the
// back office answers the post with success; a refusal or no answer throws
// its message, which the outbox keeps beside the task for the next attempt;
// nothing is ever dropped.
class AddBalanceSyncHandler : public SyncTaskHandler {
public:
    // The client asked at each execution: it carries the headers of the moment.
    explicit AddBalanceSyncHandler(std::function<std::shared_ptr<zt_network::ApiService>()> api);

    QString taskType() const override { return kAddBalanceTaskType; }
    QCoro::Task<bool> execute(QString payloadJson) override;

private:
    std::function<std::shared_ptr<zt_network::ApiService>()> api_;
};

}  // namespace zt_data_source
