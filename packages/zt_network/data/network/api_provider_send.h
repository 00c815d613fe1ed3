#pragma once

// The definition of ApiProvider::send, for the sources of its operations only:
// it instantiates the call wrapper's templates.

#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/network/safe_api_call.h"
#include "zt_network/data/model/nothing.h"
#include "zt_network/data/network/api_path.h"
#include "zt_network/data/network/api_provider.h"

namespace zt_network {

// The answer of a call refused before anything was sent.
template <typename T>
ApiService::Reply<T> refusedCall(QString message) {
    co_return zt_core::BaseResponse<T>::fromError(message);
}

template <typename T>
ApiService::Reply<T> ApiProvider::send(const QString& method, const QString& path, zt_core::HttpBody body,
                                       const zt_core::HttpHeaders& extraHeaders) {
    if (path.isEmpty()) return refusedCall<T>(QStringLiteral("The id is not a valid path segment"));
    zt_core::HttpRequest request = httpClient().newRequest(method, path);
    // A null value takes the header away (a call that must not carry the bearer).
    for (const auto& [name, value] : extraHeaders) {
        if (value.isNull()) {
            zt_core::removeHeader(request.headers, name);
        } else {
            zt_core::setHeader(request.headers, name, value);
        }
    }
    request.body = std::move(body);
    request.keepRawBody = parserTable()->template readsText<T>();
    return zt_core::safeApiCall<T>(httpClient().fetch(std::move(request)), *this);
}

// The "limit" and "offset" headers of a paged download.
inline zt_core::HttpHeaders pageHeaders(const zt_core::PageRequest& page) {
    zt_core::HttpHeaders headers;
    const zt_core::Json params = page.toParams();
    for (const auto& [name, value] : params.items()) {
        headers.emplace_back(QString::fromStdString(name), QString::number(value.get<qint64>()));
    }
    return headers;
}

inline const QString kGet = QStringLiteral("GET");
inline const QString kPost = QStringLiteral("POST");
inline const QString kPut = QStringLiteral("PUT");

}  // namespace zt_network
