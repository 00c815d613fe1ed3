#pragma once

// A request whose redirects may not leave the address it was sent to: a
// redirect to another scheme, host or port ends the call as a failure
// instead of being followed with the request's own headers (its token). The
// developer tools that may call only the configured back office mark theirs.

#include "zt_core/network/http_request.h"

namespace zt_core {

inline const QString kSameOriginRedirectsKey = QStringLiteral("sameOriginRedirects");

inline void keepRedirectsOnOrigin(HttpRequest& request) { request.extra.insert(kSameOriginRedirectsKey, true); }
inline bool keepsRedirectsOnOrigin(const HttpRequest& request) {
    return request.extra.value(kSameOriginRedirectsKey).toBool();
}

}  // namespace zt_core
