/*
 * Answers four back-office reports as JSON: sales per product, sales per employee, sales per
 * entity and stock movement. Each handler first looks at a row count in the state; when that is
 * above zero it returns that many made-up rows, computed from their index alone, and reads neither
 * the request nor the stored data. Otherwise it walks the stored orders or stock documents, drops
 * those outside the asked dates, adds each line to a totals record in a map, and turns the records
 * into rows at the end. The handlers share the readers at the top, which let a line's own fields
 * win over the demo catalogue's. The state is only read, so each reply is worked out afresh from
 * what is stored.
 */
#include "tools/backoffice_sim/routes/sales_report_rows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tools/backoffice_sim/routes/route_kinds.h"

namespace backoffice_sim {

namespace {

// A number may come as a JSON number or as text, so "12.5" and 12.5 read the same. A key that is
// present but unreadable, such as "abc", an empty text, null or a boolean, counts like a missing
// one and gives the fallback.
double rowNumber(const Json& body, const char* key, double fallback = 0.0) {
    const auto it = body.find(key);
    if (it == body.end()) return fallback;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        bool ok = false;
        const double value = QString::fromStdString(it->get<std::string>()).toDouble(&ok);
        return ok ? value : fallback;
    }
    return fallback;
}

// Money goes out with two decimals, as the back office sends it.
double reportMoney(double value) { return std::round(value * 100.0) / 100.0; }

// A line's own total, else its unit price times the quantity.
double lineAmount(const Json& line) {
    // The choice between the two keys rests on presence, not on value: a "quantity" that cannot be
    // read gives 0 and does not fall through to "qty". With neither key the line counts as one
    // unit.
    const double quantity = line.contains("quantity") ? rowNumber(line, "quantity") : rowNumber(line, "qty", 1);
    // A present "itemSales" wins even when it is 0. Without it, a line with price "12.50" and qty
    // 3 gives 37.5; "price" is used only when "productActualPrice" is missing or unreadable.
    return line.contains("itemSales") ? rowNumber(line, "itemSales")
                                      : rowNumber(line, "productActualPrice", rowNumber(line, "price")) * quantity;
}

// The taxes a line carries itself, summed from its "taxes" list.
double lineOwnTaxes(const Json& line) {
    double sum = 0;
    const auto taxes = line.find("taxes");
    if (taxes == line.end() || !taxes->is_array()) return 0;
    for (const Json& tax : *taxes) {
        // An entry that is not an object is passed over, and a tax without a readable "taxValue"
        // adds 0, so one odd entry does not spoil the sum of the others.
        if (tax.is_object()) sum += rowNumber(tax, "taxValue");
    }
    return sum;
}

// What a line weighs in its order's net: its taxable value, else its amount
// without its own taxes. A line without tax weighs what it sells for, so a
// tax-free line never takes a share of another line's tax.
double lineWeight(const Json& line) {
    // A missing, zero or negative taxable value falls through to the amount. A line of 118 with 18
    // of its own taxes then weighs 100. The floor at 0 keeps a line whose taxes exceed its amount
    // from pulling down the weight the shares are divided by.
    const double taxable = rowNumber(line, "taxableValue");
    if (taxable > 0) return taxable;
    return std::max(0.0, lineAmount(line) - lineOwnTaxes(line));
}

// Ids pass through a double, so they stay exact up to 2^53 and a fraction is cut off. The default
// -1 stands for "no id" throughout: the reports take it as "no filter asked", and the catalogue
// lookup finds no row for it.
qint64 rowId(const Json& body, const char* key, qint64 fallback = -1) {
    return static_cast<qint64>(rowNumber(body, key, static_cast<double>(fallback)));
}

// The local day of an order; an order without a time counts as today's.
QString salesDay(const Json& order, const SimState& state) {
    // The first ten characters of the order's time are taken as its day, which fits a text that
    // starts with yyyy-MM-dd. The fallback is formatted the same way because the days are compared
    // as text.
    const QString time = valueText(order, "orderCreationTimeLocal");
    return time.isEmpty() ? state.now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")) : time.left(10);
}

// Both ends are inclusive and an empty end is open. Plain text comparison is enough because
// yyyy-MM-dd sorts by date. Cutting the asked dates to ten characters matters: with its time left
// on, a "fromDate" of "2024-03-05 00:00" would sort after the day "2024-03-05" and shut that day
// out.
bool inAskedDates(const Json& order, const Json& body, const SimState& state) {
    const QString day = salesDay(order, state);
    const QString from = valueText(body, "fromDate").left(10);
    const QString to = valueText(body, "toDate").left(10);
    return (from.isEmpty() || day >= from) && (to.isEmpty() || day <= to);
}

// Judges the order as a whole: its own flag is enough, and so is a single "noCharge" tender among
// several. The reports that work line by line also check each line's flag, since one line can be
// free in a charged order.
bool soldWithoutCharge(const Json& order) {
    if (rowNumber(order, "isNoCharge") == 1) return true;
    if (const auto list = order.find("paymentList"); list != order.end() && list->is_array()) {
        for (const Json& tender : *list) {
            if (tender.is_object() && valueText(tender, "paymentType") == QLatin1String("noCharge")) return true;
        }
    }
    return false;
}

// The demo catalogue has no manufacturers of its own: a brand's makes it,
// "Demo Foods" (1) for odd brand ids and "Acme" (2) for even ones, as
// "fetchManufacturersApp" lists them.
qint64 makerOfBrand(qint64 brandId) { return brandId % 2 == 1 ? 1 : 2; }
// Knows two makers only, so an id other than 1 gets the second name. Callers must rule out a
// missing brand beforehand, as makerOfBrand(-1) also gives 2: in C++ -1 % 2 is -1, not 1.
QString makerName(qint64 id) { return id == 1 ? QStringLiteral("Demo Foods") : QStringLiteral("Acme"); }

// Running sums for one product. The sets make repeats count once: an order with the same product
// on two lines adds one order but both quantities. "quantity" takes in all units, while "regular",
// "gross" and "net" hold charged lines only and "ncCount" and "ncAmount" the free ones.
struct ProductSalesTotals {
    QString name, unit, category, brand, barcode;
    qint64 categoryId = -1, brandId = -1;
    std::set<QString> orders;
    std::set<qint64> variants;
    double quantity = 0, gross = 0, net = 0, ncCount = 0, ncAmount = 0, regular = 0, stock = 0;
};

// What the back office knows of a line's product beyond the line: the demo
// catalogue's row of its variant, when the line names one of it.
Json catalogueRowOf(const Json& line, const SimState& state) {
    const qint64 variant = rowId(line, "variantID");
    // Variant ids start at 1 and catalogue rows at 0, so variant 5 is row 4. The range check comes
    // before the cast and the lookup, so a missing id (-1) or one past the end yields an empty
    // object, from which later reads get their fallbacks.
    if (variant >= 1 && variant <= state.data.productCount()) return state.data.product(static_cast<int>(variant - 1));
    return Json::object();
}

// The keys are tried in order, and for each key the line comes before the catalogue. With
// {"productID", "productName"} the catalogue's id therefore beats a name on the line, which keeps
// lines with and without an id of their own under one product.
QString firstTextOf(const Json& line, const Json& catalogue, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (QString text = valueText(line, key); !text.isEmpty()) return text;
        if (QString text = valueText(catalogue, key); !text.isEmpty()) return text;
    }
    return {};
}

