/*
 * Stores a balance top-up as JSON and sends it again from the outbox without crediting it twice.
 * The handler parses the payload, asks its function for a client, and, when the task has a phone,
 * first looks for a credit note of this top-up. A note found ends the task, an unanswered question
 * throws, and the post goes out only after the customer's notes were read without a match, or when
 * there is no phone to search by. Failures leave as exceptions whose type tells a final refusal
 * from one worth another attempt.
 */
#include "zt_data_source/implementation/handlers/add_balance_sync_handler.h"

#include <cmath>
#include <stdexcept>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/order/answers/credit_invoice_response.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

zt_core::Json AddBalanceTask::toJson() const {
    zt_core::Json json{{"chainId", chainId},       {"idempotencyKey", idempotencyKey.toStdString()},
                       {"customerId", customerId}, {"amount", amount},
                       {"request", request},       {"payment", payment}};
    // Left out when empty; fromJson then leaves the phone empty, so the round trip gives the same
    // task.
    if (!phone.isEmpty()) json["phone"] = phone.toStdString();
    return json;
}

AddBalanceTask AddBalanceTask::fromJson(const zt_core::Json& json) {
    if (!json.is_object()) throw std::runtime_error("The add_balance payload is not a JSON object");
    // Returns a reference into `json`, which stays valid because the value is read while the
    // caller's object still lives. The key is put into the message, so a missing amount reads
    // "Missing amount for add_balance sync".
    const auto number = [&json](const char* key) -> const zt_core::Json& {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_number()) {
            throw std::runtime_error(std::string("Missing ") + key + " for add_balance sync");
        }
        return *it;
    };
    AddBalanceTask task;
    task.chainId = number("chainId").get<qint64>();
    task.customerId = number("customerId").get<qint64>();
    task.amount = number("amount").get<double>();
    const auto key = json.find("idempotencyKey");
    // An empty key is refused like a missing one: without it a resend could not be told from a new
    // top-up.
    if (key == json.end() || !key->is_string() || key->get<std::string>().empty()) {
        throw std::runtime_error("Missing idempotencyKey for add_balance sync");
    }
    task.idempotencyKey = QString::fromStdString(key->get<std::string>());
    const auto request = json.find("request");
    if (request == json.end() || !request->is_object()) {
        throw std::runtime_error("Missing request payload for add_balance sync");
    }
    task.request = *request;
    // Optional, unlike the request: without it the task keeps its default empty object.
    if (const auto payment = json.find("payment"); payment != json.end()) task.payment = *payment;
    if (const auto phone = json.find("phone"); phone != json.end() && phone->is_string()) {
        task.phone = QString::fromStdString(phone->get<std::string>());
    }
    return task;
}

QCoro::Task<BookedTopUp> lookUpBookedTopUp(std::shared_ptr<zt_network::ApiService> api, AddBalanceTask task) {
    // Without a client or a phone nothing can be searched, which is not the same as nothing
    // booked.
    if (!api || task.phone.trimmed().isEmpty()) co_return BookedTopUp::unknown;
    const QString settled = zt_core::MapParse::parseString(task.request, "billSettledTimeLocal");
    // A total that is missing or not a number counts as 0.0 instead of throwing.
    const double total = task.request.value("totalAmountPaid", zt_core::Json(0.0)).is_number()
                             ? task.request["totalAmountPaid"].get<double>()
                             : 0.0;
    zt_core::CustomerSearchRequest search;
    search.mobile = task.phone.trimmed();
    try {
        auto searching = api->searchCustomer(zt_core::MapParse::parseInt(task.request, "storeID"), search);
        const zt_core::BaseResponse<zt_core::CustomerResponse> answer = co_await std::move(searching);
        // A failed search says nothing about the notes, so it must not pass for notFound, which
        // would let the post go out.
        if (!answer.succeeded || !answer.data) co_return BookedTopUp::unknown;
        bool customerFound = false;
        for (const zt_core::CustomerDto& customer : answer.data->customers) {
            // The search may answer other customers too; their notes must not count as this
            // top-up.
            if (customer.customerID != task.customerId) continue;
            customerFound = true;
            for (const zt_core::CreditNote& note : customer.creditNoteList) {
                // The time must be equal as text, the amount within 0.005: a total of 250.00
                // matches a note of 250.004 but not one of 250.01. A request without a settled
                // time matches no note.
                if (!settled.isEmpty() && note.creditPaymentTimeLocal == settled &&
                    std::abs(note.amount - total) < 0.005) {
                    co_return BookedTopUp::booked;
                }
            }
        }
        // The phone answers for somebody else or for nobody: the customer's
        // notes were not read, and a resend could credit the top-up twice.
        co_return customerFound ? BookedTopUp::notFound : BookedTopUp::customerNotFound;
    } catch (const std::exception&) {
        // A network or parse failure ends as unknown, so the caller needs no handler of its own.
        co_return BookedTopUp::unknown;
    }
}

