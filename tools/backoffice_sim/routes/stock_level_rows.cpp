/*
 * Answers stock questions from the demo catalogue: a level report for a whole store and, for one
 * product id, its batch variants, the stock held and the stock per store. The product lookups
 * first turn the id into catalogue row indexes and then read those rows; for an unknown id two of
 * them return nullopt and the held stock is 0. Store figures go through one shared rule that
 * adjusts the catalogue's stock, while the held stock is the plain catalogue sum. When a count of
 * generated rows is set, the report returns those instead. The state is only read.
 */
#include "tools/backoffice_sim/routes/stock_level_rows.h"

#include <cmath>
#include <vector>

#include "tools/backoffice_sim/core/demo_data.h"

namespace backoffice_sim {

namespace {

// The catalogue rows (by index) of a product id: a sized family's three
// variants share the id family + 1, any other row is 100000 + index + 1.
std::vector<int> stockLevelCatalogueRows(qint64 productId, const SimState& state) {
    // The id is turned into candidate indexes by arithmetic, and each candidate is confirmed with
    // DemoData::productId, so a number that fits the formula but belongs to another kind of row
    // gives an empty list.
    const int count = state.data.productCount();
    std::vector<int> rows;
    if (productId > 100000) {
        const qint64 index = productId - 100001;
        // Id 100008 gives index 7, kept only if row 7 really carries that id. The count is tested
        // first, so a huge id never reaches the cast to int.
        if (index < count && DemoData::productId(static_cast<int>(index)) == productId) rows.push_back(static_cast<int>(index));
        return rows;
    }
    const qint64 family = productId - 1;
    // Family ids go up in threes: id 4 is family 3 and covers rows 9 to 11, while id 5 gives 4,
    // which is no family start. Zero and negative ids end here too.
    if (family < 0 || family % 3 != 0) return rows;
    for (qint64 index = family * 3; index < family * 3 + 3 && index < count; ++index) {
        if (DemoData::productId(static_cast<int>(index)) == productId) rows.push_back(static_cast<int>(index));
    }
    return rows;
}

// The stock may be a number or a text. A text that does not parse, like any other type, counts as
// 0.
double stockLevelCatalogueStock(const Json& product) {
    const auto it = product.find("inventory");
    if (it == product.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return QString::fromStdString(it->get<std::string>()).toDouble();
    return 0;
}

// The stock of a catalogue row in a store: the catalogue's in the retail
// store (every eleventh with three quarters more, so the till cuts it), a
// small one in the restaurant that runs from -3 to 5.
std::optional<double> stockLevelStoreStock(int index, const Json& product, qint64 store) {
    // A catalogue stock of 20 at index 11 becomes 20.75 in the retail store and 20 mod 9 - 3 = -1
    // in the restaurant. Any other store gets nullopt, which callers can tell from a stock of 0.
    const double stock = stockLevelCatalogueStock(product);
    if (store == DemoData::kRetailStore) return stock + (index % 11 == 0 ? 0.75 : 0);
    if (store == DemoData::kRestaurantStore) return std::fmod(stock, 9) - 3;
    return std::nullopt;
}

// A value that is not a text, a number included, comes back as an empty string.
QString stockLevelText(const Json& product, const char* key) {
    const auto it = product.find(key);
    return it != product.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

double stockLevelNumber(const Json& product, const char* key) {
    const auto it = product.find(key);
    if (it == product.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return QString::fromStdString(it->get<std::string>()).toDouble();
    return 0;
}

// Everything follows from the index, so repeated reports are identical. Index 41 has the barcode
// GS00000042.
Json generatedStockLevelRow(int index) {
    static const char* const categories[] = {"Beverages", "Snacks", "Dairy", "Bakery", "Household"};
    static const char* const brands[] = {"Sellory Basics", "Acme", "Demo Foods", "Fresh Farm"};
    // Runs from -5 to 44 with a half on every fourth row, so negative, zero and fractional stocks
    // all occur: index 0 gives -4.5, index 5 gives 0.
    const double stock = (index % 50) - 5 + (index % 4 == 0 ? 0.5 : 0);
    return {{"variantID", index + 1},
            {"productID", index + 1},
            {"inventory", stock},
            {"inventoryCost", stock * 12.5},
            {"barcode", QStringLiteral("GS%1").arg(index + 1, 8, 10, QChar(u'0'))},
            {"sku", QStringLiteral("SKU-%1").arg(index + 1)},
            {"productName", QStringLiteral("Generated item %1").arg(index + 1)},
            {"variantName", ""},
            {"unitName", "Piece"},
            {"categoryName", categories[index % 5]},
            {"brandName", brands[index % 4]},
            {"subCategoryName", ""},
            {"displayMRP", 20},
            {"isEnableProductGroup", index % 9 == 0 ? 1 : 0}};
}

}  // namespace

SimReply stockLevelReport(const Json& body, SimState& state) {
    // Generated rows take precedence, and the asked source is not looked at.
    if (state.generatedStockLevelRows > 0) {
        Json rows = Json::array();
        for (int i = 0; i < state.generatedStockLevelRows; ++i) rows.push_back(generatedStockLevelRow(i));
        return jsonReply({{"status", true}, {"count", state.generatedStockLevelRows}, {"variantList", std::move(rows)}});
    }
    const QString source = body.contains("sourceID") && body["sourceID"].is_string()
                                   ? QString::fromStdString(body["sourceID"].get<std::string>())
                                   : QString();
    // A sourceID that is missing, not a text or not a whole number leaves ok false, and the reply
    // is then a success with no rows.
    bool ok = false;
    const qint64 store = source.toLongLong(&ok);
    Json rows = Json::array();
    if (ok && body.value("sourceType", std::string()) == "STORE") {
        for (int index = 0; index < state.data.productCount(); ++index) {
            const Json product = state.data.product(index);
            const std::optional<double> stock = stockLevelStoreStock(index, product, store);
            // Whether there is a stock depends on the store alone, so the first nullopt holds for
            // all rows and the loop can end.
            if (!stock) break;
            // Every third block of three rows is flagged: 0 to 2, 9 to 11, and so on.
            const bool grouped = (index / 3) % 3 == 0;
            // The cost is 60 percent of the price times the stock, rounded to two decimals: 10.75
            // pieces at 40 cost 258. A negative stock gives a negative cost.
            rows.push_back({{"variantID", product.value("variantID", Json(0))},
                            {"productID", product.value("productID", Json(0))},
                            {"inventory", *stock},
                            {"inventoryCost", std::round(*stock * stockLevelNumber(product, "price") * 60) / 100},
                            {"barcode", stockLevelText(product, "barcode")},
                            {"sku", stockLevelText(product, "sku")},
                            {"productName", stockLevelText(product, "productName")},
                            {"variantName", stockLevelText(product, "variantName")},
                            {"unitName", stockLevelText(product, "soldInValue")},
                            {"categoryName", stockLevelText(product, "categoryName")},
                            {"brandName", stockLevelText(product, "brandName")},
                            {"subCategoryName", stockLevelText(product, "subCategoryName")},
                            {"displayMRP", stockLevelNumber(product, "mrp")},
                            {"enableProductGroup", grouped ? 1 : 0}});
        }
    }
    // Counted before the reply is built, because rows is moved away there.
    const auto count = static_cast<qint64>(rows.size());
    return jsonReply({{"status", true}, {"count", count}, {"variantList", std::move(rows)}});
}

// The catalogue variants come first with their retail stock, followed by three made-up ones whose
// ids are the product id with 7, 8 or 9 appended, such as 47 to 49 for product 4.
std::optional<Json> catalogueProductGroup(qint64 productId, const SimState& state) {
    const std::vector<int> indexes = stockLevelCatalogueRows(productId, state);
    if (indexes.empty()) return std::nullopt;
    Json rows = Json::array();
    for (int index : indexes) {
        const Json product = state.data.product(index);
        const QString name = stockLevelText(product, "variantName");
        rows.push_back({{"batchVariantID", product.value("variantID", Json(0))},
                        {"batchVariantName", name.isEmpty() ? stockLevelText(product, "productName") : name},
                        {"inventory", stockLevelStoreStock(index, product, DemoData::kRetailStore).value_or(0)},
                        {"sku", stockLevelText(product, "sku")}});
    }
    // The shapes a back office sends too: stock as texts, a variant known by
    // its id alone.
    rows.push_back({{"batchVariantID", productId * 10 + 7}, {"batchVariantName", "Loose"}, {"inventory", "7"}});
    // Here the name comes under variantName instead of batchVariantName, and the sku is blank but
    // not empty.
    rows.push_back({{"batchVariantID", productId * 10 + 8}, {"variantName", "Open pack"}, {"inventory", "7.5"},
                    {"sku", " "}});
    // Both names are blank, and the stock is a negative number under currentInventory.
    rows.push_back({{"batchVariantID", productId * 10 + 9}, {"batchVariantName", "  "}, {"variantName", ""},
                    {"currentInventory", -3}});
    return Json{{"status", true}, {"productID", productId}, {"data", std::move(rows)}};
}

double catalogueHeldStock(qint64 productId, const SimState& state) {
    double held = 0;
    // The retail store's extra 0.75 is not included, so this can be lower than the retail figure
    // for the same product.
    for (int index : stockLevelCatalogueRows(productId, state)) held += stockLevelCatalogueStock(state.data.product(index));
    return held;
}

std::optional<Json> catalogueStoreInventory(qint64 productId, std::optional<qint64> batchVariantId,
                                            const SimState& state) {
    const std::vector<int> indexes = stockLevelCatalogueRows(productId, state);
    if (indexes.empty()) return std::nullopt;
    double retail = 0;
    for (int index : indexes) {
        const Json product = state.data.product(index);
        // Without a variant id all rows of the product are summed. An id that matches none of them
        // leaves retail at 0, and the reply is still sent.
        if (batchVariantId && product.value("variantID", Json(0)).get<qint64>() != *batchVariantId) continue;
        retail += stockLevelStoreStock(index, product, DemoData::kRetailStore).value_or(0);
    }
    // The restaurant's stock travels as a text, whole for the product and
    // with a fraction for a variant (which the till reads as 0).
    const QString restaurantText = batchVariantId ? QStringLiteral("7.5") : QStringLiteral("7");
    // The fraction is cut from the retail sum, not from each row. A retail stock of 20.75 gives 27
    // for the product and 20 for a variant, while the retail row keeps 20.75.
    const qint64 total = static_cast<qint64>(std::trunc(retail)) + (batchVariantId ? 0 : 7);
    Json rows = Json::array();
    rows.push_back({{"storeID", DemoData::kRetailStore}, {"storeName", "Demo Retail"}, {"inventory", retail},
                    {"incomingInventory", 0}, {"outgoingInventory", 0}});
    rows.push_back({{"storeID", DemoData::kRestaurantStore}, {"storeName", "Demo Restaurant"},
                    {"inventory", restaurantText}, {"incomingInventory", 0}, {"outgoingInventory", 0}});
    return Json{{"status", true}, {"total", total}, {"data", std::move(rows)}};
}

}  // namespace backoffice_sim