// The values cycle with the index so that rows differ and edge cases turn up at known places: each
// tenth row has no barcode and each seventh has a no-charge sale, both starting at row 0. Row 1
// has the barcode "8900000000002", the number padded to ten digits after the prefix.
Json generatedProductRow(int index) {
    return {{"productID", index + 1},
            {"productName", QStringLiteral("Generated product %1").arg(index + 1)},
            {"brandName", "Sellory Basics"},
            {"barcode", index % 10 == 0 ? QString() : QStringLiteral("890%1").arg(index + 1, 10, 10, QChar(u'0'))},
            {"unitName", "Piece"},
            {"category", "Snacks"},
            {"manufacturerName", "Acme"},
            {"netSales", 80.0 + index % 50},
            {"grossSales", 100.0 + index % 50},
            {"NCCount", index % 7 == 0 ? 1 : 0},
            {"NCAmount", index % 7 == 0 ? 12.5 : 0.0},
            {"orderCount", 1 + index % 9},
            {"variantCount", 1 + index % 4},
            {"inventryLevel", index % 200},
            {"orderRegularValue", 100.0},
            {"avgSellingPrice", 50.0},
            {"avgProfitPerVariant", 5.0}};
}

// Store id and store name both follow index % 3, so they stay paired: rows 0 and 3 are both store
// 12, "Store 1", with users "employee1" and "employee4".
Json generatedEmployeeRow(int index) {
    return {{"storeID", 12 + index % 3},
            {"storeName", QStringLiteral("Store %1").arg(1 + index % 3)},
            {"billingUsername", QStringLiteral("employee%1").arg(index + 1)},
            {"orderCount", 1 + index % 20},
            {"ProductCount", 3 + index % 5},
            {"sales", 1000.0},
            {"grossSales", 1100.0},
            {"netSales", 950.0}};
}

}  // namespace

