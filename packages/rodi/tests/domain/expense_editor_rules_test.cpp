// The expense editor's rules without a screen: the draft's numbering, the
// save checks in paise, the one save body and the category of a loaded
// expense.

#include <gtest/gtest.h>

#include "rodi/domain/expense_management/expense_draft.h"

using namespace rodi;
using zt_core::ExpenseCategoryDto;
using zt_core::Json;

namespace {

// Reading an empty JSON object first gives the fields not set below whatever the DTO takes for
// missing keys. A limit of 0 stands for no limit in these tests.
ExpenseCategoryDto category(qint64 id, const char* account, const char* name, double limit) {
    ExpenseCategoryDto c = ExpenseCategoryDto::fromJson(Json::object());
    c.categoryID = id;
    c.accountID = QString::fromUtf8(account);
    c.categoryName = QString::fromUtf8(name);
    c.isActive = 1;
    c.maxAmountAllowed = limit;
    return c;
}

// Lines go in through addItem, so they are numbered just as in the editor. The category may be
// nullopt, which the save checks need for their first case.
ExpenseDraft draftOf(std::optional<ExpenseCategoryDto> c, std::vector<double> amounts) {
    ExpenseDraft d;
    d.category = std::move(c);
    for (double a : amounts) d.addItem(QStringLiteral("Line"), a);
    return d;
}

// Numbers are collected in list order, so a comparison with {1, 2, 3} checks both the numbering
// and the position of the lines.
std::vector<int> numbers(const ExpenseDraft& d) {
    std::vector<int> n;
    for (const auto& item : d.items) n.push_back(item.number);
    return n;
}

// The business date is 29 December while the tests use a clock on the 30th, so a body shows which
// of the two it took. The blanks around it and the midnight time have to be cut off. batchId stays
// unset, which means no shift.
ExpenseSaveSession demoSession() {
    ExpenseSaveSession s;
    s.posDate = QStringLiteral(" 2026-12-29 00:00:00 ");
    s.storeId = 11;
    s.timezone = QStringLiteral("Asia/Kolkata");
    s.userId = QStringLiteral("2");
    s.userName = QStringLiteral("Anna");
    s.deviceId = QStringLiteral("7");
    return s;
}

}  // namespace

TEST(ExpenseDraftTest, LinesAreNumberedInOrderAndRenumberedAfterADelete) {
    ExpenseDraft d;
    d.addItem(QStringLiteral("Tea"), 20);
    d.addItem(QStringLiteral("Milk"), 30);
    d.addItem(QStringLiteral("Sugar"), 40);
    EXPECT_EQ(numbers(d), (std::vector<int>{1, 2, 3}));
    d.removeItem(2);
    EXPECT_EQ(numbers(d), (std::vector<int>{1, 2}));
    EXPECT_EQ(d.items[1].name, QStringLiteral("Sugar"));
    d.addItem(QStringLiteral("Snacks"), 50);
    EXPECT_EQ(numbers(d), (std::vector<int>{1, 2, 3}));
    d.updateItem(3, QStringLiteral("Biscuits"), 55);
    EXPECT_EQ(d.items[2], (ExpenseDraftItem{3, QStringLiteral("Biscuits"), 55}));
    d.updateItem(9, QStringLiteral("Nobody"), 1);  // no such line: nothing changes
    EXPECT_DOUBLE_EQ(d.subTotal(), 115);  // 20 + 40 + 55
    // Each delete renumbers the rest, so the next line is number 1 again and the same call empties
    // the draft.
    d.removeItem(1);
    d.removeItem(1);
    d.removeItem(1);
    EXPECT_TRUE(d.isEmpty());
    EXPECT_DOUBLE_EQ(d.subTotal(), 0);
}

