#pragma once

#include "zt_core/network/http_interceptor.h"

namespace zt_core {

// Prints each request, answer and failure to the developer console in a
// readable block, driven by the same three switches as the logging
// interceptor; headers and bodies only ever in their masked form.
class ConsoleHttpPrinter : public HttpInterceptor {
public:
    ConsoleHttpPrinter(bool printRequestBody, bool printHeaders, bool printResponseBody);

    QCoro::Task<RequestOutcome> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseOutcome> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorOutcome> onError(HttpException error) override;

    // The block that onRequest prints (for tests and the API tester).
    QString requestBlock(const HttpRequest& request) const;
    QString responseBlock(const HttpResponse& response) const;
    QString errorBlock(const HttpException& error) const;

private:
    // With every switch off the console stays silent.
    bool quiet() const { return !printRequestBody_ && !printHeaders_ && !printResponseBody_; }

    bool printRequestBody_;
    bool printHeaders_;
    bool printResponseBody_;
};

}  // namespace zt_core
