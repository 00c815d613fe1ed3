/*
 * Checks the report screens' rules for date ranges, page footers, report permissions and report
 * addresses. Each test walks a table of literal cases through pure functions, and the date
 * functions take the current time as an argument, so results do not depend on the day of the run.
 * The range a pill produces is fed on to the label and the highlight functions, which ties the
 * three together.
 */
#include <gtest/gtest.h>

#include "rodi/domain/report/report_rules.h"

using namespace rodi;

namespace {

// With no hour given the result is local midnight, which is where each pill's range starts.
QDateTime at(int y, int m, int d, int hh = 0, int mm = 0) { return QDateTime(QDate(y, m, d), QTime(hh, mm)); }

}  // namespace

// Every range starts at a midnight: today's, Monday's, the 1st's or 1 January's. Week, month and
// year end at the present moment, not at the end of their period, while "today" has midnight as
// its end as well. Weeks begin on Monday, so Sunday 15 March reaches back six days to the 9th.
TEST(ReportQuickRanges, EachPillAgainstAFixedClock) {
    struct Case {
        const char* why;
        QDateTime now;
        QuickRange pill;
        QDateTime start;
        QDateTime end;
        const char* label;
    };
    const QDateTime monday = at(2026, 3, 9, 15, 30);
    const QDateTime sunday = at(2026, 3, 15, 9, 5);
    const QDateTime first = at(2026, 4, 1, 11, 0);
    const QDateTime newYear = at(2027, 1, 1, 8, 45);
    const QDateTime leapDay = at(2028, 2, 29, 23, 59);
    const Case cases[] = {
        {"today: midnight at both ends, not now", monday, QuickRange::today, at(2026, 3, 9), at(2026, 3, 9),
         "Date: 09-03-2026"},
        {"a week begun today on a Monday", monday, QuickRange::thisWeek, at(2026, 3, 9), monday, "Date: 09-03-2026"},
        {"a Sunday ends the week begun six days earlier", sunday, QuickRange::thisWeek, at(2026, 3, 9), sunday,
         "Date Range: 09-03-2026 to 15-03-2026"},
        {"a week across the turn of a month", at(2026, 4, 2, 10, 0), QuickRange::thisWeek, at(2026, 3, 30),
         at(2026, 4, 2, 10, 0), "Date Range: 30-03-2026 to 02-04-2026"},
        {"a week across the turn of a year", newYear, QuickRange::thisWeek, at(2026, 12, 28), newYear,
         "Date Range: 28-12-2026 to 01-01-2027"},
        {"the month on its first day reads as one date", first, QuickRange::thisMonth, at(2026, 4, 1), first,
         "Date: 01-04-2026"},
        {"the year on 1 January reads as one date", newYear, QuickRange::thisYear, at(2027, 1, 1), newYear,
         "Date: 01-01-2027"},
        {"29 February: the month from the 1st", leapDay, QuickRange::thisMonth, at(2028, 2, 1), leapDay,
         "Date Range: 01-02-2028 to 29-02-2028"},
        {"29 February: the year from 1 January", leapDay, QuickRange::thisYear, at(2028, 1, 1), leapDay,
         "Date Range: 01-01-2028 to 29-02-2028"},
        {"29 February is a Tuesday: the week from Monday 28th", leapDay, QuickRange::thisWeek, at(2028, 2, 28),
         leapDay, "Date Range: 28-02-2028 to 29-02-2028"},
        {"29 February: today", leapDay, QuickRange::today, at(2028, 2, 29), at(2028, 2, 29), "Date: 29-02-2028"},
    };
    for (const Case& c : cases) {
        const ReportDateRange range = quickRangeAt(c.pill, c.now);
        EXPECT_EQ(range.start, c.start) << c.why;
        EXPECT_EQ(range.end, c.end) << c.why;
        // The label compares dates and ignores times: 1 April 00:00 to 1 April 11:00 reads as one
        // date, while 28 to 29 February reads as a range.
        EXPECT_EQ(reportRangeLabel(range, c.now), c.label) << c.why;
        // The bar lights "Today" again for today's one-day range only.
        const bool oneDayOfToday = c.start.date() == c.now.date() && c.end.date() == c.now.date();
        // The pill that made a range is not remembered. "This week" chosen on Monday 9 March spans
        // that day alone and comes back as today, whereas the week up to Sunday 15 March comes
        // back as custom, not as the week.
        EXPECT_EQ(firstQuickRange(range, c.now), oneDayOfToday ? QuickRange::today : QuickRange::custom) << c.why;
    }
}

// An absent selection stands for today in both functions. Times of day are ignored, so 01:00 to
// 14:00 today still lights "Today". The whole date has to match, year included: 9 March 2025 is
// custom when today is 9 March 2026.
TEST(ReportQuickRanges, TheFirstHighlightAndTheLabelOfASelection) {
    const QDateTime now = at(2026, 3, 9, 15, 30);
    struct Case {
        const char* why;
        std::optional<ReportDateRange> selection;
        QuickRange lit;
        const char* label;
    };
    const Case cases[] = {
        {"nothing selected: today, read as now", std::nullopt, QuickRange::today, "Date: 09-03-2026"},
        {"yesterday to yesterday: one date, but no pill", ReportDateRange{at(2026, 3, 8), at(2026, 3, 8, 23, 0)},
         QuickRange::custom, "Date: 08-03-2026"},
        {"today at two times of day", ReportDateRange{at(2026, 3, 9, 1, 0), at(2026, 3, 9, 14, 0)},
         QuickRange::today, "Date: 09-03-2026"},
        {"two days", ReportDateRange{at(2026, 3, 8), at(2026, 3, 9)}, QuickRange::custom,
         "Date Range: 08-03-2026 to 09-03-2026"},
        {"today's date a year earlier is not today", ReportDateRange{at(2025, 3, 9), at(2025, 3, 9)},
         QuickRange::custom, "Date: 09-03-2025"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstQuickRange(c.selection, now), c.lit) << c.why;
        EXPECT_EQ(reportRangeLabel(c.selection, now), c.label) << c.why;
    }
}