TEST(ExpenseDraftTest, SaveChecksRunInOrderAndCompareTheLimitInPaise) {
    const auto tea = category(3, "EXP-TEA", "Staff tea", 1000);
    const auto power = category(2, "EXP-POWER", "Electricity", 0);
    struct Case {
        const char* why;
        std::optional<ExpenseCategoryDto> category;
        std::vector<double> amounts;
        const char* remark;
        // nullopt means that the draft may be saved.
        std::optional<ExpenseSaveRefusal> refusal;
    };
    // The category is checked first, then the remark, then the limit, so a draft with several
    // faults reports the earliest. The limit compares whole paise: 600 + 400.01 is 100001 against
    // 100000 and is refused, while 33333 + 33333 + 33334 is exactly 100000 and passes. An empty
    // draft passes too, because voiding an expense saves it without lines.
    const Case cases[] = {
        {"no category comes first, even without a remark", std::nullopt, {}, "", ExpenseSaveRefusal::noCategory},
        {"a remark of blanks", tea, {10}, "  \n ", ExpenseSaveRefusal::noRemark},
        {"a paisa over", tea, {600, 400.01}, "tea", ExpenseSaveRefusal::overLimit},
        {"equal to the limit", tea, {600, 400}, "tea", std::nullopt},
        // As doubles the three add up to 1000.0000000000001.
        {"thirds that make the limit", tea, {333.33, 333.33, 333.34}, "tea", std::nullopt},
        {"no limit", power, {99999999.99}, "bill", std::nullopt},
        {"an existing expense emptied (voided)", tea, {}, "void", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(checkExpenseSave(draftOf(c.category, c.amounts), QString::fromUtf8(c.remark)), c.refusal);
    }
}

// The text is trimmed and then held to plain digits with at most one point. General number parsing
// would also take "1e3" or "-5", which must give no amount here. Zero is refused in either
// spelling, so nullopt covers both unreadable and zero input.
TEST(ExpenseDraftTest, AnAmountIsDigitsWithOnePointAboveZero) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0.5", 0.5}, {" 150 ", 150.0}, {"150.", 150.0}, {".5", 0.5}, {"0", std::nullopt}, {"0.00", std::nullopt},
        {".", std::nullopt}, {"1.2.3", std::nullopt}, {"", std::nullopt}, {"-5", std::nullopt}, {"1e3", std::nullopt},
        {"\u0661\u0662", std::nullopt},  // digits of another script
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readExpenseItemAmount(QString::fromUtf8(text)), value);
    }
}

TEST(ExpenseDraftTest, TheSaveBodyCarriesTheSessionTheLinesAndOneCashPayment) {
    const auto tea = category(3, "EXP-TEA", "Staff tea", 500);
    // Both amounts and their sum, 149.75, are exact in binary.
    ExpenseDraft d = draftOf(tea, {100.5, 49.25});
    d.items[0].name = QStringLiteral("Tea");
    const QDateTime at(QDate(2026, 12, 30), QTime(9, 5, 7));
    // The order id is larger than 32 bits can hold, so it must stay a 64-bit number from here into
    // the body.
    const auto request = buildExpenseSaveRequest(d, QStringLiteral("  staff tea  "), demoSession(), at, 1718000000000);
    const Json body = request.toJson();
    EXPECT_EQ(body["posDate"], "2026-12-29") << "the business date before its first blank";
    // The date is the session's business date and the time is the clock's: 2026-12-29 joined with
    // 09:05:07 of the 30th. An expense entered after midnight therefore stays on the business day
    // that is still open.
    EXPECT_EQ(body["expenseTimeLocal"], "2026-12-29 09:05:07");
    EXPECT_EQ(body["expenseCreationTimeLocal"], "2026-12-29 09:05:07");
    EXPECT_EQ(body["expenseOrderID"], 1718000000000);
    EXPECT_EQ(body["sourceID"], 11);
    // The session holds the user id as text, but digits go out as a number; the bare session below
    // gets text here.
    EXPECT_EQ(body["userID"], 2);
    EXPECT_EQ(body["orderRemarks"], "staff tea");
    EXPECT_EQ(body["timezone"], "Asia/Kolkata");
    EXPECT_TRUE(body["batchId"].is_null());
    EXPECT_DOUBLE_EQ(body["amount"].get<double>(), 149.75);
    // Index 0 is read next, so a wrong line count must end the test first.
    ASSERT_EQ(body["expensesList"].size(), 2u);
    const Json& first = body["expensesList"][0];
    EXPECT_EQ(first["expenseOrderSubID"], 1);
    EXPECT_EQ(first["expenseName"], "Tea");
    EXPECT_EQ(first["accountID"], "EXP-TEA");
    EXPECT_EQ(first["accountName"], "Staff tea");
    // The same key has two formats: date and time on the order and on the payment, the time alone
    // on a line.
    EXPECT_EQ(first["expenseTimeLocal"], "09:05:07") << "the time of day alone";
    EXPECT_DOUBLE_EQ(first["expenseAmount"].get<double>(), 100.5);
    const Json& cash = body["expensePaymentsList"][0];
    // The single cash payment covers the sum of the lines, 100.5 + 49.25, not one payment per
    // line.
    EXPECT_DOUBLE_EQ(cash["amount"].get<double>(), 149.75);
    EXPECT_EQ(cash["expenseTimeLocal"], "2026-12-29 09:05:07");
    EXPECT_EQ(cash["expenseTimeUTC"], "2026-12-29 09:05:07");
    EXPECT_EQ(cash["timezone"], "Asia/Kolkata");

    // With no business date the body falls back to the date of the given time, so the day changes
    // from the 29th to the 30th.
    ExpenseSaveSession bare;  // no business date, no store, no user, a shift
    bare.batchId = QStringLiteral("B-4");
    const Json plain = buildExpenseSaveRequest(d, QStringLiteral("x"), bare, at, 5).toJson();
    EXPECT_EQ(plain["posDate"], "2026-12-30") << "today";
    EXPECT_EQ(plain["expenseTimeLocal"], "2026-12-30 09:05:07");
    EXPECT_EQ(plain["sourceID"], 0);
    EXPECT_EQ(plain["userID"], "");
    EXPECT_EQ(plain["batchId"], "B-4");
}

