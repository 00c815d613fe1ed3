/*
 * Posts a processed return whose refund is already paid, and resends it later from the stored
 * task. Posting holds the outbox key, writes the task, sends the request and then marks the task
 * synced, stopped or due for a retry before it lets the key go. The sync handler reads the same
 * payload back and reports its result by returning or by the kind of exception it throws. Both
 * routes judge a reply with the same two helpers, one for unconfirmed successes and one for stated
 * refusals, so a reply means the same on either. The waiting queries read those stored tasks by
 * refund order id.
 */
#include "rodi/domain/sales_documents/sales_order/process_return_posting.h"

#include <stdexcept>

#include <QDateTime>

#include "rodi/domain/sales_documents/sales_order/post_outcome.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/network/readable_api_error.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kProcessReturnTag = QStringLiteral("ProcessReturnSO");
// A post that failed here is the outbox's first attempt: its next one waits
// as the engine's first back-off does.
constexpr int kProcessReturnFirstRetrySeconds = 30;

// Looks the use case up at the time of the post, so a missing registration becomes an ordinary
// error value and not a null call. The located pointer stays in the coroutine frame until the
// awaited call has finished.
QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> postThroughLocatedUseCase(
    qint64 chainId, zt_core::ProcessReturnSalesOrderRequest request) {
    const auto useCase = zt_core::injectOrNull<ProcessReturnSalesOrderUseCase>();
    if (!useCase) co_return zt_core::Error<zt_core::GenericApiResponse>{QStringLiteral("Failed to process return")};
    auto calling = useCase->call(chainId, std::move(request));
    co_return co_await std::move(calling);
}

// The refused-or-not of a failed post: a refusal the back office stated
// recorded nothing and no resend changes it.
bool statedRefusal(int code) { return !mayHaveBeenRecorded(code); }

}  // namespace

// Looks for an error inside the data before it trusts the status, so a reply with status true and
// data {"error": "Closed"} is still unconfirmed.
std::optional<QString> unconfirmedProcessing(const zt_core::GenericApiResponse& answer) {
    const zt_core::Json& data = answer.data;
    if (data.is_object()) {
        const auto inner = data.find("error");
        // An error that is absent, null, false or a blank string counts as none. Other values
        // count as an error, a number or an empty object included.
        const bool says = inner != data.end() && !inner->is_null() && !(inner->is_boolean() && !inner->get<bool>()) &&
                          !(inner->is_string() && QString::fromStdString(inner->get<std::string>()).trimmed().isEmpty());
        if (says) return zt_core::readableApiError(data, QStringLiteral("Failed to process return"));
    }
    if (answer.status) return std::nullopt;
    return QStringLiteral("The back office did not confirm the processing of the return");
}

// The sync handler reads chainId and request back from this object and checks their types, so a
// changed key name or a chainId written as text would make it throw. The refund order id and the
// payments are stored beside them and are not needed for the resend.
zt_core::Json processReturnTaskPayload(qint64 chainId, const zt_core::ProcessReturnSalesOrderRequest& request,
                                       const std::vector<zt_core::OrderPayment>& payments) {
    zt_core::Json taken = zt_core::Json::array();
    for (const zt_core::OrderPayment& payment : payments) taken.push_back(payment.toJson());
    return zt_core::Json{{"chainId", chainId},
                         {"refundOrderID", request.refundOrderID.toStdString()},
                         {"request", request.toJson()},
                         {"payments", std::move(taken)}};
}

// The outbox and the queue may come back null here. Posting copes with both: without a queue it
// holds nothing, and without an outbox it takes the direct path of a task that could not be
// stored.
ProcessReturnPostingServices ProcessReturnPostingServices::fromLocator() {
    ProcessReturnPostingServices services;
    services.outbox = zt_core::injectOrNull<zt_database::SyncOutboxDao>();
    services.queue = zt_core::injectOrNull<zt_data_source::OutboxQueue>();
    services.post = &postThroughLocatedUseCase;
    return services;
}

