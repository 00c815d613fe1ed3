#include "zt_core/network/http_response.h"

namespace zt_core {

ResponseData decodeResponseData(const QByteArray& body, const QString& contentType) {
    if (body.isEmpty()) return std::monostate{};
    if (contentType.contains(QStringLiteral("json"), Qt::CaseInsensitive)) {
        Json decoded = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        if (!decoded.is_discarded()) return decoded;
    }
    return QString::fromUtf8(body);
}

}  // namespace zt_core