TEST(ExpenseDraftTest, AKeptBodyReadsBackToTheSameBodyAndItsDraft) {
    const auto tea = category(3, "EXP-TEA", "Staff tea", 500);
    // 0.1, 0.2 and 333.33 have no exact binary form. The items are compared for equality after the
    // round trip, so the amounts must come back unrounded.
    const ExpenseDraft d = draftOf(tea, {0.1, 0.2, 333.33});
    const QDateTime at(QDate(2026, 12, 30), QTime(18, 0, 1));
    auto session = demoSession();
    session.batchId = QStringLiteral("17");
    // A batch id of digits and a user id with letters check that reading a body back keeps each
    // value as the text or number it was written as; text "17" and number 17 are not equal in
    // JSON.
    session.userId = QStringLiteral("emp-2");
    const auto request = buildExpenseSaveRequest(d, QStringLiteral("tea"), session, at, 42);
    const auto back = expenseSaveRequestFromBody(request.toJson());
    EXPECT_EQ(back.toJson(), request.toJson());
    // The category is looked up in the list passed in, and the one that doesn't match stands
    // first, so taking the first entry would give 9 instead of 3.
    const ExpenseDraft again = expenseDraftFromRequest(back, {category(9, "EXP-X", "Other", 0), tea});
    ASSERT_TRUE(again.category);
    EXPECT_EQ(again.category->categoryID, 3);
    EXPECT_EQ(again.items, d.items);

    // Built again a minute later from the same draft: the same expense; a
    // changed line is another one.
    const auto later = buildExpenseSaveRequest(d, QStringLiteral("tea"), session, at.addSecs(60), 42);
    // The two bodies must really differ, 18:00:01 against 18:01:01, or the next check would prove
    // nothing about sameExpense ignoring the time.
    EXPECT_NE(later.toJson(), request.toJson());
    EXPECT_TRUE(sameExpense(later, request));
    ExpenseDraft changed = d;
    // The id, remark, time and line name stay the same, so the amount alone has to make this
    // another expense.
    changed.items[0].amount = 0.2;
    EXPECT_FALSE(sameExpense(buildExpenseSaveRequest(changed, QStringLiteral("tea"), session, at, 42), request));
}

TEST(ExpenseDraftTest, ALoadedExpenseFindsItsCategoryByAccountThenByName) {
    const std::vector<ExpenseCategoryDto> categories = {category(1, "EXP-RENT", "Shop rent", 0),
                                                        category(2, "EXP-POWER", "Electricity", 0),
                                                        category(3, "EXP-TEA", "Staff tea", 500)};
    EXPECT_EQ(matchExpenseCategory(categories, QStringLiteral("EXP-TEA"), QStringLiteral("Renamed")).categoryID, 3);
    EXPECT_EQ(matchExpenseCategory(categories, QStringLiteral("OLD"), QStringLiteral("Electricity")).categoryID, 2);
    // Each category is tried on both before the next: the name of the first
    // wins over the account of a later one.
    EXPECT_EQ(matchExpenseCategory(categories, QStringLiteral("EXP-TEA"), QStringLiteral("Shop rent")).categoryID, 1);

    const auto placeholder = matchExpenseCategory(categories, QStringLiteral("77"), QStringLiteral("Courier"));
    EXPECT_EQ(placeholder.categoryID, 77);
    EXPECT_EQ(placeholder.accountID, QStringLiteral("77"));
    EXPECT_EQ(placeholder.categoryName, QStringLiteral("Courier"));
    EXPECT_EQ(placeholder.isActive, 1);
    EXPECT_DOUBLE_EQ(placeholder.maxAmountAllowed, 0) << "no limit";
    EXPECT_EQ(matchExpenseCategory(categories, QStringLiteral("ACC-9"), QStringLiteral("Courier")).categoryID, -1);
}
