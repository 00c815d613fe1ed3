#pragma once

#include <exception>
#include <memory>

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
// anything else is no body.
std::optional<Json> normaliseBody(const ResponseData& data);
Json rawBodyPayload(const ResponseData& data);
bool saysStatusFalse(const Json& body);
QCoro::Task<void> logCallProblem(bool warning, QString message, QString tag, Json context);
QCoro::Task<ErrorResponse> errorOfFailure(std::exception_ptr failure);
QString emptyAnswerMismatch(const std::string& typeName);

template <typename T>
T emptyTextAs() {
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, Json>) {
        return T(QString());
    } else {
        throw NetworkError(emptyAnswerMismatch(TypeName<T>::get()).toStdString());
    }
}

template <typename T>
QCoro::Task<BaseResponse<T>> classify(const HttpResponse& response, const ResponseParser<T>& parser) {
    // Log texts and contexts are named before they are awaited with: GCC 12
    // destroys temporaries of a co_await expression twice.
    const std::optional<Json> body = normaliseBody(response.data);
    const int status = response.statusCode.value_or(-1);
    if (status == 200 || status == 201 || status == 202 || status == 204) {
        if (body && saysStatusFalse(*body)) {
            Json context = apiRequestContext(response.request, *body);
            co_await logCallProblem(true, QString::fromUtf8("Backend returned status=false"),
                                    QString::fromUtf8("API_VALIDATION"), std::move(context));
            co_return BaseResponse<T>::fromError(readableApiError(*body), status);
        }
        if (status == 204) co_return BaseResponse<T>::success(emptyTextAs<T>());
        if (!body) {
            Json context = apiRequestContext(response.request, rawBodyPayload(response.data));
            co_await logCallProblem(false, QString::fromUtf8("Invalid backend response shape"),
                                    QString::fromUtf8("API_RESPONSE_SHAPE"), std::move(context));
            co_return BaseResponse<T>::fromError(QString::fromUtf8("Invalid backend response shape"), 444);
        }
        std::optional<T> value = parser.parse(*body);
        if (value) co_return BaseResponse<T>::success(std::move(*value));
        Json extra = Json::object();
        extra["expected_type"] = TypeName<T>::get();
        Json context = apiRequestContext(response.request, *body, extra);
        co_await logCallProblem(false, QString::fromUtf8("Response parsing returned null"),
                                QString::fromUtf8("API_PARSING"), std::move(context));
        co_return BaseResponse<T>::fromError(
            QString::fromUtf8("Data is not parsed make sure you have implemented in Response parser"), 444);
    }
    const QString message = body ? readableApiError(*body) : readableApiError(response.data);
    co_return BaseResponse<T>::fromError(message, status);
}

template <typename T>
QCoro::Task<BaseResponse<T>> safeApiCallImpl(QCoro::Task<HttpResponse> pending,
                                             std::shared_ptr<ResponseParser<T>> parser) {
    std::optional<BaseResponse<T>> result;
    std::exception_ptr failure;
    try {
        const HttpResponse response = co_await std::move(pending);
        result.emplace(co_await classify<T>(response, *parser));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) co_return BaseResponse<T>::error(co_await errorOfFailure(failure));
    co_return std::move(*result);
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
