/*
 * Checks the stock level report from its row functions up to its two state holders. Fetched rows
 * are filtered and sorted by a query, remembered by a memo and paged, and the chosen rows then
 * become table cells, CSV values or a print slip, with or without the cost. StockLevelCubit and
 * StockFilterCubit receive their data sources as functions, so the tests decide each reply,
 * failure and delay without a database. Several tests go on using one cubit, so their steps depend
 * on the order.
 */
#include <gtest/gtest.h>

#include "rodi/domain/report/report_paging.h"
#include "rodi/domain/report/stock_level/stock_level_cubit.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_core::SortDataBy;
using zt_testing::await;

namespace {

// The cost is ten times the stock, so an expected cost can be read off the quantity: 2.75 gives
// 27.5.
zt_core::StockLevelItem stockRow(const char* name, double stock, const char* category = "Tea", const char* brand = "Leaf",
                                 const char* sku = "", const char* barcode = "") {
    zt_core::StockLevelItem row;
    row.productName = QString::fromUtf8(name);
    row.inventory = stock;
    row.inventoryCost = stock * 10;
    row.categoryName = QString::fromUtf8(category);
    row.brandName = QString::fromUtf8(brand);
    row.sku = QString::fromUtf8(sku);
    row.barcode = QString::fromUtf8(barcode);
    return row;
}

// The filtered list holds pointers to rows, which have to outlive it; copying the names out gives
// a value that can be compared freely.
QStringList namesOf(const std::vector<const zt_core::StockLevelItem*>& rows) {
    QStringList names;
    for (const auto* row : rows) names << row->productName;
    return names;
}

// Stands in for the stores, categories, brands, rights and session that the filter reads. `own` is
// the session's store and may be missing.
StockFilterSources filterSources(std::vector<zt_core::StoreInfo> stores, bool allLocations, std::optional<qint64> own,
                                 bool brandsFail = false) {
    StockFilterSources s;
    // A coroutine lambda reads its captures through the closure object, so the StockFilterSources
    // holding it has to live until the task has finished.
    s.stores = [stores]() -> QCoro::Task<std::vector<zt_core::StoreInfo>> { co_return stores; };
    s.categories = []() -> QCoro::Task<std::vector<zt_core::Category>> {
        zt_core::Category tea;
        tea.id = 4;
        tea.name = QStringLiteral("Tea");
        co_return std::vector<zt_core::Category>{tea};
    };
    s.brands = [brandsFail]() -> QCoro::Task<std::vector<zt_core::Brand>> {
        // Thrown inside a coroutine, the exception is kept in the task and surfaces when the task
        // is awaited, as a failed database read would.
        if (brandsFail) throw std::runtime_error("brand table unreadable");
        co_return std::vector<zt_core::Brand>{{7, QStringLiteral("Leaf")}};
    };
    s.permission = [allLocations](std::optional<qint64> employee, QString key) -> QCoro::Task<zt_core::Resource<bool>> {
        // Any other key, or a missing employee, gets a plain false. The user id below is text
        // while this function takes a number, so the right is granted only if the filter has
        // converted it.
        if (!employee || key != QLatin1String("ACCESS_ALL_LOCATION_STOCK_LEVEL")) co_return zt_core::Result<bool>{false};
        co_return zt_core::Result<bool>{allLocations};
    };
    s.sessionStoreId = [own] { return own; };
    s.userId = [] { return std::optional<QString>(QStringLiteral("3")); };
    return s;
}

}  // namespace

