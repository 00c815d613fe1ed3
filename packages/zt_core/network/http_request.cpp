#include "zt_core/network/http_request.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace zt_core {

std::optional<QString> headerValue(const HttpHeaders& headers, const QString& name) {
    for (const auto& [n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    }
    return std::nullopt;
}

void setHeader(HttpHeaders& headers, const QString& name, const QString& value) {
    for (auto& [n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

void removeHeader(HttpHeaders& headers, const QString& name) {
    std::erase_if(headers, [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QUrl HttpRequest::uri() const {
    static const QRegularExpression absolute(QStringLiteral("^https?:"), QRegularExpression::CaseInsensitiveOption);
    QString text = path;
    if (!absolute.match(path).hasMatch()) {
        text = baseUrl + path;
        // Joining "host/" and "/path" must not leave an empty segment.
        const qsizetype scheme = text.indexOf(QStringLiteral(":/"));
        if (scheme >= 0) {
            QString rest = text.mid(scheme + 2);
            while (rest.contains(QStringLiteral("//"))) rest.replace(QStringLiteral("//"), QStringLiteral("/"));
            text = text.left(scheme + 2) + rest;
        }
    }
    QUrl url(text);
    if (!queryParameters.empty()) {
        QUrlQuery query(url);
        for (const auto& [k, v] : queryParameters) query.addQueryItem(k, v);
        url.setQuery(query);
    }
    return url;
}

}  // namespace zt_core
