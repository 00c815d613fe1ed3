/*
 * Writes one stock line as a flat JSON object, with some members sent under more than one key.
 */
#include "zt_core/models/inventory/new_stock_item.h"

namespace zt_core {

Json NewStockItem::toJson() const {
    Json j = Json::object();
    j["productID"] = productID;
    j["variantID"] = productID;
    j["quantity"] = quantity;
    // The line holds a single amount, so a quantity of 5 is also 5 ordered and 5 new.
    j["quantityOrdered"] = quantity;
    j["newQuantity"] = quantity;
    j["productActualPrice"] = productActualPrice;
    j["orderSubID"] = orderSubID;
    j["itemSales"] = itemSales;
    j["productValue"] = productValue;
    j["productName"] = productName;
    // Assigned whether or not a batch variant is set, so the set of keys is the same for each
    // line.
    j["batchVariantID"] = batchVariantID;
    j["batchVariantName"] = batchVariantName;
    j["priceIncludesTaxes"] = priceIncludesTaxes;
    j["discountValues"] = discountValues;
    j["taxableValue"] = taxableValue;
    j["unitID"] = unitID;
    j["status"] = status;
    j["costPrice"] = costPrice;
    j["purchaseOrderSubID"] = purchaseOrderSubID;
    return j;
}

}  // namespace zt_core
