#include "zt_core/models/catalogue/product.h"

namespace zt_core {

Json ProductMeasurement::toJson() const {
    Json j = Json::object();
    j["soldInValue"] = soldInValue;
    j["soldIn"] = soldIn;
    return j;
}

bool Product::isNegativeProduct() const {
    return inventoryBehaviourOnSales && *inventoryBehaviourOnSales == QLatin1String("INCREASE");
}

Json Product::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["categoryId"] = categoryId;
    j["subCategoryId"] = subCategoryId;
    j["name"] = name;
    j["price"] = price;
    j["costPrice"] = costPrice;
    j["taxIds"] = taxIds;
    j["priceIncludesTaxes"] = priceIncludesTaxes;
    j["isProductGroupEnabled"] = isProductGroupEnabled;
    j["measurement"] = measurement.toJson();
    j["productType"] = productType;
    j["image"] = image;
    j["sku"] = sku;
    j["sellOnStore"] = sellOnStore;
    j["barcode"] = barcode;
    j["enableLowStockAlert"] = enableLowStockAlert;
    j["inventory"] = inventory;
    j["hasModifier"] = hasModifier;
    j["isDynamicPricing"] = isDynamicPricing;
    j["stockAttributeIds"] = stockAttributeIds;
    j["incomeHead"] = incomeHead;
    j["manufacturerID"] = manufacturerID;
    j["hsnCode"] = hsnCode;
    return j;
}

}  // namespace zt_core
