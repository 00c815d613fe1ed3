#pragma once

// The simulator's own cold fetch of the first sync's catalogue, the anchor a
// first sync is measured against: the count, every product page and every
// batch-variant page asked for by plain GETs, one after the other, each body
// dropped as it arrives. The simulator builds a page's text at its first
// request, so a fresh simulator answers the fetch as cold as the sync's.

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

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
    QByteArray body = reply->readAll();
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
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("access_token")).toString().toUtf8();
}

// Seconds of the catalogue's cold fetch from the simulator at `base` (with
// `products` products, pages of `pageSize`), the token asked for untimed;
// -1 when the simulator gives no token.
inline double coldCatalogueFetchSeconds(const QString& base, qint64 products, qint64 pageSize) {
    QNetworkAccessManager http;
    const QByteArray token = demoClientToken(http, base);
    if (token.isEmpty()) return -1;
    const QString merchant = base + QStringLiteral("v1/merchant/");
    const qint64 variants = (products + 6) / 7;  // the simulator's share of batch-tracked products
    QElapsedTimer t;
    t.start();
    qint64 bytes = rawPage(http, merchant + QStringLiteral("11/productCount"), token, 0, 0).size();
    for (qint64 offset = 0; offset < products; offset += pageSize)
        bytes += rawPage(http, merchant + QStringLiteral("11/productsTest"), token, pageSize, offset).size();
    for (qint64 offset = 0; offset < variants; offset += pageSize)
        bytes += rawPage(http, merchant + QStringLiteral("3/getProductsBatchVariants"), token, pageSize, offset).size();
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    return bytes > 0 ? seconds : -1;
}

}  // namespace zt_bench