TEST(StockLevelRows, FilterStatesGiveTheShownRows) {
    // The rows differ in the points the filters depend on: category "tea" against "Tea", search
    // text that occurs only in SKU or barcode, zero and negative stock, and one row without
    // category and brand.
    const StockLevelRows rows = {stockRow("green tea", 2.75, "Tea", "Leaf", "GT-1", "8901"),
                                 stockRow("Black Tea", 0, "Tea", "Assam"),
                                 stockRow("coffee beans", -0.5, "Coffee", "Leaf"),
                                 stockRow("Tea cups", 12, "tea", "Leaf", "TEA-9", "TEA123"),
                                 stockRow("Sugar", 5, "", "")};
    struct Case {
        const char* why;
        StockLevelQuery query;
        QStringList shown;
    };
    // The query's values are search, category, brand, hide zero stock and sort, in that order. In
    // the combined case "tea" leaves green tea, Black Tea and Tea cups; the category then drops
    // Tea cups for its lower-case "tea", and the brand drops Black Tea.
    const Case cases[] = {
        {"nothing chosen keeps the server order", {}, {"green tea", "Black Tea", "coffee beans", "Tea cups", "Sugar"}},
        {"the pseudo entries keep every row",
         {"", "All Category", "All Brands"},
         {"green tea", "Black Tea", "coffee beans", "Tea cups", "Sugar"}},
        {"a search typed in capitals (lower-cased by the page) finds lower-case names", {"tea"},
         {"green tea", "Black Tea", "Tea cups"}},
        {"the search never reads SKU or barcode", {"8901"}, {}},
        {"nor category or brand", {"assam"}, {}},
        {"a category by exact text", {"", "Tea"}, {"green tea", "Black Tea"}},
        {"a category differing only in case matches nothing else", {"", "TEA"}, {}},
        {"a brand by exact text", {"", "All Category", "Leaf"}, {"green tea", "coffee beans", "Tea cups"}},
        {"hide zero stock hides negative stock too", {"", "", "", true}, {"green tea", "Tea cups", "Sugar"}},
        {"low to high, equal stock in reply order", {"", "", "", false, SortDataBy::lowToHigh},
         {"coffee beans", "Black Tea", "green tea", "Sugar", "Tea cups"}},
        {"high to low", {"", "", "", false, SortDataBy::highToLow},
         {"Tea cups", "Sugar", "green tea", "Black Tea", "coffee beans"}},
        {"every step together", {"tea", "Tea", "Leaf", true, SortDataBy::highToLow}, {"green tea"}},
        {"no match", {"zzz"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(namesOf(getFilteredData(rows, c.query)), c.shown) << c.why;
    EXPECT_EQ(rows[0].productName, QString("green tea")) << "the fetched rows are never reordered";
}

TEST(StockLevelRows, TheMemoIsReusedUntilAnInputChanges) {
    auto rows = std::make_shared<const StockLevelRows>(StockLevelRows{stockRow("a", 1), stockRow("b", 0)});
    StockLevelRowsMemo memo;
    StockLevelQuery query;
    EXPECT_EQ(memo.rows(rows, query).size(), 2u);
    EXPECT_EQ(memo.rows(rows, query).size(), 2u);
    EXPECT_EQ(memo.computations(), 1) << "a page change or rebuild reuses the rows";
    // Any change to the query makes the remembered rows stale, which is the second computation.
    query.hideZeroStock = true;
    EXPECT_EQ(memo.rows(rows, query).size(), 1u);
    // The copy has equal content but a different address. The memo goes by the list's identity and
    // not its rows, so this counts as the third computation.
    auto again = std::make_shared<const StockLevelRows>(*rows);
    EXPECT_EQ(memo.rows(again, query).size(), 1u);
    EXPECT_EQ(memo.computations(), 3) << "a new fetch is a new list even with equal rows";
}

TEST(StockLevelRows, WholeStockAndTheColumnsWithAndWithoutCost) {
    struct Case {
        double stock;
        qint64 whole;
    };
    // The fraction is cut off toward zero, neither rounded nor floored: 0.999 becomes 0 and -2.7
    // becomes -2, not -3.
    for (const Case& c : {Case{2.75, 2}, Case{-0.5, 0}, Case{-2.7, -2}, Case{7, 7}, Case{0.999, 0}}) {
        EXPECT_EQ(stockWhole(c.stock), c.whole) << c.stock;
    }
    const auto row = stockRow("Tea", 2.75, "", "Leaf");
    const auto price = [](double v) { return QStringLiteral("Rs %1").arg(v, 0, 'f', 2); };
    // The stock is shown whole but the cost belongs to the exact quantity, so 2 stands beside Rs
    // 27.50 rather than Rs 20.00. Empty texts are shown as "-".
    EXPECT_EQ(stockLevelTableRow(row, true, price), (QStringList{"Tea", "-", "-", "2", "Rs 27.50", "-", "Leaf"}));
    // Without the right to see cost the cell is removed, not blanked, so the category and brand
    // move one place to the left. The header has to shrink in the same way.
    EXPECT_EQ(stockLevelTableRow(row, false, price), (QStringList{"Tea", "-", "-", "2", "-", "Leaf"}));
    EXPECT_EQ(stockLevelCsvHeader(false).size(), 6);
    EXPECT_EQ(stockLevelCsvHeader(true),
              (QStringList{"Product Name", "SKU", "Barcode", "Stock Level", "Stock Cost", "Category", "Brand"}));
    const auto csv = stockLevelCsvRows({&row}, true);
    ASSERT_EQ(csv.size(), 1u);
    EXPECT_EQ(csv[0][3].typeId(), QMetaType::LongLong) << "the stock goes over as a number";
    EXPECT_EQ(csv[0][3].toLongLong(), 2);
    EXPECT_EQ(csv[0][4].typeId(), QMetaType::Double) << "the cost as a number, never \"₹27.50\"";
    EXPECT_EQ(CsvText::escape(csv[0][4]), QString("27.5"));
    EXPECT_EQ(stockLevelCsvRows({&row}, false)[0].size(), 6u);
    const auto formula = stockRow("=HYPERLINK(\"x\")", 1);
    // A spreadsheet would run a cell that starts with "=" as a formula. The guard puts an
    // apostrophe in front, and the name's own quotes make the whole field quoted.
    EXPECT_TRUE(CsvText::escape(stockLevelCsvRows({&formula}, false)[0][0]).startsWith(QStringLiteral("\"'=")))
        << "a name read as a formula passes the shared guard";
}

TEST(StockLevelRows, TheSlipCarriesCostOnlyWithTheRight) {
    const auto a = stockRow("Tea", 2.75), b = stockRow("Cups", -0.5);
    const auto with = stockLevelPrintData({&a, &b}, true, {});
    EXPECT_TRUE(with.showCost);
    ASSERT_EQ(with.items.size(), 2u);
    EXPECT_EQ(with.items[0].quantity, QString("2"));
    EXPECT_EQ(with.items[1].quantity, QString("0"));
    // The slip's price is the cost of the whole stock line, not the cost of one piece.
    EXPECT_DOUBLE_EQ(with.items[0].price, 27.5);
    const auto without = stockLevelPrintData({&a, &b}, false, {});
    EXPECT_FALSE(without.showCost);
    // Clearing showCost is not enough: the amount itself is zeroed, so code that reads the rows
    // without looking at the flag finds no cost there.
    EXPECT_DOUBLE_EQ(without.items[0].price, 0) << "no cost in the slip's rows";
    EXPECT_EQ(without.header.title, QString("Stock Level"));
}

TEST(StockLevelRows, PagingOfTheFilteredRows) {
    struct Case {
        const char* why;
        int page, size;
        qsizetype total;
        int pages, shown;
    };
    // The page count rounds up, so 23 rows give 3 pages of 10 or 2 of 20. A page past the end
    // falls back to the last one: page 3 of 8 rows becomes 1.
    const Case cases[] = {{"23 rows at 10 are 3 pages", 3, 10, 23, 3, 3},
                          {"page 3 at 20 per page shows page 1 of 2... once the page resets", 1, 20, 23, 2, 1},
                          {"a filter leaving 8 on page 3 shows page 1", 3, 10, 8, 1, 1}};
    for (const Case& c : cases) {
        ReportPaging paging{c.page, c.size};
        EXPECT_EQ(paging.pageCount(c.total), c.pages) << c.why;
        EXPECT_EQ(paging.clampedPage(c.total), c.shown) << c.why;
    }
}

TEST(StockLevelHolders, FetchStatesAndTheNewestFetchWins) {
    std::vector<zt_core::StockLevelRequest> asked;
    zt_testing::CoroutineGate slow;
    // The request is taken by value because the coroutine may pause at the gate, and a reference
    // could be dangling when it goes on.
    StockLevelCubit level([&](zt_core::StockLevelRequest request) -> QCoro::Task<zt_core::Resource<zt_core::StockLevel>> {
        // Noted before the first suspension point, so the list shows the order of the calls and
        // not the order of the replies.
        asked.push_back(request);
        const QString store = request.sourceID;
        if (store == QLatin1String("11")) co_await slow.wait();
        zt_core::StockLevel level;
        if (store == QLatin1String("11")) level.items = {stockRow("old store", 1)};
        if (store == QLatin1String("12")) level.items = {stockRow("new store", 3)};
        if (store == QLatin1String("99")) co_return zt_core::Error<zt_core::StockLevel>{QStringLiteral("Store closed")};
        co_return zt_core::Result<zt_core::StockLevel>{level};
    });
    EXPECT_TRUE(std::holds_alternative<StockLevelInitial>(level.state()));
    // The closed gate holds the fetch for store 11 in the middle of its reply until open is
    // called.
    slow.close();
    // The task runs as soon as it is called, up to its first suspension, so the loading state can
    // be seen before anything is awaited.
    auto older = level.fetchStockLevel(stockLevelRequest(QStringLiteral("11")));
    EXPECT_TRUE(std::holds_alternative<StockLevelLoading>(level.state()));
    await(level.fetchStockLevel(stockLevelRequest(QStringLiteral("12"))));
    // The gate has to open before the older task is awaited, or that await would never end.
    // Awaiting it before the check makes sure the late reply has really arrived and was dropped.
    slow.open();
    await(std::move(older));
    // This points into the cubit's current state, so it must not be used after the next fetch
    // replaces that state.
    const auto* shown = std::get_if<StockLevelResult>(&level.state());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->rows->front().productName, QString("new store")) << "the late answer of the older store is dropped";
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].sourceID, QString("11"));
    EXPECT_EQ(asked[0].sourceType, QString("STORE"));

    // Store 13 gets a successful reply without rows, which has a state of its own instead of a
    // result with an empty list.
    await(level.fetchStockLevel(stockLevelRequest(QStringLiteral("13"))));
    EXPECT_TRUE(std::holds_alternative<StockLevelEmpty>(level.state()));
    await(level.fetchStockLevel(stockLevelRequest(QStringLiteral("99"))));
    ASSERT_TRUE(std::holds_alternative<StockLevelError>(level.state()));
    EXPECT_EQ(std::get<StockLevelError>(level.state()).message, QString("Store closed"));
}