SimReply productSalesReport(const Json& body, SimState& state) {
    if (state.generatedSalesReportRows > 0) {
        Json rows = Json::array();
        for (int i = 0; i < state.generatedSalesReportRows; ++i) rows.push_back(generatedProductRow(i));
        return jsonReply({{"status", true}, {"data", std::move(rows)}});
    }
    // Absent filters read as -1 and are skipped below, so a request without them covers all
    // products. The user filter is likewise off when empty or "All".
    const qint64 category = rowId(body, "category");
    const qint64 brand = rowId(body, "brand");
    const qint64 manufacturer = rowId(body, "manufacturerID");
    const QString user = valueText(body, "billingUsername");
    std::map<QString, ProductSalesTotals> byProduct;
    // Needed beside the map because the map sorts its keys as text, which would put product "10"
    // before "2". The rows follow this list instead, in the order the walk over the stored orders
    // first meets each product.
    std::vector<QString> order;  // the products in the order they were first sold
    for (const auto& [key, stored] : state.orders) {
        const Json& o = stored.body;
        if (!inAskedDates(o, body, state)) continue;
        if (!user.isEmpty() && user != QLatin1String("All") && valueText(o, "userName") != user) continue;
        const bool noCharge = soldWithoutCharge(o);
        const double grossBill = rowNumber(o, "grossBill");
        // Spreads the order's reduction evenly over its lines. A gross bill of 200 with a net of
        // 180 gives 0.9, so a line of 100 adds 90 to net. A missing net bill gives 1, and so does
        // a gross bill of 0, which could not be divided by.
        const double netShare = grossBill > 0 ? rowNumber(o, "netBill", grossBill) / grossBill : 1.0;
        const auto lines = o.find("productsList");
        if (lines == o.end() || !lines->is_array()) continue;
        for (const Json& line : *lines) {
            if (!line.is_object()) continue;
            const Json catalogue = catalogueRowOf(line, state);
            // The line's own id is used first and the catalogue's only as its fallback; if neither
            // has one the result is -1, which matches no asked category or brand.
            const qint64 categoryId = rowId(line, "categoryID", rowId(catalogue, "categoryID"));
            const qint64 brandId = rowId(line, "brandID", rowId(catalogue, "brandID"));
            if (category != -1 && categoryId != category) continue;
            if (brand != -1 && brandId != brand) continue;
            if (manufacturer != -1 && makerOfBrand(brandId) != manufacturer) continue;
            const QString productKey = firstTextOf(line, catalogue, {"productID", "productName"});
            // Creates an empty record the first time a product is met and finds the existing one
            // after that. The filters have to run before this, or a product whose lines are all
            // filtered out would still get a row of zeros.
            auto [it, fresh] = byProduct.try_emplace(productKey);
            ProductSalesTotals& row = it->second;
            // The names, ids and stock come from the first line met for the product; later lines
            // only add to the sums, even if they carry another name.
            if (fresh) {
                order.push_back(productKey);
                row.name = firstTextOf(line, catalogue, {"productName"});
                row.unit = firstTextOf(line, catalogue, {"soldInValue"});
                row.category = firstTextOf(line, catalogue, {"categoryName"});
                row.brand = firstTextOf(line, catalogue, {"brandName"});
                row.barcode = firstTextOf(line, catalogue, {"barcode"});
                row.categoryId = categoryId;
                row.brandId = brandId;
                row.stock = rowNumber(catalogue, "inventory");
            }
            const double quantity = line.contains("quantity") ? rowNumber(line, "quantity") : rowNumber(line, "qty", 1);
            // The line's own total, else its unit price times the quantity.
            const double amount = line.contains("itemSales")
                                          ? rowNumber(line, "itemSales")
                                          : rowNumber(line, "productActualPrice", rowNumber(line, "price")) * quantity;
            // A free order makes all its lines free; in a charged order only the flagged lines
            // are.
            const bool lineNoCharge = noCharge || rowNumber(line, "isNoCharge") == 1;
            row.orders.insert(key);
            row.variants.insert(rowId(line, "variantID"));
            row.quantity += quantity;
            row.regular += lineNoCharge ? 0 : quantity;
            // A free line stays out of gross and net. Two free units at 50 add 2 to "ncCount" and
            // 100 to "ncAmount", and leave gross as it was.
            if (lineNoCharge) {
                row.ncCount += quantity;
                row.ncAmount += amount;
            } else {
                row.gross += amount;
                row.net += amount * netShare;
            }
        }
    }
    Json rows = Json::array();
    for (const QString& productKey : order) {
        const ProductSalesTotals& r = byProduct.at(productKey);
        // Guards the average price below against a product whose quantities add up to zero or
        // less.
        const double sold = r.quantity > 0 ? r.quantity : 1;
        // The key is a product id where one was known and otherwise a name; a name that is not a
        // number converts to 0, so such a product reports id 0. The maker is left empty without a
        // brand, since the odd/even rule would name one even for -1.
        rows.push_back({{"productID", productKey.toLongLong()},
                        {"productName", r.name},
                        {"brandName", r.brand},
                        {"barcode", r.barcode},
                        {"unitName", r.unit},
                        {"category", r.category},
                        {"manufacturerName", r.brandId >= 0 ? makerName(makerOfBrand(r.brandId)) : QString()},
                        {"netSales", reportMoney(r.net)},
                        {"grossSales", reportMoney(r.gross)},
                        {"NCCount", r.ncCount},
                        {"NCAmount", r.ncAmount},
                        {"orderCount", static_cast<qint64>(r.orders.size())},
                        {"variantCount", static_cast<qint64>(r.variants.size())},
                        {"inventryLevel", r.stock},
                        {"orderRegularValue", r.regular},
                        {"avgSellingPrice", r.gross / sold},
                        {"avgProfitPerVariant", 0.0}});
    }
    return jsonReply({{"status", true},
                      {"totalOrderCount", static_cast<qint64>(state.orders.size())},
                      {"data", std::move(rows)}});
}

