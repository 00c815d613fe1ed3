/*
 * Checks the sales summary from the choice of a period to the printed figures: which start and end
 * a date choice gives, what request each way of loading builds, how one set of figures becomes
 * cells and print rows, and which states the cubit passes through. The tests of fixed periods set
 * the clock first, since those rules take the current time from DateTimeUtils. The cubit tests run
 * the real use case over a scripted repository, whose gate holds local reads so that two loads can
 * overlap. Tables of cases carry a reason text that is printed with a failed check.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLocale>

#include <gtest/gtest.h>

#include "rodi/domain/report/sales_summary/sales_summary_cubit.h"
#include "rodi/domain/report/sales_summary/sales_summary_filter_cubits.h"
#include "rodi/domain/report/sales_summary/sales_summary_rules.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_core/network/error_response.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_data_source/repository/sales_summary_repository.h"
#include "zt_l10n/app_localizations.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_core::DateFilter;
using zt_core::DateTimeUtils;
using zt_core::ViewDataFor;

namespace {

// Month and day count from 1, as in QDate, and the result is in local time. Time parts that are
// left out give midnight, so ssAt(2026, 3, 15) is the very start of that day.
QDateTime ssAt(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

// Replaces the clock for as long as the object lives. The destructor installs an empty function
// and not the clock that was there before, so two of these must not be nested: the end of the
// inner one would take away the outer one's fixed time as well.
struct SummaryClockAt {
    explicit SummaryClockAt(const QDateTime& now) {
        DateTimeUtils::setClock([now] { return now; });
    }
    ~SummaryClockAt() { DateTimeUtils::setClock({}); }
};

std::string ssText(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(); }

}  // namespace

// ---- the period of Save and the gate, against a fixed clock ----

TEST(SalesSummaryPeriods, EachPeriodOnEachClockDate) {
    struct Case {
        const char* why;
        QDateTime now;
        DateFilter type;
        QDateTime start;
        QDateTime end;
    };
    // Both dates lie in the week of 9 to 15 March 2026, so the first and the last day of one week
    // must give identical bounds.
    const QDateTime sunday = ssAt(2026, 3, 15, 18, 40);
    const QDateTime monday = ssAt(2026, 3, 9, 8, 0);
    const Case cases[] = {
        {"today: the whole day, not up to now", sunday, DateFilter::today, ssAt(2026, 3, 15), ssAt(2026, 3, 15, 23, 59, 59)},
        {"a Sunday ends the week begun on the Monday six days before", sunday, DateFilter::thisWeek, ssAt(2026, 3, 9),
         ssAt(2026, 3, 15, 23, 59, 59)},
        {"a Monday begins the week that ends on the next Sunday", monday, DateFilter::thisWeek, ssAt(2026, 3, 9),
         ssAt(2026, 3, 15, 23, 59, 59)},
        {"a week whose Sunday is in the next month", ssAt(2026, 3, 30, 10, 0), DateFilter::thisWeek, ssAt(2026, 3, 30),
         ssAt(2026, 4, 5, 23, 59, 59)},
        {"a week whose Sunday is in the next year", ssAt(2026, 12, 30, 10, 0), DateFilter::thisWeek, ssAt(2026, 12, 28),
         ssAt(2027, 1, 3, 23, 59, 59)},
        {"February of a leap year ends on the 29th", ssAt(2028, 2, 10, 12, 0), DateFilter::thisMonth, ssAt(2028, 2, 1),
         ssAt(2028, 2, 29, 23, 59, 59)},
        {"February of another year ends on the 28th", ssAt(2027, 2, 10, 12, 0), DateFilter::thisMonth, ssAt(2027, 2, 1),
         ssAt(2027, 2, 28, 23, 59, 59)},
        {"the year runs to 31 December", sunday, DateFilter::thisYear, ssAt(2026, 1, 1), ssAt(2026, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        // filterPeriod is given no current time, so c.now reaches the result through the clock
        // alone, and the clock has to be in place before the state is built. Each round makes its
        // own object, which is gone before the next round sets another time.
        SummaryClockAt clock(c.now);
        SelectDateState state = SelectDateState::initial();
        state.selectedType = c.type;
        const ReportDateRange period = filterPeriod(state);
        EXPECT_EQ(ssText(period.start), ssText(c.start)) << c.why;
        EXPECT_EQ(ssText(period.end), ssText(c.end)) << c.why;
        // The preset periods pass through the same check as custom ones, so a period whose end
        // came out before its start would fail here too.
        EXPECT_TRUE(filterPeriodValid(period)) << c.why;
    }
}

TEST(SalesSummaryPeriods, CustomRangesTakeTheirMinutesWithSecondsZero) {
    SummaryClockAt clock(ssAt(2026, 3, 10, 14, 0));
    SelectDateState state = SelectDateState::initial();
    // The custom end time starts at 23:59: whole days end one minute before midnight.
    EXPECT_EQ(state.customStartTime, QTime(0, 0));
    EXPECT_EQ(state.customEndTime, QTime(23, 59));
    state.selectedType = DateFilter::customDate;
    // No date has been picked yet, so the day is the clock's, 10 March. The end carries second 00,
    // whereas the preset types end on second 59.
    EXPECT_EQ(ssText(filterPeriod(state).end), "2026-03-10 23:59:00");

    struct Case {
        const char* why;
        QTime start;
        QTime end;
        bool valid;
    };
    // In the last row the raw times would put the start, 9:30:45, after the end, 9:30:10. With the
    // seconds cut both become 9:30:00, and equal bounds are accepted.
    const Case cases[] = {{"a start equal to the end is accepted", QTime(9, 30), QTime(9, 30), true},
                          {"an end a minute before the start is refused", QTime(9, 30), QTime(9, 29), false},
                          {"seconds of a picked time are dropped", QTime(9, 30, 45), QTime(9, 30, 10), true}};
    for (const Case& c : cases) {
        // The two dates carry times of their own, 17:05 and 01:02, which would put the start after
        // the end. The rows expected to be valid pass only because the picked times replace them.
        // The nullopt keeps the type at customDate.
        const SelectDateState custom =
            state.copyWith(std::nullopt, ssAt(2026, 3, 10, 17, 5), ssAt(2026, 3, 10, 1, 2), c.start, c.end);
        const ReportDateRange period = filterPeriod(custom);
        EXPECT_EQ(period.start.time().second(), 0) << c.why;
        EXPECT_EQ(period.start.date(), QDate(2026, 3, 10)) << c.why;
        EXPECT_EQ(filterPeriodValid(period), c.valid) << c.why;
    }
}

TEST(SalesSummaryPeriods, CustomChoicesSurviveAnotherType) {
    // No fixed clock is needed, because the two values checked at the end are both set explicitly.
    SelectDateCubit dates;
    dates.selectDateType(DateFilter::customDate);
    dates.updateStartDate(ssAt(2026, 3, 1));
    dates.updateEndTime(QTime(18, 15));
    // The detour over another type would show if choosing a type reset or overwrote the custom
    // fields: the start would then no longer be 1 March, nor the end time 18:15.
    dates.selectDateType(DateFilter::thisYear);
    dates.selectDateType(DateFilter::customDate);
    EXPECT_EQ(dates.state().customStartDate.date(), QDate(2026, 3, 1));
    EXPECT_EQ(dates.state().customEndTime, QTime(18, 15));
}

// What decides is the range and not the pill that made it. This Week is today's range on a Monday,
// because the week has only just begun, and reaches back two days on a Wednesday.
TEST(SalesSummaryPeriods, TheGateAsksForEveryRangeThatIsNotToday) {
    struct Case {
        const char* why;
        QDateTime now;
        QuickRange pill;
        bool today;
    };
    const Case cases[] = {
        {"Today", ssAt(2026, 3, 11, 10, 0), QuickRange::today, true},
        {"This Week on a Monday", ssAt(2026, 3, 9, 10, 0), QuickRange::thisWeek, true},
        {"This Week on a Wednesday", ssAt(2026, 3, 11, 10, 0), QuickRange::thisWeek, false},
        {"This Month on the 1st", ssAt(2026, 4, 1, 10, 0), QuickRange::thisMonth, true},
        {"This Month on the 2nd", ssAt(2026, 4, 2, 10, 0), QuickRange::thisMonth, false},
        {"This Year on 1 January", ssAt(2027, 1, 1, 10, 0), QuickRange::thisYear, true},
        {"This Year on 2 January", ssAt(2027, 1, 2, 10, 0), QuickRange::thisYear, false},
    };
    // Both functions are handed the same c.now, so they cannot disagree about which day is today
    // and the clock needs no replacing.
    for (const Case& c : cases) EXPECT_EQ(isTodayRange(quickRangeAt(c.pill, c.now), c.now), c.today) << c.why;
    const QDateTime now = ssAt(2026, 3, 11, 10, 0);
    // Neither a span of one day nor an end on the current day is enough. The first range is a
    // single day but a past one, and the second ends today but begins a day earlier.
    EXPECT_FALSE(isTodayRange({ssAt(2026, 3, 10), ssAt(2026, 3, 10, 23, 59, 59)}, now)) << "yesterday";
    EXPECT_FALSE(isTodayRange({ssAt(2026, 3, 10), ssAt(2026, 3, 11, 9, 0)}, now)) << "from yesterday to now";
}

// ---- the request of each load ----

TEST(SalesSummaryRequests, EachLoadPathAndChoiceAsJson) {
    // The three values differ, so the JSON shows where each one goes: 11 to storeID, anna to
    // userID, and 7 to deviceID when the filter asks for this device.
    const SummarySession session{11, QStringLiteral("anna"), QStringLiteral("7")};
    const ReportDateRange today{ssAt(2026, 3, 11), ssAt(2026, 3, 11, 23, 59, 59)};
    // Start and end are the same midnight, which sent unchanged would ask for a span of no length.
    // An end at exactly 00:00:00 therefore stands for that whole day and is moved to 23:59:59, as
    // is the dialog's 4 March. The week's end, 10:15:30, is not midnight and stays.
    const ReportDateRange todayPill{ssAt(2026, 3, 11), ssAt(2026, 3, 11)};
    const ReportDateRange week{ssAt(2026, 3, 9), ssAt(2026, 3, 11, 10, 15, 30)};
    const ReportDateRange dialog{ssAt(2026, 3, 1), ssAt(2026, 3, 4)};
    struct Case {
        const char* why;
        ReportDateRange range;
        SummaryLoadPath path;
        std::optional<ViewDataFor> scope;
        const char* json;
    };
    // The path is what lets a device through. The first load and the date bar send null even in
    // the rows that have a scope, while the filter path turns allDevices into All and thisDevice
    // into the session's 7.
    const Case cases[] = {
        {"the first load: today to 23:59:59, no device id", today, SummaryLoadPath::firstLoad, ViewDataFor::thisDevice,
         R"({"fromDate":"2026-03-11 00:00:00.000","toDate":"2026-03-11 23:59:59.000","storeID":11,"userID":"anna","deviceID":null})"},
        {"the Today pill ends at midnight: asked through 23:59:59", todayPill, SummaryLoadPath::dateBar, std::nullopt,
         R"({"fromDate":"2026-03-11 00:00:00.000","toDate":"2026-03-11 23:59:59.000","storeID":11,"userID":"anna","deviceID":null})"},
        {"a range that ends now is sent as it is", week, SummaryLoadPath::dateBar, std::nullopt,
         R"({"fromDate":"2026-03-09 00:00:00.000","toDate":"2026-03-11 10:15:30.000","storeID":11,"userID":"anna","deviceID":null})"},
        {"the range dialog's last day is asked whole", dialog, SummaryLoadPath::dateBar, std::nullopt,
         R"({"fromDate":"2026-03-01 00:00:00.000","toDate":"2026-03-04 23:59:59.000","storeID":11,"userID":"anna","deviceID":null})"},
        {"the filter with all devices sends All", today, SummaryLoadPath::filter, ViewDataFor::allDevices,
         R"({"fromDate":"2026-03-11 00:00:00.000","toDate":"2026-03-11 23:59:59.000","storeID":11,"userID":"anna","deviceID":"All"})"},
        {"the filter with this device sends the session's device", week, SummaryLoadPath::filter,
         ViewDataFor::thisDevice,
         R"({"fromDate":"2026-03-09 00:00:00.000","toDate":"2026-03-11 10:15:30.000","storeID":11,"userID":"anna","deviceID":"7"})"},
        {"a date bar load after the filter sends none again", today, SummaryLoadPath::dateBar, ViewDataFor::allDevices,
         R"({"fromDate":"2026-03-11 00:00:00.000","toDate":"2026-03-11 23:59:59.000","storeID":11,"userID":"anna","deviceID":null})"},
    };
    for (const Case& c : cases) {
        // Comparing the dumped text, not parsed values, also fixes the order of the keys, the
        // three millisecond digits, and that an absent device is written as null and not left out.
        EXPECT_EQ(summaryRequest(c.range, c.path, c.scope, session).toJson().dump(), c.json) << c.why;
    }
}

// ---- the cells and the print rows of a result ----

namespace {

// A card becomes a title line that starts with # and then one line for each row, so a single
// comparison covers the order, the grouping and the pairing of the cells. The right cell is
// optional and is tested before it is read.
std::vector<std::string> ssCellTexts(const std::vector<SummaryCard>& cards) {
    std::vector<std::string> out;
    for (const SummaryCard& card : cards) {
        out.push_back("# " + card.title.toStdString());
        for (const SummaryRow& row : card.rows) {
            std::string line = row.left.label.toStdString() + "=" + row.left.value.toStdString() + " | ";
            line += row.right ? row.right->label.toStdString() + "=" + row.right->value.toStdString() : "(empty)";
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace

TEST(SalesSummaryFigures, FigureSetsToCellsAndPrintRows) {
    // The labels expected below are the English ones, so the language is fixed here and does not
    // depend on the machine's locale.
    const auto texts = zt_l10n::lookupAppLocalizations(QLocale(QStringLiteral("en")));
    // Payment kinds that are not set here must still appear in the output, with a price of 0.
    zt_core::SalesSummaryItem item;
    item.sales = 1000;
    item.totalDiscount = 50;
    item.totalCharge = 20;
    item.totalTax = 90;
    item.roundingAmount = -0.4;
    // Agrees with the other figures: net sales 970 + tax 90 - rounding 0.4 = 1059.6.
    item.grossSales = 1059.6;
    item.totalVoidAmount = 100;
    // The fraction tells the two outputs apart. The cell cuts it to 7, where rounding would give
    // 8, while the print row hands on 7.9.
    item.regularOrderCount = 7.9;
    item.voidOrderCount = 1;
    item.totalItemQuantity = 12;
    item.totalOnlineOrders = 2;
    item.totalOnlineGrossAmt = 300;
    item.cash = 600;
    item.card = 359.6;
    item.upi = 100;
    item.payWithDuro = 5;
    item.totalCreditNoteGenerated = 40;
    item.totalCreditNoteRedeem = 10;
    const std::vector<std::string> cells = ssCellTexts(summaryCards(item, *texts, QStringLiteral("INR")));
    // The expected prices come from the formatter itself, so the test does not depend on how a
    // currency is written.
    const auto price = [](double v) { return zt_core::NumberFormatter::price(v, QStringLiteral("INR")).toStdString(); };
    // Cells fill the rows in pairs from left to right. The 17 payment kinds need nine rows, the
    // last with its right side empty. The bracketed signs are part of the value text, whereas the
    // rounding keeps its minus inside the price.
    const std::vector<std::string> expected = {
        "# Sales Data",
        "Sales=" + price(1000) + " | Total Discount=(-) " + price(50),
        "Total Charge=(+) " + price(20) + " | Net Sales=" + price(970),  // Sales + charges - discounts
        "Total Tax=(+) " + price(90) + " | Rounding Off=" + price(-0.4),
        "Gross Sales=(=) " + price(1059.6) + " | Void Amount=" + price(100),
        "Net Collection=" + price(959.6) + " | Regular Orders=7",  // gross - void; a count is cut
        "Void Orders=1 | Net Quantity=12.0",
        "Total Online Orders=2 | Total Online Gross Amount=" + price(300),
        "# Payment Summary",
        "Cash=" + price(600) + " | Card=" + price(359.6),
        "Voucher=" + price(0) + " | Cheque=" + price(0),
        "No Charge=" + price(0) + " | Wallet=" + price(0),
        "Credit Sales=" + price(0) + " | UPI=" + price(100),
        "Loyalty=" + price(0) + " | Credit Note=" + price(0),
        "eStore=" + price(0) + " | Bharat QR=" + price(0),
        "GooglePay=" + price(0) + " | Dynamic QR=" + price(0),
        "Bank Transfer=" + price(0) + " | Bank USSD=" + price(0),
        "Pay with Duro=" + price(5) + " | (empty)",
        "# Credit Summary",
        "Total Credit Note Generated=" + price(40) + " | Total Credit Note Redeemed=" + price(10),
    };
    EXPECT_EQ(cells, expected);
    // Both sides of the comparison above use the same formatter, so one that returned empty text
    // would still match. This shows that 1000 really yields a digit.
    EXPECT_NE(price(1000).find("1"), std::string::npos);

    const auto sales = summarySalesRows(item, *texts);
    std::vector<std::string> salesRows;
    // The default format of QString::number writes up to six significant digits, so a tiny binary
    // remainder in 1059.6 - 100 still reads 959.6. The print rows hold bare amounts, so the
    // discount is a plain 50 with no sign.
    for (const auto& row : sales) salesRows.push_back(row.name.toStdString() + "=" + QString::number(row.amount).toStdString());
    EXPECT_EQ(salesRows, (std::vector<std::string>{"Sales=1000", "Total Discount=50", "Total Charge=20", "Net Sales=970",
                                                   "Total Tax=90", "Rounding Off=-0.4", "Gross Sales=1059.6",
                                                   "Void Amount=100", "Net Collection=959.6", "Regular Orders=7.9",
                                                   "Void Orders=1", "Net Quantity=12", "Total Online Orders=2",
                                                   "Total Online Gross Amount=300"}));
    const auto payments = summaryPaymentRows(item, *texts);
    std::vector<std::string> paymentNames;
    for (const auto& row : payments) paymentNames.push_back(row.name.toStdString());
    EXPECT_EQ(paymentNames, (std::vector<std::string>{"Cash", "Card", "Voucher", "Cheque", "No Charge", "Wallet",
                                                      "Credit Sales", "UPI", "Loyalty", "Credit Note", "eStore",
                                                      "Bharat QR", "GooglePay", "Dynamic QR", "Bank Transfer",
                                                      "Bank USSD", "Pay with Duro"}));
    // Only names were collected above, so one amount is checked by its position: index 16 is the
    // last of the 17 rows and holds the 5 of payWithDuro.
    EXPECT_EQ(payments[16].amount, 5);
}

TEST(SalesSummaryFigures, QuantityKeepsOneDecimalAndCountsAreCut) {
    // One decimal is the least that is shown, not a rounding: 12 gains a .0, while 0.125 keeps all
    // its three decimals.
    const struct {
        double in;
        const char* shown;
    } cases[] = {{12, "12.0"}, {2.5, "2.5"}, {3, "3.0"}, {0, "0.0"}, {0.125, "0.125"}};
    for (const auto& c : cases) EXPECT_EQ(summaryQuantityText(c.in), c.shown) << c.in;
}

TEST(SalesSummaryFigures, ThePrintedDocumentWithAndWithoutRows) {
    const ReportDateRange range{ssAt(2026, 3, 10), ssAt(2026, 3, 12, 23, 59, 59)};
    // The title takes the days of the range, written day first, and drops the 23:59:59. Titles do
    // not depend on rows, so a document with nothing to list still has both headers.
    const zt_core::SalesPaymentSummaryPrintData empty = summaryPrintData({}, {}, range, {});
    EXPECT_EQ(empty.salesHeader.title, "10-03-2026 to 12-03-2026");
    EXPECT_EQ(empty.salesHeader.tableName, "Sales Summary");
    EXPECT_EQ(empty.paymentHeader.title, "Payment Summary");
    EXPECT_TRUE(empty.salesSummary.empty());
    EXPECT_TRUE(empty.paymentSummary.empty());
}

// ---- the summary holder over the real use case ----

namespace {

// The back office and the kept summary as the repository answers them: each
// answer is set by the test, and the local one can be held.
struct SsScriptedSummaries : zt_data_source::SalesSummaryRepository {
    std::optional<zt_core::SalesSummary> local;  // none: the local read fails
    std::optional<zt_core::SalesSummary> server;  // none: the call fails with "Server down"
    // A test that never closes the gate runs straight through the local read, as the table of
    // answers below does.
    zt_testing::CoroutineGate localGate;
    // Filled before the failure or the wait, so a call that throws or is still held has its entry
    // too.
    std::vector<QString> asked;

    // The co_return makes this a coroutine, so the exception is kept in the task and reaches
    // whoever awaits it, not the line that makes the call.
    QCoro::Task<zt_core::SalesSummary> getSalesSummary(qint64, zt_core::SalesSummaryRequest request) override {
        asked.push_back(QStringLiteral("server ") + request.fromDate);
        if (!server) throw zt_core::ErrorResponse(QStringLiteral("Server down"), 500);
        co_return zt_core::SalesSummary(*server);  // a copy: the promise moves from what it is given
    }
    QCoro::Task<zt_core::SalesSummary> getSalesSummaryFromLocal(zt_core::SalesSummaryRequest request) override {
        asked.push_back(QStringLiteral("local ") + request.fromDate);
        // The local answer is read after the gate, so a held call returns what is set at its
        // release and not what was set when it began.
        co_await localGate.wait();
        if (!local) throw std::runtime_error("no local data");
        co_return zt_core::SalesSummary(*local);
    }
};

zt_core::SalesSummary ssWithSales(double sales) {
    zt_core::SalesSummaryItem item;
    item.sales = sales;
    return zt_core::SalesSummary{{item}};
}

// A result is named by the sales of its first item, so it must hold at least one. An alternative
// that matches none of the checks ends up as initial.
std::string ssStateName(const SalesSummaryState& state) {
    return std::visit(
        [](const auto& s) -> std::string {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, SalesSummaryLoading>) return "loading";
            if constexpr (std::is_same_v<S, SalesSummaryResult>) {
                return "result " + QString::number(s.summary.data.front().sales).toStdString();
            }
            if constexpr (std::is_same_v<S, SalesSummaryEmpty>) return "empty";
            if constexpr (std::is_same_v<S, SalesSummaryError>) return "error " + s.message.toStdString();
            return "initial";
        },
        state);
}

}  // namespace

TEST(SalesSummaryHolder, LocalFiguresFirstAndWhatEachAnswerLeaves) {
    struct Case {
        const char* why;
        std::optional<zt_core::SalesSummary> local;
        std::optional<zt_core::SalesSummary> server;
        std::vector<std::string> states;
    };
    // An answer without items is a success, unlike nullopt, which makes the repository throw. For
    // the local read the two lead to the same states, but for the server one ends in empty and the
    // other in the error message.
    const zt_core::SalesSummary none{};
    const Case cases[] = {
        {"local, then the server's", ssWithSales(10), ssWithSales(20), {"loading", "result 10", "result 20"}},
        {"a server failure leaves the local figures, silently", ssWithSales(10), std::nullopt, {"loading", "result 10"}},
        {"an empty answer leaves the local figures", ssWithSales(10), none, {"loading", "result 10"}},
        {"nothing local and a failure: the message", none, std::nullopt, {"loading", "error Server down"}},
        {"a failed local read counts as nothing local", std::nullopt, std::nullopt, {"loading", "error Server down"}},
        {"nothing local and an empty answer: empty", none, none, {"loading", "empty"}},
        {"nothing local, then the server's", none, ssWithSales(20), {"loading", "result 20"}},
    };
    for (const Case& c : cases) {
        auto repository = std::make_shared<SsScriptedSummaries>();
        repository->local = c.local;
        repository->server = c.server;
        SalesSummaryCubit cubit(std::make_shared<GetSalesSummaryUseCase>(repository));
        EXPECT_EQ(ssStateName(cubit.state()), "initial");
        std::vector<std::string> seen;
        // The slot takes the state from the cubit, so the lists come out right only if the new
        // state is in place before the signal goes out.
        QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] { seen.push_back(ssStateName(cubit.state())); });
        zt_core::SalesSummaryRequest request;
        request.fromDate = QStringLiteral("2026-03-11 00:00:00.000");
        zt_testing::await(cubit.fetchSalesSummary(QStringLiteral("3"), request));
        // The whole list is compared, so one state too many fails as well. After a server failure
        // over local figures, neither an error nor a second result 10 may follow.
        EXPECT_EQ(seen, c.states) << c.why;
    }
}

TEST(SalesSummaryHolder, TheNewestLoadWinsAndAnOlderAnswerIsDropped) {
    auto repository = std::make_shared<SsScriptedSummaries>();
    repository->local = ssWithSales(10);
    repository->server = ssWithSales(20);
    SalesSummaryCubit cubit(std::make_shared<GetSalesSummaryUseCase>(repository));
    std::vector<std::string> seen;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] { seen.push_back(ssStateName(cubit.state())); });
    // Closed before the first load starts, so that both loads stop at their local read and
    // overlap.
    repository->localGate.close();
    zt_core::SalesSummaryRequest older;
    older.fromDate = QStringLiteral("older");
    auto first = cubit.fetchSalesSummary(QStringLiteral("3"), older);
    // The older load must be waiting before the newer one starts. That fixes the order of the two
    // waiters, on which the release of a single one below relies.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return repository->localGate.waiting() == 1; }));
    zt_core::SalesSummaryRequest newer;
    newer.fromDate = QStringLiteral("newer");
    auto second = cubit.fetchSalesSummary(QStringLiteral("3"), newer);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return repository->localGate.waiting() == 2; }));
    // A server call from here on gets 30 whichever load makes it, so the figure alone does not
    // prove who asked. The request in the shown state and the list of calls do.
    repository->server = ssWithSales(30);
    repository->localGate.releaseOne();  // the older load's local answer arrives after the newer began
    repository->localGate.open();
    // Being overtaken stops a load from showing its figures, but its task still runs to the end
    // and can be awaited.
    zt_testing::await(std::move(first));
    zt_testing::await(std::move(second));
    // Each load reports its own loading. The single result 10 is the newer load's, since the older
    // one's local answer is discarded.
    EXPECT_EQ(seen, (std::vector<std::string>{"loading", "loading", "result 10", "result 30"}));
    const auto* shown = std::get_if<SalesSummaryResult>(&cubit.state());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->request.fromDate, "newer");
    // There is no server call for the older request: once overtaken, that load ends after its
    // local read.
    EXPECT_EQ(repository->asked, (std::vector<QString>{"local older", "local newer", "server newer"}));
}
