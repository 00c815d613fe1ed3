#include "zt_core/models/store/stock_movement_item.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

StockMovementItem StockMovementItem::fromJson(const Json& map) {
    StockMovementItem item;
    item.variantId = MapParse::parseInt(map, "variantId", 0);
    item.productId = MapParse::parseInt(map, "productId", 0);
    item.productName = MapParse::parseString(map, "productName");
    item.barcode = MapParse::parseString(map, "barcode");
    item.brandName = MapParse::parseString(map, "brandName");
    item.sku = MapParse::parseString(map, "sku");
    item.unitName = MapParse::parseString(map, "unitName");
    item.variantName = MapParse::parseString(map, "variantName");
    item.avgCost = MapParse::parseDouble(map, "avgCost");
    item.stockIn = MapParse::parseDouble(map, "stockIn");
    item.stockTransfer = MapParse::parseDouble(map, "stockTransfer");
    item.stockOut = MapParse::parseDouble(map, "stockOut");
    item.stockOpening = MapParse::parseDouble(map, "stockOpening");
    item.stockNet = MapParse::parseDouble(map, "stockNet");
    item.stockClosing = MapParse::parseDouble(map, "stockClosing");
    item.stockClosingCost = MapParse::parseDouble(map, "stockClosingCost");
    item.itr = MapParse::parseDouble(map, "itr");
    item.dsi = MapParse::parseDouble(map, "dsi");
    item.avgStockLevel = MapParse::parseDouble(map, "avgStockLevel");
    return item;
}

}  // namespace zt_core