// The first row shown is (page - 1) * perPage + 1 and the last is page * perPage, capped at the
// total: page 3 of 25 items by 10 gives 21 to 25. Pages are rounded up, so 11 items need 2, but an
// empty list still has 1 page and shows 0 - 0. Previous is on above page 1, next is on below the
// last page.
TEST(ReportFooterNumbers, FromToPagesAndButtons) {
    struct Case {
        int total, page, perPage;
        // These need 64 bits even though the inputs are int: 2147483646 * 50 + 1 = 107374182301 is
        // far beyond what 32 bits hold.
        qint64 from, to, pages;
        bool previous, next;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, 10, 0, 0, 1, false, false, "Showing 0 - 0 of 0"},
        {25, 3, 10, 21, 25, 3, true, false, "Showing 21 - 25 of 25"},
        {25, 2, 10, 11, 20, 3, true, true, "Showing 11 - 20 of 25"},
        {25, 1, 10, 1, 10, 3, false, true, "Showing 1 - 10 of 25"},
        {10, 1, 10, 1, 10, 1, false, false, "Showing 1 - 10 of 10"},
        {11, 1, 10, 1, 10, 2, false, true, "Showing 1 - 10 of 11"},
        {25, 1, 50, 1, 25, 1, false, false, "Showing 1 - 25 of 25"},
        {1, 1, 20, 1, 1, 1, false, false, "Showing 1 - 1 of 1"},
        // A page past the last is shown as given; only next is off.
        {25, 5, 10, 41, 25, 3, true, false, "Showing 41 - 25 of 25"},
        // Wide sums: the last page of a very long list does not overflow.
        {2147483647, 2147483647, 50, 107374182301, 2147483647, 42949673, true, false,
         "Showing 107374182301 - 2147483647 of 2147483647"},
    };
    for (const Case& c : cases) {
        const ReportFooterNumbers n = reportFooterNumbers(c.total, c.page, c.perPage);
        const std::string row = std::to_string(c.total) + " items, page " + std::to_string(c.page) + " of " +
                                std::to_string(c.perPage);
        EXPECT_EQ(n.from, c.from) << row;
        EXPECT_EQ(n.to, c.to) << row;
        EXPECT_EQ(n.total, c.total) << row;
        EXPECT_EQ(n.pages, c.pages) << row;
        EXPECT_EQ(n.previousEnabled, c.previous) << row;
        EXPECT_EQ(n.nextEnabled, c.next) << row;
        EXPECT_EQ(defaultShowingRange(QString::number(n.from), QString::number(n.to), QString::number(n.total)), c.text)
            << row;
    }
}

// The list pins both spelling and order of the entries. A key has to match exactly to find its
// gate, so "stock level" in lower case is treated like a report without one.
TEST(ReportHubTable, KeysGatesAndLocations) {
    QStringList keys;
    for (const ReportHubEntry& entry : reportHubEntries()) keys << entry.key;
    EXPECT_EQ(keys, QStringList({"Summary", "Product Wise Sales", "Entity Wise Sales", "Employee Wise Sales",
                                 "Stock Level", "Stock Movement"}));
    struct Case {
        const char* key;
        // The one inverted gate carries a HIDE_ permission where the others carry VIEW_ ones. Code
        // that reads permissionKey has to look at this flag too, as the key alone does not give
        // the direction.
        bool guarded, inverted;
        const char* permission;
        const char* message;
    };
    const Case cases[] = {
        {"Summary", true, false, "VIEW_SALES_SUMMARY",
         "Please authenticate with an authorised employee to view the Sales Summary report."},
        {"Product Wise Sales", true, true, "HIDE_PRODUCT_SALES_SUMMARY",
         "Please authenticate with an authorised employee to view the Product Sales report."},
        {"Entity Wise Sales", false, false, "", ""},
        {"Employee Wise Sales", false, false, "", ""},
        {"Stock Level", true, false, "VIEW_STOCK_LEVEL",
         "Please authenticate with an authorised employee to view the Stock Level report."},
        {"Stock Movement", true, false, "VIEW_STOCK_MOVEMENT",
         "Please authenticate with an authorised employee to view the Stock Movement report."},
        {"stock level", false, false, "", ""},  // keys are exact
        {"", false, false, "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<ReportGate> gate = reportGateFor(QString::fromLatin1(c.key));
        ASSERT_EQ(gate.has_value(), c.guarded) << c.key;
        // An unguarded report has no gate to read, and dereferencing the empty optional would be
        // undefined.
        if (!gate) continue;
        EXPECT_EQ(gate->inverted, c.inverted) << c.key;
        EXPECT_EQ(gate->permissionKey, c.permission) << c.key;
        EXPECT_EQ(reportGateMessage(*gate), c.message) << c.key;
    }
    // Without a key the address has no query at all, rather than an empty "key=". With one, the
    // value is percent-encoded, so a space becomes %20.
    EXPECT_EQ(reportHubLocation(std::nullopt), "/reports");
    EXPECT_EQ(reportHubLocation(QString("Stock Level")), "/reports?key=Stock%20Level");
    // A key's own "&" or "#" stays inside its value.
    EXPECT_EQ(reportHubLocation(QString("A&B #1")), "/reports?key=A%26B%20%231");
}
