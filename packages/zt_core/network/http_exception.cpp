#include "zt_core/network/http_exception.h"

namespace zt_core {

HttpException::HttpException(HttpErrorKind kind, HttpRequest request, QString message,
                             std::optional<HttpResponse> response)
    : kind_(kind),
      request_(std::move(request)),
      message_(std::move(message)),
      response_(std::move(response)),
      what_(QStringLiteral("%1: %2").arg(httpErrorKindText(kind_), message_).toStdString()) {}

}  // namespace zt_core
