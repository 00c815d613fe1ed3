#pragma once

#include <QUrlQuery>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace backoffice_sim {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the routes see it: the path has no leading "/" so that it
// reads like the client's relative paths ("v1/merchant/11/productCount").
struct SimRequest {
    QByteArray method;
    QString path;
    HeaderList headers;
    QByteArray body;
    // The query string of the address (the third-party routes read theirs).
    QUrlQuery query;

    // Case-insensitive, as HTTP header names are; empty when absent.
    QByteArray header(const QByteArray& name) const;
};

struct SimReply {
    int status = 200;
    QByteArray body;  // JSON text, unless a header names another content type
    // Headers beyond the length; without a "Content-Type" the body is JSON.
    HeaderList headers;
};

// What the recorder keeps of each request. status 0 means no answer was sent
// (a dropped connection).
struct RecordedRequest {
    QByteArray method;
    QString path;
    HeaderList headers;
    QByteArray body;
    int status = 0;

    QByteArray header(const QByteArray& name) const;
};

// "v1/merchant/*/order" against "v1/merchant/12/order": "*" stands for one
// whole segment, a trailing "**" for any rest (also none). Routes and faults
// share this one matcher.
bool pathMatches(const QString& pattern, const QString& path);

// The segments a pattern's "*" matched, in order.
QStringList pathCaptures(const QString& pattern, const QString& path);

}  // namespace backoffice_sim
