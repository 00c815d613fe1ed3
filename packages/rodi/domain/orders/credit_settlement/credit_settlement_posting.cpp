/*
 * Records a payment already taken against a customer's credit orders, so that a lost connection or
 * answer cannot lose it or apply it twice. settle() writes the settlement as an outbox task, posts
 * it at once and notes the outcome on that task. What stays unsent goes through execute(), which
 * may first compare the customer's present dues with those stored in the payload. Both share one
 * JSON payload, one idempotency key and the unbooked mark, which says that no attempt so far can
 * have booked anything. The watch functions read the same tasks back for display, and
 * withdrawRefused() removes a stopped one.
 */
#include "rodi/domain/orders/credit_settlement/credit_settlement_posting.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QDateTime>
#include <QUuid>

#include "rodi/domain/models/unpaid_orders_response.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/order/answers/credit_history_response.h"
#include "zt_core/models/order/requests/credit_history_request.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/network/api_service.h"

namespace rodi {

namespace {

const QString kCreditPostingTag = QStringLiteral("CreditSettlement");
// A post that failed here is the outbox's first attempt: its next one waits
// as the engine's first back-off does.
constexpr int kCreditFirstRetrySeconds = 30;

// The fallback text also covers an answer with an empty message, so callers have something to show
// and to store with the task.
QString creditFailureOf(const zt_core::BaseResponse<zt_core::CreditSettlementResponse>& answer) {
    if (answer.errorResponse && !answer.errorResponse->message.isEmpty()) return answer.errorResponse->message;
    return QStringLiteral("The settlement could not be sent");
}

// Parameters are taken by value because a coroutine keeps its own copies: references could dangle
// once it suspends. A success without data comes back as an error with code -1, since settle()
// needs the response to hand on. Neither code check below takes -1 for a numbered refusal.
QCoro::Task<zt_core::Resource<zt_core::CreditSettlementResponse>> postCreditSettlementWith(std::shared_ptr<zt_network::ApiService> api,
                                                                          qint64 chainId, zt_core::Json body,
                                                                          bool isSalesOrder, QString key) {
    using Response = zt_core::CreditSettlementResponse;
    if (!api) co_return zt_core::Error<Response>{QStringLiteral("The settlement could not be sent")};
    auto call = api->creditSettlementRaw(chainId, body, isSalesOrder, key);
    const zt_core::BaseResponse<Response> answer = co_await std::move(call);
    if (answer.succeeded && answer.data) co_return zt_core::Result<Response>{*answer.data};
    co_return zt_core::Error<Response>{creditFailureOf(answer), answer.errorResponse ? answer.errorResponse->errorCode : -1};
}

// The remark is written as null when absent, so the key is there either way. Nothing in execute()
// reads this block: it travels beside the request, not inside it.
zt_core::Json creditPaymentJson(const zt_payment::ZTPaymentSuccess& payment) {
    zt_core::Json payments = zt_core::Json::array();
    for (const zt_core::OrderPayment& p : payment.payments) payments.push_back(p.toJson());
    return zt_core::Json{{"payments", std::move(payments)},
                         {"amount", payment.amount()},
                         {"changeBack", payment.changeBack},
                         {"billingUser", payment.billingUser.toJson()},
                         {"remark", payment.remark ? zt_core::Json(*payment.remark) : zt_core::Json(nullptr)}};
}

}  // namespace

// Rounds instead of truncating, because a product of doubles can fall just short of the whole
// number: 0.29 * 100 gives 28.999999999999996, which a plain cast would turn into 28 instead of
// 29. Amounts are compared in these whole units, so that exact <= works.
qint64 toHundredths(double amount) { return static_cast<qint64>(std::llround(amount * 100.0)); }

// Holds the request exactly as first posted, so a resend carries the same body. This is not yet a
// sendable task: settle() adds the idempotency key, without which execute() throws, and the fields
// the dues lookup needs.
zt_core::Json creditSettlementTaskPayload(qint64 chainId, bool isSalesOrder, const zt_core::Json& request,
                                          const zt_payment::ZTPaymentSuccess& payment) {
    return zt_core::Json{{"chainId", chainId}, {"isSalesOrder", isSalesOrder}, {"request", request},
                         {"payment", creditPaymentJson(payment)}};
}

// Looks under both array names, so the caller need not know whether the task is for invoices or
// sales orders. A malformed payload gives an empty or shorter list instead of an exception.
// Repeated ids are kept.
QStringList creditSettlementTaskOrderIds(const zt_core::Json& payload) {
    QStringList ids;
    const auto request = payload.find("request");
    if (request == payload.end() || !request->is_object()) return ids;
    for (const char* key : {"orderIDArray", "salesOrderIDArray"}) {
        const auto list = request->find(key);
        if (list == request->end() || !list->is_array()) continue;
        for (const zt_core::Json& id : *list) {
            if (id.is_string()) ids << QString::fromStdString(id.get<std::string>());
        }
    }
    return ids;
}

// Decides between stopping a task and letting it wait. A 422 stops it at once; a 401 or 500 does
// so only if the shared check on code and message says so.
bool creditSettlementRefusedForGood(int errorCode, const QString& message) {
    // A time-out, a server fault, a refused token or a throttled call may go
    // through next time; these say the settlement itself cannot.
    return errorCode == 400 || errorCode == 404 || errorCode == 422 ||
           zt_data_source::refusedInsideSuccessForGood(errorCode, message);
}

// Answers a different question from the check above: not whether to try again, but whether this
// one call can have booked anything. A 401 gives true; 408, 500, 504 and -1 give false, because
// the work may have been done behind them.
bool creditSettlementAnswerSaysUnbooked(int errorCode) {
    // A refusal of the call itself (but a time-out or throttling answer of
    // a proxy), or a back office that is not taking calls.
    return (errorCode >= 400 && errorCode < 500 && errorCode != 408) || errorCode == 503;
}

// Judges by the dues alone. With 500.00 due before and 200.00 paid, dues of 300.00 now mean booked
// (30000 <= 50000 - 20000), while 500.00 still due means not found. What cannot be decided is
// unknown, never not found, because execute() sends again on not found.
QCoro::Task<BookedSettlement> lookUpBookedSettlement(std::shared_ptr<zt_network::ApiService> api,
                                                     zt_core::Json payload) {
    if (!api || !payload.is_object()) co_return BookedSettlement::unknown;
    const QString phone = zt_core::MapParse::parseString(payload, "customerPhone").trimmed();
    const auto before = payload.find("dueBefore");
    const auto request = payload.find("request");
    const auto chain = payload.find("chainId");
    if (phone.isEmpty() || before == payload.end() || !before->is_number() || request == payload.end() ||
        !request->is_object() || chain == payload.end() || !chain->is_number_integer()) {
        co_return BookedSettlement::unknown;
    }
    const QStringList ids = creditSettlementTaskOrderIds(payload);
    const auto paidField = request->find("totalAmountPaid");
    if (ids.isEmpty() || paidField == request->end() || !paidField->is_number()) co_return BookedSettlement::unknown;
    const qint64 paid = toHundredths(paidField->get<double>());
    const qint64 dueBefore = toHundredths(before->get<double>());
    // A payload without a customer id gives -1, which switches off the comparison of customers
    // below.
    const qint64 customerId = zt_core::MapParse::parseInt(payload, "customerId", -1);
    zt_core::CreditHistoryRequest ask;
    ask.storeID = QString::number(zt_core::MapParse::parseInt(*request, "storeID", 0));
    ask.mobile = phone;
    // Covers the network call and the reading of its answer alike: an exception proves nothing
    // about the booking, so it ends as unknown.
    try {
        const qint64 chainId = chain->get<qint64>();
        zt_core::BaseResponse<zt_core::CreditHistoryResponse> answer;
        // Invoices and sales orders have separate lists of dues; asking the wrong one would miss
        // these orders and make them look paid.
        if (payload.value("isSalesOrder", false)) {
            auto asking = api->getUnpaidSalesOrders(chainId, ask);
            answer = co_await std::move(asking);
        } else {
            auto asking = api->getCreditInvoiceHistory(chainId, ask);
            answer = co_await std::move(asking);
        }
        if (!answer.succeeded || !answer.data) co_return BookedSettlement::unknown;
        const UnpaidOrdersResponse unpaid = UnpaidOrdersResponse::from(*answer.data);
        // The phone answers for somebody else: that customer's dues say
        // nothing of these orders. An answer that names nobody lists no
        // dues for the phone at all: everything it owed is paid, these
        // orders too (a whole due settled), never a reason to ask for ever.
        if (customerId > 0 && unpaid.customerID > 0 && unpaid.customerID != customerId) {
            co_return BookedSettlement::unknown;
        }
        // Orders listed for an unnamed customer cannot be tied to this one. Only an empty list
        // without a name goes on, and it sums to zero below.
        if (unpaid.customerID <= 0 && !unpaid.data.empty()) co_return BookedSettlement::unknown;
        qint64 dueNow = 0;
        for (const UnpaidOrder& order : unpaid.data) {
            // An order no longer listed adds nothing, which counts it as fully paid. Negative dues
            // are raised to zero, so that an overpaid order cannot hide another's debt: -50.00 and
            // 300.00 make 300.00, not 250.00.
            if (ids.contains(order.orderID)) dueNow += std::max<qint64>(0, toHundredths(order.amountDue));
        }
        // The stored dues must cover the same orders as the request's ids, since only those are
        // summed here. Dues lower than expected also count as booked, so another payment on these
        // orders can look like this one; the unbooked mark exists to bypass this test.
        co_return dueNow <= dueBefore - paid ? BookedSettlement::booked : BookedSettlement::notFound;
    } catch (const std::exception&) {
        co_return BookedSettlement::unknown;
    }
}

// Outbox and queue may come back null. Without an outbox settle() ends as notStored before
// posting; without a queue it only skips the hold.
CreditSettlementPostingServices CreditSettlementPostingServices::fromLocator() {
    CreditSettlementPostingServices s;
    s.outbox = zt_core::injectOrNull<zt_database::SyncOutboxDao>();
    s.queue = zt_core::injectOrNull<zt_data_source::OutboxQueue>();
    s.post = [](qint64 chainId, zt_core::Json body, bool isSalesOrder, QString key) {
        // The client is looked up at each post, not when the services are built. The lambda is no
        // coroutine itself: it passes its values to one that owns them, so the task does not
        // depend on the lambda staying alive.
        return postCreditSettlementWith(zt_core::injectOrNull<zt_network::ApiService>(), chainId, std::move(body), isSalesOrder,
                        std::move(key));
    };
    s.buildRequest = [](const zt_payment::ZTPaymentSuccess& payment, const CreditSettlementContext& context) {
        return CreditSettlementUseCase::buildRequest(payment.payments, context.orderIds, context.customerAccountId,
                                                     context.customerId)
            .toJson(context.isSalesOrder);
    };
    s.chainId = [] { return sessionChainId(); };
    s.newKey = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    return s;
}

CreditSettlementPosting::CreditSettlementPosting(CreditSettlementPostingServices services)
    : services_(std::move(services)) {}

// The order is hold, write, post, record, release. Each step relies on the one before: no post
// leaves without a stored task, and the outbox gets the task back only after the attempt to record
// its outcome.
QCoro::Task<CreditSettlementOutcome> CreditSettlementPosting::settle(zt_payment::ZTPaymentSuccess payment,
                                                                     CreditSettlementContext context) {
    // A copy in the coroutine's own frame, so the steps after a suspension do not touch this
    // object, which may be gone by then.
    const CreditSettlementPostingServices services = services_;
    CreditSettlementOutcome outcome;
    // Each call draws a new key, so calling settle() again for the same payment is a new
    // settlement, not a retry. Retries belong to the stored task.
    outcome.key = services.newKey ? services.newKey() : QUuid::createUuid().toString(QUuid::WithoutBraces);
    const qint64 chainId = services.chainId ? services.chainId() : 0;
    // Built before the hold is taken: an exception here leaves nothing held and nothing stored.
    const zt_core::Json request = services.buildRequest(payment, context);
    zt_core::Json payload = creditSettlementTaskPayload(chainId, context.isSalesOrder, request, payment);
    // The handler is given only the payload text, so the key has to travel inside it as well as on
    // the row.
    payload["idempotencyKey"] = outcome.key.toStdString();
    // What a resend after a lost answer looks the booking up by: the dues as
    // they were when the money was taken, and whose they are.
    payload["dueBefore"] = context.dueAmount;
    payload["customerId"] = context.customerId;
    // Without a phone the field is left out. execute() then skips the dues lookup and sends again
    // directly, relying on the key alone.
    if (context.customerPhone && !context.customerPhone->trimmed().isEmpty()) {
        payload["customerPhone"] = context.customerPhone->trimmed().toStdString();
    }

    // Held before it is written: the outbox must not send it while this post
    // is out (two sends of one key are harmless, but the second would mark a
    // failure over an acknowledged post).
    if (services.queue) co_await services.queue->hold(outcome.key);
    // Has to be called on each way out after the hold, or the task stays held. It captures locals
    // by reference, so it must not outlive this coroutine.
    const auto release = [&services, &outcome] {
        if (services.queue) services.queue->release(outcome.key);
    };
    try {
        // A missing outbox is thrown into the same path as a failed write. Posting anyway would
        // leave nothing to resend if the answer were lost.
        if (!services.outbox) throw std::runtime_error("no outbox");
        auto writing = services.outbox->upsertTask(QString::fromLatin1(kCreditSettlementTaskType), outcome.key,
                                                   payload, kCreditSettlementPriority, false);
        co_await std::move(writing);
    } catch (const std::exception& e) {
        release();
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The settlement %1 could not be kept for sending: %2")
                .arg(outcome.key, QString::fromUtf8(e.what())),
            kCreditPostingTag);
        // Nothing was posted in this case, and no task stands for the money taken; the caller has
        // to act on it.
        outcome.kind = CreditSettlementOutcome::Kind::notStored;
        outcome.message = QStringLiteral("The payment was taken, but the settlement could not be saved.");
        co_return outcome;
    }

