#include "zt_core/network/http_exception.h"

namespace zt_core {

QString httpErrorKindText(HttpErrorKind kind) {
    switch (kind) {
    case HttpErrorKind::connectionTimeout: return QStringLiteral("HttpErrorKind.connectionTimeout");
    case HttpErrorKind::sendTimeout: return QStringLiteral("HttpErrorKind.sendTimeout");
    case HttpErrorKind::receiveTimeout: return QStringLiteral("HttpErrorKind.receiveTimeout");
    case HttpErrorKind::badCertificate: return QStringLiteral("HttpErrorKind.badCertificate");
    case HttpErrorKind::badResponse: return QStringLiteral("HttpErrorKind.badResponse");
    case HttpErrorKind::cancel: return QStringLiteral("HttpErrorKind.cancel");
    case HttpErrorKind::connectionError: return QStringLiteral("HttpErrorKind.connectionError");
    case HttpErrorKind::responseTooLarge: return QStringLiteral("HttpErrorKind.responseTooLarge");
    case HttpErrorKind::unknown: return QStringLiteral("HttpErrorKind.unknown");
    }
    return QStringLiteral("HttpErrorKind.unknown");
}

HttpException::HttpException(HttpErrorKind kind, HttpRequest request, QString message,
                             std::optional<HttpResponse> response)
    : kind_(kind),
      request_(std::move(request)),
      message_(std::move(message)),
      response_(std::move(response)),
      what_(QStringLiteral("%1: %2").arg(httpErrorKindText(kind_), message_).toStdString()) {}

}  // namespace zt_core
