/*
 * Checks the expense models in both directions: categories, order lists and details read from
 * replies, and list, detail and save requests written as JSON. The category and order lists are
 * required and throw JsonReadError when absent or malformed, while an order's detail drops what it
 * cannot use. The save tests start from one helper that returns a fresh, fully filled request, so
 * each can change a field without touching the others. Their focus is on values derived while
 * building or writing, such as the total and the type of the user id.
 */
#include <gtest/gtest.h>

#include "catalogue_samples.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/models/inventory/expense_requests.h"
#include "zt_core/models/inventory/expense_responses.h"

using namespace zt_core;
using catalogue_test::keysOf;

namespace {

// Gives a request with two lines and a cash payment. No total is set here: 100.5 and 49.25 come
// out as 149.75, both on the order and on its payment.
ExpenseSaveRequest expenseSaveBody() {
    ExpenseSaveRequest r;
    r.sourceID = 4;
    r.expenseOrderID = 1717;
    r.posDate = "2024-05-01";
    r.userID = "8";
    r.userName = "asha";
    r.timezone = "Asia/Kolkata";
    r.expenseTimeLocal = "2024-05-01 09:30:15";
    r.deviceID = "D-9";
    r.orderRemarks = "tea and courier";
    // The payment carries its own times and timezone, which this helper copies by hand, so a
    // changed order time must be copied again.
    r.cashPayment.expenseTimeLocal = r.expenseTimeLocal;
    r.cashPayment.expenseTimeUTC = r.expenseTimeLocal;
    r.cashPayment.timezone = r.timezone;
    r.setLines({{1, "Tea", "AC-7", "Pantry", 100.5, "09:30:15"}, {2, "Courier", "AC-7", "Pantry", 49.25, "09:30:15"}});
    return r;
}

}  // namespace

TEST(InventoryExpenseCategories, TolerantFieldsAndARequiredList) {
    // Each field is converted to its own type: "12" becomes the number 12 and 77 the text "77",
    // while 2.5 is no integer and gives -1.
    const ExpenseCategoryDto category =
        ExpenseCategoryDto::fromJson(Json{{"categoryID", "12"}, {"accountID", 77}, {"sortOrder", 2.5}});
    EXPECT_EQ(category.categoryID, 12);
    EXPECT_EQ(category.accountID, "77");
    EXPECT_EQ(category.sortOrder, -1);
    EXPECT_EQ(category.maxAmountAllowed, 0) << "no limit";
    EXPECT_EQ(category.isActive, -1);
    // A missing isActive reads as -1, and that does not count as offered; the next check shows
    // that 1 does.
    EXPECT_FALSE(category.isOffered());
    EXPECT_TRUE(ExpenseCategoryDto::fromJson(Json{{"isActive", 1}}).isOffered());
    EXPECT_EQ(category.toJson().size(), 16u);
    // Absent, null, an object and a list holding a bare number are all refused. The whole reply
    // fails on one bad entry, yet the empty list below is a valid answer with no rows.
    for (const Json& reply : {Json::object(), Json{{"data", nullptr}}, Json{{"data", Json::object()}},
                              Json{{"data", Json::array({5})}}}) {
        EXPECT_THROW(ExpenseCategoryResponse::fromJson(reply), JsonReadError) << reply.dump();
        EXPECT_THROW(ExpenseOrderListResponse::fromJson(reply), JsonReadError) << reply.dump();
    }
    EXPECT_TRUE(ExpenseCategoryResponse::fromJson(Json{{"data", Json::array()}}).data.empty());
    const auto list = ExpenseOrderListResponse::fromJson(Json{{"data", Json::array({Json{{"accountID", "5"}, {"itemCount", 2}}})}});
    EXPECT_EQ(list.data[0].accountID, 5);
    EXPECT_EQ(list.data[0].toJson().size(), 19u);
}

// The remark comes from the first summary element only. When that is no object the result is "",
// even if a later element has a remark, and a summary that is a bare object gives "" as well.
TEST(InventoryExpenseDetail, TheRemarkAndTheLinesNeverFail) {
    const struct {
        Json summary;
        const char* remark;
    } cases[] = {
        {Json(nullptr), ""},
        {Json::array(), ""},
        {Json::array({"x", Json{{"expenseRemarks", "late"}}}), ""},  // the first element is no object
        {Json::array({Json{{"expenseRemarks", "tea"}}}), "tea"},
        {Json{{"expenseRemarks", "tea"}}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpenseOrderDetailResponse::fromJson(Json{{"orderSummary", c.summary}}).remarks, c.remark)
            << c.summary.dump();
    }
    // Of the four entries the two objects are kept in order and 5 and "x" are dropped, so the
    // amount "49.25" ends up at index 1.
    const auto detail = ExpenseOrderDetailResponse::fromJson(
        Json{{"orderDetail", Json::array({Json{{"expenseName", "Tea"}}, Json{{"expenseAmount", "49.25"}}, 5, "x"})}});
    ASSERT_EQ(detail.lines.size(), 2u);
    EXPECT_EQ(detail.lines[1].expenseAmount, 49.25);
    EXPECT_TRUE(ExpenseOrderDetailResponse::fromJson(Json{{"orderDetail", "none"}}).lines.empty());
}

