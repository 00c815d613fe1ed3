#include "zt_core/models/sale/selected_modifier.h"

#include <functional>

#include "zt_core/json/map_parse.h"
#include "zt_core/utils/deep_hash.h"

namespace zt_core {

namespace {

Json productToJson(const Product& p) {
    Json j = Json::object();
    j["id"] = p.id;
    j["categoryId"] = p.categoryId;
    j["subCategoryId"] = p.subCategoryId;
    j["brandId"] = p.brandId;
    j["name"] = p.name;
    j["price"] = p.price;
    j["costPrice"] = p.costPrice;
    j["mrp"] = p.mrp;
    j["taxIds"] = p.taxIds.value_or(QStringList());
    j["chargeIds"] = p.chargeIds.value_or(QStringList());
    j["priceIncludesTaxes"] = p.priceIncludesTaxes.value_or(false);
    j["isProductGroupEnabled"] = p.isProductGroupEnabled.value_or(false);
    j["measurement"] = Json{{"soldInValue", p.measurement.soldInValue}, {"soldIn", p.measurement.soldIn}};
    j["productType"] = p.productType.value_or(QString());
    j["image"] = p.image;
    j["sku"] = p.sku;
    j["enableLowStockAlert"] = p.enableLowStockAlert.value_or(false);
    j["inventory"] = p.inventory;
    j["hasModifier"] = p.hasModifier.value_or(false);
    j["isDynamicPricing"] = p.isDynamicPricing;
    j["inventoryBehaviourOnSales"] = p.inventoryBehaviourOnSales;
    j["allowVariablePricing"] = p.allowVariablePricing.value_or(false);
    j["stockAttributeIds"] = p.stockAttributeIds;
    j["incomeHead"] = p.incomeHead;
    j["manufacturerID"] = p.manufacturerID;
    return j;
}

ProductMeasurement measurementFromJson(const Json& map) {
    ProductMeasurement m;
    m.soldInValue = MapParse::optionalText(map, "soldInValue").value_or(QStringLiteral("Piece"));
    m.soldIn = MapParse::optionalNumberAsInt(map, "soldIn").value_or(1);
    return m;
}

Product productFromJson(const Json& map) {
    Product p;
    p.id = MapParse::optionalNumberAsInt(map, "id").value_or(0);
    p.categoryId = MapParse::optionalNumberAsInt(map, "categoryId");
    p.subCategoryId = MapParse::optionalNumberAsInt(map, "subCategoryId");
    p.brandId = MapParse::optionalNumberAsInt(map, "brandId");
    p.name = MapParse::parseString(map, "name");
    p.price = MapParse::optionalNumberAsDouble(map, "price").value_or(0.0);
    p.costPrice = MapParse::optionalNumberAsDouble(map, "costPrice").value_or(0.0);
    p.mrp = MapParse::optionalNumberAsDouble(map, "mrp").value_or(0.0);
    p.taxIds = MapParse::optionalTextList(map, "taxIds").value_or(QStringList());
    p.chargeIds = MapParse::optionalTextList(map, "chargeIds").value_or(QStringList());
    p.priceIncludesTaxes = MapParse::parseTrueOnly(map, "priceIncludesTaxes");
    p.isProductGroupEnabled = MapParse::parseTrueOnly(map, "isProductGroupEnabled");
    p.measurement = MapParse::recordOrEmpty(map, "measurement", measurementFromJson);
    p.productType = MapParse::parseString(map, "productType");
    p.image = MapParse::optionalText(map, "image");
    p.sku = MapParse::optionalText(map, "sku");
    p.sellOnStore = 1;
    p.enableLowStockAlert = MapParse::parseTrueOnly(map, "enableLowStockAlert");
    p.inventory = MapParse::optionalNumberAsDouble(map, "inventory").value_or(0.0);
    p.hasModifier = MapParse::parseTrueOnly(map, "hasModifier");
    p.isDynamicPricing = MapParse::parseTrueOnly(map, "isDynamicPricing");
    p.inventoryBehaviourOnSales = MapParse::optionalText(map, "inventoryBehaviourOnSales");
    p.allowVariablePricing = MapParse::parseTrueOnly(map, "allowVariablePricing");
    p.stockAttributeIds = MapParse::optionalText(map, "stockAttributeIds");
    p.incomeHead = MapParse::optionalText(map, "incomeHead");
    p.manufacturerID = MapParse::optionalNumberAsInt(map, "manufacturerID");
    return p;
}

}  // namespace

SelectedModifier SelectedModifier::fromJson(const Json& map) {
    SelectedModifier s;
    s.group = MapParse::recordOrEmpty(map, "group", ModifierGroup::fromJson);
    s.modifier = MapParse::recordOrEmpty(map, "modifier", ModifierInfo::fromJson);
    s.product = MapParse::recordOrEmpty(map, "product", productFromJson);
    s.batchVariantId = MapParse::optionalNumberAsInt(map, "batchVariantId").value_or(-1);
    return s;
}

Json SelectedModifier::toJson() const {
    Json j = Json::object();
    j["group"] = group.toJson();
    j["modifier"] = modifier.toJson();
    j["batchVariantId"] = batchVariantId;
    j["product"] = productToJson(product);
    return j;
}

bool SelectedModifier::operator==(const SelectedModifier& other) const {
    return product.id == other.product.id && group.groupId == other.group.groupId;
}

std::size_t SelectedModifier::hashCode() const {
    // From exactly what equality compares: two choices of one product in one
    // group are equal whichever modifier record carried them, so the modifier
    // id must not split their hashes.
    return DeepHash::combineAll({DeepHash::hash(group.groupId), DeepHash::hash(product.id)});
}

}  // namespace zt_core
