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

// Answers from this size on are decoded or read on a pool thread, off the
// caller's: parsed there, a page would hold the screen still.
inline constexpr qsizetype kDecodeElsewhereBytes = 256 * 1024;

// The body was left as its bytes (HttpRequest::keepRawBody): nothing decoded
// in `data`, the text in `rawBody`.
inline bool bodyKeptRaw(const HttpResponse& response) {
    return std::holds_alternative<std::monostate>(response.data) && !response.rawBody.isEmpty();
}
// The decoded body of such an answer, by its "Content-Type" as the client
// would have decoded it; `data` as it is otherwise.
ResponseData decodedData(const HttpResponse& response);

}  // namespace zt_core
