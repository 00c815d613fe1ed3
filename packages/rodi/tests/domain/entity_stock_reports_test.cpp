/*
 * Tests two sales reports from request to output: entity-wise sales and stock movement. For both,
 * a filter or date range becomes request JSON, a cubit sends it through an injected coroutine and
 * turns the reply into a state, and free functions then search, page, total and format the rows
 * for table and CSV. The fake fetchers answer by call number, so the order of fetches inside a
 * cubit test decides which reply arrives. A gate holds the first reply back until a later one has
 * landed, to check that a stale answer cannot replace a newer one. Row helpers at the top fill in
 * only the fields a case needs and leave the rest at their defaults.
 */
#include <gtest/gtest.h>

#include "rodi/domain/report/entity_sales_cubits.h"
#include "rodi/domain/report/report_paging.h"
#include "rodi/domain/report/stock_movement_cubit.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// The two ends carry different times of day, midnight and 18:05, while the expected JSON has dates
// only. A request that let the time through would fail the text comparison.
ReportDateRange reportDays(QDate from, QDate to) { return {QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(18, 5))}; }

// Figures, SKU, barcode, sub-category, unit and batch fields stay at their defaults, so a test
// that needs one sets it on the returned row.
zt_core::EntityWiseSalesItem entityRow(const QString& product, const QString& category = {}, const QString& brand = {}) {
    zt_core::EntityWiseSalesItem row;
    row.productName = product;
    row.categoryName = category;
    row.brandName = brand;
    return row;
}

// The three functions are, in order, label lookup, plain number and price. The lookup returns its
// key unchanged, so expected headers such as "product_name" are the keys themselves. Zero reads
// "0" as a number and "Rs 0.00" as a price, which shows in a cell which formatter made it.
EntityTableTexts plainTexts() {
    return {[](const char* key) { return QString::fromLatin1(key); }, [](double v) { return QString::number(v); },
            [](double v) { return QStringLiteral("Rs ") + QString::number(v, 'f', 2); }};
}

// Six doubles in a row convert silently if swapped: the order is opening, in, out, transfer, net,
// closing. Nothing here makes the figures balance, so a case can pair out 5 with closing 3 and
// opening 0.
StockVariant variant(double opening, double in, double out, double transfer, double net, double closing) {
    StockVariant v;
    v.productName = QStringLiteral("Item");
    v.stockOpening = opening;
    v.stockIn = in;
    v.stockOut = out;
    v.stockTransfer = transfer;
    v.stockNet = net;
    v.stockClosing = closing;
    return v;
}

}  // namespace

// ---- entity-wise: the request ----