SimReply employeeSalesReport(const Json& body, SimState& state) {
    if (state.generatedSalesReportRows > 0) {
        Json rows = Json::array();
        for (int i = 0; i < state.generatedSalesReportRows; ++i) rows.push_back(generatedEmployeeRow(i));
        // The made-up rows cycle through three stores, so the reply says "MULTIPLE" whatever the
        // state's multi-store switch is set to.
        return jsonReply({{"status", true}, {"storeCondition", "MULTIPLE"}, {"data", std::move(rows)}});
    }
    struct Totals {
        qint64 orders = 0;
        double gross = 0, net = 0, taxes = 0, discounts = 0, items = 0, ncCount = 0, ncSales = 0;
    };
    std::map<QString, Totals> byUser;
    for (const auto& [key, stored] : state.orders) {
        const Json& o = stored.body;
        if (!inAskedDates(o, body, state)) continue;
        // Indexing creates a record of zeros for a new user. Orders whose user name reads empty
        // share one record, and so one row with an empty billing user. As the map is sorted by
        // name, so are the rows.
        Totals& t = byUser[valueText(o, "userName")];
        ++t.orders;
        t.gross += rowNumber(o, "grossBill");
        t.net += rowNumber(o, "netBill");
        t.taxes += rowNumber(o, "taxes");
        t.discounts += rowNumber(o, "discountValue");
        // A free order is counted here on top of the sums above, not instead of them: its bill is
        // in both "grossSales" and "NCSales". The count is of orders, where the product report
        // counts units.
        if (soldWithoutCharge(o)) {
            ++t.ncCount;
            t.ncSales += rowNumber(o, "grossBill");
        }
        if (const auto lines = o.find("productsList"); lines != o.end() && lines->is_array()) {
            for (const Json& line : *lines) {
                // Adds up units, not lines: a line of 3 and a line without a quantity make 4.
                if (line.is_object()) t.items += line.contains("quantity") ? rowNumber(line, "quantity") : rowNumber(line, "qty", 1);
            }
        }
    }
    // The demo chain's second store reports beside this one, so the answer
    // names its stores: one row of it without a billing user (a sale of a
    // removed employee) and one without an order count.
    const bool multiStore = state.employeeSalesMultiStore;
    Json rows = Json::array();
    for (const auto& [user, t] : byUser) {
        const double orders = t.orders > 0 ? static_cast<double>(t.orders) : 1.0;
        // "sales" is the gross bill without taxes. "ATV" and "UPT" are per order: a gross of 250
        // and 3 units over 2 orders give 125 and 1.5.
        rows.push_back({{"storeID", DemoData::kRestaurantStore},
                        {"storeName", "Demo Restaurant"},
                        {"billingUsername", user},
                        {"orderCount", t.orders},
                        {"ProductCount", t.items},
                        {"sales", t.gross - t.taxes},
                        {"taxes", t.taxes},
                        {"charges", 0.0},
                        {"discounts", t.discounts},
                        {"grossSales", t.gross},
                        {"netSales", t.net},
                        {"rounding", 0.0},
                        {"voidCount", 0},
                        {"voidSales", 0.0},
                        {"NCCount", t.ncCount},
                        {"NCSales", t.ncSales},
                        {"ATV", t.gross / orders},
                        {"UPT", t.items / orders}});
    }
    if (multiStore) {
        // The fixed figures agree with each other and must be changed together: 250 over 2 orders
        // is an "ATV" of 125, and 3 products over 2 orders a "UPT" of 1.5. The billing user's key
        // is left out altogether, not sent empty.
        rows.push_back({{"storeID", DemoData::kRetailStore}, {"storeName", "Demo Retail"}, {"orderCount", 2},
                        {"ProductCount", 3}, {"sales", 240.0}, {"grossSales", 250.0}, {"netSales", 230.0},
                        {"ATV", 125.0}, {"UPT", 1.5}});
        rows.push_back({{"storeID", DemoData::kRetailStore}, {"storeName", "Demo Retail"}, {"billingUsername", "meera"},
                        {"ProductCount", 1}, {"sales", 90.0}, {"grossSales", 100.0}, {"netSales", 95.0},
                        {"ATV", 100.0}, {"UPT", 1.0}});
    }
    Json reply = {{"status", true}, {"data", std::move(rows)}};
    if (multiStore) reply["storeCondition"] = "MULTIPLE";
    else reply["storeCondition"] = "SINGLE";
    return jsonReply(std::move(reply));
}


