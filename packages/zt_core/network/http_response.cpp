/*
 * Turns answer bytes into the variant callers read; decodedData applies the same decoding later to
 * an answer that was kept raw.
 */
#include "zt_core/network/http_response.h"

#include "zt_core/json/json_parse.h"

namespace zt_core {

ResponseData decodeResponseData(const QByteArray& body, const QString& contentType) {
    if (body.isEmpty()) return std::monostate{};
    // A substring test, so "application/problem+json; charset=utf-8" counts as JSON too.
    if (contentType.contains(QStringLiteral("json"), Qt::CaseInsensitive)) {
        Json decoded = parseJsonText(std::string_view(body.constData(), static_cast<size_t>(body.size())));
        if (!decoded.is_discarded()) return decoded;
    }
    return QString::fromUtf8(body);
}

ResponseData decodedData(const HttpResponse& response) {
    if (!bodyKeptRaw(response)) return response.data;
    return decodeResponseData(response.rawBody,
                              headerValue(response.headers, QStringLiteral("Content-Type")).value_or(QString()));
}

}  // namespace zt_core
