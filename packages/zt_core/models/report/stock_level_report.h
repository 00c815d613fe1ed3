#pragma once

// The stock-level report ("/inventoryLevel"): its body, its reply and the
// rows the stock-level screen shows.

#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/inventory/stock_item_dto.h"
#include "zt_core/models/store/stock_level_item.h"

namespace zt_core {

// The place whose stock is asked: "sourceID" and "sourceType" ("STORE" with
// the store's id), the same body and writer as the source-vendor request.
using StockLevelRequest = SourceVendorRequest;

// "variantList" absent or null gives no rows; anything but a list of objects
// fails the read.
#define ZT_STOCK_LEVEL_RESPONSE_FIELDS(F) \
    F(Int, count, "count")                \
    F(ListOrEmpty<StockItemDto>, variantList, "variantList")

struct StockLevelResponse {
    ZT_STOCK_LEVEL_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StockLevelResponse fromJson(const Json& json);
    Json toJson() const;
};

// What the stock-level screen shows: one row per reply row, in reply order.
struct StockLevel {
    std::vector<StockLevelItem> items;

    static StockLevel fromResponse(const StockLevelResponse& response);
};

}  // namespace zt_core
