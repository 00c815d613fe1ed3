#pragma once

#include <functional>

#include <QtGlobal>

#include "zt_core/network/http_interceptor.h"

namespace zt_core {

// Writes one log event per request ("API_REQUEST"), answer ("API_RESPONSE")
// and failure ("API_ERROR"). Secret headers and body fields are masked; the
// request itself is never changed apart from the two extras that pair the
// events of one call ("zt_request_id", "zt_request_start_time").
class LoggingHttpInterceptor : public HttpInterceptor {
public:
    using Clock = std::function<qint64()>;  // microseconds since the epoch

    LoggingHttpInterceptor(bool logRequestBody, bool logHeaders, bool logResponseBody, Clock clock = {});

    QCoro::Task<RequestOutcome> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseOutcome> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorOutcome> onError(HttpException error) override;

    bool logRequestBody() const { return logRequestBody_; }
    bool logHeaders() const { return logHeaders_; }
    bool logResponseBody() const { return logResponseBody_; }

private:
    qint64 nowMicros() const;

    bool logRequestBody_;
    bool logHeaders_;
    bool logResponseBody_;
    Clock clock_;
};

}  // namespace zt_core
