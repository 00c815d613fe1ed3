#pragma once

// The reply of the online-order status calls (own store and aggregator alike).

#include <optional>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_API_INNER_RESPONSE_FIELDS(F) \
    F(Text, message, "message")         \
    F(Text, status, "status")

// The outcome of the change; the screens treat the status "error" as a
// failed update.
struct ApiInnerResponse {
    ZT_API_INNER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ApiInnerResponse fromJson(const Json& json);

    // "error" in any case, blanks around it ignored.
    bool isError() const { return status.trimmed().compare(QLatin1String("error"), Qt::CaseInsensitive) == 0; }
};

// Without "response" there is no inner status; the top-level "status" is
// not kept.
#define ZT_UPDATE_ONLINE_ORDER_STATUS_RESPONSE_FIELDS(F) F(OptionalRecord<ApiInnerResponse>, response, "response")

struct UpdateOnlineOrderStatusResponse {
    ZT_UPDATE_ONLINE_ORDER_STATUS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static UpdateOnlineOrderStatusResponse fromJson(const Json& json);
};

}  // namespace zt_core
