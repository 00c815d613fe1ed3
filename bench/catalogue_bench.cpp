/*
 * Times the decoding of one product page, the reading of its records, and both together, so that
 * the cost of each step can be told apart. The page is generated as a JSON tree, written out once
 * as text and shared by the three benchmarks. The combined time should come near the sum of the
 * other two. Rates are given per variant, and also per byte where text is decoded.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench_smoke.h"
#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/product_response.h"

// The product download arrives in pages of 5000 variants. Reading a page into
// records should cost little beside decoding its text, which is the floor.

namespace {

// Sets both the length of the generated list and the item count reported per iteration, so the two
// cannot drift apart.
const int kPageSize = zt_bench::benchSize(5000, 200);

// Returns text, not the tree, because decoding has to start from the characters a reply would
// bring. The tree is freed on return.
std::string productPageText() {
    zt_core::Json list = zt_core::Json::array();
    for (int i = 0; i < kPageSize; ++i) {
        const std::string n = std::to_string(i);
        // Three variants in a row share a product: i = 0, 1 and 2 all get productID 50000, and i =
        // 3 starts 50001. The row mixes numbers, numbers held as strings, empty strings and -1, so
        // decoding and reading meet each of these forms.
        list.push_back({
            {"variantID", 100000 + i},
            {"productID", 50000 + i / 3},
            {"incomeHead", "Sales"},
            {"maxItemSellableQuantity", 10},
            {"productName", "Masala Chai " + n},
            {"categoryID", 12},
            {"subCategoryID", 40 + i % 7},
            {"categoryName", "Beverages"},
            {"brandID", 9},
            {"chainMRP", 150.0},
            {"brandName", "House"},
            {"subCategoryName", "Tea"},
            {"priceIncludesTaxes", 1},
            {"measurementUnitID", "3"},
            {"costCentre", ""},
            {"isInventoryManaged", 1},
            {"shortDescription", "Spiced tea"},
            {"longDescription", "Black tea brewed with milk and spices"},
            {"tags", "hot,tea"},
            {"taxIDs", "1,4"},
            {"additionalChargeIDs", ""},
            {"printerIDs", "2"},
            {"variantName", "Large"},
            {"colourID", -1},
            {"colourName", ""},
            {"sizeID", 3},
            {"sizeName", "L"},
            {"styleID", -1},
            {"styleName", ""},
            {"price", 120.0 + i % 10},
            {"MRP", 150.0},
            {"soldIn", 1},
            {"soldInValue", "Piece"},
            {"barcode", "8901" + n},
            {"sku", "SKU-" + n},
            {"inventory", 42.5},
            {"isActive", 1},
            {"HSNOrSACCode", "0902"},
            {"batchID", -1},
            {"batchName", ""},
            {"enableProductGroup", 0},
            {"lowStockAlertQuantity", 5},
            {"costPrice", 80.25},
            {"isSellableOnPOS", 1},
            {"isGoldItem", 0},
            {"incomeHeadID", 2},
            {"incomeHeadName", "Sales"},
            {"weight", "0.5"},
            {"weightUnit", 1},
            {"enableLowStockAlertProduct", 0},
            {"enableLowStockAlert", 0},
            {"imageLocation", "products/" + n + ".png"},
            {"allowManualStockIn", 1},
            {"stockAttributeIDs", ""},
            {"sortOrder", i},
            {"allowVariablePricing", 0},
            {"colorCode", "#aa3300"},
            {"defaultBatchVariantID", -1},
            {"sellOnStore", 1},
            {"onlinePrice", 125.0},
            {"sellOnline", 0},
            {"foodTypeTitle", "VEG"},
            {"manufacturerID", 4},
            {"manufacturerName", "Acme"},
            {"inventoryBehaviourOnSales", "DECREASE"},
            {"departmentID", 2},
            {"departmentName", "Cafe"},
            {"disableSalesOnStockExpiry", 0},
        });
    }
    const zt_core::Json page = {{"productList", list},       {"storeLogID", 77},           {"chainLogID", 78},
                                {"queryExecutionTime", 0.2}, {"arrayConversionTime", 0.1}, {"chainLogIDTime", 0},
                                {"storeLogIDTime", 0},       {"totalTime", 0.35}};
    return page.dump();
}

const std::string& pageText() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The benchmarks call this before their timed loops, which keeps the building out of
    // the figures.
    static const std::string text = productPageText();
    return text;
}

void BM_ProductPageParseOnly(benchmark::State& state) {
    const std::string& text = pageText();
    for (auto _ : state) {
        // The decoded tree is a temporary that dies with this statement, so the time includes
        // freeing it as well as building it.
        benchmark::DoNotOptimize(zt_core::Json::parse(text));
    }
    state.SetItemsProcessed(state.iterations() * kPageSize);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ProductPageParseOnly)->Unit(benchmark::kMillisecond);

void BM_ProductPageParseAndRead(benchmark::State& state) {
    const std::string& text = pageText();
    for (auto _ : state) {
        // Declared inside the loop so that each iteration decodes afresh and also pays for freeing
        // the tree, as the decoding benchmark does.
        const zt_core::Json reply = zt_core::Json::parse(text);
        benchmark::DoNotOptimize(zt_core::ProductResponse::fromJson(reply));
    }
    state.SetItemsProcessed(state.iterations() * kPageSize);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ProductPageParseAndRead)->Unit(benchmark::kMillisecond);

// The records alone, from a reply already decoded.
void BM_ProductPageReadOnly(benchmark::State& state) {
    // Decoded once, outside the timed loop. Being const, the tree cannot be moved from by the
    // reader, so each iteration reads the same full page.
    const zt_core::Json reply = zt_core::Json::parse(pageText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(zt_core::ProductResponse::fromJson(reply));
    }
    // No byte rate is set here, since the loop touches no text.
    state.SetItemsProcessed(state.iterations() * kPageSize);
}
BENCHMARK(BM_ProductPageReadOnly)->Unit(benchmark::kMillisecond);

}  // namespace
