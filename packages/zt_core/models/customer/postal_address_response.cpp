#include "zt_core/models/customer/postal_address_response.h"

#include <QUrl>

namespace zt_core {

ZT_DEFINE_FROM_JSON(PostalAddress, ZT_POSTAL_ADDRESS_FIELDS)
ZT_DEFINE_TO_JSON(PostalAddress, ZT_POSTAL_ADDRESS_FIELDS)
ZT_DEFINE_FROM_JSON(PostalAddressResponse, ZT_POSTAL_ADDRESS_RESPONSE_FIELDS)

std::optional<QString> PostalAddressResponse::lookupPath(const QString& typedCode) {
    const QString code = typedCode.trimmed();
    if (code.isEmpty()) return std::nullopt;
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    }
    QString path;
    for (const QString& segment : {QStringLiteral("pincode"), code}) {
        if (!path.isEmpty()) path += QLatin1Char('/');
        path += QString::fromLatin1(QUrl::toPercentEncoding(segment));
    }
    return path;
}

}  // namespace zt_core