    zt_core::Resource<zt_core::CreditSettlementResponse> answer =
        zt_core::Error<zt_core::CreditSettlementResponse>{QStringLiteral("The settlement could not be sent")};
    // A thrown error becomes an ordinary failure answer, so the code below still records the
    // attempt and releases the hold.
    try {
        auto posting = services.post(chainId, request, context.isSalesOrder, outcome.key);
        answer = co_await std::move(posting);
    } catch (const std::exception& e) {
        answer = zt_core::Error<zt_core::CreditSettlementResponse>{QString::fromUtf8(e.what())};
    }
    if (auto* settled = std::get_if<zt_core::Result<zt_core::CreditSettlementResponse>>(&answer)) {
        // Marked before the release, so the outbox does not find a booked task free and unsent.
        try {
            co_await services.outbox->markSynced(outcome.key);
        } catch (const std::exception& e) {
            // Sent again later under the same key, which the back office
            // answers with this settlement: nothing is applied twice.
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The settled %1 stays in the outbox: %2").arg(outcome.key, QString::fromUtf8(e.what())),
                kCreditPostingTag);
        }
        release();
        outcome.kind = CreditSettlementOutcome::Kind::settled;
        outcome.response = settled->data;
        zt_logging::LogEngine::instance().info(
            QStringLiteral("Settlement %1 of %2 orders booked").arg(outcome.key).arg(context.orderIds.size()),
            kCreditPostingTag);
        co_return outcome;
    }
    const auto& failure = std::get<zt_core::Error<zt_core::CreditSettlementResponse>>(answer);
    outcome.message = failure.message;
    if (creditSettlementRefusedForGood(failure.code, failure.message)) {
        // A refusal booked nothing: sent again by hand, it is asked of the
        // back office, never taken as booked from dues that fell otherwise.
        payload[kCreditUnbookedSoFarKey] = true;
        // The mark and the stop are written in separate try blocks: failing to note the mark must
        // not keep the task from being stopped.
        try {
            co_await services.outbox->setPayload(outcome.key, payload);
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The refusal of %1 was not noted as unbooked: %2").arg(outcome.key, QString::fromUtf8(e.what())),
                kCreditPostingTag);
        }
        // A stopped task remains among the unsynced ones, which is how watchRefused() finds it and
        // withdrawRefused() can remove it.
        try {
            co_await services.outbox->markStopped(outcome.message, outcome.key);
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The refusal of %1 was not recorded: %2").arg(outcome.key, QString::fromUtf8(e.what())),
                kCreditPostingTag);
        }
        release();
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("The settlement %1 was refused and is stopped: %2").arg(outcome.key, outcome.message),
            kCreditPostingTag);
        outcome.kind = CreditSettlementOutcome::Kind::refused;
        co_return outcome;
    }
    // Reached only by failures worth repeating. A 401 sets the mark, so the next attempt posts
    // without looking at the dues; a time-out leaves it unset, so the dues are read first where a
    // phone is known.
    if (creditSettlementAnswerSaysUnbooked(failure.code)) {
        payload[kCreditUnbookedSoFarKey] = true;
        try {
            co_await services.outbox->setPayload(outcome.key, payload);
        } catch (const std::exception& e) {
            // Without the mark the outbox reads the dues first: safe, only
            // blind to another terminal's settlement of the same orders.
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The unbooked answer of %1 was not noted: %2").arg(outcome.key, QString::fromUtf8(e.what())),
                kCreditPostingTag);
        }
    }
    // Recorded while the task is still held, so that the outbox cannot pick it up before the retry
    // time is set.
    try {
        co_await services.outbox->markAttemptFailed(outcome.message, outcome.key,
                                                    QDateTime::currentDateTime().addSecs(kCreditFirstRetrySeconds));
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The failure of %1 was not recorded: %2").arg(outcome.key, QString::fromUtf8(e.what())),
            kCreditPostingTag);
    }
    release();
    zt_logging::LogEngine::instance().warning(
        QStringLiteral("The settlement %1 waits in the outbox: %2").arg(outcome.key, outcome.message), kCreditPostingTag);
    // Waiting is not a failure for the caller: the task will still be sent, and settling the
    // payment again would create a second one under another key.
    outcome.kind = CreditSettlementOutcome::Kind::waiting;
    co_return outcome;
}

