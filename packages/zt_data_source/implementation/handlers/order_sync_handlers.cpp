#include "zt_data_source/implementation/handlers/order_sync_handlers.h"

#include <stdexcept>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/order/answers/order_refund_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/implementation/handlers/booked_order_lookup.h"
#include "zt_data_source/implementation/order_number_text.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

const QString kHandlerTag = QStringLiteral("SyncEngine");

zt_core::Json payloadObject(const QString& payloadJson) {
    const zt_core::Json payload = zt_core::parseJsonText(payloadJson.toStdString());
    if (!payload.is_object()) throw std::runtime_error("The outbox payload is not a JSON object");
    return payload;
}

// The store id of a payload under `key`, any JSON value read as its text;
// empty when absent.
QString storeIdText(const zt_core::Json& payload, const char* key = "storeId") {
    const auto it = payload.find(key);
    if (it == payload.end() || it->is_null()) return {};
    return zt_core::MapParse::parseString(payload, key).trimmed();
}

// The order repository queues "storeId" beside the order; a task queued
// without it still names its store in the order's own "storeID".
QString orderStoreIdText(const zt_core::Json& payload) {
    const QString queued = storeIdText(payload);
    return queued.isEmpty() ? storeIdText(payload, "storeID") : queued;
}

qint64 storeIdNumber(const QString& text, const char* taskType) {
    const std::optional<qint64> id = zt_core::parseIntegerText(text.toStdString());
    if (!id) throw std::runtime_error(std::string("Invalid storeId for ") + taskType + " sync");
    return *id;
}

void logKeptOrderFailure(const QString& what, const std::exception& e) {
    zt_logging::LogEngine::instance().error(
        QStringLiteral("[OrderSyncHandler] The order is booked; keeping %1 failed").arg(what), kHandlerTag,
        zt_core::Json::object(), QString::fromUtf8(e.what()));
}

template <typename T>
std::string failureText(const zt_core::BaseResponse<T>& answer, const char* fallback) {
    if (answer.errorResponse && !answer.errorResponse->message.isEmpty()) {
        return answer.errorResponse->message.toStdString();
    }
    return fallback;
}

}  // namespace

OrderSyncSources OrderSyncSources::fixed(std::shared_ptr<zt_network::ApiService> api,
                                         std::shared_ptr<zt_database::OrderDao> orderDao,
                                         std::shared_ptr<zt_core::AppPreference> preferences) {
    return {[api] { return api; }, [orderDao] { return orderDao; }, [preferences] { return preferences; },
            [] { return zt_core::CoreDependencyInjection::isRegistered<zt_database::SyncOutboxDao>()
                            ? zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>()
                            : nullptr; }};
}

OrderSyncSources OrderSyncSources::fromLocator() {
    using zt_core::CoreDependencyInjection;
    return {[] { return CoreDependencyInjection::inject<zt_network::ApiService>(); },
            [] { return CoreDependencyInjection::inject<zt_database::OrderDao>(); },
            [] { return CoreDependencyInjection::inject<zt_core::AppPreference>(); },
            [] { return CoreDependencyInjection::inject<zt_database::SyncOutboxDao>(); }};
}

OrderSyncHandler::OrderSyncHandler(OrderSyncSources sources) : sources_(std::move(sources)) {}

OrderSyncHandler::OrderSyncHandler(std::shared_ptr<zt_network::ApiService> api,
                                   std::shared_ptr<zt_database::OrderDao> orderDao,
                                   std::shared_ptr<zt_core::AppPreference> preferences)
    : OrderSyncHandler(OrderSyncSources::fixed(std::move(api), std::move(orderDao), std::move(preferences))) {}

