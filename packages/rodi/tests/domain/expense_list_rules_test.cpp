/*
 * Checks the expense list's rules without a screen: the search filter, the chip labels, and the
 * two holders that load orders and categories. Each holder is given a fetch function and judged by
 * its state() variant. For orders the fetch comes from HeldAnswers, which records a call and then
 * waits for the test to fill in its answer. A test therefore starts load(), looks at the loading
 * state, fills the answer and awaits the task, in that order; awaiting first would wait for an
 * answer that has not been given.
 */
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include "rodi/domain/expense_management/expense_list_cubits.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_core::ExpenseCategoryDto;
using zt_core::ExpenseOrderSummaryDto;

namespace {

// Sets the fields that the filter, the total and the id checks read: the account name and id are
// searched, the amount is summed.
ExpenseOrderSummaryDto order(qint64 id, const char* account, double amount) {
    ExpenseOrderSummaryDto o;
    o.expenseOrderID = id;
    o.accountName = QString::fromUtf8(account);
    o.expenseAmount = amount;
    return o;
}

ExpenseCategoryDto category(qint64 id, const char* name) {
    ExpenseCategoryDto c;
    c.categoryID = id;
    c.categoryName = QString::fromUtf8(name);
    return c;
}

// The hour is there to show that ranges are judged by date: ends at 9 and 18 o'clock are still one
// day.
QDateTime on(int y, int m, int d, int hh = 0) { return QDateTime(QDate(y, m, d), QTime(hh, 0)); }

// Keeps the list's order, so a comparison of ids also checks that filtering doesn't reorder.
std::vector<qint64> idsOf(const std::vector<ExpenseOrderSummaryDto>& orders) {
    std::vector<qint64> ids;
    for (const auto& o : orders) ids.push_back(o.expenseOrderID);
    return ids;
}

using Orders = std::vector<ExpenseOrderSummaryDto>;
using OrdersAnswer = zt_core::Resource<Orders>;

// A back office that answers each list call only when the test says so, in
// any order: what a slow network does to two loads in flight.
struct HeldAnswers {
    struct Call {
        QString categoryId;
        QDate from;
        QDate to;
        // The slot is shared by the recorded call and the waiting coroutine. A later call can make
        // the vector move its elements, so a reference into it could dangle, while the shared
        // pointer stays valid.
        std::shared_ptr<std::optional<OrdersAnswer>> answer = std::make_shared<std::optional<OrdersAnswer>>();
    };
    std::vector<Call> calls;
    // The returned function keeps a pointer to this object, so the object must outlive the holder
    // that calls it; the tests declare it first for that reason.
    GetExpenseOrdersCubit::Fetch fetch() {
        return [this](QString categoryId, QDate from, QDate to) -> QCoro::Task<OrdersAnswer> {
            // A QCoro task runs at once up to its first suspension, so the call is already
            // recorded when load() returns, and tests can check calls without awaiting.
            calls.push_back({categoryId, from, to});
            // Copied into the coroutine before the first wait; after it neither the vector nor the
            // captured pointer is touched.
            const auto answer = calls.back().answer;
            while (!answer->has_value()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            // One star follows the shared pointer and the other opens the optional, which the loop
            // has found filled.
            co_return **answer;
        };
    }
};

}  // namespace

TEST(ExpenseListSearch, MatchesTheCategoryNameInAnyCaseOrTheIdsDigits) {
    const Orders orders = {order(120, "Shop rent", 100), order(312, "Electricity", 50), order(45, "Staff tea", 5)};
    struct Case {
        const char* search;
        std::vector<qint64> ids;
        const char* why;
    };
    // The id is searched as text, so "12" finds 120 at its start and 312 at its end.
    const Case cases[] = {
        {"", {120, 312, 45}, "nothing typed"},
        {"   ", {120, 312, 45}, "blanks only are nothing typed"},
        {"RENT", {120}, "the name in another case, inside it"},
        {"  tea ", {45}, "the typed text trimmed"},
        {"12", {120, 312}, "digits found anywhere in an id"},
        {"4", {45}, "an id, not the amount"},
        {"water", {}, "no match"},
    };
    for (const Case& c : cases) EXPECT_EQ(idsOf(filterExpenseOrders(orders, QString::fromUtf8(c.search))), c.ids) << c.why;
}

TEST(ExpenseListSearch, TheTotalCountsOnlyWhatIsListed) {
    // The first list holds what was loaded and the second what passes the search. The total adds
    // up the second: 125000 + 0.5, where the loaded list would give 125007.5.
    GetExpenseOrdersResult result{{order(1, "Shop rent", 125000.0), order(2, "Electricity", 0.5), order(3, "Tea", 7)},
                                  {order(1, "Shop rent", 125000.0), order(2, "Electricity", 0.5)}};
    EXPECT_DOUBLE_EQ(result.totalAmount(), 125000.5);
    EXPECT_DOUBLE_EQ(GetExpenseOrdersResult{}.totalAmount(), 0.0);
}

TEST(ExpenseListChips, DateAndCategoryLabels) {
    const QDate today(2026, 12, 30);
    struct DateCase {
        ExpenseDateRange range;
        const char* label;
        const char* why;
    };
    // "Today" needs both ends on today's date. Otherwise ends on the same date give one date, as
    // 10 and 22 o'clock on 3 December do, and different dates give both.
    const DateCase dates[] = {
        {{on(2026, 12, 30, 9), on(2026, 12, 30, 18)}, "Today", "both ends today, at any hour"},
        {{on(2024, 6, 1), on(2024, 6, 5)}, "01 Jun 2024 \u2013 05 Jun 2024", "a range: an en dash between blanks"},
        {{on(2026, 12, 3, 10), on(2026, 12, 3, 22)}, "03 Dec 2026", "one past day: that date alone"},
        {{on(2026, 12, 29), on(2026, 12, 30)}, "29 Dec 2026 \u2013 30 Dec 2026", "ending today is not today"},
    };
    for (const DateCase& c : dates) {
        EXPECT_EQ(expenseDateRangeLabel(c.range, today, QStringLiteral("Today")), QString::fromUtf8(c.label)) << c.why;
    }
    const std::vector<ExpenseCategoryDto> categories = {category(1, "Shop rent"), category(2, "Electricity")};
    // Fixes the two fallback texts so that the checks below vary just the id and the categories
    // held. "-1" is the id that stands for all categories.
    const auto label = [&](const char* id, const std::vector<ExpenseCategoryDto>& held) {
        return expenseCategoryLabel(QString::fromLatin1(id), held, QStringLiteral("All Categories"),
                                    QStringLiteral("Category"));
    };
    EXPECT_EQ(label("-1", categories), QStringLiteral("All Categories"));
    EXPECT_EQ(label("2", categories), QStringLiteral("Electricity"));
    EXPECT_EQ(label("2", {}), QStringLiteral("Category")) << "categories not loaded yet";
    EXPECT_EQ(label("9", categories), QStringLiteral("Category")) << "a category no longer listed";
}

TEST(ExpenseOrdersHolder, ANewListAsksForTodayOfEveryCategoryAndKeepsItsFilters) {
    HeldAnswers office;
    GetExpenseOrdersCubit orders(office.fetch(), on(2026, 12, 30, 14));
    EXPECT_TRUE(std::holds_alternative<GetExpenseOrdersInitial>(orders.state()));
    // The task is kept, not awaited: it stops inside the held fetch, which lets the checks below
    // see the request and the loading state.
    auto loading = orders.load();
    ASSERT_EQ(office.calls.size(), 1u);
    EXPECT_EQ(office.calls[0].categoryId, QStringLiteral("-1"));
    EXPECT_EQ(office.calls[0].from, QDate(2026, 12, 30));
    EXPECT_EQ(office.calls[0].to, QDate(2026, 12, 30));
    EXPECT_TRUE(std::holds_alternative<GetExpenseOrdersLoading>(orders.state()));
    *office.calls[0].answer = zt_core::Result<Orders>{{order(1, "Shop rent", 10), order(2, "Electricity", 20)}};
    // await keeps the events running until the task ends; the held fetch polls with a timer and
    // would not wake without them.
    zt_testing::await(std::move(loading));
    orders.search(QStringLiteral("rent"));
    // The pointer leads into the holder's state, so it has to be fetched again after a state
    // change.
    const auto* shown = std::get_if<GetExpenseOrdersResult>(&orders.state());
    ASSERT_TRUE(shown);
    // Searching narrows the filtered list and leaves the loaded one whole, so clearing the text
    // can bring the other orders back without a new load.
    EXPECT_EQ(shown->orders.size(), 2u);
    EXPECT_EQ(idsOf(shown->filtered), std::vector<qint64>{1});

    // A category alone keeps the range; a failure keeps the filters.
    auto second = orders.load(QStringLiteral("2"));
    // The count of two also shows that the search in between asked the back office nothing.
    ASSERT_EQ(office.calls.size(), 2u);
    EXPECT_EQ(office.calls[1].categoryId, QStringLiteral("2"));
    EXPECT_EQ(office.calls[1].from, QDate(2026, 12, 30));
    *office.calls[1].answer = zt_core::Error<Orders>{QStringLiteral("Expense service unavailable")};
    zt_testing::await(std::move(second));
    const auto* failed = std::get_if<GetExpenseOrdersError>(&orders.state());
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message, QStringLiteral("Expense service unavailable"));
    EXPECT_EQ(orders.categoryId(), QStringLiteral("2"));
}