TEST(StockLevelHolders, LoadingTheFilterAndItsChoices) {
    const std::vector<zt_core::StoreInfo> stores = {{11, "Demo Retail"}, {12, "Demo Restaurant"}};
    struct Case {
        const char* why;
        std::vector<zt_core::StoreInfo> stores;
        std::optional<qint64> own;
        bool brandsFail;
        std::optional<qint64> preselected;
        int brandCount;
    };
    // A brand count of 2 is the "All Brands" entry plus Leaf, and 1 is that entry alone. The
    // session's store is preselected only if it is in the list, so store 11 with an empty list
    // leaves nothing selected.
    const Case cases[] = {{"the session's store", stores, 12, false, 12, 2},
                          {"the first when the session's is unknown", stores, 40, false, 11, 2},
                          {"the first without a session store", stores, std::nullopt, false, 11, 2},
                          {"none without stores", {}, 11, false, std::nullopt, 2},
                          {"a failed brand read: All Brands alone, loading ends", stores, 11, true, 11, 1}};
    for (const Case& c : cases) {
        StockFilterCubit filter(filterSources(c.stores, false, c.own, c.brandsFail));
        await(filter.loadFilters());
        const StockFilterState& s = filter.state();
        EXPECT_FALSE(s.isLoading) << c.why;
        EXPECT_EQ(s.selectedStore ? std::optional(s.selectedStore->id) : std::nullopt, c.preselected) << c.why;
        ASSERT_EQ(static_cast<int>(s.brands.size()), c.brandCount) << c.why;
        EXPECT_EQ(s.brands.front().name, QString("All Brands")) << c.why;
        EXPECT_EQ(s.categories.front().name, QString("All Category")) << c.why;
        EXPECT_EQ(s.selectedCategory->name, QString("All Category")) << c.why;
    }

    StockFilterCubit filter(filterSources(stores, false, 11));
    await(filter.loadFilters());
    EXPECT_EQ(StockFilterCubit::optionList(),
              (QStringList{"Store", "Category", "Brand", "Sort By", "Hide Zero Stock"}));
    QStringList sorts;
    // The position matters further down, where a choice is made by index: 1 is high to low.
    for (const auto& o : filter.optionValues("Sort By")) sorts << o.text;
    EXPECT_EQ(sorts, (QStringList{"Lowtohigh", "Hightolow", "None"}));
    // Without the location right another store is refused; the own store is taken.
    int refused = 0;
    auto storesShown = filter.optionValues("Store", [&] { ++refused; });
    // Entry 1 is store 12. The refusal runs the callback and leaves the selection on store 11.
    storesShown[1].choose();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(filter.state().selectedStore->id, 11);
    storesShown[0].choose();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(stockLocationRefusal(), QString("You are not authorized to change location"));

    // Entry 0 is the "All" entry in both lists, so index 1 is the first real category and brand.
    filter.optionValues("Category")[1].choose();
    filter.optionValues("Brand")[1].choose();
    filter.optionValues("Sort By")[1].choose();
    filter.optionValues("Hide Zero Stock")[0].choose();
    EXPECT_EQ(filter.state().selectedCategory->name, QString("Tea"));
    EXPECT_EQ(filter.state().sortBy, SortDataBy::highToLow);
    EXPECT_TRUE(filter.state().hideZeroStock);
    // The options are asked for again because their selected marks are taken from the state at the
    // time of the call.
    EXPECT_TRUE(filter.optionValues("Hide Zero Stock")[0].selected);
    filter.clearAll();
    EXPECT_EQ(filter.state().selectedCategory->name, QString("All Category"));
    EXPECT_EQ(filter.state().selectedBrand->name, QString("All Brands"));
    EXPECT_EQ(filter.state().sortBy, SortDataBy::none);
    EXPECT_FALSE(filter.state().hideZeroStock);
    EXPECT_EQ(filter.state().selectedStore->id, 11) << "Clear All keeps the store";

    StockFilterCubit manager(filterSources(stores, true, 11));
    await(manager.loadFilters());
    EXPECT_TRUE(manager.state().canAccessAllLocations);
    // With the location right the refusal callback must not run; if it does, it fails the test by
    // itself.
    manager.optionValues("Store", [] { ADD_FAILURE() << "a manager may change the store"; })[1].choose();
    EXPECT_EQ(manager.state().selectedStore->id, 12);
}
