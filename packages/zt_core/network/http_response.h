#pragma once

#include <optional>
#include <variant>

#include <QByteArray>

#include "zt_core/json/json.h"
#include "zt_core/network/http_request.h"

namespace zt_core {

// A decoded answer body: nothing, a JSON value (when the answer says it is
// JSON and it decodes), or the text as received.
using ResponseData = std::variant<std::monostate, Json, QString>;

struct HttpResponse {
    HttpRequest request;  // the request as it was sent
    std::optional<int> statusCode;
    QString statusMessage;
    HttpHeaders headers;
    ResponseData data;
    QByteArray rawBody;
};

// JSON when the content type names JSON and the bytes decode; the text otherwise.
ResponseData decodeResponseData(const QByteArray& body, const QString& contentType);

}  // namespace zt_core
