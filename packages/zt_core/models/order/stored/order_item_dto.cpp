/*
 * Builds an OrderItemDTO from one JSON object, reading each field under its key through MapParse.
 * The two bundle ids go through a stricter local reader that throws on a wrong type instead of
 * settling for a default. The fields can be read in any order, except that the void quantity must
 * come before the quantity. Members with no key here, such as modifiersDto and bundlePrice, keep
 * the defaults of the struct.
 */
#include "zt_core/models/order/stored/order_item_dto.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

namespace {

// Empty when the lookup finds nothing. A value of another type throws with the key in the message;
// that includes 5.0 and the text "5", since just JSON integers pass the check.
std::optional<qint64> integerOrNull(const Json& map, std::string_view key) {
    const Json* v = MapParse::lookup(map, key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) throw JsonReadError("Expected an integer under key : " + std::string(key));
    return v->get<std::int64_t>();
}

}  // namespace

OrderItemDTO OrderItemDTO::fromJson(const Json& map) {
    OrderItemDTO item;
    item.voidQty = MapParse::parseDouble(map, "voidQty");
    // Needs voidQty from the line above: a posted qty of 5 with a voidQty of 2 leaves 3.
    item.qty = MapParse::parseDouble(map, "qty") - item.voidQty;
    item.bundleId = integerOrNull(map, "bundleID");
    item.bundleSubId = integerOrNull(map, "bundleSubID");
    item.bundleName = MapParse::optionalString(map, "bundleName");

    item.orderID = MapParse::parseString(map, "orderID");
    item.productName = MapParse::parseString(map, "productName");
    item.soldInValue = MapParse::parseString(map, "soldInValue");
    item.taxIDs = MapParse::parseString(map, "taxIDs");
    item.chargeIDs = MapParse::parseString(map, "chargeIDs");
    item.unit = MapParse::parseString(map, "unit");
    item.baseUnit = MapParse::parseString(map, "baseUnit");
    item.incomeHead = MapParse::parseString(map, "incomeHead");
    item.itemStatus = MapParse::parseString(map, "itemStatus");
    item.remarks = MapParse::parseString(map, "remarks");
    item.createdBy = MapParse::parseString(map, "createdBy");
    item.updatedAt = MapParse::parseString(map, "updatedAt");

    item.kotNumber = MapParse::parseInt(map, "kotNumber");
    item.productID = MapParse::parseInt(map, "productID");
    item.soldIn = MapParse::parseInt(map, "soldIn");
    item.batchVariantID = MapParse::parseInt(map, "batchVariantID");
    item.categoryID = MapParse::parseInt(map, "categoryID");
    item.subCategoryID = MapParse::parseInt(map, "subCategoryID");
    item.manufacturerID = MapParse::parseInt(map, "manufacturerID");
    item.brandID = MapParse::parseInt(map, "brandID");
    item.kotSubId = MapParse::parseInt(map, "kotSubID");

    item.price = MapParse::parseDouble(map, "price");
    item.actualPrice = MapParse::parseDouble(map, "actualPrice");
    item.mrp = MapParse::parseDouble(map, "mrp");
    item.priceIncludesTaxes = MapParse::parseBool(map, "priceIncludesTaxes");
    item.allowVariablePricing = MapParse::parseBool(map, "allowVariablePricing");

    // The keys and the members differ in name here: "bundles" fills bundleItems, and the
    // "creationTime" keys below fill the creationDate members.
    item.bundleItems = MapParse::parseString(map, "bundles");
    item.batchVariant = MapParse::parseString(map, "batchVariant");
    item.modifiers = MapParse::parseString(map, "modifiers");
    item.creationDateLocal = MapParse::parseString(map, "creationTimeLocal");
    item.creationDateUTC = MapParse::parseString(map, "creationTimeUTC");
    return item;
}

}  // namespace zt_core
