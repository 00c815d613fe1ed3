#pragma once

// The product of the benchmarks, as the product download answers it: every
// key of the record, texts of the lengths seen in real catalogues (about
// 1.4 kB a product). The download benchmarks and the day pages' store read
// the same products.

#include <initializer_list>
#include <string>
#include <variant>

namespace zt_bench {

// One key of the record and its value: a text, or a whole number.
struct SampleField {
    const char* key;
    std::variant<std::string, long long> value;
};

// The fields as JSON members, each followed by a comma.
inline void addFields(std::string& out, std::initializer_list<SampleField> fields) {
    for (const SampleField& field : fields) {
        out += '"';
        out += field.key;
        out += "\":";
        if (const auto* text = std::get_if<std::string>(&field.value)) {
            out += '"';
            out += *text;
            out += '"';
        } else {
            out += std::to_string(std::get<long long>(field.value));
        }
        out += ',';
    }
}

// One product as the back office sends it: every key of the record, texts of
// the lengths seen in real catalogues (about 1.4 kB a product).
inline void addProduct(std::string& out, int id) {
    const std::string n = std::to_string(id);
    out += '{';
    addFields(out, {
        {"variantID", id % 7},
        {"productID", id},
        {"incomeHead", "Sales"},
        {"maxItemSellableQuantity", 10},
        {"productName", "Product " + n + " classic cotton shirt"},
        {"categoryID", id % 40},
        {"subCategoryID", id % 200},
        {"categoryName", "Category " + std::to_string(id % 40)},
        {"brandID", id % 90},
        {"chainMRP", "150.00"},
        {"brandName", "Brand " + std::to_string(id % 90)},
        {"subCategoryName", "Sub-category " + std::to_string(id % 200)},
        {"priceIncludesTaxes", 1},
        {"measurementUnitID", "3"},
        {"costCentre", "Main store"},
        {"isInventoryManaged", 1},
        {"shortDescription", "A soft everyday shirt in washed cotton, regular fit."},
        {"longDescription",
         "Cut from a breathable cotton weave and washed for a soft hand, this shirt keeps its shape through "
         "daily wear. A classic collar, a full button placket and a curved hem that works tucked or untucked. "
         "Machine wash cold with like colours, tumble dry low, warm iron if needed. Sizes run true; see the size "
         "chart for chest and length measurements. Item " +
             n + "."},
        {"tags", "shirt,cotton,men,casual,summer"},
        {"taxIDs", "1,4"},
        {"additionalChargeIDs", "2"},
        {"printerIDs", "1,2"},
        {"variantName", "Blue / M"},
        {"colourID", 3},
        {"colourName", "Blue"},
        {"sizeID", 2},
        {"sizeName", "M"},
        {"styleID", 1},
        {"styleName", "Regular"},
        {"price", std::to_string(100 + id % 900) + ".50"},
        {"MRP", std::to_string(150 + id % 900)},
        {"soldIn", "PCS"},
        {"soldInValue", "1"},
        {"barcode", "89012345" + n},
        {"sku", "SKU-" + n},
        {"inventory", std::to_string(id % 500)},
        {"isActive", 1},
        {"HSNOrSACCode", "620520"},
        {"batchID", 0},
        {"batchName", ""},
        {"enableProductGroup", 0},
        {"lowStockAlertQuantity", "5"},
        {"costPrice", "80.25"},
        {"isSellableOnPOS", 1},
        {"isGoldItem", 0},
        {"incomeHeadID", 12},
        {"incomeHeadName", "Apparel sales"},
        {"weight", "0.35"},
        {"weightUnit", 1},
        {"enableLowStockAlertProduct", 1},
        {"enableLowStockAlert", 1},
        {"imageLocation", "https://images.invalid/products/" + n + "/main.jpg"},
        {"allowManualStockIn", 1},
        {"stockAttributeIDs", ""},
        {"sortOrder", id},
        {"allowVariablePricing", 0},
        {"colorCode", "#1E88E5"},
        {"defaultBatchVariantID", -1},
        {"sellOnStore", 1},
        {"onlinePrice", std::to_string(95 + id % 900)},
        {"sellOnline", 1},
        {"foodTypeTitle", ""},
        {"manufacturerID", id % 30},
        {"manufacturerName", "Maker " + std::to_string(id % 30)},
        {"inventoryBehaviourOnSales", "DECREASE"},
        {"departmentID", id % 12},
        {"departmentName", "Department " + std::to_string(id % 12)},
        {"disableSalesOnStockExpiry", 0}
    });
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
