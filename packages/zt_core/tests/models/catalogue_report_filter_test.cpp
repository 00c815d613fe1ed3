/*
 * Pins the JSON, text and number forms of the catalogue report filters, using fixed dates and
 * injected clocks so that no result depends on the day of the run. Date ranges go out as plain
 * days, enum values as prefixed names, and a page number as a limit and offset pair.
 */
#include <gtest/gtest.h>

#include "zt_core/models/catalogue/custom_date_range.h"
#include "zt_core/models/catalogue/date_filter.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/catalogue/sort_data_by.h"
#include "zt_core/models/catalogue/today_date.h"
#include "zt_core/models/catalogue/view_data_for.h"

using namespace zt_core;

TEST(CatalogueDateRange, WritesDaysOnly) {
    // The 10:30 is dropped only in the written form; the getter checked below still returns it.
    const CustomDateRange range(QDateTime(QDate(2024, 1, 5), QTime(10, 30)), QDateTime(QDate(2024, 1, 7), QTime(0, 0)));
    EXPECT_EQ(range.toJson().dump(), R"({"fromDate":"2024-01-05","toDate":"2024-01-07"})");
    EXPECT_EQ(range.getFromDate(), QDateTime(QDate(2024, 1, 5), QTime(10, 30)));

    // The year 987 must be padded to four digits, giving 0987.
    const TodayDate today([] { return QDateTime(QDate(987, 3, 9), QTime(23, 59, 59)); });
    EXPECT_EQ(today.toJson().dump(), R"({"fromDate":"0987-03-09","toDate":"0987-03-09"})");
}

TEST(CatalogueDateRange, TodayAsksTheClockAtEachCall) {
    int calls = 0;
    // The first call gives 23:59:59 and the second, one second later, 00:00:00 on 1 January.
    const TodayDate today([&calls] {
        ++calls;
        return QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)).addSecs(calls - 1);
    });
    const DateRange& range = today;
    // Taken once per end, the two ends may fall either side of midnight.
    EXPECT_EQ(range.toJson().dump(), R"({"fromDate":"2025-12-31","toDate":"2026-01-01"})");
    EXPECT_EQ(calls, 2);
}

TEST(CatalogueReportFilters, TextForms) {
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {toString(DateFilter::today), "DateFilter.today"},
        {toString(DateFilter::customDate), "DateFilter.customDate"},
        {toString(SortDataBy::lowToHigh), "SortDataBy.lowToHigh"},
        {toString(SortDataBy::highToLow), "SortDataBy.highToLow"},
        {toString(SortDataBy::none), "SortDataBy.none"},
        {toString(ViewDataFor::thisDevice), "ViewDataFor.thisDevice"},
        {toString(ViewDataFor::allDevices), "ViewDataFor.allDevices"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
    // The numbers are pinned as well as the names, so a value inserted ahead of thisYear fails
    // here.
    EXPECT_EQ(static_cast<int>(DateFilter::thisYear), 3);
    EXPECT_EQ(static_cast<int>(DateFilter::customDate), 4);
}

TEST(CataloguePageRequest, LimitAndOffset) {
    const struct {
        qint64 page, limit, offset;
    } cases[] = {
        {1, 50, 0},
        {3, 20, 40},
        {2, 50, 50},
        {3, 5000, 10000},
    };
    // The offset is (page - 1) * limit, so page 3 of 20 starts at 40. A limit of 5000 is passed on
    // uncapped.
    for (const auto& c : cases) {
        const PageRequest request{c.page, c.limit};
        EXPECT_EQ(request.offset(), c.offset);
        EXPECT_EQ(request.toParams().dump(), Json({{"limit", c.limit}, {"offset", c.offset}}).dump());
    }
}
