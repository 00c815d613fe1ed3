/*
 * Reads bundle details, modifiers and custom attributes of order lines from JSON maps, and writes
 * modifiers back. Each reader starts from a default object and fills it key by key through
 * MapParse, so the handling of missing or mistyped values is decided there.
 */
#include "zt_core/json/map_parse.h"
#include "zt_core/models/sale/bundle_detail_dto.h"
#include "zt_core/models/sale/custom_attribute_dto.h"
#include "zt_core/models/sale/modifier_order_item_dto.h"

namespace zt_core {

BundleDetailDto BundleDetailDto::fromJson(const Json& map) {
    BundleDetailDto b;
    b.bundleProductID = MapParse::parseInt(map, "bundleProductID");
    b.bundlePrice = MapParse::parseDouble(map, "bundlePrice");
    // Bundle quantities are parsed as integers, whereas a modifier's quantity is parsed as a real
    // number.
    b.bundleQuantity = MapParse::parseInt(map, "bundleQuantity");
    b.bundleAppliedQuantity = MapParse::parseInt(map, "bundleAppliedQuantity");
    return b;
}

ModifierOrderItemDto ModifierOrderItemDto::fromJson(const Json& map) {
    ModifierOrderItemDto m;
    m.modifierID = MapParse::parseInt(map, "modifierID");
    m.productID = MapParse::parseInt(map, "productID");
    m.variantID = MapParse::parseInt(map, "variantID");
    m.modifierPrice = MapParse::parseDouble(map, "modifierPrice");
    m.modifierValue = MapParse::parseDouble(map, "modifierValue");
    // Parsed as a real number so that a fractional quantity such as 0.5 can be read.
    m.modifierQuantity = MapParse::parseDouble(map, "modifierQuantity");
    m.modifierName = MapParse::parseString(map, "modifierName");
    m.productName = MapParse::parseString(map, "productName");
    m.variantName = MapParse::parseString(map, "variantName");
    m.modifierRemarks = MapParse::parseString(map, "modifierRemarks");
    return m;
}

Json ModifierOrderItemDto::toJson() const {
    Json j = Json::object();
    j["modifierID"] = modifierID;
    j["productID"] = productID;
    j["productName"] = productName;
    j["variantID"] = variantID;
    j["modifierPrice"] = modifierPrice;
    // fromJson does not fill this member, so an item that was only parsed writes the member's
    // default; a caller with an actual price sets it before writing.
    j["modifierActualPrice"] = modifierActualPrice;
    j["modifierValue"] = modifierValue;
    j["modifierQuantity"] = modifierQuantity;
    j["modifierName"] = modifierName;
    j["variantName"] = variantName;
    j["modifierRemarks"] = modifierRemarks;
    return j;
}

CustomAttributeDto CustomAttributeDto::fromJson(const Json& map) {
    CustomAttributeDto a;
    a.attributeID = MapParse::parseInt(map, "attributeID");
    a.name = MapParse::parseString(map, "name");
    a.linkedTo = MapParse::parseString(map, "linkedTo");
    return a;
}

}  // namespace zt_core