bool topUpRefusedForGood(int errorCode, const QString& message) {
    // A 404 is final whatever its message; another code, such as 500, is left to
    // refusedInsideSuccessForGood, which judges it with the message.
    return errorCode == 400 || errorCode == 404 || errorCode == 422 || refusedInsideSuccessForGood(errorCode, message);
}

AddBalanceSyncHandler::AddBalanceSyncHandler(std::function<std::shared_ptr<zt_network::ApiService>()> api)
    : api_(std::move(api)) {}

QCoro::Task<bool> AddBalanceSyncHandler::execute(QString payloadJson) {
    // A malformed payload throws here, before a client is asked for or anything is sent.
    const AddBalanceTask task = AddBalanceTask::fromJson(zt_core::parseJsonText(payloadJson.toStdString()));
    // The local shared_ptr keeps this client alive over both awaits, so the lookup and the post
    // use the same one.
    const std::shared_ptr<zt_network::ApiService> api = api_();
    if (!api) throw std::runtime_error("No back-office client for add_balance sync");
    if (!task.phone.isEmpty()) {
        auto looking = lookUpBookedTopUp(api, task);
        const BookedTopUp booked = co_await std::move(looking);
        if (booked == BookedTopUp::booked) {
            zt_logging::LogEngine::instance().info(
                QStringLiteral("[AddBalanceSyncHandler] The top-up %1 of customer %2 is found credited; not sent again")
                    .arg(task.idempotencyKey)
                    .arg(task.customerId),
                QStringLiteral("SyncEngine"));
            // True without a post: the credit exists, so the task is done.
            co_return true;
        }
        if (booked == BookedTopUp::unknown) {
            throw std::runtime_error("Whether the top-up was credited could not be checked; it is checked again later");
        }
        if (booked == BookedTopUp::customerNotFound) {
            throw std::runtime_error(
                "The customer's phone no longer finds the customer, so whether the top-up was credited cannot be "
                "checked; it is not sent again until it can be");
        }
    }
    // Body and key go out as stored; building either anew here would break the match with the
    // first post and its credit note.
    auto posting = api->advancePaymentRaw(task.chainId, task.request, task.idempotencyKey);
    const zt_core::BaseResponse<zt_core::CreditInvoiceResponse> answer = co_await std::move(posting);
    // A success without data does not count as credited and goes on to the failure below.
    if (answer.succeeded && answer.data) {
        zt_logging::LogEngine::instance().info(
            QStringLiteral("[AddBalanceSyncHandler] The top-up %1 of customer %2 is credited")
                .arg(task.idempotencyKey)
                .arg(task.customerId),
            QStringLiteral("SyncEngine"));
        co_return true;
    }
    const QString failure = answer.errorResponse && !answer.errorResponse->message.isEmpty()
                                ? answer.errorResponse->message
                                : QStringLiteral("The top-up was not credited");
    // Stopped, not sent for ever: the cashier gives the money back.
    if (answer.errorResponse && topUpRefusedForGood(answer.errorResponse->errorCode, failure)) {
        throw TaskRefusedForGood(failure.toStdString());
    }
    // An ordinary runtime_error, in contrast to TaskRefusedForGood above, marks a failure that may
    // pass.
    throw std::runtime_error(failure.toStdString());
}

}  // namespace zt_data_source
