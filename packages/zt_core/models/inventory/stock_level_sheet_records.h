#pragma once

// The two answers of the stock-level side sheets, read from the bare answer
// object (these calls have no response envelope): a product's batch variants
// with their stock, and a product's stock per store. Only "data" (and the
// store answer's "total") is read; "status" is not.

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Whole numbers read leniently (null 0, a real cut toward zero, a whole
// decimal text read; the stock and total give 0 for any other text, so "7.5"
// is 0). The name falls back to "variantName", then to "Variant #<id>";
// the stock to "currentInventory" when "inventory" is absent or null; an
// empty SKU is none.
#define ZT_STOCK_SHEET_VARIANT_ROW_FIELDS(F)        \
    F(LenientInt, batchVariantID, "batchVariantID") \
    F(Text, batchVariantName, "batchVariantName")   \
    F(LenientInt, inventory, "inventory")           \
    F(OptionalText, sku, "sku")

struct BatchVariantRow {
    ZT_STOCK_SHEET_VARIANT_ROW_FIELDS(ZT_FIELD_DECLARE)

    static BatchVariantRow fromJson(const Json& json);
    bool operator==(const BatchVariantRow&) const = default;
};

#define ZT_STOCK_SHEET_PRODUCT_GROUP_FIELDS(F) F(ObjectsInListOrEmpty<BatchVariantRow>, rows, "data")

struct ProductGroupResponse {
    ZT_STOCK_SHEET_PRODUCT_GROUP_FIELDS(ZT_FIELD_DECLARE)

    static ProductGroupResponse fromJson(const Json& json);
};

// The stock falls back to "currentInventory" as above; the rows' store id and
// incoming and outgoing stock are not used by the sheet.
#define ZT_STOCK_SHEET_STORE_ROW_FIELDS(F) \
    F(Text, storeName, "storeName")        \
    F(LenientInt, inventory, "inventory")

struct StoreInventoryRow {
    ZT_STOCK_SHEET_STORE_ROW_FIELDS(ZT_FIELD_DECLARE)

    static StoreInventoryRow fromJson(const Json& json);
    bool operator==(const StoreInventoryRow&) const = default;
};

#define ZT_STOCK_SHEET_STORE_INVENTORY_FIELDS(F)             \
    F(ObjectsInListOrEmpty<StoreInventoryRow>, rows, "data") \
    F(LenientInt, total, "total")

struct StoreInventoryResponse {
    ZT_STOCK_SHEET_STORE_INVENTORY_FIELDS(ZT_FIELD_DECLARE)

    static StoreInventoryResponse fromJson(const Json& json);
};

}  // namespace zt_core