// The store number becomes the source text, 4 giving "STORE_4". No category is sent as the text
// "-1" while vendorID is the number -1, and a chosen 12 becomes "12".
TEST(InventoryExpenseRequests, TheListAndDetailBodies) {
    EXPECT_EQ(ExpenseListRequest::forStore(4, "2024-05-01", "2024-05-31", std::nullopt).toJson().dump(),
              R"({"fromDate":"2024-05-01","toDate":"2024-05-31","source":"STORE_4","vendorID":-1,"categoryID":"-1"})");
    EXPECT_EQ(ExpenseListRequest::forStore(4, "a", "b", 12).toJson()["categoryID"], "12");
    EXPECT_EQ(ExpenseOrderDetailRequest{1717}.toJson().dump(), R"({"expenseOrderID":1717})");
}

TEST(InventoryExpenseSave, TheBodyAsSent) {
    // The single expenseTimeLocal also fills expenseCreationTimeLocal, and batchId is written as
    // null while no shift is set.
    EXPECT_EQ(
        expenseSaveBody().toJson().dump(),
        R"({"sourceID":4,"sourceType":"STORE","source":"ORDER","expenseOrderID":1717,"transactionType":"TRN_EXPENSE",)"
        R"("posDate":"2024-05-01","userID":8,"timezone":"Asia/Kolkata","vendorID":-1,"customerID":-1,"invoiceNumber":1,)"
        R"("Status":1,"expenseTimeLocal":"2024-05-01 09:30:15","expenseCreationTimeLocal":"2024-05-01 09:30:15",)"
        R"("currency":"INR","userName":"asha","deviceID":"D-9","amount":149.75,"numReceiptPrints":1,)"
        R"("orderRemarks":"tea and courier","batchId":null,"expensesList":[)"
        R"({"expenseOrderSubID":1,"expenseName":"Tea","accountID":"AC-7","accountName":"Pantry","accountingGroupID":"1",)"
        R"("accountingGroupName":"","accountingGroupSubID":-1,"accountingGroupSubName":"","expenseTimeLocal":"09:30:15",)"
        R"("accountType":"ACC_CASH_RECD","expenseAmount":100.5,"isVoid":0,"taxes":[]},)"
        R"({"expenseOrderSubID":2,"expenseName":"Courier","accountID":"AC-7","accountName":"Pantry","accountingGroupID":"1",)"
        R"("accountingGroupName":"","accountingGroupSubID":-1,"accountingGroupSubName":"","expenseTimeLocal":"09:30:15",)"
        R"("accountType":"ACC_CASH_RECD","expenseAmount":49.25,"isVoid":0,"taxes":[]}],)"
        R"("expensePaymentsList":[{"paymentSubID":1,"paymentType":"Cash","transactionID":1,"cardType":"",)"
        R"("lastFourDigits":"","partyID":0,"partyType":"","accountID":2,"accountName":"CashReceived",)"
        R"("accountType":"ACC_CASH_RECD","accountingGroupID":1,"accountingGroupName":"","accountingGroupSubID":1,)"
        R"("accountingGroupSubName":"","expenseTimeLocal":"2024-05-01 09:30:15","expenseTimeUTC":"2024-05-01 09:30:15",)"
        R"("timezone":"Asia/Kolkata","amount":149.75}]})");
    // The count covers the top level, where the lines and the payments are one key each.
    EXPECT_EQ(expenseSaveBody().toJson().size(), 23u);
}

// A userID made only of digits is sent as a number, so "0012" becomes 12 and loses its zeros. Text
// with any other character, even a leading blank, goes out unchanged. Comparing dumps is what
// separates 8 from "8".
TEST(InventoryExpenseSave, UserIdShiftAndRoundedAmounts) {
    const struct {
        const char* userID;
        Json written;
    } cases[] = {{"8", Json(8)}, {"0012", Json(12)}, {"u-8", Json("u-8")}, {" 8", Json(" 8")}, {"", Json("")},
                 {"0x10", Json("0x10")}};
    for (const auto& c : cases) {
        ExpenseSaveRequest body = expenseSaveBody();
        body.userID = c.userID;
        EXPECT_EQ(body.toJson()["userID"].dump(), c.written.dump()) << c.userID;
    }
    ExpenseSaveRequest shift = expenseSaveBody();
    shift.batchId = "B-3";
    EXPECT_EQ(shift.toJson()["batchId"], "B-3");
    ExpenseSaveRequest tenths = expenseSaveBody();
    // A second setLines replaces the helper's lines, otherwise the total would include their
    // 149.75. Added as doubles, 0.1 and 0.2 give 0.30000000000000004, so the unrounded sum would
    // show in the dump; both the order and its payment must send 0.3.
    tenths.setLines({{1, "a", "", "", 0.1, ""}, {2, "b", "", "", 0.2, ""}});
    EXPECT_EQ(tenths.toJson()["amount"].dump(), "0.3") << "the sum is sent rounded to paise";
    EXPECT_EQ(tenths.toJson()["expensePaymentsList"][0]["amount"].dump(), "0.3");
}
