#include "zt_core/models/catalogue/product_complete_detail.h"

namespace zt_core {

Json ProductCompleteDetail::toJson() const {
    Json out = Json::object();
    out["productId"] = productId;
    out["categoryId"] = categoryId;
    out["categoryName"] = categoryName;
    out["subCategoryId"] = subCategoryId;
    out["subCategoryName"] = subCategoryName;
    out["brandID"] = brandID;
    out["brandName"] = brandName;
    out["incomeHeadID"] = incomeHeadID;
    out["incomeHeadName"] = incomeHeadName;
    out["soldIn"] = soldIn;
    out["soldInValue"] = soldInValue;
    out["costPrice"] = costPrice;
    out["barcode"] = barcode;
    out["sku"] = sku;
    out["hsnOrSACCode"] = hsnOrSACCode;
    out["productType"] = productType;
    out["additionalChargeIDs"] = additionalChargeIDs;
    out["mrp"] = mrp;
    out["enableLowStockAlertProduct"] = enableLowStockAlertProduct;
    out["stockAttributeIDs"] = stockAttributeIDs;
    out["enableProductGroup"] = enableProductGroup;
    out["manufacturerID"] = manufacturerID;
    out["manufacturerName"] = manufacturerName;
    out["inventoryBehaviourOnSales"] = inventoryBehaviourOnSales;
    return out;
}

}  // namespace zt_core