QCoro::Task<bool> OrderSyncHandler::execute(QString payloadJson) {
    zt_core::Json body = payloadObject(payloadJson);
    const QString storeId = orderStoreIdText(body);
    if (storeId.isEmpty()) throw std::runtime_error("Missing storeId for order sync");
    body.erase("storeId");
    if (zt_core::MapParse::parseString(body, "paymentStatus").toUpper() == QLatin1String("PENDING")) co_return true;

    // This execution's client: the headers and token of the moment.
    const std::shared_ptr<zt_network::ApiService> api = sources_.api();
    auto call = api->createOrderRaw(storeIdNumber(storeId, "order"), body);
    const zt_core::BaseResponse<zt_core::OrderResponse> answer = co_await std::move(call);
    QString invoice;
    if (answer.succeeded && answer.data) {
        invoice = answer.data->invoiceNumber;
    } else {
        // Refused or unanswered: the back office may hold it already (booked
        // and the answer lost, or a known id refused), so it is looked up
        // before the attempt counts as failed.
        const std::string failure = failureText(answer, "Order sync failed");
        auto looking = lookUpBookedOrder(api, body);
        const BookedOrder booked = co_await std::move(looking);
        if (booked.match == BookedOrder::Match::otherSale) {
            throw std::runtime_error("Order " + zt_core::MapParse::parseString(body, "orderID").toStdString() +
                                     " is booked on the server as a different sale: " + failure);
        }
        if (booked.match != BookedOrder::Match::sameSale) {
            // Refused inside a success answer for a reason no resend changes
            // (not a known id, which may be this very sale unlooked-up): the
            // task stops with it, shown for the cashier, instead of being
            // posted for ever.
            const QString refusal = QString::fromStdString(failure);
            // An online order another till billed meanwhile: the back office
            // books one sale of it, so this one, paid, can never be; the
            // money it took goes back to the customer.
            if (booked.match == BookedOrder::Match::notFound &&
                refusal.contains(QLatin1String("already billed"), Qt::CaseInsensitive)) {
                throw TaskRefusedForGood(failure + " (another till billed the online order first): give back the "
                                                   "payment taken for " +
                                         zt_core::MapParse::parseString(body, "orderID").toStdString());
            }
            if (booked.match == BookedOrder::Match::notFound &&
                !refusal.contains(QLatin1String("already exists"), Qt::CaseInsensitive) &&
                refusedInsideSuccessForGood(answer.errorResponse ? answer.errorResponse->errorCode : -1, refusal)) {
                throw TaskRefusedForGood(failure);
            }
            throw std::runtime_error(failure);
        }
        zt_logging::LogEngine::instance().info(
            QStringLiteral("[OrderSyncHandler] %1 was booked already").arg(zt_core::MapParse::parseString(body, "orderID")),
            kHandlerTag);
        invoice = booked.invoiceNumber;
    }

    if (zt_core::SettingHelper::isGenerateInvoiceNumberFromServer() && !invoice.isEmpty()) {
        // The order is booked: whatever happens to the local copies from here
        // on is logged on its own and never makes the engine post it again.
        const QString orderId = zt_core::MapParse::parseString(body, "orderID");
        if (!orderId.isEmpty()) {
            try {
                auto update = sources_.orderDao()->updateInvoiceNumber(invoice, orderId);
                co_await std::move(update);
            } catch (const std::exception& e) {
                logKeptOrderFailure(QStringLiteral("the order row's invoice number"), e);
            }
        }
        try {
            const auto preferences = sources_.preferences();
            // A server number past the largest counter is refused here, as the last-order answer
            // refuses it: the next invoice number must never wrap.
            if (const std::optional<qint64> counter = counterFromText(invoice)) {
                preferences->putInt(QStringLiteral("lastInvoiceNumber"), *counter);
                preferences->putString(QStringLiteral("lastInvoiceID"), invoice);
            } else {
                zt_logging::LogEngine::instance().error(
                    QStringLiteral("[OrderSyncHandler] The back office's invoice number %1 is past the largest "
                                   "counter: refused, the counter stays as it was").arg(invoice),
                    kHandlerTag);
            }
        } catch (const std::exception& e) {
            logKeptOrderFailure(QStringLiteral("the last invoice number"), e);
        }
    }
    co_return true;
}

RefundOrderSyncHandler::RefundOrderSyncHandler(OrderSyncSources sources) : sources_(std::move(sources)) {}

RefundOrderSyncHandler::RefundOrderSyncHandler(std::shared_ptr<zt_network::ApiService> api)
    : RefundOrderSyncHandler(OrderSyncSources::fixed(std::move(api), nullptr, nullptr)) {}

