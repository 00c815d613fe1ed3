/*
 * Sends a paid sales order to the back office and settles its outbox task by the answer, and later
 * replays a stored task when the outbox asks for it. The first send holds the key, writes the
 * task, posts, records the outcome and then releases the key. The replay rebuilds the call from
 * the stored JSON and reports its outcome by returning true or throwing. Both paths turn a refusal
 * inside a success into an error, then let the error code alone decide between trying again and
 * stopping.
 */
#include "rodi/domain/orders/sales_order_posting.h"

#include <stdexcept>

#include <QDateTime>

#include "zt_core/json/json_parse.h"
#include "zt_core/network/base_response.h"
#include "zt_core/network/error_response.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/network/api_service.h"

namespace rodi {

namespace {

const QString kSalesOrderPostTag = QStringLiteral("SalesOrderPost");
// A post that failed here is the outbox's first attempt: its next one waits
// as the engine's first back-off does.
constexpr int kSalesOrderFirstRetrySeconds = 30;

using SalesOrderAnswer = zt_core::Resource<zt_core::GenericApiResponse>;

// A failure whose answer the back office stated (its refusal, a client
// error) booked nothing; no answer, an unreadable one (444) or a server
// fault may have.
bool mayHaveBeenBooked(int code) { return code < 200 || code >= 500 || code == 444; }

// A reply that came as success but refuses (a false "status") is a refusal
// the back office stated.
SalesOrderAnswer confirmedSalesOrder(SalesOrderAnswer answer) {
    if (const auto* came = std::get_if<zt_core::Result<zt_core::GenericApiResponse>>(&answer); came && !came->data.status) {
        const QString message = came->data.message.trimmed();
        // Code 200 makes mayHaveBeenBooked answer false, so this refusal stops the task instead of
        // being retried.
        return zt_core::Error<zt_core::GenericApiResponse>{
            message.isEmpty() ? QStringLiteral("The back office did not confirm the sales order") : message, 200};
    }
    return answer;
}

// The handler's default sender. Failures caught here become Error values: one with a code from the
// server keeps it, so a 422 stops the task and a 503 leaves it for retry. A missing client or
// another exception gets -1, which is below 200 and is also retried.
QCoro::Task<SalesOrderAnswer> postSalesOrderThroughLocatedClient(qint64 chainId, zt_core::Json body) {
    const auto api = zt_core::injectOrNull<zt_network::ApiService>();
    if (!api) co_return zt_core::Error<zt_core::GenericApiResponse>{QStringLiteral("Sales orders are not available"), -1};
    try {
        auto call = api->createSalesOrderRaw(chainId, body);
        zt_core::GenericApiResponse data = zt_core::takeData(co_await std::move(call));
        co_return zt_core::Result<zt_core::GenericApiResponse>{std::move(data)};
    } catch (const zt_core::ErrorResponse& e) {
        co_return zt_core::Error<zt_core::GenericApiResponse>{e.message, e.errorCode};
    } catch (const std::exception& e) {
        co_return zt_core::Error<zt_core::GenericApiResponse>{QString::fromUtf8(e.what()), -1};
    }
}

}  // namespace

// Either pointer may be null: post() then sends without keeping the task, or writes it without a
// hold.
SalesOrderPostingServices SalesOrderPostingServices::fromLocator() {
    SalesOrderPostingServices services;
    services.outbox = zt_core::injectOrNull<zt_database::SyncOutboxDao>();
    services.queue = zt_core::injectOrNull<zt_data_source::OutboxQueue>();
    return services;
}

QCoro::Task<SalesOrderPost> SalesOrderPosting::post(Send send, zt_core::CreateSalesOrderRequest request) {
    // Copied into the coroutine's own frame, so the steps after a suspension do not read the
    // member.
    const SalesOrderPostingServices services = services_;
    const QString key = request.salesOrderId();
    SalesOrderPost result;
    // Held before it is written: the outbox must not send it while this post
    // is out (a second send is answered as the first, but would mark a
    // failure over a booked post).
    if (services.queue) co_await services.queue->hold(key);
    // Both returns below must call this. The steps in between catch std::exception, so a failed
    // write, send or mark still reaches it.
    const auto release = [&services, &key] {
        if (services.queue) services.queue->release(key);
    };
    try {
        // Thrown into the catch below, so a missing outbox is treated as a failed write: logged,
        // with kept left false, and the order is still posted.
        if (!services.outbox) throw std::runtime_error("no outbox");
        auto writing = services.outbox->upsertTask(
            QString::fromLatin1(kSalesOrderTaskType), key,
            zt_core::Json{{"chainId", request.merchant.chainID}, {"request", request.toJson()}}, kSalesOrderPriority, false);
        co_await std::move(writing);
        result.kept = true;
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("Sales order %1 could not be kept for sending: %2").arg(key, QString::fromUtf8(e.what())),
            kSalesOrderPostTag);
    }
    // Stands when send is empty; its -1 leaves a kept task for retry.
    result.answer = zt_core::Error<zt_core::GenericApiResponse>{QStringLiteral("Sales orders are not available"), -1};
    try {
        if (send) {
            auto posting = send(request);
            result.answer = confirmedSalesOrder(co_await std::move(posting));
        }
    } catch (const std::exception& e) {
        result.answer = zt_core::Error<zt_core::GenericApiResponse>{QString::fromUtf8(e.what()), -1};
    }
    // Without a written task there is no outcome to record; the caller gets the answer with kept
    // false.
    if (!result.kept) {
        release();
        co_return result;
    }
    try {
        if (std::holds_alternative<zt_core::Result<zt_core::GenericApiResponse>>(result.answer)) {
            co_await services.outbox->markSynced(key);
        } else {
            const auto& failure = std::get<zt_core::Error<zt_core::GenericApiResponse>>(result.answer);
            // A 503, a 444 or a -1 schedules the next attempt 30 seconds from now; a 404 goes to
            // markStopped.
            if (mayHaveBeenBooked(failure.code)) {
                co_await services.outbox->markAttemptFailed(
                    failure.message, key, QDateTime::currentDateTime().addSecs(kSalesOrderFirstRetrySeconds));
            } else {
                co_await services.outbox->markStopped(failure.message, key);
            }
        }
    } catch (const std::exception& e) {
        // Sent again later, which the back office answers as the first.
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The outcome of sales order %1 was not recorded: %2").arg(key, QString::fromUtf8(e.what())),
            kSalesOrderPostTag);
    }
    // Comes after the outcome is recorded: released earlier, the task could be sent again while it
    // still looked unsent.
    release();
    co_return result;
}

