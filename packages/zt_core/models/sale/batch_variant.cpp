#include "zt_core/models/sale/batch_variant.h"

#include <string>

#include "zt_core/json/map_parse.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

std::string attributeKey(std::size_t index) { return "attribute" + std::to_string(index + 1); }

}  // namespace

BatchVariant BatchVariant::fromJson(const Json& map) {
    BatchVariant b;
    b.id = MapParse::parseInt(map, "id");
    b.productId = MapParse::parseInt(map, "productId");
    b.name = MapParse::parseString(map, "name");
    b.inventory = MapParse::parseDouble(map, "inventory");
    b.mrp = MapParse::parseDouble(map, "mrp");
    b.sellingPrice = MapParse::parseDouble(map, "sellingPrice");
    b.costPrice = MapParse::parseDouble(map, "costPrice");
    b.serialNumber = MapParse::optionalText(map, "serialNumber");
    b.barcode = MapParse::optionalText(map, "barcode");
    b.manufacturingDate = MapParse::optionalText(map, "manufacturingDate");
    b.expiryDate = MapParse::optionalText(map, "expiryDate");
    b.productName = MapParse::optionalText(map, "productName");
    b.voucherCode = MapParse::optionalText(map, "voucherCode");
    for (std::size_t i = 0; i < b.attributes.size(); ++i) b.attributes[i] = MapParse::optionalText(map, attributeKey(i));
    return b;
}

Json BatchVariant::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["productId"] = productId;
    j["name"] = name;
    j["inventory"] = inventory;
    j["mrp"] = mrp;
    j["sellingPrice"] = sellingPrice;
    j["costPrice"] = costPrice;
    j["serialNumber"] = serialNumber;
    j["barcode"] = barcode;
    j["manufacturingDate"] = manufacturingDate;
    j["expiryDate"] = expiryDate;
    j["productName"] = productName;
    j["voucherCode"] = voucherCode;
    for (std::size_t i = 0; i < attributes.size(); ++i) j[attributeKey(i)] = attributes[i];
    return j;
}

std::optional<QString> BatchVariant::getByKey(const QString& key) const {
    if (key == QLatin1String("inventory")) return doubleToQString(inventory);
    if (key == QLatin1String("mrp")) return doubleToQString(mrp);
    if (key == QLatin1String("sellingPrice")) return doubleToQString(sellingPrice);
    if (key == QLatin1String("costPrice")) return doubleToQString(costPrice);
    if (key == QLatin1String("serialNumber")) return serialNumber;
    if (key == QLatin1String("barcode")) return barcode;
    if (key == QLatin1String("manufacturingDate")) return manufacturingDate;
    if (key == QLatin1String("expiryDate")) return expiryDate;
    if (key == QLatin1String("productName")) return productName;
    if (key == QLatin1String("voucherCode")) return voucherCode;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        if (key == QString::fromStdString(attributeKey(i))) return attributes[i];
    }
    return std::nullopt;
}

}  // namespace zt_core
