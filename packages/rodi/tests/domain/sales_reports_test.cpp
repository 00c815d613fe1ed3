#include <gtest/gtest.h>

#include <atomic>

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QFile>
#include <QTemporaryDir>

#include "rodi/domain/report/employee_sales_cubit.h"
#include "rodi/domain/report/product_sales_cubits.h"
#include "rodi/domain/report/report_export_job.h"
#include "rodi/domain/report/report_paging.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_core::SortDataBy;

namespace {

ReportDateRange reportDay(int y, int m, int d) {
    const QDateTime t(QDate(y, m, d), QTime(10, 30));
    return {t, t};
}

zt_core::ProductSummaryItem salesProduct(const QString& name, double variants = 0, double ncCount = 0) {
    zt_core::ProductSummaryItem row;
    row.productName = name;
    row.variantCount = variants;
    row.NCCount = ncCount;
    return row;
}

std::vector<zt_core::ProductSummaryItem> numberedSalesProducts(int count) {
    std::vector<zt_core::ProductSummaryItem> rows;
    for (int i = 1; i <= count; ++i) rows.push_back(salesProduct(QStringLiteral("Item %1").arg(i)));
    return rows;
}

QStringList shownNames(const std::vector<const zt_core::ProductSummaryItem*>& rows) {
    QStringList out;
    for (const auto* r : rows) out << r->productName;
    return out;
}

ProductSalesFilterSources filterSources(std::vector<zt_core::ManufacturerItem> manufacturers) {
    ProductSalesFilterSources s;
    s.users = []() -> QCoro::Task<std::vector<zt_core::UserInfo>> { co_return std::vector<zt_core::UserInfo>{{7, "asha"}}; };
    s.manufacturers = [manufacturers]() -> QCoro::Task<std::vector<zt_core::ManufacturerItem>> { co_return manufacturers; };
    s.categories = []() -> QCoro::Task<std::vector<zt_core::Category>> {
        zt_core::Category c;
        c.id = 4;
        c.name = "Drinks";
        co_return std::vector<zt_core::Category>{c};
    };
    s.brands = []() -> QCoro::Task<std::vector<zt_core::Brand>> {
        throw std::runtime_error("brands table missing");
        co_return std::vector<zt_core::Brand>{};
    };
    return s;
}

std::string jsonText(const zt_core::Json& json) { return json.dump(); }

}  // namespace

// ---- paging ----