// Stopped tasks are not filtered out, so orders of a refused settlement are reported too until it
// is withdrawn. The set merges an order named by several tasks, and an empty set is passed on as
// well, which lets the listener clear what it showed.
std::unique_ptr<zt_database::WatchQuery> CreditSettlementPosting::watchWaitingOrderIds(
    zt_database::SyncOutboxDao& outbox, std::function<void(const std::set<QString>&)> onIds) {
    return outbox.watchUnsyncedTasks(
        [onIds = std::move(onIds)](const zt_database::SyncOutboxDao::Records& records) {
            std::set<QString> ids;
            for (const zt_database::SyncOutboxRecord& record : records) {
                const zt_core::Json payload = zt_core::parseJsonText(record.payloadJson.toStdString());
                // One unreadable row is skipped, so it does not hide the orders of the others.
                if (!payload.is_object()) continue;
                for (const QString& id : creditSettlementTaskOrderIds(payload)) ids.insert(id);
            }
            onIds(ids);
        },
        QString::fromLatin1(kCreditSettlementTaskType));
}

std::unique_ptr<zt_database::WatchQuery> CreditSettlementPosting::watchRefused(
    zt_database::SyncOutboxDao& outbox, std::function<void(const std::vector<Refused>&)> onRefused) {
    return outbox.watchUnsyncedTasks(
        [onRefused = std::move(onRefused)](const zt_database::SyncOutboxDao::Records& records) {
            std::vector<Refused> refused;
            for (const zt_database::SyncOutboxRecord& record : records) {
                // The watch delivers waiting and stopped tasks together; only the stopped ones
                // belong in this list.
                if (!zt_database::SyncOutboxDao::isStopped(record)) continue;
                const zt_core::Json payload = zt_core::parseJsonText(record.payloadJson.toStdString());
                if (!payload.is_object()) continue;
                Refused one;
                one.key = record.idempotencyKey;
                one.reason = record.lastError.value_or(QString());
                one.orderIds = creditSettlementTaskOrderIds(payload);
                const auto request = payload.find("request");
                if (request != payload.end() && request->is_object()) {
                    const auto paid = request->find("totalAmountPaid");
                    // Without a numeric total the amount keeps its default, and the refusal is
                    // still listed.
                    if (paid != request->end() && paid->is_number()) one.amount = paid->get<double>();
                }
                refused.push_back(std::move(one));
            }
            onRefused(refused);
        },
        QString::fromLatin1(kCreditSettlementTaskType));
}

