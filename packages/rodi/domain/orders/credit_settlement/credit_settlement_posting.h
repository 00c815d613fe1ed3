#pragma once

// A settlement of a customer's credit, from the payment taken to the back
// office's acknowledgement. The money is in the drawer once the payment page
// returns, so the request is kept before it is posted: one "credit_settlement"
// task in the sync outbox under one "Idempotency-Key", holding the body as
// posted and the payment taken. The post and every resend (the outbox, after
// a restart too) carry the same body under the same key, so the back office
// applies it once.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_core/models/order/answers/credit_settlement_response.h"
#include "zt_core/network/resource.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_payment/domain/payment_result.h"

namespace zt_database {
class SyncOutboxDao;
class WatchQuery;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace rodi {

// How a settled run ends on screen.
enum class CreditSettlementSuccessDisplay { liteDialog, successScreen };

// Everything one settlement run needs; built by the caller's screen.
struct CreditSettlementContext {
    QStringList orderIds;
    double dueAmount = 0;
    bool isSalesOrder = false;
    qint64 customerId = -1;
    qint64 customerAccountId = -1;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
};

inline constexpr const char* kCreditSettlementTaskType = "credit_settlement";
// After the orders it settles: a credit sale still in the outbox goes first.
inline constexpr int kCreditSettlementPriority = 120;
inline constexpr const char* kCreditSettlementWaitingMessage =
    "The payment was taken; the settlement is waiting to be sent.";

// Amounts in hundredths, so 100 + 250.5 is 35050 and never 350.49999.
qint64 toHundredths(double amount);

// The stored task's payload: {"chainId", "isSalesOrder", "request", "payment"}.
zt_core::Json creditSettlementTaskPayload(qint64 chainId, bool isSalesOrder, const zt_core::Json& request,
                                          const zt_payment::ZTPaymentSuccess& payment);
// The order ids a stored task settles ("orderIDArray" or "salesOrderIDArray").
QStringList creditSettlementTaskOrderIds(const zt_core::Json& payload);

// Whether a refusal of a settlement (the error code of its answer, an HTTP
// status, and its message) is one that no resend can change: more than is
// due, an order the back office does not hold, a body it cannot take, said
// as a client error or inside a success ("status" false) whose message tells
// of nothing that passes.
bool creditSettlementRefusedForGood(int errorCode, const QString& message);

// Whether a failed post was answered in a way that says nothing was booked
// (the back office refused it, or was not taking calls), unlike a time-out,
// a cut connection or a gateway that gave up waiting, after which the
// settlement may be booked with its answer lost.
bool creditSettlementAnswerSaysUnbooked(int errorCode);

// The task payload's mark that no post of it so far can have been booked:
// the next send posts without reading the dues first, so that another
// terminal's settlement of these orders meanwhile is never taken for this
// one (the back office then refuses or books it as it stands). A task
// stopped as refused for good carries it too: a retry by hand asks the back
// office again instead of taking the refused payment as booked.
inline constexpr const char* kCreditUnbookedSoFarKey = "unbookedSoFar";

// What the back office holds of a settlement whose post may have been
// booked with its answer lost.
enum class BookedSettlement {
    unknown,   // not asked (no phone or dues kept) or the lookup failed
    booked,    // the orders' dues have fallen by the amount paid
    notFound,  // the orders owe what they owed before it
};

// Reads the dues of the task's orders again (the customer's unpaid orders by
// the phone kept in the task) and compares them with the dues kept when the
// payment was taken: fallen by at least the amount paid is booked. An order
// no longer listed owes nothing; an answer naming no customer and listing
// nothing means the phone owes nothing. An answer for another customer, or
// none, is unknown. Never throws.
QCoro::Task<BookedSettlement> lookUpBookedSettlement(std::shared_ptr<zt_network::ApiService> api,
                                                     zt_core::Json payload);

struct CreditSettlementPostingServices {
    std::shared_ptr<zt_database::SyncOutboxDao> outbox;
    // The engine over that outbox: the task is held while this post is out.
    std::shared_ptr<zt_data_source::OutboxQueue> queue;
    // Posts the body under the key; the client of the moment.
    std::function<QCoro::Task<zt_core::Resource<zt_core::CreditSettlementResponse>>(
        qint64 chainId, zt_core::Json body, bool isSalesOrder, QString key)>
        post;
    // The request as the use case builds it from the session.
    std::function<zt_core::Json(const zt_payment::ZTPaymentSuccess&, const CreditSettlementContext&)> buildRequest;
    std::function<qint64()> chainId;
    std::function<QString()> newKey;  // a fresh UUID by default