// ---- entity-wise sales and stock movement ----

namespace {

// The money columns hold together in each row: sales less discounts is net, and net plus taxes
// plus charges is the total. For row 0 that is 100 - 5 = 95 and 95 + 9 + 1 = 105. Types other than
// the three below get no name fields, just the unit.
Json generatedEntityRow(const QString& entityType, int index) {
    Json row = {{"orderCount", 1 + index % 5}, {"quantity", 2.0 + index % 3},  {"sales", 100.0 + index},
                {"discounts", 5.0},            {"netSales", 95.0 + index},      {"taxes", 9.0},
                {"charges", 1.0},              {"total", 105.0 + index},        {"voidQuantity", index % 2},
                {"netQuantity", 2.0 + index % 3}, {"totalProducts", 1 + index % 4}, {"UPT", 1.5},
                {"ATV", 52.5},                 {"soldIn", "Piece"}};
    if (entityType == QLatin1String("PRODUCT")) {
        row["productName"] = QStringLiteral("Generated product %1").arg(index + 1);
        row["categoryName"] = "Snacks";
        row["subCategoryName"] = "Chips";
        row["brandName"] = index % 5 == 1 ? "ABC Foods" : "Sellory Basics";
        row["barcode"] = QStringLiteral("890%1").arg(index + 1, 10, 10, QChar(u'0'));
        row["sku"] = QStringLiteral("SKU-%1").arg(index + 1);
        row["HSNOrSACCode"] = "2202";
        // The first row is a batch the back office knows by its id alone.
        row["batchVariantID"] = index == 0 ? Json(7) : Json(nullptr);
        // The first row's name is blanks rather than empty, so a reader that tests only for an
        // empty text would take it for a name. The other rows have a null batch id and an empty
        // name.
        row["batchVariantName"] = index == 0 ? "  " : "";
    } else if (entityType == QLatin1String("CATEGORY")) {
        row["categoryName"] = QStringLiteral("Category %1").arg(index + 1);
    } else if (entityType == QLatin1String("BRAND")) {
        row["brandName"] = QStringLiteral("Brand %1").arg(index + 1);
    }
    return row;
}

// Running sums for one group. "identity" holds the naming fields, fixed by the group's first line;
// the sets count each order and product once however many lines name them.
struct EntityTotals {
    Json identity;
    std::set<QString> orders;
    std::set<qint64> products;
    double quantity = 0, sales = 0, discounts = 0, net = 0, taxes = 0;
};

// What a line is grouped under for each entity type, and the fields that
// name the group; the kinds without a name of their own group by the unit.
std::pair<QString, Json> entityOf(const QString& entityType, const Json& line, const Json& catalogue) {
    const QString category = firstTextOf(line, catalogue, {"categoryName"});
    const QString brand = firstTextOf(line, catalogue, {"brandName"});
    const QString unit = firstTextOf(line, catalogue, {"soldInValue"});
    if (entityType == QLatin1String("PRODUCT")) {
        // A batch id below 1 means no batch: the row then gets a null id and an empty batch name,
        // even if the line carries a name.
        const qint64 batch = rowId(line, "batchVariantID");
        const QString product = firstTextOf(line, catalogue, {"productName"});
        Json identity = {{"productID", rowId(line, "productID", rowId(catalogue, "productID"))},
                         {"variantID", rowId(line, "variantID")},
                         {"productName", product},
                         {"batchVariantID", batch >= 1 ? Json(batch) : Json(nullptr)},
                         {"batchVariantName", batch >= 1 ? valueText(line, "batchVariantName") : QString()},
                         {"soldIn", unit},
                         {"categoryName", category},
                         {"subCategoryName", firstTextOf(line, catalogue, {"subCategoryName"})},
                         {"brandName", brand},
                         {"barcode", firstTextOf(line, catalogue, {"barcode"})},
                         {"sku", firstTextOf(line, catalogue, {"sku"})},
                         {"HSNOrSACCode", firstTextOf(line, catalogue, {"hsnOrSACCode", "HSNOrSACCode"})}};
        // The batch is part of the key, so two batches of one variant get separate rows: variant
        // 12 gives "12/3" for batch 3 and "12/-1" without a batch. A line with no variant id
        // anywhere is keyed by its product name.
        return {firstTextOf(line, catalogue, {"variantID", "productName"}) + u'/' + QString::number(batch),
                std::move(identity)};
    }
    if (entityType == QLatin1String("CATEGORY")) return {category, {{"categoryName", category}}};
    if (entityType == QLatin1String("BRAND")) return {brand, {{"brandName", brand}}};
    // Each type not handled above ends here. In this branch, as in the two before it, lines
    // without the text share one group under the empty key.
    return {unit, {{"soldIn", unit}}};
}

}  // namespace

