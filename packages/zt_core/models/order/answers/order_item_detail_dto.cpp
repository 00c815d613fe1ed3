#include "zt_core/models/order/answers/order_item_detail_dto.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

namespace {

// Older answers send the bundle details as a JSON text, newer ones as the
// object or list itself; both are kept as text.
std::optional<QString> readBundleDetails(const Json& map) {
    const Json* v = MapParse::lookup(map, "bundleDetails");
    if (!v) return std::nullopt;
    if (v->is_string()) return QString::fromStdString(v->get_ref<const std::string&>());
    if (v->is_object() || v->is_array()) return QString::fromStdString(v->dump());
    return QString::fromStdString(jsonTextForm(*v));
}

}  // namespace

OrderItemDetailDto OrderItemDetailDto::fromJson(const Json& map) {
    OrderItemDetailDto d;
    d.productID = MapParse::parseInt(map, "productID");
    d.productName = MapParse::parseString(map, "productName");
    d.orderID = MapParse::parseString(map, "orderID");
    d.orderSubID = MapParse::parseString(map, "orderSubID");
    d.batchVariantName = MapParse::parseString(map, "batchVariantName");
    d.bundleID = MapParse::parseBundleId(map, "bundleID");
    d.bundleSubID = MapParse::parseBundleId(map, "bundleSubID");
    d.bundleName = MapParse::parseString(map, "bundleName");
    d.bundlePrice = MapParse::parseDouble(map, "bundlePrice");
    d.bundleQuantity = MapParse::parseInt(map, "bundleQuantity");
    d.displayBundleItemsOnInvoice = MapParse::parseInt(map, "displayBundleItemsOnInvoice");
    d.productActualPrice = MapParse::parseDouble(map, "productActualPrice");
    d.productBasePrice = MapParse::parseDouble(map, "productBasePrice");
    d.productValue = MapParse::parseDouble(map, "productValue");
    d.mrp = MapParse::parseDouble(map, "MRP");
    d.quantityOrdered = MapParse::parseDouble(map, "quantityOrdered");
    d.displayQuantityOrdered = MapParse::parseDouble(map, "displayQuantityOrdered");
    d.taxIDs = MapParse::parseString(map, "taxIDs");
    d.taxNames = MapParse::parseString(map, "taxNames");
    d.taxPercentages = MapParse::parseString(map, "taxPercentages");
    d.taxValues = MapParse::parseString(map, "taxValues");
    d.totalTaxValue = MapParse::parseDouble(map, "totalTaxValue");
    d.taxableValue = MapParse::parseDouble(map, "taxableValue");
    d.totalModifierValue = MapParse::parseDouble(map, "totalModifierValue");
    d.additionalChargeIDs = MapParse::parseString(map, "additionalChargeIDs");
    d.additionalChargePrices = MapParse::parseString(map, "additionalChargePrices");
    d.additionalChargeValues = MapParse::parseString(map, "additionalChargeValues");
    d.additionalChargeNames = MapParse::parseString(map, "additionalChargeNames");
    d.discountIDs = MapParse::parseString(map, "discountIDs");
    d.discountValues = MapParse::parseString(map, "discountValues");
    d.discountTotalValue = MapParse::parseDouble(map, "discountTotalValue");
    d.discountNames = MapParse::parseString(map, "discountNames");
    d.discountType = MapParse::parseString(map, "discountType");
    d.discountPrices = MapParse::parseString(map, "discountPrices");
    d.voidQuantity = MapParse::parseDouble(map, "voidQuantity");
    d.isVoid = MapParse::parseInt(map, "isVoid");
    d.voidTimeLocal = MapParse::parseString(map, "voidTimeLocal");
    d.voidTimeUTC = MapParse::parseString(map, "voidTimeUTC");
    d.voidAmount = MapParse::parseDouble(map, "voidAmount");
    d.voidUser = MapParse::parseString(map, "voidUser");
    d.voidRemarks = MapParse::parseString(map, "voidRemarks");
    d.displayUnitID = MapParse::parseInt(map, "displayUnitID");
    d.displayUnitName = MapParse::parseString(map, "displayUnitName");
    d.measurementUnitID = MapParse::parseInt(map, "measurementUnitID");
    d.soldIn = MapParse::parseString(map, "soldIn");
    d.hsnOrSacCode = MapParse::parseString(map, "HSNOrSACCode");
    d.batchVariantId = MapParse::parseInt(map, "batchVariantID");
    d.bundleAppliedQuantity = MapParse::parseInt(map, "bundleAppliedQuantity");
    d.itemSales = MapParse::parseDouble(map, "itemSales");
    d.isPriceInclusive = MapParse::parseInt(map, "isPriceInclusive");
    d.incomeHead = MapParse::parseString(map, "incomeHead");
    d.categoryID = MapParse::parseInt(map, "categoryID");
    d.subCategoryID = MapParse::parseInt(map, "subCategoryID");
    d.brandID = MapParse::parseInt(map, "brandID");
    d.manufacturerID = MapParse::parseInt(map, "manufacturerID");
    d.bundleDetails = readBundleDetails(map);
    d.modifierArrayList = MapParse::optionalList(map, "modifierArrayList", &ModifierOrderItemDto::fromJson);
    return d;
}