QCoro::Task<bool> RefundOrderSyncHandler::execute(QString payloadJson) {
    // An id refused as taken is renumbered at most this often in one send,
    // as the first post does; past that the task waits for the next send.
    constexpr int kRenumberings = 3;
    const zt_core::Json payload = payloadObject(payloadJson);
    const QString storeId = storeIdText(payload);
    if (storeId.isEmpty()) throw std::runtime_error("Missing storeId for refund_order sync");
    const auto stored = payload.find("request");
    if (stored == payload.end() || !stored->is_object()) {
        throw std::runtime_error("Missing request payload for refund_order sync");
    }
    zt_core::Json request = *stored;
    const std::shared_ptr<zt_network::ApiService> api = sources_.api();
    const auto preferences = sources_.preferences ? sources_.preferences() : nullptr;
    const auto outbox = sources_.outbox ? sources_.outbox() : nullptr;
    // The task moved to a new id by this send: the engine marks the key it
    // read, so the moved task is marked here once booked.
    bool moved = false;
    for (int renumbered = 0;; ++renumbered) {
        auto call = api->voidOrderRaw(storeIdNumber(storeId, "refund_order"), request);
        const zt_core::BaseResponse<zt_core::OrderRefundResponse> answer = co_await std::move(call);
        const QString refundId = zt_core::MapParse::parseString(request, "refundOrderID");
        const auto booked = [&]() -> QCoro::Task<bool> {
            if (preferences) advanceRefundCounterPast(*preferences, refundId);
            if (moved && outbox) {
                try {
                    co_await outbox->markSynced(refundId);
                } catch (const std::exception& e) {
                    // Sent again later under its own id, which the back
                    // office answers with this booking.
                    zt_logging::LogEngine::instance().error(
                        QStringLiteral("[RefundOrderSyncHandler] The booked refund %1 stays in the outbox: %2")
                            .arg(refundId, QString::fromUtf8(e.what())),
                        kHandlerTag);
                }
            }
            co_return true;
        };
        if (answer.succeeded) co_return co_await booked();
        // A refund booked before its answer was lost is done, not retried.
        if (!preferences) throw std::runtime_error(failureText(answer, "refund_order sync failed"));
        auto looking = lookUpRefund(api, preferences->getInt(QStringLiteral("chain_id")).value_or(0), request);
        const RefundLookup found = co_await std::move(looking);
        if (found == RefundLookup::booked) co_return co_await booked();
        const std::string failure = failureText(answer, "refund_order sync failed");
        // Not this refund's own booking (looked up above): the id is another
        // order's, and no resend under it can ever be taken. The same refund
        // goes under the device's next refund id.
        const QString message = QString::fromStdString(failure).toLower();
        const qsizetype dash = refundId.lastIndexOf(QLatin1Char('-'));
        const bool taken = message.contains(QLatin1String("refund order id already exist"));
        // Refused inside a success answer for a reason no resend changes: the
        // task stops with it instead of being posted for ever.
        if (!taken && refusedInsideSuccessForGood(answer.errorResponse ? answer.errorResponse->errorCode : -1,
                                                  QString::fromStdString(failure))) {
            throw TaskRefusedForGood(failure);
        }
        if (!taken || dash < 0 || renumbered >= kRenumberings || !outbox) throw std::runtime_error(failure);
        if (found == RefundLookup::unknown) {
            throw std::runtime_error(failure + kRefundOwnerUnchecked);
        }
        advanceRefundCounterPast(*preferences, refundId);
        QString renamed;
        // The next id no other task holds (a refund of this till may wait
        // under it).
        for (qint64 next = preferences->getInt(QStringLiteral("lastRefundOrderID"), 0).value_or(0) + 1;; ++next) {
            renamed = refundId.left(dash + 1) + QString::number(next);
            auto probing = outbox->getByIdempotencyKey(renamed);
            if (!(co_await std::move(probing))) break;
        }
        zt_core::Json renamedRequest = request;
        renamedRequest["refundOrderID"] = renamed.toStdString();
        // Kept under the new id before it is posted under it: a post booked
        // whose answer is lost is then sent again under the id it was booked
        // by, never renumbered a second time and booked twice.
        zt_core::Json movedPayload = payload;
        movedPayload["request"] = renamedRequest;
        auto moving = outbox->rekeyTask(refundId, renamed, movedPayload);
        if (co_await std::move(moving) == 0) {
            throw std::runtime_error(failure + " (the refund could not be kept under the next id " +
                                     renamed.toStdString() + ")");
        }
        moved = true;
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("[RefundOrderSyncHandler] Refund id %1 is another order's: sent again as %2")
                .arg(refundId, renamed),
            kHandlerTag);
        request = std::move(renamedRequest);
    }
}

void advanceRefundCounterPast(zt_core::AppPreference& preferences, const QString& refundOrderId) {
    const qsizetype dash = refundOrderId.lastIndexOf(QLatin1Char('-'));
    if (dash < 0) return;
    bool ok = false;
    const qint64 number = refundOrderId.mid(dash + 1).trimmed().toLongLong(&ok);
    if (!ok) return;
    const QString key = QStringLiteral("lastRefundOrderID");
    if (preferences.getInt(key, 0).value_or(0) < number) preferences.putInt(key, number);
}

void registerOrderSyncHandlers(OutboxQueue& outbox, OrderSyncSources sources) {
    std::vector<std::shared_ptr<SyncTaskHandler>> handlers;
    handlers.push_back(std::make_shared<RefundOrderSyncHandler>(sources));
    handlers.insert(handlers.begin(), std::make_shared<OrderSyncHandler>(std::move(sources)));
    outbox.registerHandlers(std::move(handlers));
}

void registerOrderSyncHandlers(OutboxQueue& outbox, std::shared_ptr<zt_network::ApiService> api,
                               std::shared_ptr<zt_database::OrderDao> orderDao,
                               std::shared_ptr<zt_core::AppPreference> preferences) {
    registerOrderSyncHandlers(outbox, OrderSyncSources::fixed(std::move(api), std::move(orderDao), std::move(preferences)));
}

}  // namespace zt_data_source
