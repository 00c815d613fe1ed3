#pragma once

// The simulator's own cold fetch of the first sync's catalogue, the anchor a
// first sync is measured against: the count, every product page and every
// batch-variant page asked for by plain GETs, one after the other, each body
// dropped as it arrives. The simulator builds a page's text at its first
// request, so a fresh simulator answers the fetch as cold as the sync's.

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <cstddef>
#include <string>
#include <string_view>

#include "zt_core/json/json_parse.h"

namespace zt_bench {

// The body of one GET, as it arrives (empty on a failure).
inline QByteArray rawPage(QNetworkAccessManager& http, const QString& url, const QByteArray& token, qint64 limit,
                          qint64 offset) {
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Authorization", "Bearer " + token);
    if (limit > 0) {
        request.setRawHeader("limit", QByteArray::number(limit));
        request.setRawHeader("offset", QByteArray::number(offset));
    }
    QNetworkReply* reply = http.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // An error's body (a 401 or 404 has one) is no page: the fetch would be timed on answers it did not get.
    QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return body;
}

// An access token of the simulator's demo client (loopback only), asked for
// as the terminal asks: empty when none is given.
inline QByteArray demoClientToken(QNetworkAccessManager& http, const QString& base) {
    QNetworkRequest request{QUrl(base + QStringLiteral("oauth/token"))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("client_credentials"));
    form.addQueryItem(QStringLiteral("client_id"), QStringLiteral("sellory-demo-client"));
    form.addQueryItem(QStringLiteral("client_secret"), QStringLiteral("sellory-demo-secret"));
    QNetworkReply* reply = http.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    // The simulator's answer is read as every answer is, through the depth-limited reader.
    const zt_core::Json answer = zt_core::parseJsonText(std::string_view(body.constData(), std::size_t(body.size())));
    if (!answer.is_object()) return {};
    const auto token = answer.find("access_token");
    if (token == answer.end() || !token->is_string()) return {};
    return QByteArray::fromStdString(token->get<std::string>());
}

// Seconds of the catalogue's cold fetch from the simulator at `base` (with
// `products` products, pages of `pageSize`), the token asked for untimed;
// -1 when the simulator gives no token or any answer fails.
inline double coldCatalogueFetchSeconds(const QString& base, qint64 products, qint64 pageSize) {
    QNetworkAccessManager http;
    const QByteArray token = demoClientToken(http, base);
    if (token.isEmpty()) return -1;
    const QString merchant = base + QStringLiteral("v1/merchant/");
    const qint64 variants = (products + 6) / 7;  // the simulator's share of batch-tracked products
    QElapsedTimer t;
    t.start();
    bool every = !rawPage(http, merchant + QStringLiteral("11/productCount"), token, 0, 0).isEmpty();
    for (qint64 offset = 0; offset < products; offset += pageSize)
        every = !rawPage(http, merchant + QStringLiteral("11/productsTest"), token, pageSize, offset).isEmpty() && every;
    for (qint64 offset = 0; offset < variants; offset += pageSize)
        every = !rawPage(http, merchant + QStringLiteral("3/getProductsBatchVariants"), token, pageSize, offset).isEmpty() &&
                every;
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    return every ? seconds : -1;
}

}  // namespace zt_bench
