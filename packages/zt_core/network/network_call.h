#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "zt_core/network/http_request.h"

namespace zt_core {

// One call as the network inspector keeps it. Headers and bodies are only
// ever the masked forms.
struct NetworkCall {
    QString id;
    QString method;
    QString baseUrl;
    QString path;  // with "?" and the query when the address has one
    HttpHeaders requestHeaders;
    std::optional<QString> requestBody;
    QDateTime requestTime;
    std::optional<int> statusCode;
    HttpHeaders responseHeaders;
    std::optional<QString> responseBody;
    std::optional<QDateTime> responseTime;
    std::optional<QString> error;

    QString uri() const { return baseUrl + path; }
    std::optional<qint64> durationMs() const;
};

}  // namespace zt_core
