#pragma once

#include <QtGlobal>

#include "zt_core/json/map_parse.h"

namespace zt_core {

// Where the sale happens.
struct MerchantLoggedInfo {
    qint64 storeID = -1;
    qint64 chainID = -1;

    // One entry of the merchant session check's answer: "storeID", "chainID"
    // (-1 when absent).
    static MerchantLoggedInfo fromJson(const Json& json) {
        return {MapParse::parseInt(json, "storeID"), MapParse::parseInt(json, "chainID")};
    }

    bool operator==(const MerchantLoggedInfo&) const = default;
};

}  // namespace zt_core
