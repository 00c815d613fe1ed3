#pragma once

// The product of the benchmarks, as the product download answers it: every
// key of the record, texts of the lengths seen in real catalogues (about
// 1.4 kB a product). The download benchmarks and the day pages' store read
// the same products.

#include <string>

namespace zt_bench {

inline void addText(std::string& out, const char* key, const std::string& value) {
    out += '"';
    out += key;
    out += "\":\"";
    out += value;
    out += "\",";
}

inline void addNumber(std::string& out, const char* key, long long value) {
    out += '"';
    out += key;
    out += "\":";
    out += std::to_string(value);
    out += ',';
}

// One product as the back office sends it: every key of the record, texts of
// the lengths seen in real catalogues (about 1.4 kB a product).
inline void addProduct(std::string& out, int id) {
    const std::string n = std::to_string(id);
    out += '{';
    addNumber(out, "variantID", id % 7);
    addNumber(out, "productID", id);
    addText(out, "incomeHead", "Sales");
    addNumber(out, "maxItemSellableQuantity", 10);
    addText(out, "productName", "Product " + n + " classic cotton shirt");
    addNumber(out, "categoryID", id % 40);
    addNumber(out, "subCategoryID", id % 200);
    addText(out, "categoryName", "Category " + std::to_string(id % 40));
    addNumber(out, "brandID", id % 90);
    addText(out, "chainMRP", "150.00");
    addText(out, "brandName", "Brand " + std::to_string(id % 90));
    addText(out, "subCategoryName", "Sub-category " + std::to_string(id % 200));
    addNumber(out, "priceIncludesTaxes", 1);
    addText(out, "measurementUnitID", "3");
    addText(out, "costCentre", "Main store");
    addNumber(out, "isInventoryManaged", 1);
    addText(out, "shortDescription", "A soft everyday shirt in washed cotton, regular fit.");
    addText(out, "longDescription",
            "Cut from a breathable cotton weave and washed for a soft hand, this shirt keeps its shape through "
            "daily wear. A classic collar, a full button placket and a curved hem that works tucked or untucked. "
            "Machine wash cold with like colours, tumble dry low, warm iron if needed. Sizes run true; see the size "
            "chart for chest and length measurements. Item " +
                n + ".");
    addText(out, "tags", "shirt,cotton,men,casual,summer");
    addText(out, "taxIDs", "1,4");
    addText(out, "additionalChargeIDs", "2");
    addText(out, "printerIDs", "1,2");
    addText(out, "variantName", "Blue / M");
    addNumber(out, "colourID", 3);
    addText(out, "colourName", "Blue");
    addNumber(out, "sizeID", 2);
    addText(out, "sizeName", "M");
    addNumber(out, "styleID", 1);
    addText(out, "styleName", "Regular");
    addText(out, "price", std::to_string(100 + id % 900) + ".50");
    addText(out, "MRP", std::to_string(150 + id % 900));
    addText(out, "soldIn", "PCS");
    addText(out, "soldInValue", "1");
    addText(out, "barcode", "89012345" + n);
    addText(out, "sku", "SKU-" + n);
    addText(out, "inventory", std::to_string(id % 500));
    addNumber(out, "isActive", 1);
    addText(out, "HSNOrSACCode", "620520");
    addNumber(out, "batchID", 0);
    addText(out, "batchName", "");
    addNumber(out, "enableProductGroup", 0);
    addText(out, "lowStockAlertQuantity", "5");
    addText(out, "costPrice", "80.25");
    addNumber(out, "isSellableOnPOS", 1);
    addNumber(out, "isGoldItem", 0);
    addNumber(out, "incomeHeadID", 12);
    addText(out, "incomeHeadName", "Apparel sales");
    addText(out, "weight", "0.35");
    addNumber(out, "weightUnit", 1);
    addNumber(out, "enableLowStockAlertProduct", 1);
    addNumber(out, "enableLowStockAlert", 1);
    addText(out, "imageLocation", "https://images.invalid/products/" + n + "/main.jpg");
    addNumber(out, "allowManualStockIn", 1);
    addText(out, "stockAttributeIDs", "");
    addNumber(out, "sortOrder", id);
    addNumber(out, "allowVariablePricing", 0);
    addText(out, "colorCode", "#1E88E5");
    addNumber(out, "defaultBatchVariantID", -1);
    addNumber(out, "sellOnStore", 1);
    addText(out, "onlinePrice", std::to_string(95 + id % 900));
    addNumber(out, "sellOnline", 1);
    addText(out, "foodTypeTitle", "");
    addNumber(out, "manufacturerID", id % 30);
    addText(out, "manufacturerName", "Maker " + std::to_string(id % 30));
    addText(out, "inventoryBehaviourOnSales", "DECREASE");
    addNumber(out, "departmentID", id % 12);
    addText(out, "departmentName", "Department " + std::to_string(id % 12));
    addNumber(out, "disableSalesOnStockExpiry", 0);
    out.back() = '}';
}

// The product download's answer of the products `first` to `last`.
inline std::string sampleProductPage(int first, int last) {
    std::string body = "{\"productList\":[";
    body.reserve(static_cast<std::size_t>(last - first + 1) * 1500);
    for (int id = first; id <= last; ++id) {
        if (id != first) body += ',';
        addProduct(body, id);
    }
    body += "],\"storeLogID\":1,\"chainLogID\":1,\"queryExecutionTime\":0.5,\"arrayConversionTime\":0.1,"
            "\"chainLogIDTime\":0.01,\"storeLogIDTime\":0.01,\"totalTime\":0.7}";
    return body;
}

}  // namespace zt_bench