SimReply entityWiseSalesReport(const Json& body, SimState& state) {
    const QString entityType = valueText(body, "entityType").isEmpty() ? QStringLiteral("PRODUCT")
                                                                         : valueText(body, "entityType");
    if (state.generatedSalesReportRows > 0) {
        Json rows = Json::array();
        for (int i = 0; i < state.generatedSalesReportRows; ++i) rows.push_back(generatedEntityRow(entityType, i));
        return jsonReply({{"status", true}, {"data", std::move(rows)}});
    }
    // A reply holds either the free lines or the charged ones, never both; any "salesType" other
    // than "NO_CHARGE" asks for the charged ones.
    const bool noChargeAsked = valueText(body, "salesType") == QLatin1String("NO_CHARGE");
    std::map<QString, EntityTotals> byEntity;
    std::vector<QString> order;  // the groups in the order they were first sold
    for (const auto& [key, stored] : state.orders) {
        const Json& o = stored.body;
        if (!inAskedDates(o, body, state)) continue;
        const bool orderNoCharge = soldWithoutCharge(o);
        const double grossBill = rowNumber(o, "grossBill");
        // Used for free lines only; charged lines take their net from the bill by weight.
        const double netShare = grossBill > 0 ? rowNumber(o, "netBill", grossBill) / grossBill : 1.0;
        const auto lines = o.find("productsList");
        if (lines == o.end() || !lines->is_array()) continue;
        // A charged line takes its share of the order's own net and discount,
        // and its own taxes with a share of the order's tax its lines do not
        // carry (a charge's), so the rows add up to the day's summary while a
        // line of another rate keeps its own tax.
        double chargedWeight = 0, chargedOwnTaxes = 0;
        // This pass has to finish before the next one starts, since a line's share needs the total
        // weight of all charged lines. Free lines are left out so that they take nothing from the
        // bill's net, discount or tax.
        for (const Json& line : *lines) {
            if (!line.is_object() || orderNoCharge || rowNumber(line, "isNoCharge") == 1) continue;
            chargedWeight += lineWeight(line);
            chargedOwnTaxes += lineOwnTaxes(line);
        }
        // Goes negative when the lines carry more tax than the order states; the shares then lower
        // each line's tax, and the sum still meets the order's figure.
        const double orderOnlyTaxes = rowNumber(o, "taxes") - chargedOwnTaxes;
        for (const Json& line : *lines) {
            if (!line.is_object()) continue;
            const bool lineNoCharge = orderNoCharge || rowNumber(line, "isNoCharge") == 1;
            if (lineNoCharge != noChargeAsked) continue;
            const Json catalogue = catalogueRowOf(line, state);
            auto [groupKey, identity] = entityOf(entityType, line, catalogue);
            auto [it, fresh] = byEntity.try_emplace(groupKey);
            EntityTotals& t = it->second;
            if (fresh) {
                order.push_back(groupKey);
                // The identity is moved only for a new group; for a known one it is dropped and
                // the first line's fields stay.
                t.identity = std::move(identity);
            }
            const double quantity = line.contains("quantity") ? rowNumber(line, "quantity") : rowNumber(line, "qty", 1);
            const double amount = lineAmount(line);
            t.orders.insert(key);
            // Lines with no product id of their own or in the catalogue all go in as -1 and so
            // count as one product.
            t.products.insert(rowId(line, "productID", rowId(catalogue, "productID")));
            t.quantity += quantity;
            // A free line keeps its full amount as sales and splits it by the order's net share:
            // 100 at 0.9 gives 90 net and 10 discount. It adds no taxes.
            if (lineNoCharge) {
                t.sales += amount;
                t.net += amount * netShare;
                t.discounts += amount - amount * netShare;
            } else {
                // Take weights 300 and 100, own taxes 30 and 10, and an order with net 380,
                // discount 20 and taxes 50. The first line's share is 0.75, giving net 285,
                // discount 15, sales 300 and taxes 30 + 0.75 * 10 = 37.5; the second gets 95, 5,
                // 100 and 12.5. When nothing has weight the share is 0, which avoids dividing by
                // zero, and the line still counts in quantity and orders.
                const double share = chargedWeight > 0 ? lineWeight(line) / chargedWeight : 0.0;
                const double net = share * rowNumber(o, "netBill", grossBill);
                const double discount = share * rowNumber(o, "discountValue");
                t.net += net;
                t.discounts += discount;
                t.sales += net + discount;
                t.taxes += lineOwnTaxes(line) + share * orderOnlyTaxes;
            }
        }
    }
    Json rows = Json::array();
    for (const QString& groupKey : order) {
        const EntityTotals& t = byEntity.at(groupKey);
        // At least 1, because a group is created in the same step that records its first order;
        // the divisions below rely on that.
        const double orders = static_cast<double>(t.orders.size());
        Json row = t.identity;
        // Rounding happens here, once, on the finished sums. The total is rounded from the exact
        // figures, so it can differ by a cent from the columns shown: net 1.004 and taxes 1.004
        // print as 1.00 and 1.00 but total 2.01.
        row.update(Json{{"orderCount", orders},          {"quantity", t.quantity}, {"sales", reportMoney(t.sales)},
                        {"discounts", reportMoney(t.discounts)}, {"netSales", reportMoney(t.net)}, {"taxes", reportMoney(t.taxes)},
                        {"charges", 0.0},                {"total", reportMoney(t.net + t.taxes)}, {"voidQuantity", 0.0},
                        {"netQuantity", t.quantity},     {"totalProducts", static_cast<double>(t.products.size())},
                        {"UPT", t.quantity / orders},    {"ATV", reportMoney((t.net + t.taxes) / orders)}});
        rows.push_back(std::move(row));
    }
    return jsonReply({{"status", true}, {"data", std::move(rows)}});
}

