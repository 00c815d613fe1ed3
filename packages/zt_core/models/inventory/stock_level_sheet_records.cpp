/*
 * Reads the stock-level sheets' rows in two steps: the generated readers fill the listed fields,
 * then a hook per record corrects what a plain field cannot express. The hooks go back to the raw
 * JSON for fallback keys and for the stricter whole-number reading, which replaces the stock and
 * total read first.
 */
#include "zt_core/models/inventory/stock_level_sheet_records.h"

#include <cmath>

#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

// The sheets' whole numbers: a number cut toward zero, a text only when it
// is a whole decimal ("7" is 7 but "7.5" is 0, unlike the dashboards' lenient
// reading), anything else 0.
qint64 stockSheetWhole(const Json* value) {
    if (!value || value->is_null()) return 0;
    if (value->is_number_integer()) return lenientInt(value);
    if (value->is_number_float()) {
        // The limit lies just under the largest qint64, about 9.22e18, so the cast cannot
        // overflow. -7.9 gives -7; NaN, infinity and larger values give 0.
        const double real = value->get<double>();
        return std::isfinite(real) && std::fabs(real) < 9.2e18 ? static_cast<qint64>(std::trunc(real)) : 0;
    }
    if (value->is_string()) return parseIntegerText(value->get_ref<const std::string&>()).value_or(0);
    return 0;
}

qint64 stockLevelSheetInventory(const Json& json) {
    const Json* stock = MapParse::lookup(json, "inventory");
    // Only an absent or null stock falls back: an "inventory" of 0 beside a "currentInventory" of
    // 5 stays 0, and so does an unreadable text.
    return stockSheetWhole(stock && !stock->is_null() ? stock : MapParse::lookup(json, "currentInventory"));
}

void batchVariantRowAfterRead(BatchVariantRow& row, const Json& json) {
    // Trimming comes first so that a name of blanks counts as empty and reaches the fallbacks. The
    // last one needs batchVariantID already read: id 42 gives "Variant #42".
    row.batchVariantName = row.batchVariantName.trimmed();
    if (row.batchVariantName.isEmpty()) row.batchVariantName = MapParse::parseString(json, "variantName").trimmed();
    if (row.batchVariantName.isEmpty()) row.batchVariantName = QStringLiteral("Variant #%1").arg(row.batchVariantID);
    row.inventory = stockLevelSheetInventory(json);
    if (row.sku) {
        const QString sku = row.sku->trimmed();
        if (sku.isEmpty()) {
            row.sku.reset();
        } else {
            row.sku = sku;
        }
    }
}

void storeInventoryRowAfterRead(StoreInventoryRow& row, const Json& json) {
    row.inventory = stockLevelSheetInventory(json);
}

void storeInventoryAfterRead(StoreInventoryResponse& response, const Json& json) {
    response.total = stockSheetWhole(MapParse::lookup(json, "total"));
}

}  // namespace

ZT_DEFINE_FROM_JSON(BatchVariantRow, ZT_STOCK_SHEET_VARIANT_ROW_FIELDS, batchVariantRowAfterRead)
ZT_DEFINE_FROM_JSON(ProductGroupResponse, ZT_STOCK_SHEET_PRODUCT_GROUP_FIELDS)
ZT_DEFINE_FROM_JSON(StoreInventoryRow, ZT_STOCK_SHEET_STORE_ROW_FIELDS, storeInventoryRowAfterRead)
ZT_DEFINE_FROM_JSON(StoreInventoryResponse, ZT_STOCK_SHEET_STORE_INVENTORY_FIELDS, storeInventoryAfterRead)

}  // namespace zt_core