SalesOrderSyncHandler::SalesOrderSyncHandler(Post post) : post_(std::move(post)) {
    if (!post_) post_ = &postSalesOrderThroughLocatedClient;
}

QCoro::Task<bool> SalesOrderSyncHandler::execute(QString payloadJson) {
    const zt_core::Json payload = zt_core::parseJsonText(payloadJson.toStdString());
    // The stored text is the same at each attempt, so a malformed task is refused for good rather
    // than retried.
    if (!payload.is_object()) throw zt_data_source::TaskRefusedForGood("The sales order task is not a JSON object");
    const auto chain = payload.find("chainId");
    const auto body = payload.find("request");
    // The end checks come first because the iterators are dereferenced after them. A chainId
    // stored as the string "12" is refused too.
    if (chain == payload.end() || !chain->is_number_integer() || body == payload.end() || !body->is_object()) {
        throw zt_data_source::TaskRefusedForGood("The sales order task has no chain or no order");
    }
    auto posting = post_(chain->get<qint64>(), *body);
    const SalesOrderAnswer answer = confirmedSalesOrder(co_await std::move(posting));
    if (std::holds_alternative<zt_core::Result<zt_core::GenericApiResponse>>(answer)) co_return true;
    const auto& failure = std::get<zt_core::Error<zt_core::GenericApiResponse>>(answer);
    if (!mayHaveBeenBooked(failure.code)) throw zt_data_source::TaskRefusedForGood(failure.message.toStdString());
    throw std::runtime_error(failure.message.toStdString());
}

}  // namespace rodi