    static CreditSettlementPostingServices fromLocator();
};

// What one post came to.
struct CreditSettlementOutcome {
    // refused: the back office refused it for good; the task is stopped and
    // the money is to be given back.
    enum class Kind { settled, waiting, notStored, refused };
    Kind kind = Kind::waiting;
    QString key;
    std::optional<zt_core::CreditSettlementResponse> response;
    QString message;  // the refusal or failure, when not settled

    bool settled() const { return kind == Kind::settled; }
};

class CreditSettlementPosting {
public:
    explicit CreditSettlementPosting(CreditSettlementPostingServices services = CreditSettlementPostingServices::fromLocator());

    // Keeps the settlement of the taken payment in the outbox, then posts it.
    // Acknowledged: the task is marked sent. Unanswered or refused for a
    // reason a resend may change: the task stays queued with the failure as
    // its error, for the outbox to send under the same key. Refused for
    // good: the task is stopped with the reason (kept, never resent). Not stored at all (the outbox file refused the
    // write): nothing is posted, so the money is never booked without a
    // trace; the caller tells the cashier.
    QCoro::Task<CreditSettlementOutcome> settle(zt_payment::ZTPaymentSuccess payment, CreditSettlementContext context);

    // The order ids of every settlement still waiting in the outbox, told
    // now and at every change of the outbox.
    static std::unique_ptr<zt_database::WatchQuery> watchWaitingOrderIds(
        zt_database::SyncOutboxDao& outbox, std::function<void(const std::set<QString>&)> onIds);

    // A settlement the back office refused for good, still in the outbox
    // until its money is given back.
    struct Refused {
        QString key;
        QString reason;
        double amount = 0;
        QStringList orderIds;
    };
    // The refused settlements, told now and at every change of the outbox.
    static std::unique_ptr<zt_database::WatchQuery> watchRefused(zt_database::SyncOutboxDao& outbox,
                                                                 std::function<void(const std::vector<Refused>&)> onRefused);

    // The money of a stopped settlement was given back: its task is removed,
    // so its orders can be settled again. False when no stopped task has the
    // key (a task still sending is never removed here).
    static QCoro::Task<bool> withdrawRefused(std::shared_ptr<zt_database::SyncOutboxDao> outbox, QString key);

private:
    CreditSettlementPostingServices services_;
};

// Sends a stored "credit_settlement" task: the body under the task's key.
// Every send of the outbox follows a first post whose answer was a failure
// or never came, and a back office that does not honour "Idempotency-Key"
// would apply a resend again: the orders' dues are read first, and dues
// fallen by the amount paid are the answer. A lookup that fails sends
// nothing (the next attempt looks again). A task whose posts so far were all
// answered unbooked (kCreditUnbookedSoFarKey) is posted without the
// look-up, its mark taken off before the post. An acknowledged post is done; a
// refusal no resend can change marks it unbooked and stops the task
// (TaskRefusedForGood); any
// other failure throws its message, which the outbox keeps while it retries.
class CreditSettlementSyncHandler : public zt_data_source::SyncTaskHandler {
public:
    // The located client of each execution when none is given.
    // The located outbox when none is given (the mark of a task no post of
    // which can have been booked is kept there).
    explicit CreditSettlementSyncHandler(std::function<std::shared_ptr<zt_network::ApiService>()> api = {},
                                         std::function<std::shared_ptr<zt_database::SyncOutboxDao>()> outbox = {});

    QString taskType() const override { return QString::fromLatin1(kCreditSettlementTaskType); }
    QCoro::Task<bool> execute(QString payloadJson) override;

private:
    std::function<std::shared_ptr<zt_network::ApiService>()> api_;
    std::function<std::shared_ptr<zt_database::SyncOutboxDao>()> outbox_;
};

}  // namespace rodi
