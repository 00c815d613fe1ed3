#include "rodi/domain/orders/credit_settlement/credit_settlement_posting.h"

#include <cmath>
#include <stdexcept>

#include <QDateTime>
#include <QUuid>

#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/network/api_service.h"

namespace rodi {

namespace {

const QString kCreditPostingTag = QStringLiteral("CreditSettlement");
// A post that failed here is the outbox's first attempt: its next one waits
// as the engine's first back-off does.
constexpr int kCreditFirstRetrySeconds = 30;

template <typename T>
std::shared_ptr<T> creditServiceOrNull() {
    auto& locator = zt_core::CoreDependencyInjection::locator();
    return locator.isRegistered<T>() ? locator.get<T>() : nullptr;
}

QString creditFailureOf(const zt_core::BaseResponse<zt_core::CreditSettlementResponse>& answer) {
    if (answer.errorResponse && !answer.errorResponse->message.isEmpty()) return answer.errorResponse->message;
    return QStringLiteral("The settlement could not be sent");
}

QCoro::Task<zt_core::Resource<zt_core::CreditSettlementResponse>> postCreditSettlementWith(std::shared_ptr<zt_network::ApiService> api,
                                                                          qint64 chainId, zt_core::Json body,
                                                                          bool isSalesOrder, QString key) {
    using Response = zt_core::CreditSettlementResponse;
    if (!api) co_return zt_core::Error<Response>{QStringLiteral("The settlement could not be sent")};
    auto call = api->creditSettlementRaw(chainId, body, isSalesOrder, key);
    const zt_core::BaseResponse<Response> answer = co_await std::move(call);
    if (answer.succeeded && answer.data) co_return zt_core::Result<Response>{*answer.data};
    co_return zt_core::Error<Response>{creditFailureOf(answer)};
}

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

qint64 toHundredths(double amount) { return static_cast<qint64>(std::llround(amount * 100.0)); }

zt_core::Json creditSettlementTaskPayload(qint64 chainId, bool isSalesOrder, const zt_core::Json& request,
                                          const zt_payment::ZTPaymentSuccess& payment) {
    return zt_core::Json{{"chainId", chainId}, {"isSalesOrder", isSalesOrder}, {"request", request},
                         {"payment", creditPaymentJson(payment)}};
}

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

CreditSettlementPostingServices CreditSettlementPostingServices::fromLocator() {
    CreditSettlementPostingServices s;
    s.outbox = creditServiceOrNull<zt_database::SyncOutboxDao>();
    s.queue = creditServiceOrNull<zt_data_source::OutboxQueue>();
    s.post = [](qint64 chainId, zt_core::Json body, bool isSalesOrder, QString key) {
        return postCreditSettlementWith(creditServiceOrNull<zt_network::ApiService>(), chainId, std::move(body), isSalesOrder,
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

QCoro::Task<CreditSettlementOutcome> CreditSettlementPosting::settle(zt_payment::ZTPaymentSuccess payment,
                                                                     CreditSettlementContext context) {
    const CreditSettlementPostingServices services = services_;
    CreditSettlementOutcome outcome;
    outcome.key = services.newKey ? services.newKey() : QUuid::createUuid().toString(QUuid::WithoutBraces);
    const qint64 chainId = services.chainId ? services.chainId() : 0;
    const zt_core::Json request = services.buildRequest(payment, context);
    zt_core::Json payload = creditSettlementTaskPayload(chainId, context.isSalesOrder, request, payment);
    payload["idempotencyKey"] = outcome.key.toStdString();

    // Held before it is written: the outbox must not send it while this post
    // is out (two sends of one key are harmless, but the second would mark a
    // failure over an acknowledged post).
    if (services.queue) co_await services.queue->hold(outcome.key);
    const auto release = [&services, &outcome] {
        if (services.queue) services.queue->release(outcome.key);
    };
    try {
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
        outcome.kind = CreditSettlementOutcome::Kind::notStored;
        outcome.message = QStringLiteral("The payment was taken, but the settlement could not be saved.");
        co_return outcome;
    }

    zt_core::Resource<zt_core::CreditSettlementResponse> answer =
        zt_core::Error<zt_core::CreditSettlementResponse>{QStringLiteral("The settlement could not be sent")};
    try {
        auto posting = services.post(chainId, request, context.isSalesOrder, outcome.key);
        answer = co_await std::move(posting);
    } catch (const std::exception& e) {
        answer = zt_core::Error<zt_core::CreditSettlementResponse>{QString::fromUtf8(e.what())};
    }
    if (auto* settled = std::get_if<zt_core::Result<zt_core::CreditSettlementResponse>>(&answer)) {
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
    outcome.message = std::get<zt_core::Error<zt_core::CreditSettlementResponse>>(answer).message;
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
    outcome.kind = CreditSettlementOutcome::Kind::waiting;
    co_return outcome;
}

std::unique_ptr<zt_database::WatchQuery> CreditSettlementPosting::watchWaitingOrderIds(
    zt_database::SyncOutboxDao& outbox, std::function<void(const std::set<QString>&)> onIds) {
    return outbox.watchUnsyncedTasks(
        [onIds = std::move(onIds)](const zt_database::SyncOutboxDao::Records& records) {
            std::set<QString> ids;
            for (const zt_database::SyncOutboxRecord& record : records) {
                const zt_core::Json payload = zt_core::parseJsonText(record.payloadJson.toStdString());
                if (!payload.is_object()) continue;
                for (const QString& id : creditSettlementTaskOrderIds(payload)) ids.insert(id);
            }
            onIds(ids);
        },
        QString::fromLatin1(kCreditSettlementTaskType));
}

CreditSettlementSyncHandler::CreditSettlementSyncHandler(std::function<std::shared_ptr<zt_network::ApiService>()> api)
    : api_(std::move(api)) {
    if (!api_) api_ = [] { return creditServiceOrNull<zt_network::ApiService>(); };
}

QCoro::Task<bool> CreditSettlementSyncHandler::execute(QString payloadJson) {
    const zt_core::Json payload = zt_core::parseJsonText(payloadJson.toStdString());
    if (!payload.is_object()) throw std::runtime_error("The credit_settlement payload is not a JSON object");
    const auto request = payload.find("request");
    if (request == payload.end() || !request->is_object()) {
        throw std::runtime_error("Missing request payload for credit_settlement sync");
    }
    const auto chain = payload.find("chainId");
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
    auto call = api->creditSettlementRaw(chain->get<qint64>(), *request, isSalesOrder,
                                         QString::fromStdString(key->get<std::string>()));
    const zt_core::BaseResponse<zt_core::CreditSettlementResponse> answer = co_await std::move(call);
    if (answer.succeeded) co_return true;
    throw std::runtime_error(creditFailureOf(answer).toStdString());
}

}  // namespace rodi
