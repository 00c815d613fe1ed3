#include "zt_core/models/order/stored/sales_order_item.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

SalesOrderItem SalesOrderItem::fromJson(const Json& map) {
    SalesOrderItem item;
    item.quantityOrdered = MapParse::parseDouble(map, "quantityOrdered");
    item.fulfilledQuantity = MapParse::parseDouble(map, "fulfilledQuantity");
    item.itemSales = MapParse::parseDouble(map, "itemSales");
    item.discountTotalValue = MapParse::parseDouble(map, "discountTotalValue");
    item.totalChargeValue = MapParse::parseDouble(map, "totalChargeValue");
    item.taxIDs = MapParse::parseString(map, "taxIDs");
    item.taxNames = MapParse::parseString(map, "taxNames");
    item.taxPercentages = MapParse::parseString(map, "taxPercentages");
    item.taxValues = MapParse::parseString(map, "taxValues");
    item.discountIDs = MapParse::parseString(map, "discountIDs");
    item.discountNames = MapParse::parseString(map, "discountNames");
    item.discountPrices = MapParse::parseString(map, "discountPrices");
    item.discountType = MapParse::parseString(map, "discountType");
    item.discountValues = MapParse::parseString(map, "discountValues");
    item.additionalChargeIDs = MapParse::parseString(map, "additionalChargeIDs");
    item.additionalChargeNames = MapParse::parseString(map, "additionalChargeNames");
    item.additionalChargePrices = MapParse::parseString(map, "additionalChargePrices");
    item.additionalChargeValues = MapParse::parseString(map, "additionalChargeValues");
    item.bundleID = MapParse::parseInt(map, "bundleID");
    item.bundleSubID = MapParse::parseInt(map, "bundleSubID");
    return item;
}

}  // namespace zt_core
