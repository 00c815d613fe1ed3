#pragma once

#include <chrono>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include "zt_core/json/json.h"
#include "zt_core/network/cancel_token.h"

namespace zt_core {

// Header and query lists keep the caller's order and case.
using HttpHeaders = std::vector<std::pair<QString, QString>>;
using QueryParameters = std::vector<std::pair<QString, QString>>;

std::optional<QString> headerValue(const HttpHeaders& headers, const QString& name);
void setHeader(HttpHeaders& headers, const QString& name, const QString& value);
void removeHeader(HttpHeaders& headers, const QString& name);

struct MultipartFile {
    QString field;
    QString fileName;
    QByteArray content;
    QString contentType = QStringLiteral("application/octet-stream");
};

// Sent fields first, then files, unless filesFirst (the back office's log
// upload expects its file before its text field).
struct MultipartForm {
    std::vector<std::pair<QString, QString>> fields;
    std::vector<MultipartFile> files;
    bool filesFirst = false;
};

// No body, a JSON value (sent as application/json), a text, or a multipart form.
using HttpBody = std::variant<std::monostate, Json, QString, MultipartForm>;

// How long each phase of a call may take; zero or less means no limit.
// `receive` is the longest silence while the answer is awaited or read.
struct HttpTimeouts {
    std::chrono::milliseconds connect{30000};
    std::chrono::milliseconds send{30000};
    std::chrono::milliseconds receive{60000};
};

// One outgoing call as the interceptors see it; they may change any field.
struct HttpRequest {
    QString method = QStringLiteral("GET");
    QString baseUrl;
    QString path;
    QueryParameters queryParameters;
    HttpHeaders headers;
    HttpBody body;
    HttpTimeouts timeouts;
    // The longest answer body read, in bytes; zero or less means no limit. A
    // longer answer is aborted as HttpErrorKind::responseTooLarge.
    qint64 maxResponseBytes = 0;
    // A JSON answer of status 200 to 299 is left as its bytes (`rawBody`,
    // `data` empty) for a reader that takes the records straight from the
    // text: a catalogue page is megabytes, and a Json of it cost more than
    // the records. Any other answer is decoded as usual.
    bool keepRawBody = false;
    std::shared_ptr<CancelToken> cancelToken;
    // Values that travel with the call from the request hooks to the
    // response and error hooks.
    QVariantMap extra;

    // The base URL followed directly by the path (a path starting "http:" or
    // "https:" stands alone); with only the scheme's ":/" in it, every "//"
    // behind "://" becomes "/"; the query parameters follow "?", or "&" when
    // the path holds a query already; dot segments are removed.
    QUrl uri() const;
    bool hasBody() const { return !std::holds_alternative<std::monostate>(body); }
};

}  // namespace zt_core