QCoro::Task<ProcessReturnOutcome> ProcessReturnPosting::post(qint64 chainId,
                                                             zt_core::ProcessReturnSalesOrderRequest request,
                                                             std::vector<zt_core::OrderPayment> payments) {
    // The services are copied into the coroutine frame, so nothing after the first suspension
    // reads the member through this object.
    const ProcessReturnPostingServices services = services_;
    const QString key = request.refundOrderID;
    ProcessReturnOutcome outcome;
    // Held before it is written: the outbox must not send it while this post
    // is out (a second send is harmless, but would mark a failure over an
    // acknowledged post).
    if (services.queue) co_await services.queue->hold(key);
    // Each return path below calls this once. On the stored paths it runs after the outbox record
    // has been marked, so the engine does not get the key back while the record still looks unsent
    // and untried.
    const auto release = [&services, &key] {
        if (services.queue) services.queue->release(key);
    };
    // The language allows no await inside a catch block, so the handler just notes the failure and
    // the direct post follows after it.
    bool stored = true;
    try {
        // A missing outbox is thrown into the handler below, so it is logged and treated like a
        // failed write.
        if (!services.outbox) throw std::runtime_error("no outbox");
        auto writing = services.outbox->upsertTask(QString::fromLatin1(kProcessReturnTaskType), key,
                                                   processReturnTaskPayload(chainId, request, payments),
                                                   kProcessReturnPriority, false);
        co_await std::move(writing);
    } catch (const std::exception& e) {
        stored = false;
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The processing of return %1 could not be kept for sending: %2").arg(key, QString::fromUtf8(e.what())),
            kProcessReturnTag);
    }
    if (!stored) {
        release();
        // The money is out and nothing keeps the request: posted once all the
        // same, so a back office that answers has it; else the cashier is told.
        zt_core::Resource<zt_core::GenericApiResponse> direct =
            zt_core::Error<zt_core::GenericApiResponse>{QStringLiteral("Failed to process return")};
        // An exception leaves the error set above in place, which leads to the notStored outcome.
        // A refusal or an unconfirmed reply ends there too, since no task exists that could be
        // stopped or retried.
        try {
            if (services.post) {
                auto posting = services.post(chainId, request);
                direct = co_await std::move(posting);
            }
        } catch (const std::exception&) {
        }
        const auto* done = std::get_if<zt_core::Result<zt_core::GenericApiResponse>>(&direct);
        if (done && !unconfirmedProcessing(done->data)) {
            outcome.kind = ProcessReturnOutcome::Kind::processed;
            outcome.message = done->data.message;
            zt_logging::LogEngine::instance().info(QStringLiteral("Return %1 processed").arg(key), kProcessReturnTag);
            co_return outcome;
        }
        outcome.kind = ProcessReturnOutcome::Kind::notStored;
        outcome.message = QString::fromLatin1(kProcessReturnNotStoredMessage);
        co_return outcome;
    }

    // This error stands if no post function is set, so the steps below have a failure to record in
    // that case too.
    zt_core::Resource<zt_core::GenericApiResponse> answer =
        zt_core::Error<zt_core::GenericApiResponse>{QStringLiteral("Failed to process return")};
    try {
        if (services.post) {
            auto posting = services.post(chainId, request);
            answer = co_await std::move(posting);
        }
    } catch (const std::exception& e) {
        answer = zt_core::Error<zt_core::GenericApiResponse>{QString::fromUtf8(e.what())};
    }
    // Not confirmed: it may or may not have been processed; the outbox asks
    // again, and a processed return is answered as such.
    if (const auto* came = std::get_if<zt_core::Result<zt_core::GenericApiResponse>>(&answer)) {
        if (const std::optional<QString> unconfirmed = unconfirmedProcessing(came->data)) {
            // The successful reply is rewritten as an error, so the code below has one failure
            // path. The code given here is what the refusal test reads later to choose between
            // stopping the task and retrying it.
            answer = zt_core::Error<zt_core::GenericApiResponse>{*unconfirmed, kUnreadableAnswerCode};
        }
    }
    // A result that gets this far is confirmed, as unconfirmed ones were turned into errors just
    // above.
    if (const auto* done = std::get_if<zt_core::Result<zt_core::GenericApiResponse>>(&answer)) {
        try {
            // A failed mark does not change the outcome: the return was processed, and the caller
            // is told so.
            co_await services.outbox->markSynced(key);
        } catch (const std::exception& e) {
            // Sent again later, which the back office answers as processed.
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The processed return %1 stays in the outbox: %2").arg(key, QString::fromUtf8(e.what())),
                kProcessReturnTag);
        }
        release();
        outcome.kind = ProcessReturnOutcome::Kind::processed;
        outcome.message = done->data.message;
        zt_logging::LogEngine::instance().info(QStringLiteral("Return %1 processed").arg(key), kProcessReturnTag);
        co_return outcome;
    }
    const auto& failure = std::get<zt_core::Error<zt_core::GenericApiResponse>>(answer);
    outcome.message = failure.message;
    try {
        // A stated refusal stops the task with its reason; other failures stay due. A post that
        // fails at 10:00:00 is given 10:00:30 as its next attempt.
        if (statedRefusal(failure.code)) {
            co_await services.outbox->markStopped(failure.message, key);
        } else {
            co_await services.outbox->markAttemptFailed(
                failure.message, key, QDateTime::currentDateTime().addSecs(kProcessReturnFirstRetrySeconds));
        }
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The failure of return %1 was not recorded: %2").arg(key, QString::fromUtf8(e.what())),
            kProcessReturnTag);
    }
    release();
    // The kind comes from the failure code alone, by the same test that chose the mark above, and
    // does not depend on whether that mark could be written.
    outcome.kind = statedRefusal(failure.code) ? ProcessReturnOutcome::Kind::refused : ProcessReturnOutcome::Kind::waiting;
    zt_logging::LogEngine::instance().warning(
        QStringLiteral("The processing of return %1 waits in the outbox: %2").arg(key, failure.message), kProcessReturnTag);
    co_return outcome;
}

