/*
 * Logs each HTTP call as events tied together by one id. onRequest puts the id and start time into
 * the request's extra map, which travels with the call; onResponse reads both back and onError
 * reads the id, so the interceptor itself holds no per-call state. Each hook builds a JSON context
 * that begins with the same head, gives it to the log engine and then passes its argument on.
 */
#include "zt_core/network/logging_http_interceptor.h"

#include <algorithm>
#include <atomic>

#include <QDateTime>
#include <QUrlQuery>

#include "zt_core/network/http_masking.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

const QString kRequestId = QStringLiteral("zt_request_id");
const QString kStartTime = QStringLiteral("zt_request_start_time");

// Null stands for "nothing to log": the key is left out of the event instead of appearing with a
// null value.
void putIfPresent(Json& context, const char* key, Json value) {
    if (!value.is_null()) context[key] = std::move(value);
}

// A request that did not pass through onRequest has no id; the null returned then makes
// putCallHead leave out "request_id".
Json requestIdOf(const HttpRequest& request) {
    const QVariant id = request.extra.value(kRequestId);
    return id.isValid() ? Json(id.toString()) : Json(nullptr);
}

void putCallHead(Json& context, const HttpRequest& request) {
    putIfPresent(context, "request_id", requestIdOf(request));
    context["method"] = request.method;
    context["path"] = request.path;
    context["uri"] = maskedUri(request);
}

// The clock's microseconds, but never an id given before in this process:
// requests in one clock tick (or of clients whose clocks disagree) get the
// next free number.
QString nextRequestId(qint64 now) {
    // Shared by every interceptor in the process, so two clients cannot hand out the same id.
    static std::atomic<qint64> last{0};
    qint64 previous = last.load();
    qint64 id = 0;
    // With last at 1000, a clock of 1000 or 990 gives 1001 and a clock of 5000 gives 5000. When
    // the exchange fails, previous is reloaded with the current value and the id is worked out
    // again from it.
    do {
        id = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, id));
    return QString::number(id);
}

// By pointer: an optional made of a response would copy its decoded body.
Json statusOf(const HttpResponse* response) {
    if (response && response->statusCode) return *response->statusCode;
    return nullptr;
}

}  // namespace

LoggingHttpInterceptor::LoggingHttpInterceptor(bool logRequestBody, bool logHeaders, bool logResponseBody,
                                               Clock clock)
    : logRequestBody_(logRequestBody), logHeaders_(logHeaders), logResponseBody_(logResponseBody),
      clock_(std::move(clock)) {}

qint64 LoggingHttpInterceptor::nowMicros() const {
    if (clock_) return clock_();
    // The system clock is read in whole milliseconds, so calls within one millisecond get the same
    // number here; nextRequestId tells them apart.
    return QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
}

QCoro::Task<RequestOutcome> LoggingHttpInterceptor::onRequest(HttpRequest request) {
    const qint64 now = nowMicros();
    // insert replaces an earlier value, so a request that comes through again gets a new id and
    // start time.
    request.extra.insert(kRequestId, nextRequestId(now));
    request.extra.insert(kStartTime, now / 1000);

    Json context = Json::object();
    putCallHead(context, request);
    if (logHeaders_) context["headers"] = maskedHeadersJson(request.headers);
    if (!request.queryParameters.empty()) {
        Json query = Json::object();
        // A JSON object holds one value per key, so a parameter given twice shows only its last
        // value in "query".
        for (const auto& [k, v] : request.queryParameters) query[k.toStdString()] = isSecretName(k) ? kMaskedValue : v;
        context["query"] = query;
    }
    if (logRequestBody_) putIfPresent(context, "body", loggedRequestBody(request.body));
    zt_logging::LogEngine::instance().info(QStringLiteral("API request"), QStringLiteral("API_REQUEST"), context);
    co_return std::move(request);
}

QCoro::Task<ResponseOutcome> LoggingHttpInterceptor::onResponse(HttpResponse response) {
    Json context = Json::object();
    putCallHead(context, response.request);
    putIfPresent(context, "status_code", statusOf(&response));
    const QVariant start = response.request.extra.value(kStartTime);
    // Both times are cut to milliseconds before the subtraction: from 1999 to 2000 microseconds
    // counts as 1 ms.
    if (start.isValid()) context["duration_ms"] = nowMicros() / 1000 - start.toLongLong();
    if (logResponseBody_) putIfPresent(context, "response", loggedResponseBody(response));

    auto& engine = zt_logging::LogEngine::instance();
    // An answer without a status is logged as info, like 399 and below; 400 is the first to be a
    // warning.
    if (!response.statusCode || *response.statusCode < 400) {
        engine.info(QStringLiteral("API response"), QStringLiteral("API_RESPONSE"), context);
    } else {
        engine.warning(QStringLiteral("API response"), QStringLiteral("API_RESPONSE"), context);
    }
    co_return std::move(response);
}

QCoro::Task<ErrorOutcome> LoggingHttpInterceptor::onError(HttpException error) {
    const auto& response = error.response();
    // An empty statusCode compares unequal to 404, so it needs no check of its own.
    const bool notFound = response && response->statusCode == 404;
    Json context = Json::object();
    putCallHead(context, error.request());
    putIfPresent(context, "status_code", statusOf(response ? &*response : nullptr));
    context["error_type"] = httpErrorKindText(error.kind());
    if (logRequestBody_) putIfPresent(context, "request_body", loggedRequestBody(error.request().body));
    if (logResponseBody_ && response) putIfPresent(context, "response_body", loggedResponseBody(*response));
    if (logHeaders_) context["headers"] = maskedHeadersJson(error.request().headers);
    zt_logging::LogEngine::instance().error(notFound ? QStringLiteral("API 404 detected. Check path or backend route.")
                                                     : QStringLiteral("API request failed"),
                                            QStringLiteral("API_ERROR"), context, error.message());
    co_return std::move(error);
}

}  // namespace zt_core
