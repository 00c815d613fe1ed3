#pragma once

#include <exception>
#include <optional>
#include <string>

#include <QString>

#include "zt_core/network/http_request.h"
#include "zt_core/network/http_response.h"

namespace zt_core {

// Why a call did not give a 2xx answer.
enum class HttpErrorKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,  // an answer whose status is outside 200 to 299
    cancel,
    connectionError,
    responseTooLarge,  // an answer longer than the request allows
    unknown,
};

// "HttpErrorKind.connectionTimeout" ...
QString httpErrorKindText(HttpErrorKind kind);

// The transport error of the HTTP client: what the error hooks see and what a
// call throws.
class HttpException : public std::exception {
public:
    HttpException(HttpErrorKind kind, HttpRequest request, QString message,
                  std::optional<HttpResponse> response = std::nullopt);

    HttpErrorKind kind() const { return kind_; }
    const HttpRequest& request() const { return request_; }
    const std::optional<HttpResponse>& response() const { return response_; }
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    HttpErrorKind kind_;
    HttpRequest request_;
    QString message_;
    std::optional<HttpResponse> response_;
    std::string what_;
};

}  // namespace zt_core