TEST(ReportPaging, PagesClampAndSlices) {
    const struct {
        int total, page, size;
        qsizetype first, end;
        int pages, clamped;
        const char* why;
    } cases[] = {
        {25, 1, 10, 0, 10, 3, 1, "first page"},
        {25, 3, 10, 20, 25, 3, 3, "page 3 shows rows 21-25"},
        {25, 1, 20, 0, 20, 2, 1, "20 per page"},
        {12, 3, 10, 12, 12, 2, 2, "a reload of 12 on page 3: nothing this frame, then page 2"},
        {12, 2, 10, 10, 12, 2, 2, "page 2 shows rows 11 and 12"},
        {0, 1, 10, 0, 0, 1, 1, "no rows is one page"},
        {10, 1, 10, 0, 10, 1, 1, "exactly one page"},
        {5, 1, 0, 0, 1, 5, 1, "a size below 1 counts as 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const ReportPaging paging{c.page, c.size};
        EXPECT_EQ(paging.visibleRange(c.total), std::make_pair(c.first, c.end));
        EXPECT_EQ(paging.pageCount(c.total), c.pages);
        EXPECT_EQ(paging.clampedPage(c.total), c.clamped);
    }
    const std::vector<int> rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ((ReportPaging{2, 10}.visibleSlice(rows)), (std::vector<int>{11, 12}));
}

// ---- product requests ----

TEST(ProductSalesRequestTest, FilterStatesToRequestJson) {
    ProductSalesFilterCubit filters(filterSources({{31, "Demo Foods"}, {32, "Acme"}}));
    const ProductSalesFilterState initial = filters.state();
    zt_testing::await(filters.loadFilters());
    const ProductSalesFilterState loaded = filters.state();
    filters.selectUser({7, "asha"});
    filters.selectManufacturer({32, "Acme"});
    filters.toggleShowRawProducts();
    const ProductSalesFilterState chosen = filters.state();
    filters.clearAll();
    const ProductSalesFilterState cleared = filters.state();

    const QString head = R"({"fromDate":"2026-12-30","toDate":"2026-12-30","storeID":"12",)";
    const struct {
        const ProductSalesFilterState* filter;
        const char* rest;
        const char* why;
    } cases[] = {
        {nullptr, R"("category":-1,"manufacturerID":-1,"brand":-1,"regionID":"ALL","userID":"55","showRawProductsOnly":false,"billingUsername":"All"})",
         "the first request never carries filter values"},
        {&initial, R"("category":-1,"manufacturerID":-1,"brand":-1,"regionID":"ALL","userID":"55","showRawProductsOnly":false,"billingUsername":"All"})",
         "options not loaded yet"},
        {&loaded, R"("category":-1,"manufacturerID":-1,"brand":-1,"regionID":"ALL","userID":"55","showRawProductsOnly":false,"billingUsername":"All"})",
         "a date change after the options loaded still asks for every manufacturer"},
        {&chosen, R"("category":-1,"manufacturerID":32,"brand":-1,"regionID":"ALL","userID":"55","showRawProductsOnly":true,"billingUsername":"asha"})",
         "an employee chosen sends its name while userID stays the signed-in user"},
        {&cleared, R"("category":-1,"manufacturerID":-1,"brand":-1,"regionID":"ALL","userID":"55","showRawProductsOnly":false,"billingUsername":"All"})",
         "Clear All returns to All Manufacturers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(jsonText(productSalesRequest(reportDay(2026, 12, 30), "12", "55", c.filter).toJson()),
                  (head + QString::fromUtf8(c.rest)).toStdString());
    }
}

TEST(ProductSalesFilterTest, OptionsCarryTheirPseudoEntriesAndTapsChooseAtOnce) {
    ProductSalesFilterCubit filters(filterSources({}));
    zt_testing::await(filters.loadFilters());
    EXPECT_FALSE(filters.state().isLoading);
    EXPECT_EQ(filters.optionList(),
              (QStringList{"User", "Manufacturer", "Brand", "Category", "Show Raw Products", "Show No Charge Products",
                           "Sort By Quantity"}));
    const auto texts = [&](const QString& group) {
        QStringList out;
        for (const auto& o : filters.optionValues(group)) out << o.text + (o.selected ? "*" : "");
        return out;
    };
    EXPECT_EQ(texts("User"), (QStringList{"All*", "asha"}));
    EXPECT_EQ(texts("Manufacturer"), (QStringList{"All Manufacturers*"}));  // a failed or empty list still asks for all
    EXPECT_EQ(texts("Brand"), (QStringList{"All Brands*"}));               // the brand source threw
    EXPECT_EQ(texts("Category"), (QStringList{"All Category*", "Drinks"}));
    EXPECT_EQ(texts("Sort By Quantity"), (QStringList{"Lowtohigh", "Hightolow", "None*"}));
    EXPECT_TRUE(texts("Nothing").isEmpty());

    filters.optionValues("Sort By Quantity")[0].choose();
    filters.optionValues("Show No Charge Products")[0].choose();
    filters.optionValues("Category")[1].choose();
    EXPECT_EQ(filters.state().sortBy, SortDataBy::lowToHigh);
    EXPECT_TRUE(filters.state().showNoChargeProducts);
    EXPECT_EQ(filters.state().selectedCategory->id, 4);
    filters.clearAll();
    EXPECT_EQ(filters.state().sortBy, SortDataBy::none);
    EXPECT_FALSE(filters.state().showNoChargeProducts);
    EXPECT_EQ(filters.state().selectedCategory->id, -1);
}

// ---- product rows ----

TEST(ProductSalesRowsTest, SearchFlagsAndSortGiveTheRowsShown) {
    const std::vector<zt_core::ProductSummaryItem> rows{salesProduct("Masala Tea", 3, 0), salesProduct("Green Tea", 1, 2),
                                                       salesProduct("Coffee", 3, 1), salesProduct("Cake", 2, 0)};
    const struct {
        ProductRowsQuery query;
        QStringList shown;
        const char* why;
    } cases[] = {
        {{}, {"Masala Tea", "Green Tea", "Coffee", "Cake"}, "the back office's order"},
        {{"tea"}, {"Masala Tea", "Green Tea"}, "the search is on the lower-case name"},
        {{"TEA"}, {}, "the query arrives lower-cased; an upper-case one matches nothing"},
        {{"", true}, {"Green Tea", "Coffee"}, "no-charge keeps NCCount above 0"},
        {{"cake", true}, {}, "no-charge and search together"},
        {{"", false, SortDataBy::lowToHigh}, {"Green Tea", "Cake", "Masala Tea", "Coffee"}, "equal counts keep their order"},
        {{"", false, SortDataBy::highToLow}, {"Masala Tea", "Coffee", "Cake", "Green Tea"}, "largest first, ties in order"},
        {{"", false, SortDataBy::none}, {"Masala Tea", "Green Tea", "Coffee", "Cake"}, "none restores the order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(shownNames(filterProductRows(rows, c.query)), c.shown);
    }
}

TEST(ProductSalesRowsTest, TheMemoKeepsTheFilteredRowsUntilTheResultOrQueryChanges) {
    auto summary = std::make_shared<const zt_core::ProductSummary>(zt_core::ProductSummary{numberedSalesProducts(25)});
    ProductRowsMemo memo;
    const auto* first = &memo.rows(summary, {"item 2"});
    EXPECT_EQ(first->size(), 7u);  // Item 2, 20..25
    const auto* before = first->data();
    EXPECT_EQ(memo.rows(summary, {"item 2"}).data(), before);  // paging reuses the rows
    EXPECT_EQ(memo.rows(summary, {"item 1"}).size(), 11u);
    auto reload = std::make_shared<const zt_core::ProductSummary>(zt_core::ProductSummary{numberedSalesProducts(12)});
    EXPECT_EQ(memo.rows(reload, {"item 1"}).size(), 4u);  // a new answer is filtered afresh
}

TEST(ProductSalesRowsTest, PagesOfTwentyFiveRows) {
    const auto rows = numberedSalesProducts(25);
    const auto all = filterProductRows(rows, {});
    ReportPaging paging{3, 10};
    EXPECT_EQ(shownNames(paging.visibleSlice(all)), (QStringList{"Item 21", "Item 22", "Item 23", "Item 24", "Item 25"}));
    const auto twelve = numberedSalesProducts(12);
    const auto fewer = filterProductRows(twelve, {});
    paging.page = paging.clampedPage(static_cast<qsizetype>(fewer.size()));
    EXPECT_EQ(paging.page, 2);
    EXPECT_EQ(shownNames(paging.visibleSlice(fewer)), (QStringList{"Item 11", "Item 12"}));
}

// ---- product cubit ----

TEST(ProductSalesCubitTest, LoadingThenResultEmptyOrErrorAndTheNewestRequestWins) {
    zt_testing::CoroutineGate first;
    first.close();
    std::vector<zt_core::ProductSalesRequest> sent;
    int call = 0;
    ProductSalesCubit cubit([&](zt_core::ProductSalesRequest request) -> QCoro::Task<zt_core::Resource<zt_core::ProductSummary>> {
        sent.push_back(request);
        const int mine = ++call;
        if (mine == 1) {
            co_await first.wait();
            co_return zt_core::Result<zt_core::ProductSummary>{{numberedSalesProducts(3)}};
        }
        if (mine == 2) co_return zt_core::Result<zt_core::ProductSummary>{{numberedSalesProducts(1)}};
        if (mine == 3) co_return zt_core::Result<zt_core::ProductSummary>{{}};
        co_return zt_core::Error<zt_core::ProductSummary>{"Server down"};
    });
    EXPECT_TRUE(std::holds_alternative<ProductSalesInitial>(cubit.state()));
    auto older = cubit.fetchProductSales(productSalesRequest(reportDay(2026, 12, 1), "12", "55"));
    EXPECT_TRUE(std::holds_alternative<ProductSalesLoading>(cubit.state()));
    zt_testing::await(cubit.fetchProductSales(productSalesRequest(reportDay(2026, 12, 30), "12", "55")));
    ASSERT_TRUE(std::holds_alternative<ProductSalesResult>(cubit.state()));
    first.open();  // the older range answers last
    zt_testing::await(std::move(older));
    ASSERT_TRUE(std::holds_alternative<ProductSalesResult>(cubit.state()));
    EXPECT_EQ(std::get<ProductSalesResult>(cubit.state()).summary->data.size(), 1u);

    zt_testing::await(cubit.fetchProductSales(productSalesRequest(reportDay(2026, 12, 30), "12", "55")));
    EXPECT_TRUE(std::holds_alternative<ProductSalesEmpty>(cubit.state()));
    zt_testing::await(cubit.fetchProductSales(productSalesRequest(reportDay(2026, 12, 30), "12", "55")));
    ASSERT_TRUE(std::holds_alternative<ProductSalesError>(cubit.state()));
    EXPECT_EQ(std::get<ProductSalesError>(cubit.state()).message, "Server down");
    EXPECT_EQ(sent.size(), 4u);
}

// ---- CSV ----

TEST(ProductSalesCsvTest, SeventeenColumnsWithNumbersAsNumbersAndTextsDefused) {
    zt_core::ProductSummaryItem row = salesProduct("=1+2", 2, 1);
    row.orderCount = -5;
    row.grossSales = 12.0;
    row.NCAmount = 0.5;
    row.barcode = "";
    row.brandName = "\tBrand";
    const QStringList header = productSalesCsvHeader();
    ASSERT_EQ(header.size(), 17);
    EXPECT_EQ(header.join(','), "Product Name,Order Count,Unit,Category,Brand,Barcode,Current Stock Level,Sales Amount,"
                                "Net Sales,Gross Sales,NC Count,NC Amount,Variant Count,Manufacturer,Order Regular Value,"
                                "Avg Selling Price,Avg Profit Per Variant");
    const auto rows = productSalesCsvRows({&row});
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 17u);
    const struct {
        size_t column;
        const char* text;
        const char* why;
    } cells[] = {
        {0, "'=1+2", "a formula name is defused"},
        {1, "-5.0", "a negative count stays a number"},
        {4, "'\tBrand", "a tab in front is defused"},
        {5, "", "an empty barcode is an empty field"},
        {7, "12.5", "Sales Amount is grossSales + NCAmount"},
        {9, "12.0", "a whole number keeps its decimal"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CsvText::escape(rows[0][c.column]), QString::fromUtf8(c.text));
    }
}

// ---- employee ----

TEST(EmployeeSalesTest, RequestHoldsOnlyTheDatesAndTheStore) {
    zt_core::EmployeeSalesRequest request = employeeSalesRequest({QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
                                                                  QDateTime(QDate(2026, 12, 30), QTime(23, 59))},
                                                                 "12");
    EXPECT_EQ(jsonText(request.toJson()), R"({"fromDate":"2026-12-01","toDate":"2026-12-30","storeID":"12"})");
}

TEST(EmployeeSalesTest, SearchNamesTotalsAndExportRows) {
    std::vector<zt_core::EmployeeSalesItem> rows(25);
    for (int i = 0; i < 25; ++i) {
        rows[i].billingUsername = QStringLiteral("emp%1").arg(i);
        rows[i].storeName = i < 20 ? "Main Street" : "Airport";
        rows[i].orderCount = 2;
        rows[i].grossSales = 10;
        rows[i].netSales = 8;
    }
    rows[3].billingUsername = "  ";
    rows[4].orderCount = -1;  // the back office sent no count

    const auto all = searchEmployeeRows(rows, "");
    EXPECT_EQ(all.size(), 25u);
    const EmployeeSalesTotals totals = employeeSalesTotals(all);
    EXPECT_DOUBLE_EQ(totals.grossSales, 250);
    EXPECT_DOUBLE_EQ(totals.netSales, 200);
    EXPECT_EQ(totals.orders, 48);  // the missing count adds nothing
    EXPECT_EQ(ReportPaging{}.visibleSlice(all).size(), 10u);

    EXPECT_EQ(searchEmployeeRows(rows, "airport").size(), 5u);  // a store name matches
    EXPECT_EQ(searchEmployeeRows(rows, "emp1").size(), 11u);
    EXPECT_TRUE(searchEmployeeRows(rows, "nobody").empty());

    EXPECT_EQ(employeeDisplayName(rows[3]), "Unknown");
    zt_core::EmployeeSalesItem padded;
    padded.billingUsername = " ravi ";
    EXPECT_EQ(employeeDisplayName(padded), " ravi ");
    EXPECT_EQ(employeeDisplayName(padded, true), "ravi");
    EXPECT_FALSE(employeeOrderCount(rows[4]));

    EXPECT_EQ(employeeSalesCsvHeader(false).size(), 16);
    EXPECT_EQ(employeeSalesCsvHeader(true).size(), 17);
    EXPECT_EQ(employeeSalesCsvHeader(true).join(','),
              "Employee,Store,Orders,Products,Sales,Discounts,Taxes,Charges,Gross Sales,Net Sales,Rounding,UPT,ATV,"
              "Void Count,Void Sales,NC Count,NC Sales");
    const auto single = employeeSalesCsvRows({&rows[3], &rows[4]}, false);
    EXPECT_EQ(single[0].size(), 16u);
    EXPECT_EQ(CsvText::escape(single[0][0]), "Unknown");
    EXPECT_EQ(CsvText::escape(single[0][1]), "2");
    EXPECT_EQ(CsvText::escape(single[1][1]), "");  // no count, no figure
    const auto multi = employeeSalesCsvRows({&rows[20]}, true);
    EXPECT_EQ(CsvText::escape(multi[0][1]), "Airport");
}

TEST(EmployeeSalesTest, CubitStatesAndTheNewestRequestWins) {
    zt_testing::CoroutineGate first;
    first.close();
    int call = 0;
    EmployeeSalesCubit cubit([&](zt_core::EmployeeSalesRequest) -> QCoro::Task<zt_core::Resource<zt_core::EmployeeSales>> {
        const int mine = ++call;
        zt_core::EmployeeSales sales;
        sales.data.resize(mine == 1 ? 5 : 2);
        if (mine == 1) co_await first.wait();
        if (mine == 3) co_return zt_core::Error<zt_core::EmployeeSales>{"timeout"};
        co_return zt_core::Result<zt_core::EmployeeSales>{sales};
    });
    auto older = cubit.fetchEmployeeSales({});
    zt_testing::await(cubit.fetchEmployeeSales({}));
    first.open();
    zt_testing::await(std::move(older));
    ASSERT_TRUE(std::holds_alternative<EmployeeSalesResult>(cubit.state()));
    EXPECT_EQ(std::get<EmployeeSalesResult>(cubit.state()).sales->data.size(), 2u);
    zt_testing::await(cubit.fetchEmployeeSales({}));
    EXPECT_TRUE(std::holds_alternative<EmployeeSalesError>(cubit.state()));
}

// ---- the export job ----

TEST(ReportExportJobTest, WritesOffTheScreenThreadAndTimesOutOnTheClockOnly) {
    QTemporaryDir downloads;
    QTemporaryDir temp;
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    QObject page;
    std::optional<CsvWriteOutcome> done;
    int timeouts = 0;
    std::atomic<bool> release{false};
    ReportExportSpec spec{{"Date: 30/12/2026 10:30 AM"},
                          {"Name", "Qty"},
                          [&release] {
                              while (!release.load()) QThread::msleep(1);
                              return std::vector<CsvRow>{{QStringLiteral("=x"), 2.0}};
                          },
                          "product_sales_report_20261230_103000.csv",
                          {downloads.path(), temp.path()}};
    ReportExportJob::start(std::move(spec), &page, timers, std::chrono::seconds(30), [&] { ++timeouts; },
                           [&](CsvWriteOutcome o) { done = o; });
    timers->advance(std::chrono::seconds(29));
    EXPECT_EQ(timeouts, 0);
    timers->advance(std::chrono::seconds(1));
    EXPECT_EQ(timeouts, 1);  // the waiting ends, the writing goes on
    release = true;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return done.has_value(); }));
    ASSERT_TRUE(done->path);
    EXPECT_EQ(QFileInfo(*done->path).fileName(), "product_sales_report_20261230_103000.csv");
    QFile file(*done->path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "Date: 30/12/2026 10:30 AM\n\nName,Qty\n'=x,2.0\n");
    EXPECT_EQ(timeouts, 1);
}
