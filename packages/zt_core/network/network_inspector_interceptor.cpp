/*
 * Builds the inspector's record of a call from what its request carried and how it ended.
 * onRequest leaves its mark in the request's extra map, and onResponse and onError both go through
 * capture, which finds the mark there and fills a NetworkCall. The record is handed over without
 * waiting for storage, and the response or error then goes on to the next handler.
 */
#include "zt_core/network/network_inspector_interceptor.h"

#include <QUuid>

#include "zt_core/network/http_masking.h"
#include "zt_core/network/network_inspector.h"

namespace zt_core {

namespace {
const QString kId = QStringLiteral("_ni_id");
const QString kStart = QStringLiteral("_ni_start");
}  // namespace

NetworkInspectorInterceptor::NetworkInspectorInterceptor(Clock clock) : clock_(std::move(clock)) {}

QDateTime NetworkInspectorInterceptor::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

QCoro::Task<RequestOutcome> NetworkInspectorInterceptor::onRequest(HttpRequest request) {
    if (NetworkInspector::instance().enabled()) {
        request.extra.insert(kId, QUuid::createUuid().toString(QUuid::WithoutBraces));
        request.extra.insert(kStart, now());
    }
    co_return std::move(request);
}

QCoro::Task<ResponseOutcome> NetworkInspectorInterceptor::onResponse(HttpResponse response) {
    if (auto call = capture(response.request, &response, nullptr)) NetworkInspector::instance().record(*call);
    co_return std::move(response);
}

QCoro::Task<ErrorOutcome> NetworkInspectorInterceptor::onError(HttpException error) {
    // Points into error, so capture has to copy what it needs before error is moved out below.
    const HttpResponse* response = error.response() ? &*error.response() : nullptr;
    if (auto call = capture(error.request(), response, &error)) NetworkInspector::instance().record(*call);
    co_return std::move(error);
}

std::optional<NetworkCall> NetworkInspectorInterceptor::capture(const HttpRequest& request,
                                                                const HttpResponse* response,
                                                                const HttpException* error) const {
    // Both must hold: a call begun while the inspector was off has no mark, and one begun while it
    // was on is dropped if it has been turned off since.
    if (!NetworkInspector::instance().enabled() || !request.extra.contains(kId)) return std::nullopt;
    // Read once, so a call without a start time gets equal request and response times and a
    // duration of 0.
    const QDateTime captured = now();
    NetworkCall call;
    call.id = request.extra.value(kId).toString();
    call.method = request.method.toUpper();
    call.baseUrl = request.baseUrl;
    call.path = request.path;
    const QUrl uri = request.uri();
    if (uri.hasQuery()) {
        // The query as the address carries it, secret values masked.
        const QString masked = maskedUri(request);
        call.path += QLatin1Char('?') + QUrl(masked).query();
    }
    call.requestHeaders = maskHeaders(request.headers);
    call.requestBody = maskedRequestBodyText(request.body);
    const QVariant start = request.extra.value(kStart);
    call.requestTime = start.isValid() ? start.toDateTime() : captured;
    if (response) {
        call.statusCode = response->statusCode;
        call.responseHeaders = maskHeaders(response->headers);
        call.responseBody = maskedResponseBodyText(*response);
    }
    // Set even when no answer came, so durationMs gives the time until the failure.
    call.responseTime = captured;
    if (error) call.error = error->message();
    return call;
}

}  // namespace zt_core
