#include "zt_core/network/safe_api_call.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include "zt_core/network/caught_failure.h"
#include "zt_core/network/http_masking.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {
const QString kWrapperName = QStringLiteral("safeApiCall");

// Reads or decodes a body: on a pool thread when it is large (a catalogue
// page would hold the screen still), here otherwise. What the work throws is
// thrown again here.
QCoro::Task<void> workOnBody(qsizetype bodyBytes, std::function<void()> work) {
    if (bodyBytes < kDecodeElsewhereBytes) {
        work();
        co_return;
    }
    std::exception_ptr thrown;
    QFuture<void> done = QtConcurrent::run([&work, &thrown] {
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
    });
    co_await done;
    if (thrown) std::rethrow_exception(thrown);
}
}  // namespace

Json apiRequestContext(const HttpRequest& request, const Json& payload, const Json& extra) {
    Json context = Json::object();
    context["method"] = request.method;
    context["path"] = request.path;
    context["uri"] = maskedUri(request);
    // Bodies may carry tokens and one-time passwords: only their masked form is logged.
    context["payload"] = maskJson(payload);
    if (extra.is_object()) {
        for (const auto& [k, v] : extra.items()) context[k] = v;
    }
    return context;
}

namespace {

// The readable text and code of a transport failure.
ErrorResponse transportErrorText(const HttpException& error) {
    switch (error.kind()) {
    case HttpErrorKind::connectionTimeout: return ErrorResponse(QStringLiteral("Connect Time out"), -1);
    case HttpErrorKind::sendTimeout: return ErrorResponse(QStringLiteral("Send timeout"), -1);
    case HttpErrorKind::receiveTimeout: return ErrorResponse(QStringLiteral("Receive timeout"), -1);
    case HttpErrorKind::badCertificate: return ErrorResponse(QStringLiteral("Bad Certificate"), -1);
    case HttpErrorKind::cancel: return ErrorResponse(QStringLiteral("Request has been cancelled"), -1);
    case HttpErrorKind::connectionError: return ErrorResponse(QStringLiteral("Connection error"), -1);
    case HttpErrorKind::responseTooLarge: return ErrorResponse(QStringLiteral("Response too large"), -1);
    case HttpErrorKind::unknown: return ErrorResponse(QStringLiteral("Could not connect"), -1);
    case HttpErrorKind::badResponse: break;
    }
    const ResponseData body = error.response() ? error.response()->data : ResponseData{};
    const std::optional<int> status = error.response() ? error.response()->statusCode : std::nullopt;
    switch (status.value_or(-1)) {
    case 400: return ErrorResponse(readableApiError(body, QStringLiteral("Bad request")), 400);
    case 401: return ErrorResponse(readableApiError(body, QStringLiteral("Unauthorized access")), 401);
    case 403: return ErrorResponse(readableApiError(body, QStringLiteral("Forbidden")), 403);
    case 404: return ErrorResponse(readableApiError(body, QStringLiteral("Not found")), 404);
    case 412: {
        int code = 412;
        if (const auto* json = std::get_if<Json>(&body); json && json->is_object()) {
            auto it = json->find("responseCode");
            if (it != json->end() && it->is_number_integer()) code = it->get<int>();
        }
        return ErrorResponse(readableApiError(body, QStringLiteral("Precondition Failed")), code);
    }
    case 422: return ErrorResponse(readableApiError(body, QStringLiteral("Validation error")), 422);
    case 500: return ErrorResponse(readableApiError(body, QStringLiteral("Internal Server Error")), 500);
    default: return ErrorResponse(readableApiError(body), status.value_or(-1));
    }
}

}  // namespace

ErrorResponse transportErrorResponse(const HttpException& error) {
    ErrorResponse told = transportErrorText(error);
    const std::optional<int> status = error.response() ? error.response()->statusCode : std::nullopt;
    switch (error.kind()) {
    case HttpErrorKind::sendTimeout:
    case HttpErrorKind::receiveTimeout:
    case HttpErrorKind::connectionError:
    case HttpErrorKind::responseTooLarge:
    case HttpErrorKind::unknown: told.answerLost = true; break;
    case HttpErrorKind::badResponse: told.answerLost = status == 502 || status == 504; break;
    default: break;
    }
    return told;
}

