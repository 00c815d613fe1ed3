#include "zt_core/models/sale/bundle_info.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

BundleInfo BundleInfo::fromJson(const Json& map) {
    BundleInfo b;
    b.bundleId = MapParse::optionalNumberAsInt(map, "bundleId").value_or(0);
    b.bundleName = MapParse::parseString(map, "bundleName");
    b.bundlePrice = MapParse::parseDouble(map, "bundlePrice");
    b.isDynamicPrice = MapParse::parseTrueOnly(map, "isDynamicPrice");
    b.bundleQty = MapParse::parseDouble(map, "bundleQty");
    b.minimumPrice = MapParse::parseDouble(map, "minimumPrice");
    b.maximumPrice = MapParse::parseDouble(map, "maximumPrice");
    b.isDynamicTax = MapParse::parseTrueOnly(map, "isDynamicTax");
    b.setAsDefault = MapParse::parseTrueOnly(map, "setAsDefault");
    b.displayBundleItemsOnInvoice = MapParse::parseTrueOnly(map, "displayBundleItemsOnInvoice");
    return b;
}

Json BundleInfo::toJson() const {
    Json j = Json::object();
    j["bundleId"] = bundleId;
    j["bundleName"] = bundleName;
    j["bundlePrice"] = bundlePrice;
    j["isDynamicPrice"] = isDynamicPrice;
    j["bundleQty"] = bundleQty;
    j["minimumPrice"] = minimumPrice;
    j["maximumPrice"] = maximumPrice;
    j["isDynamicTax"] = isDynamicTax;
    j["setAsDefault"] = setAsDefault;
    j["displayBundleItemsOnInvoice"] = displayBundleItemsOnInvoice;
    return j;
}

}  // namespace zt_core