namespace {

// The stock columns are derived from one another, so they agree. Row 9 opens at 9 with 2 in, 4 out
// and 1 transferred: net -3, closing 6, average 7.5, closing cost 75. Row 0 opens empty and
// transfers 1, so it closes at -1.
Json generatedMovementRow(int index) {
    const double opening = index % 40, in = index % 7, out = index % 5, transfer = index % 3 == 0 ? 1 : 0;
    const double closing = opening + in - out - transfer;
    return {{"variantID", index + 1},
            {"productID", index + 1},
            {"productName", QStringLiteral("Generated product %1").arg(index + 1)},
            {"barcode", QStringLiteral("GP%1").arg(index + 1, 8, 10, QChar(u'0'))},
            {"brandName", "Sellory Basics"},
            {"sku", QStringLiteral("SKU-%1").arg(index + 1)},
            {"unitName", "Piece"},
            {"variantName", index % 2 == 0 ? "Small" : "Large"},
            {"avgCost", 12.5},
            {"stockIn", in},
            {"stockTransfer", transfer},
            {"stockValidation", 0},
            {"stockOut", out},
            {"stockOpening", opening},
            {"stockNet", in - out - transfer},
            {"stockClosing", closing},
            {"stockClosingCost", closing * 12.5},
            {"itr", 0.5},
            {"dsi", 30},
            {"avgStockLevel", (opening + closing) / 2}};
}

// What moved for one variant, summed by direction, with its catalogue row kept for the names,
// price and opening stock that the report rows need.
struct MovementTotals {
    Json catalogue;
    double in = 0, out = 0, transfer = 0;
};

}  // namespace

