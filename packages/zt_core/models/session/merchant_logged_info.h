#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_MERCHANT_LOGGED_INFO_FIELDS(F) \
    F(Int, storeID, "storeID")            \
    F(Int, chainID, "chainID")

// The store and chain of the signed-in merchant: one element of the start-up
// merchant check's list, or the session's own (SessionMeta::merchant). Order,
// sales-order and quotation payloads carry it.
struct MerchantLoggedInfo {
    ZT_MERCHANT_LOGGED_INFO_FIELDS(ZT_FIELD_DECLARE)

    static MerchantLoggedInfo fromJson(const Json& json);

    bool operator==(const MerchantLoggedInfo&) const = default;
};

}  // namespace zt_core
