/*
 * Builds a text block for each request, response and error and writes it to DevLog under the HTTP
 * tag. The three hooks hand on what they received unchanged. The block builders do not check
 * quiet(), so a direct call returns text even with every switch off.
 */
#include "zt_core/network/console_http_printer.h"

#include "zt_core/network/http_masking.h"
#include "zt_core/utils/dev_log.h"

namespace zt_core {

namespace {

void print(const QString& block) { DevLog::write(block, QStringLiteral("HTTP")); }

QString headerLines(const HttpHeaders& headers) {
    QString out;
    // Both values go in with one arg call, so a header name holding %2 is printed as it stands,
    // not filled with the value.
    for (const auto& [name, value] : maskHeaders(headers)) out += QStringLiteral("  %1: %2\n").arg(name, value);
    return out;
}

}  // namespace

ConsoleHttpPrinter::ConsoleHttpPrinter(bool printRequestBody, bool printHeaders, bool printResponseBody)
    : printRequestBody_(printRequestBody), printHeaders_(printHeaders), printResponseBody_(printResponseBody) {}

QString ConsoleHttpPrinter::requestBlock(const HttpRequest& request) const {
    QString out = QStringLiteral("--> %1 %2\n").arg(request.method, maskedUri(request));
    if (printHeaders_) out += headerLines(request.headers);
    if (printRequestBody_) {
        if (auto body = maskedRequestBodyText(request.body)) out += *body + QLatin1Char('\n');
    }
    return out + QStringLiteral("--> END %1").arg(request.method);
}

QString ConsoleHttpPrinter::responseBlock(const HttpResponse& response) const {
    // The status code is optional; without one a dash takes its place.
    QString out = QStringLiteral("<-- %1 %2\n")
                      .arg(response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("-"),
                           maskedUri(response.request));
    if (printHeaders_) out += headerLines(response.headers);
    if (printResponseBody_) {
        if (auto body = maskedResponseBodyText(response)) out += *body + QLatin1Char('\n');
    }
    return out + QStringLiteral("<-- END HTTP");
}

QString ConsoleHttpPrinter::errorBlock(const HttpException& error) const {
    QString out = QStringLiteral("<-- %1 %2\n").arg(httpErrorKindText(error.kind()), maskedUri(error.request()));
    // The message is added whichever switch is on: with only printHeaders_ set, the block is the
    // first line, the message and the end line.
    out += error.message() + QLatin1Char('\n');
    // An error may carry no response, as after a timeout, so that is checked before its body is
    // read.
    if (error.response() && printResponseBody_) {
        if (auto body = maskedResponseBodyText(*error.response())) out += *body + QLatin1Char('\n');
    }
    return out + QStringLiteral("<-- END ERROR");
}

QCoro::Task<RequestOutcome> ConsoleHttpPrinter::onRequest(HttpRequest request) {
    // Returning here also skips the masking work.
    if (quiet()) co_return std::move(request);
    print(requestBlock(request));
    co_return std::move(request);
}

QCoro::Task<ResponseOutcome> ConsoleHttpPrinter::onResponse(HttpResponse response) {
    if (quiet()) co_return std::move(response);
    print(responseBlock(response));
    co_return std::move(response);
}

QCoro::Task<ErrorOutcome> ConsoleHttpPrinter::onError(HttpException error) {
    if (quiet()) co_return std::move(error);
    print(errorBlock(error));
    co_return std::move(error);
}

}  // namespace zt_core