namespace detail {

std::optional<Json> normaliseBody(ResponseData& data) {
    auto* json = std::get_if<Json>(&data);
    if (!json) return std::nullopt;
    if (json->is_object()) return std::move(*json);
    if (json->is_array()) {
        Json wrapped = Json::object();
        wrapped["custom_key_list"] = std::move(*json);
        return wrapped;
    }
    return std::nullopt;
}

Json rawBodyPayload(const ResponseData& data) {
    if (const auto* json = std::get_if<Json>(&data)) return *json;
    if (const auto* text = std::get_if<QString>(&data)) return *text;
    return nullptr;
}

bool saysStatusFalse(const Json& body) {
    auto it = body.find("status");
    return it != body.end() && it->is_boolean() && !it->get<bool>();
}

QCoro::Task<void> logCallProblem(bool warning, QString message, QString tag, Json context) {
    co_await zt_logging::LogEngine::instance().log(warning ? zt_logging::LogLevel::warning
                                                           : zt_logging::LogLevel::error,
                                                   std::move(message), std::move(tag), std::move(context));
}

QString emptyAnswerMismatch(const std::string& typeName) {
    return QStringLiteral("The empty answer of status 204 cannot be read as %1").arg(QString::fromStdString(typeName));
}

QCoro::Task<CallOutcome> runApiCall(QCoro::Task<HttpResponse> pending, const std::function<bool(const Json&)>& read,
                                    const TextRead& readText, bool emptyTextAllowed, std::string typeName) {
    // Log texts and contexts are named before they are awaited with: GCC 12
    // destroys temporaries of a co_await expression twice.
    CallOutcome outcome;
    std::exception_ptr failure;
    try {
        HttpResponse response = co_await std::move(pending);
        const int status = response.statusCode.value_or(-1);
        if (bodyKeptRaw(response)) {
            const qsizetype size = response.rawBody.size();
            if (readText && (status == 200 || status == 201 || status == 202)) {
                const std::string_view text(response.rawBody.constData(), static_cast<std::size_t>(size));
                bool taken = false;
                Json top = Json::object();
                // An answer saying "status": false is no page, whatever its records.
                QCoro::Task<void> reading = workOnBody(size, [&] { taken = readText(text, top) && !saysStatusFalse(top); });
                co_await std::move(reading);
                if (taken) co_return outcome;
            }
            // Left to the decoding and the reading of any other answer, so
            // what goes wrong is reported as for them, word for word.
            QCoro::Task<void> decoding = workOnBody(size, [&response] { response.data = decodedData(response); });
            co_await std::move(decoding);
        }
        const std::optional<Json> body = normaliseBody(response.data);
        if (status == 200 || status == 201 || status == 202 || status == 204) {
            if (body && saysStatusFalse(*body)) {
                Json context = apiRequestContext(response.request, *body);
                co_await logCallProblem(true, QString::fromUtf8("Backend returned status=false"),
                                        QString::fromUtf8("API_VALIDATION"), std::move(context));
                outcome.error.emplace(readableApiError(*body), status);
            } else if (status == 204) {
                if (!emptyTextAllowed) throw NetworkError(emptyAnswerMismatch(typeName).toStdString());
                outcome.empty = true;
            } else if (!body) {
                Json context = apiRequestContext(response.request, rawBodyPayload(response.data));
                co_await logCallProblem(false, QString::fromUtf8("Invalid backend response shape"),
                                        QString::fromUtf8("API_RESPONSE_SHAPE"), std::move(context));
                outcome.error.emplace(QString::fromUtf8("Invalid backend response shape"), 444);
            } else if (!read(*body)) {
                Json extra = Json::object();
                extra["expected_type"] = typeName;
                Json context = apiRequestContext(response.request, *body, extra);
                co_await logCallProblem(false, QString::fromUtf8("Response parsing returned null"),
                                        QString::fromUtf8("API_PARSING"), std::move(context));
                outcome.error.emplace(
                    QString::fromUtf8("Data is not parsed make sure you have implemented in Response parser"), 444);
            }
        } else {
            outcome.error.emplace(body ? readableApiError(*body) : readableApiError(response.data), status);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        outcome = CallOutcome{};
        outcome.error.emplace(co_await errorOfFailure(failure));
    }
    co_return outcome;
}

QCoro::Task<ErrorResponse> errorOfFailure(std::exception_ptr failure) {
    QString text = QStringLiteral("Unknown failure");
    std::optional<HttpException> transport;
    try {
        std::rethrow_exception(failure);
    } catch (const HttpException& e) {
        transport = e;
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    reportCaughtFailure(text, kWrapperName);
    Json context = transport ? apiRequestContext(transport->request(), nullptr) : Json::object();
    if (transport) context["error_type"] = httpErrorKindText(transport->kind());
    QString message = QStringLiteral("safeApiCall failed");
    QString tag = kWrapperName;
    std::optional<QString> error = text;
    co_await zt_logging::LogEngine::instance().log(zt_logging::LogLevel::error, std::move(message), std::move(tag),
                                                   std::move(context), std::move(error));
    if (transport) co_return transportErrorResponse(*transport);
    co_return ErrorResponse(text, 555);
}

}  // namespace detail

}  // namespace zt_core