TEST(ExpenseOrdersHolder, ALateAnswerOfAnOlderLoadNeverReplacesTheNewerOne) {
    HeldAnswers office;
    GetExpenseOrdersCubit orders(office.fetch(), on(2026, 12, 30, 14));
    auto older = orders.load(QStringLiteral("1"));
    // Starts while the first load is still waiting, so both calls are open and their answers can
    // be given in reverse order.
    auto newer = orders.load(QStringLiteral("2"));
    ASSERT_EQ(office.calls.size(), 2u);
    *office.calls[1].answer = zt_core::Result<Orders>{{order(22, "Electricity", 20)}};
    zt_testing::await(std::move(newer));
    *office.calls[0].answer = zt_core::Result<Orders>{{order(11, "Shop rent", 10)}};
    // The older task still runs to its end, but its answer must be dropped: order 22 stays shown
    // and 11 never replaces it.
    zt_testing::await(std::move(older));
    const auto* shown = std::get_if<GetExpenseOrdersResult>(&orders.state());
    ASSERT_TRUE(shown);
    EXPECT_EQ(idsOf(shown->orders), std::vector<qint64>{22}) << "the list matches the chips: category 2";
    EXPECT_EQ(orders.categoryId(), QStringLiteral("2"));
}

// A search typed while a load runs, or after one failed, shows no figures of
// other filters: the orders held are those of the previous range or
// category, or none yet. The text is kept and applied to the next answer.
TEST(ExpenseOrdersHolder, ASearchWhileALoadRunsOrAfterItFailedShowsNoOtherFiltersFigures) {
    HeldAnswers office;
    GetExpenseOrdersCubit orders(office.fetch(), on(2026, 12, 30, 14));
    auto first = orders.load();
    orders.search(QStringLiteral("rent"));
    EXPECT_TRUE(std::holds_alternative<GetExpenseOrdersLoading>(orders.state()))
        << "nothing loaded yet is no \"No expenses recorded\"";
    *office.calls[0].answer = zt_core::Result<Orders>{{order(1, "Shop rent", 10), order(2, "Electricity", 20)}};
    zt_testing::await(std::move(first));
    const auto* shown = std::get_if<GetExpenseOrdersResult>(&orders.state());
    ASSERT_TRUE(shown);
    EXPECT_EQ(idsOf(shown->filtered), std::vector<qint64>{1}) << "the text typed meanwhile applies to the answer";

    auto second = orders.load(QStringLiteral("2"));
    // Clearing the text now would list orders 1 and 2 from the previous load if the search
    // published whatever is held, so the loading state must survive it.
    orders.search(QString());
    EXPECT_TRUE(std::holds_alternative<GetExpenseOrdersLoading>(orders.state()))
        << "all categories' orders are not shown under the chip of category 2";
    *office.calls[1].answer = zt_core::Error<Orders>{QStringLiteral("Expense service unavailable")};
    zt_testing::await(std::move(second));
    // The text is stored although the error stays on show; the third load picks it up.
    orders.search(QStringLiteral("elec"));
    const auto* failed = std::get_if<GetExpenseOrdersError>(&orders.state());
    ASSERT_TRUE(failed) << "the failure stays until a load answers";
    EXPECT_EQ(failed->message, QStringLiteral("Expense service unavailable"));

    auto third = orders.load();
    *office.calls[2].answer = zt_core::Result<Orders>{{order(3, "Electricity", 30), order(4, "Shop rent", 40)}};
    zt_testing::await(std::move(third));
    // The state has been replaced since the pointer was last taken, so the earlier value can't be
    // used here.
    shown = std::get_if<GetExpenseOrdersResult>(&orders.state());
    ASSERT_TRUE(shown);
    EXPECT_EQ(idsOf(shown->filtered), std::vector<qint64>{3});
    // 30 and not 70: the total follows the text kept from the failed state, which leaves order 3
    // alone.
    EXPECT_EQ(shown->totalAmount(), 30.0);
}

