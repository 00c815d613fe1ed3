#include "zt_core/models/inventory/stock_level_sheet_records.h"

namespace zt_core {

namespace {

qint64 stockLevelSheetInventory(const Json& json) {
    const Json* stock = MapParse::lookup(json, "inventory");
    return lenientInt(stock ? stock : MapParse::lookup(json, "currentInventory"));
}

void batchVariantRowAfterRead(BatchVariantRow& row, const Json& json) {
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

}  // namespace

ZT_DEFINE_FROM_JSON(BatchVariantRow, ZT_STOCK_SHEET_VARIANT_ROW_FIELDS, batchVariantRowAfterRead)
ZT_DEFINE_FROM_JSON(ProductGroupResponse, ZT_STOCK_SHEET_PRODUCT_GROUP_FIELDS)
ZT_DEFINE_FROM_JSON(StoreInventoryRow, ZT_STOCK_SHEET_STORE_ROW_FIELDS, storeInventoryRowAfterRead)
ZT_DEFINE_FROM_JSON(StoreInventoryResponse, ZT_STOCK_SHEET_STORE_INVENTORY_FIELDS)

}  // namespace zt_core