// Removes a settlement whose money goes back to the customer. The task has to be unsynced, stopped
// and of this type: one that merely waits may already be booked with its answer lost, or be sent
// later, and deleting it would lose track of that.
QCoro::Task<bool> CreditSettlementPosting::withdrawRefused(std::shared_ptr<zt_database::SyncOutboxDao> outbox, QString key) {
    if (!outbox || key.isEmpty()) co_return false;
    auto reading = outbox->getByIdempotencyKey(key);
    const std::optional<zt_database::SyncOutboxRecord> task = co_await std::move(reading);
    if (!task || task->isSynced || !zt_database::SyncOutboxDao::isStopped(*task) ||
        task->taskType != QLatin1String(kCreditSettlementTaskType)) {
        co_return false;
    }
    auto removing = outbox->deleteByIdempotencyKey(key);
    const int removed = co_await std::move(removing);
    zt_logging::LogEngine::instance().info(
        QStringLiteral("The refused settlement %1 was paid back and removed").arg(key), kCreditPostingTag);
    // Also false when the row disappeared between the read and the delete, so true means that this
    // call removed it.
    co_return removed > 0;
}

// Takes providers, not objects, so client and outbox are looked up at each run. An empty provider
// is replaced by the service locator.
CreditSettlementSyncHandler::CreditSettlementSyncHandler(std::function<std::shared_ptr<zt_network::ApiService>()> api,
                                                         std::function<std::shared_ptr<zt_database::SyncOutboxDao>()> outbox)
    : api_(std::move(api)), outbox_(std::move(outbox)) {
    if (!api_) api_ = [] { return zt_core::injectOrNull<zt_network::ApiService>(); };
    if (!outbox_) outbox_ = [] { return zt_core::injectOrNull<zt_database::SyncOutboxDao>(); };
}