TEST(EntitySalesRequestTest, FilterStatesToRequestJsonWithAllTenKeys) {
    const ReportDateRange day = reportDays(QDate(2026, 12, 30), QDate(2026, 12, 30));
    // copyWith takes the entity type first and the sales type second, and nullopt keeps the
    // current value. Brace initialisation of the same state runs the other way, sales type first,
    // as in the filter test below.
    const EntitySalesFilterState category = EntitySalesFilterState{}.copyWith(QStringLiteral("CATEGORY"), std::nullopt);
    const EntitySalesFilterState noCharge = EntitySalesFilterState{}.copyWith(std::nullopt, QStringLiteral("NO_CHARGE"));
    const struct {
        const EntitySalesFilterState* filter;
        ReportDateRange range;
        const char* json;
        const char* why;
    } cases[] = {
        {nullptr, day,
         R"({"fromDate":"2026-12-30","toDate":"2026-12-30","entityType":"PRODUCT","storeID":"12",)"
         R"("regionID":"ALL","salesType":"REGULAR","departmentID":"ALL","counterID":"ALL","channelID":"","userID":"55"})",
         "the first load: product, regular, today"},
        {&category, reportDays(QDate(2026, 12, 28), QDate(2026, 12, 30)),
         R"({"fromDate":"2026-12-28","toDate":"2026-12-30","entityType":"CATEGORY","storeID":"12",)"
         R"("regionID":"ALL","salesType":"REGULAR","departmentID":"ALL","counterID":"ALL","channelID":"","userID":"55"})",
         "an applied category over a week"},
        {&noCharge, day,
         R"({"fromDate":"2026-12-30","toDate":"2026-12-30","entityType":"PRODUCT","storeID":"12",)"
         R"("regionID":"ALL","salesType":"NO_CHARGE","departmentID":"ALL","counterID":"ALL","channelID":"","userID":"55"})",
         "no-charge sales"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A null filter falls back to PRODUCT and REGULAR, the same values a default-constructed
        // filter state holds.
        const zt_core::Json json = entitySalesRequest(c.range, "12", "55", c.filter).toJson();
        EXPECT_EQ(json.size(), 10u);
        // Comparing the dumped text checks key order as well as values. IDs are expected as quoted
        // strings, and channelID is present though empty.
        EXPECT_EQ(json.dump(), c.json);
    }
}

TEST(EntitySalesFilterTest, OptionsSelectionsAndClearAll) {
    EXPECT_EQ(EntitySalesFilterCubit::salesTypeOptions().join(','), "REGULAR,NO_CHARGE");
    EXPECT_EQ(EntitySalesFilterCubit::entityTypeOptions().join(','),
              "PRODUCT,CATEGORY,BRAND,MANUFACTURER,INCOME_HEAD,PRODUCT_GROUP");
    EntitySalesFilterCubit filter;
    int changes = 0;
    // Counts notifications, so the test can tell a real change from a repeated choice and see how
    // many signals one action sends.
    QObject::connect(&filter, &zt_core::StateNotifier::stateChanged, [&] { ++changes; });
    filter.selectSalesType("REGULAR");
    EXPECT_EQ(changes, 0) << "the value already chosen changes nothing";
    filter.selectSalesType("NO_CHARGE");
    filter.selectEntityType("BRAND");
    EXPECT_EQ(filter.state(), (EntitySalesFilterState{"NO_CHARGE", "BRAND"}));
    filter.clearAll();
    EXPECT_EQ(filter.state(), (EntitySalesFilterState{"REGULAR", "PRODUCT"}));
    // Three signals: sales type, entity type, and one for clearAll. Resetting the two fields with
    // a signal apiece would give four.
    EXPECT_EQ(changes, 3);
}

TEST(EntitySalesCubitTest, LoadingThenResultEmptyOrErrorAndTheNewestRequestWins) {
    // The gate and the counter are declared before the cubit because its fetcher holds them by
    // reference, and locals are destroyed in reverse order.
    zt_testing::CoroutineGate first;
    first.close();
    int call = 0;
    EntitySalesCubit cubit([&](zt_core::EntitySalesRequest) -> QCoro::Task<zt_core::Resource<zt_core::EntityWiseSales>> {
        // The number is copied before any suspension. By the time the first call resumes, the
        // shared counter has moved on to 2.
        const int mine = ++call;
        if (mine == 1) {
            co_await first.wait();
            co_return zt_core::Result<zt_core::EntityWiseSales>{{{entityRow("Old"), entityRow("Old 2")}}};
        }
        if (mine == 2) co_return zt_core::Result<zt_core::EntityWiseSales>{{{entityRow("New")}}};
        // The inner braces are a default sales object with no rows: a successful reply that must
        // end in the Empty state, not in Result.
        if (mine == 3) co_return zt_core::Result<zt_core::EntityWiseSales>{{}};
        // Thrown inside a coroutine, this surfaces where the task is awaited. The cubit is
        // expected to catch it and use its what() text as the error message.
        if (mine == 4) throw std::runtime_error("socket closed");
        co_return zt_core::Error<zt_core::EntityWiseSales>{"Server down"};
    });
    EXPECT_TRUE(std::holds_alternative<EntitySalesInitial>(cubit.state()));
    const ReportDateRange day = reportDays(QDate(2026, 12, 30), QDate(2026, 12, 30));
    // The task is kept, not awaited. It runs at once up to the closed gate, which is why Loading
    // is already visible on the next line and why this fetch takes call number 1.
    auto older = cubit.fetchEntitySales(entitySalesRequest(day, "12", "55"));
    EXPECT_TRUE(std::holds_alternative<EntitySalesLoading>(cubit.state()));
    zt_testing::await(cubit.fetchEntitySales(entitySalesRequest(day, "12", "55")));
    first.open();
    // Waiting for the older task makes sure its late reply has been handled before the state is
    // read. Without this the check for "New" could pass simply because "Old" had not arrived yet.
    zt_testing::await(std::move(older));
    ASSERT_TRUE(std::holds_alternative<EntitySalesResult>(cubit.state()));
    EXPECT_EQ(std::get<EntitySalesResult>(cubit.state()).sales->data.front().productName, "New");
    zt_testing::await(cubit.fetchEntitySales(entitySalesRequest(day, "12", "55")));
    EXPECT_TRUE(std::holds_alternative<EntitySalesEmpty>(cubit.state()));
    zt_testing::await(cubit.fetchEntitySales(entitySalesRequest(day, "12", "55")));
    ASSERT_TRUE(std::holds_alternative<EntitySalesError>(cubit.state()));
    EXPECT_EQ(std::get<EntitySalesError>(cubit.state()).message, "socket closed");
    zt_testing::await(cubit.fetchEntitySales(entitySalesRequest(day, "12", "55")));
    // This error comes back as a value, the previous one as an exception; both end in the same
    // state type with their own message.
    EXPECT_EQ(std::get<EntitySalesError>(cubit.state()).message, "Server down");
}

// ---- entity-wise: the rows shown ----

TEST(EntitySalesRowsTest, SearchReadsFiveFieldsButNotTheSubCategory) {
    std::vector<zt_core::EntityWiseSalesItem> rows = {entityRow("Tea", "Drinks", "ABC Foods"), entityRow("Rice"),
                                                      entityRow("Dal"), entityRow("Oil"), entityRow("Salt")};
    // Only the sub-category of Rice contains "abc", so its absence from the "abc" result shows
    // that this field is not searched. The upper-case values on the other rows show that case is
    // ignored.
    rows[1].subCategoryName = "abc grains";
    rows[2].sku = "SKU-ABC";
    rows[3].barcode = "890ABC";
    const struct {
        const char* query;
        const char* names;
        const char* why;
    } cases[] = {
        {"", "Tea,Rice,Dal,Oil,Salt", "no query keeps all in order"},
        {"abc", "Tea,Dal,Oil", "brand, SKU and barcode match; sub-category does not"},
        {"drinks", "Tea", "category"},
        {"sal", "Salt", "product name"},
        {"zzz", "", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QStringList names;
        // The search yields pointers into rows, so the vector has to outlive the result and must
        // not be resized while it is in use.
        for (const auto* r : searchEntityRows(rows, c.query)) names << r->productName;
        EXPECT_EQ(names.join(','), c.names);
    }
}

TEST(EntitySalesRowsTest, TotalsCountEveryMatchingRowWhateverThePage) {
    auto sales = std::make_shared<zt_core::EntityWiseSales>();
    for (int i = 1; i <= 25; ++i) {
        auto row = entityRow(QStringLiteral("Item %1").arg(i));
        row.netSales = 10;
        row.total = 12;
        row.netQuantity = 2;
        row.orderCount = 1;
        sales->data.push_back(row);
    }
    EntityRowsMemo memo;
    // This is a reference to the memo's own result, which lets the address comparison further down
    // prove that nothing was rebuilt.
    const auto& rows = memo.rows(sales, "");
    ASSERT_EQ(rows.size(), 25u);
    ReportPaging paging;
    std::vector<size_t> pageSizes;
    // The paging object's own page is the loop counter. Pages count from 1 and the default size is
    // 10, so 25 rows give pageCount 3 and slices of 10, 10 and 5.
    for (paging.page = 1; paging.page <= paging.pageCount(25); ++paging.page) pageSizes.push_back(paging.visibleSlice(rows).size());
    EXPECT_EQ(pageSizes, (std::vector<size_t>{10, 10, 5}));
    // Totals take the full matching list, not a slice: 25 × 10 net, 25 × 12 gross and 25 × 2
    // quantity. Gross is the sum of each row's total field.
    const EntitySalesTotals totals = entitySalesTotals(rows);
    EXPECT_DOUBLE_EQ(totals.netSales, 250);
    EXPECT_DOUBLE_EQ(totals.grossSales, 300);
    EXPECT_DOUBLE_EQ(totals.netQuantity, 50);
    EXPECT_DOUBLE_EQ(totals.orders, 25);
    EXPECT_EQ(&memo.rows(sales, ""), &rows) << "the same result and query reuse the rows";
    // The different query comes last, because rows still refers to the result for the empty query
    // and is not read after this.
    EXPECT_EQ(memo.rows(sales, "item 2").size(), 7u) << "2, 20-25";
}

TEST(EntitySalesTableTest, FirstRowsToLayoutAndCells) {
    auto product = entityRow("Tea", "Drinks", "ABC Foods");
    product.soldIn = "Piece";
    product.orderCount = 3;
    product.total = 120;
    // The name is only spaces, which counts as no name, so the cell falls back to the ID and reads
    // "Batch 7". A real name such as "Lot A" is shown instead of the ID.
    auto batchSeven = product;
    batchSeven.batchVariantID = 7;
    batchSeven.batchVariantName = "  ";
    auto named = product;
    named.batchVariantID = 2;
    named.batchVariantName = "Lot A";
    // This row has a brand too, yet it must give the category layout. The first filled field
    // decides, in the order product, category, brand, with unit when all three are empty.
    const auto category = entityRow("", "Drinks", "ABC Foods");
    const auto brand = entityRow("", "", "ABC Foods");
    auto unit = entityRow("");
    unit.soldIn = "Kg";
    const struct {
        std::vector<const zt_core::EntityWiseSalesItem*> rows;
        EntityLayout layout;
        int columns;
        const char* firstHeader;
        const char* firstCells;
        const char* why;
    } cases[] = {
        {{&product}, EntityLayout::product, 14, "product_name", "Tea,Piece,Drinks,-,ABC Foods", "product without batch"},
        {{&batchSeven, &product}, EntityLayout::product, 15, "Batch Variant", "Batch 7,Tea,Piece",
         "batch 7 with a blank name"},
        {{&product, &batchSeven}, EntityLayout::product, 14, "product_name", "Tea,Piece",
         "the column follows the first row only"},
        {{&named}, EntityLayout::product, 15, "Batch Variant", "Lot A,Tea", "a named batch"},
        {{&category, &product}, EntityLayout::category, 10, "category", "Drinks,ABC Foods,0",
         "a category row first, even with products later"},
        {{&brand}, EntityLayout::brand, 11, "brand", "ABC Foods,0,0", "brand"},
        {{&unit}, EntityLayout::unit, 5, "unit", "Kg,0,0,0,Rs 0.00", "unit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const EntityTable table = entitySalesTable(c.rows, plainTexts());
        EXPECT_EQ(table.layout, c.layout);
        ASSERT_EQ(table.headers.size(), c.columns);
        EXPECT_EQ(table.headers.front(), c.firstHeader);
        ASSERT_EQ(table.rows.size(), c.rows.size());
        // Later rows are fitted to the first row's layout, so a category table that also holds a
        // product, or a table without the batch column that holds a batch row, still has rows as
        // wide as its header.
        for (const QStringList& row : table.rows) EXPECT_EQ(row.size(), c.columns);
        EXPECT_TRUE(table.rows.front().join(',').startsWith(QString::fromLatin1(c.firstCells)))
                << table.rows.front().join(',').toStdString();
    }
    EXPECT_EQ(entitySalesTable({&product}, plainTexts()).rows.front().back(), "Rs 120.00") << "the total as a price";
    // The layout is read from the first row, so an empty list is a case of its own and must yield
    // no rows.
    EXPECT_TRUE(entitySalesTable({}, plainTexts()).rows.empty());
}

TEST(EntitySalesCsvTest, ElevenColumnsForEveryTypeNumbersAsNumbersTextsDefused) {
    EXPECT_EQ(entitySalesCsvHeader().join(','),
              "Product Name,Category,Brand,SKU,Barcode,Order Count,Sales,Discounts,Taxes,Charges,Total");
    // Spreadsheets can run text that starts with "=" or "-" as a formula, so such texts get a
    // leading apostrophe. The total of -5 is there to show that a negative number does not get one
    // and stays a number.
    auto row = entityRow("=cmd", "", "-Brand");
    row.orderCount = 2;
    row.total = -5;
    const auto category = entityRow("", "Drinks");
    // A product row and a category row go in together: the CSV keeps its eleven columns for both
    // and leaves missing texts empty, where the table would switch layout.
    const auto rows = entitySalesCsvRows({&row, &category});
    ASSERT_EQ(rows.size(), 2u);
    for (const CsvRow& r : rows) EXPECT_EQ(r.size(), 11u);
    EXPECT_EQ(CsvText::build({}, {}, rows), "'=cmd,,'-Brand,,,2.0,0.0,0.0,0.0,0.0,-5.0\n,Drinks,,,,0.0,0.0,0.0,0.0,0.0,0.0\n");
}

// ---- stock movement ----

TEST(StockMovementRequestTest, DaysAndTheStoreOrAll) {
    const struct {
        std::optional<ReportDateRange> range;
        std::optional<qint64> store;
        const char* json;
        const char* why;
    } cases[] = {
        {reportDays(QDate(2026, 3, 1), QDate(2026, 3, 9)), 12,
         R"({"fromDate":"2026-03-01","toDate":"2026-03-09","source":"STORE_12","sourceID":"12"})", "a store"},
        {reportDays(QDate(2026, 3, 1), QDate(2026, 3, 1)), std::nullopt,
         R"({"fromDate":"2026-03-01","toDate":"2026-03-01","source":"ALL","sourceID":"ALL"})", "no store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Store 12 appears twice, as "STORE_12" in source and as "12" in sourceID. Without a store
        // both fields read "ALL".
        EXPECT_EQ(StockMovementCubit::buildDefaultRequest(c.range, c.store).toJson().dump(), c.json);
    }
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // With no range, both ends fall back to the current day.
    const auto none = StockMovementCubit::buildDefaultRequest(std::nullopt, 4);
    EXPECT_EQ(none.fromDate, today);
    EXPECT_EQ(none.toDate, today);
}

TEST(StockMovementCubitTest, LoadedInReplyOrderEmptyErrorAndTheNewestRangeWins) {
    zt_testing::CoroutineGate first;
    first.close();
    // Keeps the requests in call order, so the test can check what the cubit built as well as what
    // it did with the reply.
    std::vector<zt_core::StockMovementRequest> sent;
    int call = 0;
    const auto item = [](const char* name) {
        zt_core::StockMovementItem i;
        i.productName = name;
        i.variantId = 9;
        i.stockClosing = 3;
        return i;
    };
    // The cubit takes two functions, the fetcher and a supplier of the store ID. The test passes
    // only date ranges, so the "STORE_12" checked below can come only from the supplier.
    StockMovementCubit cubit(
            [&](zt_core::StockMovementRequest request) -> QCoro::Task<zt_core::Resource<zt_core::StockMovement>> {
                sent.push_back(request);
                const int mine = ++call;
                if (mine == 1) {
                    co_await first.wait();
                    co_return zt_core::Result<zt_core::StockMovement>{{{item("Old")}}};
                }
                if (mine == 2) co_return zt_core::Result<zt_core::StockMovement>{{{item("B"), item("A")}}};
                if (mine == 3) co_return zt_core::Result<zt_core::StockMovement>{{}};
                co_return zt_core::Error<zt_core::StockMovement>{"Gateway timeout"};
            },
            [] { return std::optional<qint64>(12); });
    // January is started first and blocked at the gate, February completes, and then January is
    // released. The February rows must survive.
    auto older = cubit.fetchStockMovement(reportDays(QDate(2026, 1, 1), QDate(2026, 1, 31)));
    zt_testing::await(cubit.fetchStockMovement(reportDays(QDate(2026, 2, 1), QDate(2026, 2, 2))));
    first.open();
    zt_testing::await(std::move(older));
    ASSERT_TRUE(std::holds_alternative<StockMovementLoaded>(cubit.state()));
    // shown refers to the list held by the current state, so it is read in full before the next
    // fetch replaces that state.
    const auto& shown = *std::get<StockMovementLoaded>(cubit.state()).variants;
    ASSERT_EQ(shown.size(), 2u);
    // B before A is the order of the reply; sorting by name would turn it round.
    EXPECT_EQ(shown[0].productName, "B");
    EXPECT_DOUBLE_EQ(shown[0].stockClosing, 3);
    EXPECT_EQ(sent[1].source, "STORE_12");
    // Called without a range. An empty reply ends in Loaded with an empty list, unlike the entity
    // cubit, which has a separate Empty state.
    zt_testing::await(cubit.fetchStockMovement());
    ASSERT_TRUE(std::holds_alternative<StockMovementLoaded>(cubit.state()));
    EXPECT_TRUE(std::get<StockMovementLoaded>(cubit.state()).variants->empty());
    zt_testing::await(cubit.fetchStockMovement());
    ASSERT_TRUE(std::holds_alternative<StockMovementError>(cubit.state()));
    EXPECT_EQ(std::get<StockMovementError>(cubit.state()).message, "Gateway timeout");
}

TEST(StockMovementRowsTest, FigureSetsToTheStockFilter) {
    const struct {
        StockVariant v;
        bool kept;
        const char* why;
    } cases[] = {
        {variant(0, 0, 5, 0, 0, 0), false, "all zero but out 5"},
        {variant(0, 0, 0, 0, 0, 1), true, "closing 1"},
        {variant(0, 0, 5, 0, 0, 3), true, "closing 3 with out 5: stock is left"},
        {variant(4, 6, 0, 0, 0, 0), false, "movement but nothing left"},
        {variant(0, 0, 0, 0, 0, -2), false, "negative closing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const StockVariants rows = {c.v};
        // Only a closing figure above zero counts as stock left. Opening 4 and in 6 with closing 0
        // is dropped, and so is closing -2.
        EXPECT_EQ(hasStockLeft(c.v), c.kept);
        // The filter is the search text followed by the in-stock flag. With an empty text, the
        // flag alone decides.
        EXPECT_EQ(filterStockVariants(rows, {"", true}).size(), c.kept ? 1u : 0u);
        EXPECT_EQ(filterStockVariants(rows, {"", false}).size(), 1u) << "the filter off keeps everything";
    }
}

TEST(StockMovementRowsTest, SearchFindsAnUpperCaseBarcodeAndTheMemoKeepsRows) {
    auto rows = std::make_shared<StockVariants>();
    // Closing equals the row's position counted from 1, so a slice can be identified by its first
    // figure.
    for (int i = 1; i <= 25; ++i) rows->push_back(variant(0, 0, 0, 0, 0, i));
    (*rows)[4].barcode = "XY-77";
    (*rows)[6].variantName = "Large";
    StockMovementRowsMemo memo;
    EXPECT_EQ(memo.rows(rows, {"xy-7", false}).size(), 1u);
    EXPECT_EQ(memo.rows(rows, {"large", false}).size(), 1u);
    const auto& all = memo.rows(rows, {});
    ASSERT_EQ(all.size(), 25u);
    // Page 3 at size 10 skips 20 rows and leaves 5, the first with closing 21.
    ReportPaging paging{3, 10};
    const auto page3 = paging.visibleSlice(all);
    ASSERT_EQ(page3.size(), 5u);
    EXPECT_DOUBLE_EQ(page3.front()->stockClosing, 21);
    paging = {1, 20};
    EXPECT_EQ(paging.visibleSlice(all).size(), 20u);
    // 12 rows at 10 per page make 2 pages, so page 3 is pulled back to 2.
    EXPECT_EQ((ReportPaging{3, 10}).clampedPage(12), 2) << "fewer rows on page 3 show the last page";
}

TEST(StockMovementTableTest, NumbersColumnsAndCost) {
    const struct {
        double value;
        const char* table;
        const char* card;
    } numbers[] = {{12, "12.0", "12"}, {2.5, "2.5", "2.5"}, {-3, "-3.0", "-3"}, {0, "0.0", "0"}, {0.1, "0.1", "0.1"}};
    for (const auto& n : numbers) {
        // Table figures keep at least one decimal, so 12 becomes "12.0", while cards drop it and
        // show "12". A value such as 2.5 reads the same in both.
        EXPECT_EQ(stockTableNumber(n.value), n.table);
        EXPECT_EQ(stockCardNumber(n.value), n.card);
    }
    // The figures all differ, so two swapped columns would show up in the joined text.
    StockVariant v = variant(1, 2, 3, 4, 5, 12);
    v.stockClosingCost = 99.5;
    v.avgCost = 8;
    EXPECT_EQ(stockMovementHeaderKeys(false).size(), 15);
    EXPECT_EQ(stockMovementHeaderKeys(true).size(), 17);
    EXPECT_FALSE(stockMovementHeaderKeys(false).contains("closing_cost"));
    // mid(5) skips the five text columns. The dash between transfer 4.0 and net 5.0 is the
    // validation column, which has no figure here.
    EXPECT_EQ(stockMovementTableRow(v, false).mid(5).join(','), "1.0,2.0,3.0,4.0,-,5.0,12.0,0.0,0.0,0.0");
    // Column 11 is closing, after five texts and six stock columns. The two cost columns follow it
    // directly, which pushes the remaining figures two places right.
    EXPECT_EQ(stockMovementTableRow(v, true).mid(11, 3).join(','), "12.0,99.5,8.0");
}

TEST(StockMovementCsvTest, CellsToCsvTextWithAndWithoutCost) {
    StockVariant v = variant(1234, 0, -5, 0, 0, 1);
    v.productName = "-Sugar";
    v.stockClosingCost = 10;
    const std::vector<const StockVariant*> rows = {&v};
    EXPECT_EQ(stockMovementCsvHeader(false).join(','),
              "Product Name,Barcode,Brand,SKU,Unit,Opening,In,Out,Transfer,Validation,Net,Closing,ITR,DSI,Avg Stock");
    EXPECT_EQ(stockMovementCsvHeader(true).size(), 17);
    const auto without = stockMovementCsvRows(rows, false);
    const auto with = stockMovementCsvRows(rows, true);
    ASSERT_EQ(without.front().size(), 15u);
    ASSERT_EQ(with.front().size(), 17u);
    // Only the product name gets an apostrophe; the figure -5.0 and the lone dash do not. 1234 has
    // no thousands separator, as a comma there would split the cell.
    EXPECT_EQ(CsvText::build({}, {}, without), "'-Sugar,,,,,1234.0,0.0,-5.0,0.0,-,0.0,1.0,0.0,0.0,0.0\n");
    EXPECT_EQ(CsvText::build({}, {}, with), "'-Sugar,,,,,1234.0,0.0,-5.0,0.0,-,0.0,1.0,10.0,0.0,0.0,0.0,0.0\n");
    // Read back, the figures are numbers.
    const QStringList cells = CsvText::build({}, {}, without).trimmed().split(',');
    bool ok = false;
    EXPECT_DOUBLE_EQ(cells[5].toDouble(&ok), 1234);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(cells[7].toDouble(&ok), -5);
    EXPECT_TRUE(ok);
}

TEST(StockMovementCostTest, TheCheckDecidesAndAFailureHides) {
    std::vector<std::optional<qint64>> asked;
    // Builds a check that gives a fixed answer and records the ID it was asked for. asked is held
    // by reference so the calls add up in one list; the answer is copied into the returned lambda
    // because the parameter ends with this call.
    const auto answering = [&](zt_core::Resource<bool> answer) {
        return [&asked, answer](std::optional<qint64> id, QString key) -> QCoro::Task<zt_core::Resource<bool>> {
            asked.push_back(id);
            EXPECT_EQ(key, "SHOW_COST_PRICE");
            co_return answer;
        };
    };
    EXPECT_TRUE(zt_testing::await(resolveShowCostPrice(answering(zt_core::Result<bool>{true}), QString("42"))));
    EXPECT_FALSE(zt_testing::await(resolveShowCostPrice(answering(zt_core::Result<bool>{false}), QString("42"))));
    // A failed check counts as "no": cost prices stay hidden unless the answer is a successful
    // true.
    EXPECT_FALSE(zt_testing::await(resolveShowCostPrice(answering(zt_core::Error<bool>{"db locked"}), QString("42"))));
    EXPECT_FALSE(zt_testing::await(resolveShowCostPrice(answering(zt_core::Result<bool>{false}), QString("abc"))));
    // Four entries mean the check still runs when the user ID does not parse; it is then called
    // with nullopt.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0], 42);
    EXPECT_EQ(asked[3], std::nullopt) << "a user id that is no number asks for nobody";
    EXPECT_FALSE(zt_testing::await(resolveShowCostPrice(
            [](std::optional<qint64>, QString) -> QCoro::Task<zt_core::Resource<bool>> {
                throw std::runtime_error("gone");
                // Never reached, but it makes the lambda a coroutine. The exception then travels
                // inside the task and appears when it is awaited, not at the call itself.
                co_return zt_core::Result<bool>{true};
            },
            QString("42"))));
}