Json OrderItemDetailDto::toJson() const {
    Json out = Json::object();
    out["productID"] = productID;
    out["productName"] = productName;
    out["orderID"] = orderID;
    out["orderSubID"] = orderSubID;
    out["batchVariantName"] = batchVariantName;
    out["bundleID"] = bundleID;
    out["bundleSubID"] = bundleSubID;
    out["bundleName"] = bundleName;
    out["bundlePrice"] = bundlePrice;
    out["bundleQuantity"] = bundleQuantity;
    out["displayBundleItemsOnInvoice"] = displayBundleItemsOnInvoice;
    out["productActualPrice"] = productActualPrice;
    out["productBasePrice"] = productBasePrice;
    out["productValue"] = productValue;
    out["MRP"] = mrp;
    out["itemSales"] = itemSales;
    out["quantityOrdered"] = quantityOrdered;
    out["taxIDs"] = taxIDs;
    out["taxValues"] = taxValues;
    out["taxPercentages"] = taxPercentages;
    out["taxNames"] = taxNames;
    out["totalTaxValue"] = totalTaxValue;
    out["taxableValue"] = taxableValue;
    out["totalModifierValue"] = totalModifierValue;
    out["additionalChargeIDs"] = additionalChargeIDs;
    out["additionalChargePrices"] = additionalChargePrices;
    out["additionalChargeValues"] = additionalChargeValues;
    out["additionalChargeNames"] = additionalChargeNames;
    out["discountIDs"] = discountIDs;
    out["discountValues"] = discountValues;
    out["discountTotalValue"] = discountTotalValue;
    out["discountNames"] = discountNames;
    out["discountType"] = discountType;
    out["discountPrices"] = discountPrices;
    out["voidQuantity"] = voidQuantity;
    out["isVoid"] = isVoid;
    out["voidTimeLocal"] = voidTimeLocal;
    out["voidTimeUTC"] = voidTimeUTC;
    out["voidAmount"] = voidAmount;
    out["voidUser"] = voidUser;
    out["voidRemarks"] = voidRemarks;
    out["HSNOrSACCode"] = hsnOrSacCode;
    out["measurementUnitID"] = measurementUnitID;
    out["soldIn"] = soldIn;
    out["batchVariantId"] = batchVariantId;
    out["bundleAppliedQuantity"] = bundleAppliedQuantity;
    out["isPriceInclusive"] = isPriceInclusive;
    out["modifierArrayList"] = field::optionalListToJson(modifierArrayList);
    out["bundleDetails"] = bundleDetails;
    return out;
}

std::vector<BundleDetailDto> OrderItemDetailDto::parsedBundleDetails() const {
    std::vector<BundleDetailDto> out;
    if (!bundleDetails || bundleDetails->trimmed().isEmpty()) return out;
    const Json decoded = parseJsonText(bundleDetails->toStdString());
    if (decoded.is_array()) {
        for (const Json& element : decoded) {
            if (element.is_object()) out.push_back(BundleDetailDto::fromJson(element));
        }
    } else if (decoded.is_object()) {
        out.push_back(BundleDetailDto::fromJson(decoded));
    }
    return out;
}

std::optional<BundleDetailDto> OrderItemDetailDto::bundleDetail() const {
    const std::vector<BundleDetailDto> details = parsedBundleDetails();
    if (details.empty()) return std::nullopt;
    for (const BundleDetailDto& detail : details) {
        if (detail.bundleProductID == productID) return detail;
    }
    return details.front();
}

qint64 OrderItemDetailDto::effectiveBundleAppliedQuantity() const {
    const auto detail = bundleDetail();
    if (detail && detail->bundleAppliedQuantity >= 1) return detail->bundleAppliedQuantity;
    if (bundleAppliedQuantity > 0) return bundleAppliedQuantity;
    return 0;
}

std::optional<qint64> OrderItemDetailDto::effectiveBundleQuantity() const {
    const auto detail = bundleDetail();
    if (detail && detail->bundleQuantity >= 1) return detail->bundleQuantity;
    if (bundleQuantity > 0) return bundleQuantity;
    return std::nullopt;
}

}  // namespace zt_core
