#pragma once

#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/network/http_response.h"

namespace zt_core {

inline const QString kDefaultApiErrorFallback = QStringLiteral("Something went wrong. Please try again.");

// The message a person can read out of any error body: a text, a JSON value
// (object, array, text; other kinds give the fallback), or nothing.
QString readableApiError(const Json& body, const QString& fallback = kDefaultApiErrorFallback);
QString readableApiError(const QString& body, const QString& fallback = kDefaultApiErrorFallback);
QString readableApiError(const ResponseData& body, const QString& fallback = kDefaultApiErrorFallback);

}  // namespace zt_core
