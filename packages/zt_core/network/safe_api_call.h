#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "zt_core/json/type_name.h"
#include "zt_core/network/base_response.h"
#include "zt_core/network/http_exception.h"
#include "zt_core/network/http_response.h"
#include "zt_core/network/network_error.h"
#include "zt_core/network/readable_api_error.h"
#include "zt_core/network/response_parser.h"

namespace zt_core {

// The context that ties a log entry of a call to its request: "method",
// "path", "uri", "payload", then the extra entries.
Json apiRequestContext(const HttpRequest& request, const Json& payload, const Json& extra = Json::object());

// The fixed message and code of a transport error; for an error answer, the
// readable message of its body with a fallback per status.
ErrorResponse transportErrorResponse(const HttpException& error);

namespace detail {

// A JSON object stays, a JSON array is wrapped under "custom_key_list",
// anything else is no body. The JSON is moved out of `data` (a page of a
// download is megabytes of it); any other answer stays in `data`.
std::optional<Json> normaliseBody(ResponseData& data);
Json rawBodyPayload(const ResponseData& data);
bool saysStatusFalse(const Json& body);
QCoro::Task<void> logCallProblem(bool warning, QString message, QString tag, Json context);
QCoro::Task<ErrorResponse> errorOfFailure(std::exception_ptr failure);
QString emptyAnswerMismatch(const std::string& typeName);

// A 204 answer carries no body: only a text or a JSON value can stand for it.
template <typename T>
inline constexpr bool readsEmptyText = std::is_same_v<T, QString> || std::is_same_v<T, Json>;

// What a call came to before and after its body was read: the reader took the
// body, or the answer is an empty 204, or the error to report.
struct CallOutcome {
    bool empty = false;
    std::optional<ErrorResponse> error;
};

// Every step of a call but the typed result: awaits the answer, sorts it by
// status and shape, hands a body to `read` (false: the parser gave null),
// logs what goes wrong and turns every failure, a throwing reader included,
// into the error. A body kept as its text goes to `readText` first (false:
// left to the decoding and `read`), on a pool thread when it is large. One
// coroutine for all result types: per type only the small wrapper below is
// instantiated, which keeps the clients' code small.
using TextRead = std::function<bool(std::string_view text, Json& top)>;
QCoro::Task<CallOutcome> runApiCall(QCoro::Task<HttpResponse> pending, const std::function<bool(const Json&)>& read,
                                    const TextRead& readText, bool emptyTextAllowed, std::string typeName);

template <typename T>
QCoro::Task<BaseResponse<T>> safeApiCallImpl(QCoro::Task<HttpResponse> pending,
                                             std::shared_ptr<ResponseParser<T>> parser) {
    std::optional<T> value;
    const std::function<bool(const Json&)> read = [&value, &parser](const Json& body) {
        value = parser->parse(body);
        return value.has_value();
    };
    const TextRead readText = [&value, &parser](std::string_view text, Json& top) {
        value = parser->parseText(text, top);
        return value.has_value();
    };
    // Named before it is awaited: GCC 12 destroys temporaries of a co_await
    // expression twice.
    std::string typeName = TypeName<T>::get();
    QCoro::Task<CallOutcome> call = runApiCall(std::move(pending), read, readText, readsEmptyText<T>, std::move(typeName));
    CallOutcome outcome = co_await std::move(call);
    if (outcome.error) co_return BaseResponse<T>::error(std::move(*outcome.error));
    if (outcome.empty) {
        if constexpr (readsEmptyText<T>) co_return BaseResponse<T>::success(T(QString()));
    }
    co_return BaseResponse<T>::success(std::move(*value));
}

}  // namespace detail

// Turns a pending HTTP response into a BaseResponse that never fails: 200,
// 201, 202 and 204 are success unless the body says "status": false; other
// answers, transport errors and exceptions become an ErrorResponse.
template <typename T>
QCoro::Task<BaseResponse<T>> safeApiCall(QCoro::Task<HttpResponse> pending, const ParserProviderMixin& client) {
    return detail::safeApiCallImpl<T>(std::move(pending), client.template provideParser<T>());
}

}  // namespace zt_core