// The outbox is taken as a shared pointer by value, which keeps it alive while the read is
// suspended. A null outbox or a blank id answers false without a read.
QCoro::Task<bool> ProcessReturnPosting::isWaiting(std::shared_ptr<zt_database::SyncOutboxDao> outbox,
                                                  QString refundOrderId) {
    if (!outbox || refundOrderId.trimmed().isEmpty()) co_return false;
    auto reading = outbox->getByIdempotencyKey(refundOrderId);
    const std::optional<zt_database::SyncOutboxRecord> kept = co_await std::move(reading);
    // A stopped task is still unsynced and so counts as waiting. A record of another task type
    // under the same key does not.
    co_return kept && !kept->isSynced && kept->taskType == QLatin1String(kProcessReturnTaskType);
}

// The map is rebuilt whole at each notification, so an id that has been sent is missing from the
// next one and the receiver can replace what it holds. The caller owns the returned query.
std::unique_ptr<zt_database::WatchQuery> ProcessReturnPosting::watchWaiting(
    zt_database::SyncOutboxDao& outbox, std::function<void(const std::map<QString, KeptRefund>&)> onWaiting) {
    return outbox.watchUnsyncedTasks(
        [onWaiting = std::move(onWaiting)](const zt_database::SyncOutboxDao::Records& records) {
            std::map<QString, KeptRefund> waiting;
            for (const zt_database::SyncOutboxRecord& record : records) {
                waiting[record.idempotencyKey] =
                    KeptRefund(record.lastError.value_or(QString()), zt_database::SyncOutboxDao::isStopped(record));
            }
            onWaiting(waiting);
        },
        QString::fromLatin1(kProcessReturnTaskType));
}

// An empty function is replaced here, which lets execute call the member without a check.
ProcessReturnSyncHandler::ProcessReturnSyncHandler(Post post) : post_(std::move(post)) {
    if (!post_) post_ = &postThroughLocatedUseCase;
}

// Returns true when the processing is confirmed and otherwise throws; it does not return false.
// The exception type carries the decision: TaskRefusedForGood for a final refusal, runtime_error
// for the rest.
QCoro::Task<bool> ProcessReturnSyncHandler::execute(QString payloadJson) {
    const zt_core::Json payload = zt_core::parseJsonText(payloadJson.toStdString());
    if (!payload.is_object()) throw std::runtime_error("The sales_order_return_process payload is not a JSON object");
    const auto chain = payload.find("chainId");
    if (chain == payload.end() || !chain->is_number_integer()) {
        throw std::runtime_error("Missing chainId for sales_order_return_process sync");
    }
    const auto body = payload.find("request");
    if (body == payload.end() || !body->is_object()) {
        throw std::runtime_error("Missing request for sales_order_return_process sync");
    }
    const zt_core::ProcessReturnSalesOrderRequest request = zt_core::ProcessReturnSalesOrderRequest::fromJson(*body);
    // The stored payload is the same at each attempt, so a blank id could not succeed later and is
    // refused for good.
    if (request.refundOrderID.trimmed().isEmpty()) {
        throw zt_data_source::TaskRefusedForGood("Return details not found");
    }
    auto posting = post_(chain->get<qint64>(), request);
    const zt_core::Resource<zt_core::GenericApiResponse> answer = co_await std::move(posting);
    if (const auto* done = std::get_if<zt_core::Result<zt_core::GenericApiResponse>>(&answer)) {
        // An unconfirmed success is thrown as an ordinary failure and not as a refusal, because
        // the return may or may not have been processed.
        if (const std::optional<QString> unconfirmed = unconfirmedProcessing(done->data)) {
            throw std::runtime_error(unconfirmed->toStdString());
        }
        co_return true;
    }
    const auto& failure = std::get<zt_core::Error<zt_core::GenericApiResponse>>(answer);
    if (statedRefusal(failure.code)) throw zt_data_source::TaskRefusedForGood(failure.message.toStdString());
    throw std::runtime_error(failure.message.toStdString());
}

}  // namespace rodi