TEST(ExpenseCategoriesHolder, ACachedListIsNotReadAgainUnlessForcedAndAFailureKeepsIt) {
    int reads = 0;
    // Holds what the next read returns. It must be filled before a load that really reads, because
    // the fetch opens it without checking.
    std::optional<zt_core::Resource<std::vector<ExpenseCategoryDto>>> next;
    GetExpenseCategoriesCubit categories([&]() -> QCoro::Task<zt_core::Resource<std::vector<ExpenseCategoryDto>>> {
        ++reads;
        co_return *next;
    });
    next = zt_core::Error<std::vector<ExpenseCategoryDto>>{QStringLiteral("offline")};
    zt_testing::await(categories.load());
    EXPECT_TRUE(std::holds_alternative<GetExpenseCategoriesError>(categories.state()));
    EXPECT_TRUE(categories.categories().empty());

    next = zt_core::Result<std::vector<ExpenseCategoryDto>>{{category(1, "Shop rent"), category(2, "Electricity")}};
    // A failed read leaves the cache empty, so an unforced load asks again instead of settling on
    // the error.
    zt_testing::await(categories.load());
    EXPECT_EQ(reads, 2) << "an empty cache is read";
    // No read takes place here, so the answer still set in next is not used; the counter is what
    // tells a cached load from a repeated one.
    zt_testing::await(categories.load());
    EXPECT_EQ(reads, 2) << "a filled cache answers at once";
    EXPECT_TRUE(std::holds_alternative<GetExpenseCategoriesResult>(categories.state()));

    next = zt_core::Error<std::vector<ExpenseCategoryDto>>{QStringLiteral("offline")};
    zt_testing::await(categories.load(true));
    EXPECT_EQ(reads, 3);
    // The state and the cache are separate: the state reports the failed refresh while
    // categories() still returns both names, so labels built from them keep working.
    EXPECT_TRUE(std::holds_alternative<GetExpenseCategoriesError>(categories.state()));
    EXPECT_EQ(categories.categories().size(), 2u) << "a failed forced read keeps the cache";
}