// Returns true when the settlement is booked, now or earlier, and throws otherwise. The exception
// type carries the verdict: TaskRefusedForGood for a final refusal, a plain runtime_error for the
// rest. The payload is checked before anything is sent.
QCoro::Task<bool> CreditSettlementSyncHandler::execute(QString payloadJson) {
    const zt_core::Json payload = zt_core::parseJsonText(payloadJson.toStdString());
    if (!payload.is_object()) throw std::runtime_error("The credit_settlement payload is not a JSON object");
    const auto request = payload.find("request");
    if (request == payload.end() || !request->is_object()) {
        throw std::runtime_error("Missing request payload for credit_settlement sync");
    }
    const auto chain = payload.find("chainId");
    // Only a JSON integer passes: "12" as text or 12.0 is turned down, not converted.
    if (chain == payload.end() || !chain->is_number_integer()) {
        throw std::runtime_error("Missing chainId for credit_settlement sync");
    }
    const auto key = payload.find("idempotencyKey");
    if (key == payload.end() || !key->is_string() || key->get<std::string>().empty()) {
        // Never sent without its key: a resend could then be applied twice.
        throw std::runtime_error("Missing idempotencyKey for credit_settlement sync");
    }
    const bool isSalesOrder = payload.value("isSalesOrder", false);
    const std::shared_ptr<zt_network::ApiService> api = api_();
    if (!api) throw std::runtime_error("No client for credit_settlement sync");
    const QString idempotencyKey = QString::fromStdString(key->get<std::string>());
    const bool unbookedSoFar = payload.value(kCreditUnbookedSoFarKey, false);
    // Fetched early only when the mark has to be cleared; otherwise it stays null and is looked up
    // further down if needed.
    const std::shared_ptr<zt_database::SyncOutboxDao> outbox = unbookedSoFar ? outbox_() : nullptr;
    if (unbookedSoFar) {
        // Nothing booked yet, so the dues say nothing of this settlement
        // (another terminal's may have lowered them). The mark goes before
        // the post: this one may be booked with its answer lost.
        zt_core::Json asked = payload;
        // Only the copy loses the mark. The original payload stays unchanged and serves as the
        // base if the mark has to be written again.
        asked.erase(kCreditUnbookedSoFarKey);
        if (!outbox) throw std::runtime_error("No outbox for credit_settlement sync");
        auto unmarking = outbox->setPayload(idempotencyKey, asked);
        // Zero changed rows means the task was deleted meanwhile, as withdrawRefused() does once
        // the money is paid back. Posting now would settle that money after all, so the run ends
        // here.
        if (co_await std::move(unmarking) == 0) throw std::runtime_error("The credit_settlement task is gone");
    } else if (payload.contains("dueBefore") &&
               !zt_core::MapParse::parseString(payload, "customerPhone").trimmed().isEmpty()) {
        auto looking = lookUpBookedSettlement(api, payload);
        const BookedSettlement booked = co_await std::move(looking);
        // Counts as done without a post. A result of not found falls through to the post below,
        // under the same key.
        if (booked == BookedSettlement::booked) {
            zt_logging::LogEngine::instance().info(
                QStringLiteral("The settlement %1 is found booked; not sent again").arg(idempotencyKey), kCreditPostingTag);
            co_return true;
        }
        // Sending without knowing is avoided. The plain error is no refusal, so the task is not
        // declared final.
        if (booked == BookedSettlement::unknown) {
            throw std::runtime_error("Whether the settlement was booked could not be checked; it is checked again later");
        }
    }
    auto call = api->creditSettlementRaw(chain->get<qint64>(), *request, isSalesOrder, idempotencyKey);
    const zt_core::BaseResponse<zt_core::CreditSettlementResponse> answer = co_await std::move(call);
    // Success is enough here even without data, unlike in settle(): no caller is waiting for the
    // response.
    if (answer.succeeded) co_return true;
    const QString failure = creditFailureOf(answer);
    const int code = answer.errorResponse ? answer.errorResponse->errorCode : -1;
    // Needs a real error answer; the fallback text of a missing one must not be judged as a
    // refusal. The code is then -1, which does not count as unbooked either.
    const bool refusedForGood = answer.errorResponse && creditSettlementRefusedForGood(answer.errorResponse->errorCode, failure);
    // Refused for good, it booked nothing either: the mark goes back (or on),
    // so that a retry by hand asks the back office again.
    if (refusedForGood || (unbookedSoFar && creditSettlementAnswerSaysUnbooked(code))) {
        // A final refusal sets the mark in any case. A 401 restores it only if it was there
        // before: without it, an earlier attempt may have been booked with its answer lost, and
        // this answer speaks for the latest call alone.
        zt_core::Json marked = payload;
        marked[kCreditUnbookedSoFarKey] = true;
        try {
            // A failure to write the mark is only logged, so the real reason is still thrown
            // below.
            const std::shared_ptr<zt_database::SyncOutboxDao> keeper = outbox ? outbox : outbox_();
            if (!keeper) throw std::runtime_error("no outbox");
            auto marking = keeper->setPayload(idempotencyKey, marked);
            co_await std::move(marking);
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The unbooked answer of %1 was not noted: %2").arg(idempotencyKey, QString::fromUtf8(e.what())),
                kCreditPostingTag);
        }
    }
    // Thrown after the mark is written, because the exception ends the run.
    if (refusedForGood) {
        throw zt_data_source::TaskRefusedForGood(failure.toStdString());
    }
    throw std::runtime_error(failure.toStdString());
}

}  // namespace rodi