SimReply stockMovementReport(const Json& body, SimState& state) {
    // This report has a row count of its own, so made-up rows can be switched on here without
    // touching the sales reports.
    if (state.generatedStockMovementRows > 0) {
        Json rows = Json::array();
        for (int i = 0; i < state.generatedStockMovementRows; ++i) rows.push_back(generatedMovementRow(i));
        return jsonReply({{"status", true}, {"variantList", std::move(rows)}});
    }
    // Each variant of the demo catalogue that a stored stock document of the
    // dates moved, in catalogue order; its opening stock is the catalogue's.
    std::map<qint64, MovementTotals> byVariant;
    const auto kept = state.documents.find(QStringLiteral("stockTransaction"));
    if (kept != state.documents.end()) {
        for (const Json& document : kept->second) {
            // The date test is the one used for orders and reads the same time field, so a
            // document without that field counts as today's.
            if (!inAskedDates(document, body, state)) continue;
            const QString type = valueText(document, "transactionType");
            const auto lines = document.find("transactionProducts");
            if (lines == document.end() || !lines->is_array()) continue;
            for (const Json& line : *lines) {
                if (!line.is_object()) continue;
                const Json catalogue = catalogueRowOf(line, state);
                // Has to come before the map is indexed, which would create a record and with it a
                // row. A variant outside the catalogue has no opening stock or names to report.
                if (catalogue.empty()) continue;
                MovementTotals& t = byVariant[rowId(line, "variantID")];
                t.catalogue = catalogue;
                const double quantity = rowNumber(line, "quantity");
                // Wastage and plain stock-out share one sum. Another type adds nothing, but its
                // variant already has a record and so still appears, with zeros if nothing else
                // moved it.
                if (type == QLatin1String("STOCK_IN")) t.in += quantity;
                else if (type == QLatin1String("STOCK_TRANSFER")) t.transfer += quantity;
                else if (type == QLatin1String("STOCK_WASTAGE") || type == QLatin1String("STOCK_OUT")) t.out += quantity;
            }
        }
    }
    Json rows = Json::array();
    // The map is keyed by the number, not by text, so variant 2 comes before 10 and the rows need
    // no separate order list.
    for (const auto& [variant, t] : byVariant) {
        const double opening = rowNumber(t.catalogue, "inventory");
        // Transfers count as leaving this store. An opening of 20 with 10 in, 4 out and 1
        // transferred gives net 5 and closing 25; at a price of 100 the cost is 60 and the closing
        // cost 1500.
        const double net = t.in - t.out - t.transfer;
        const double cost = rowNumber(t.catalogue, "price") * 0.6;
        const double closing = opening + net;
        // "itr" is the stock out divided by the average level, written without the inner division:
        // 2 * 4 / (20 + 25) is about 0.18. "dsi" is the closing stock over the stock out, 25 / 4 =
        // 6.25. Both are 0 where their divisor is not positive, as for a variant that only
        // received stock and has no "dsi".
        rows.push_back({{"variantID", variant},
                        {"productID", t.catalogue.value("productID", Json(0))},
                        {"productName", t.catalogue.value("productName", Json(""))},
                        {"barcode", t.catalogue.value("barcode", Json(""))},
                        {"brandName", t.catalogue.value("brandName", Json(""))},
                        {"sku", t.catalogue.value("sku", Json(""))},
                        {"unitName", t.catalogue.value("soldInValue", Json(""))},
                        {"variantName", ""},
                        {"avgCost", cost},
                        {"stockIn", t.in},
                        {"stockTransfer", t.transfer},
                        {"stockValidation", 0},
                        {"stockOut", t.out},
                        {"stockOpening", opening},
                        {"stockNet", net},
                        {"stockClosing", closing},
                        {"stockClosingCost", closing * cost},
                        {"itr", opening + closing > 0 ? 2 * t.out / (opening + closing) : 0.0},
                        {"dsi", t.out > 0 ? closing / t.out : 0.0},
                        {"avgStockLevel", (opening + closing) / 2}});
    }
    return jsonReply({{"status", true}, {"variantList", std::move(rows)}});
}

}  // namespace backoffice_sim
