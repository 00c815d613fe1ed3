/*
 * Generates the stock-level reply's JSON reader and writer and copies its rows into the screen's
 * items.
 */
#include "zt_core/models/report/stock_level_report.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(StockLevelResponse, ZT_STOCK_LEVEL_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(StockLevelResponse, ZT_STOCK_LEVEL_RESPONSE_FIELDS)

StockLevel StockLevel::fromResponse(const StockLevelResponse& response) {
    StockLevel level;
    level.items.reserve(response.variantList.size());
    for (const StockItemDto& row : response.variantList) {
        // The values are matched by position, so their order must follow StockLevelItem's members;
        // two swapped texts would still compile.
        level.items.push_back({row.productID, row.inventory, row.inventoryCost, row.barcode, row.sku, row.productName,
                               row.unitName, row.categoryName, row.brandName, row.isEnableProductGroup});
    }
    return level;
}

}  // namespace zt_core
