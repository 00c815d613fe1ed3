/*
 * Checks how credit answers from the server are read from JSON and written back. Each test passes
 * a literal body to a static fromJson, inspects the typed fields and, in the reading tests,
 * compares toJson with an expected document. Two kinds of tolerance are pinned: ids sent as text
 * are converted and absent values get defaults, while a nested part of the wrong JSON kind throws
 * JsonReadError. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "zt_core/models/order/answers/credit_history_response.h"
#include "zt_core/models/order/answers/credit_invoice_response.h"
#include "zt_core/models/order/answers/credit_settlement_response.h"

using namespace zt_core;

// Mixes numbers and quoted numbers on purpose, since either may arrive for an id or an amount:
// creditNoteID is "15" at the top and 15 inside the summary. Despite their names,
// creditPaymentSummaryArray and checkArray are single objects; orderAccountingArray is a real
// list.
TEST(CreditInvoiceResponse, ReadsATopUpAnswerAndWritesItBackInKeyOrder) {
    const Json body = Json::parse(R"({
        "creditNoteMessage": "Credit note generated", "status": true,
        "orderAccountingArray": [{"orderID": "ADV-1", "orderSubID": "2", "debit": 100, "credit": "0",
                                  "accountName": "Cash", "transactionUser": 7}],
        "updateCustomerAccount": {"customerID": 41, "customerAccountID": 9, "amountPaid": 100, "balance": 250.5},
        "storeID": 3, "orderID": "ADV-1", "creditNoteID": "15",
        "creditPaymentSummaryArray": {"creditNoteID": 15, "orderID": "ADV-1", "amount": 100,
                                      "creditNoteExpiryDate": "2027-01-31", "creditNoteExpiryDays": 30,
                                      "taxIDs": [1, 2], "taxValues": "5,5"},
        "checkArray": {"requestValue": 100, "paymentArray": "100"},
        "salesOrderCreditSettlementResponse": {"x": 1}, "generalLedgerJob": [1]})");
    const CreditInvoiceResponse r = CreditInvoiceResponse::fromJson(body);
    EXPECT_TRUE(r.status);
    EXPECT_EQ(r.creditNoteID, 15);
    // The ASSERT forms stop the test here if the part is absent; an EXPECT would carry on into the
    // dereferences below.
    ASSERT_TRUE(r.orderAccountingArray);
    ASSERT_EQ(r.orderAccountingArray->size(), 1u);
    EXPECT_EQ(r.orderAccountingArray->front().orderSubID, 2);
    // Conversion also runs the other way: transactionUser is a text field, so the number 7 is read
    // as "7".
    EXPECT_EQ(r.orderAccountingArray->front().transactionUser, "7");
    ASSERT_TRUE(r.updateCustomerAccount);
    EXPECT_EQ(r.updateCustomerAccount->balance, 250.5);
    ASSERT_TRUE(r.creditPaymentSummaryArray);
    EXPECT_EQ(r.creditPaymentSummaryArray->amount, 100.0);
    EXPECT_EQ(r.creditPaymentSummaryArray->creditNoteExpiryDate, "2027-01-31");
    EXPECT_EQ(r.creditPaymentSummaryArray->taxIDs, Json::parse("[1, 2]"));
    // The body has no user, and -1 stands for a missing number of this kind.
    EXPECT_EQ(r.creditPaymentSummaryArray->user, -1);
    ASSERT_TRUE(r.checkArray);
    // The text "100" is read as one amount, not as a list.
    EXPECT_EQ(r.checkArray->paymentArray, 100.0);

    const Json written = r.toJson();
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
    // Comparing vectors makes the order count. Sorted keys would put checkArray first, so this
    // holds only while Json keeps insertion order and toJson adds its keys in this sequence.
    EXPECT_EQ(keys, (std::vector<std::string>{"creditNoteMessage", "status", "orderAccountingArray",
                                              "updateCustomerAccount", "storeID", "orderID", "creditNoteID",
                                              "creditPaymentSummaryArray", "checkArray",
                                              "salesOrderCreditSettlementResponse", "generalLedgerJob"}));
    // The inner shape of this part is not interpreted: whatever JSON came in has to go out
    // unchanged.
    EXPECT_EQ(written["salesOrderCreditSettlementResponse"], Json::parse(R"({"x": 1})"));
    EXPECT_EQ(written["creditPaymentSummaryArray"]["creditNoteExpiryDays"], 30);
    // What is written reads back the same.
    EXPECT_EQ(CreditInvoiceResponse::fromJson(written).toJson(), written);
}

// An absent part and an empty list end up alike on the way out: both keys are still written, with
// null as their value.
TEST(CreditInvoiceResponse, EmptyAndMissingPartsReadEmpty) {
    const CreditInvoiceResponse r = CreditInvoiceResponse::fromJson(Json::parse(R"({"orderAccountingArray": []})"));
    EXPECT_FALSE(r.creditPaymentSummaryArray);
    EXPECT_FALSE(r.updateCustomerAccount);
    EXPECT_EQ(r.creditNoteID, -1);
    const Json written = r.toJson();
    EXPECT_TRUE(written["orderAccountingArray"].is_null());  // an empty list is written as null
    EXPECT_TRUE(written["creditPaymentSummaryArray"].is_null());
    EXPECT_TRUE(written["generalLedgerJob"].is_null());

    // A whole number sent as a real is not an id.
    EXPECT_EQ(CreditInvoiceResponse::fromJson(Json::parse(R"({"creditNoteID": 15.0})")).creditNoteID, -1);
}

// Absent parts are allowed, but a part that is present must have the right kind. An empty list for
// checkArray is refused just as a filled one is for the summary, and list elements are checked
// too: [1] fails because 1 is not an object.
TEST(CreditInvoiceResponse, NestedPartsOfTheWrongKindFail) {
    for (const char* body : {R"({"creditPaymentSummaryArray": [{"amount": 1}]})", R"({"checkArray": []})",
                             R"({"orderAccountingArray": {"orderID": "A"}})", R"({"orderAccountingArray": [1]})",
                             R"({"updateCustomerAccount": "x"})"}) {
        EXPECT_THROW(CreditInvoiceResponse::fromJson(Json::parse(body)), JsonReadError) << body;
    }
}

TEST(CreditSettlementResponse, ReadsTheUpdatesAndShowsTheFirstAmountDue) {
    const CreditSettlementResponse r = CreditSettlementResponse::fromJson(Json::parse(R"({
        "updateCustomerAccount": {"balance": "40"},
        "orderSummaryUpdateArray": [{"orderID": "A1", "paymentStatus": "PARTIAL", "amountDue": 12.5},
                                    {"orderID": "A2", "paymentStatus": "PAID", "amountDue": 0}]})"));
    ASSERT_TRUE(r.updateCustomerAccount);
    EXPECT_EQ(r.updateCustomerAccount->balance, 40.0);
    ASSERT_EQ(r.orderSummaryUpdateArray.size(), 2u);
    // 12.5 comes from A1, the first entry; taking the last one would give 0.
    EXPECT_EQ(r.amountDueShown(), 12.5);
    // Whole documents are compared, so an extra key would fail this as surely as a missing one.
    // The balance sent as "40" is written as a number.
    EXPECT_EQ(r.toJson(), Json::parse(R"({"updateCustomerAccount": {"balance": 40.0},
        "orderSummaryUpdateArray": [{"orderID": "A1", "paymentStatus": "PARTIAL", "amountDue": 12.5},
                                    {"orderID": "A2", "paymentStatus": "PAID", "amountDue": 0.0}]})"));

    const CreditSettlementResponse none = CreditSettlementResponse::fromJson(Json::object());
    EXPECT_TRUE(none.orderSummaryUpdateArray.empty());
    EXPECT_EQ(none.amountDueShown(), 0.0);
    // An empty update list is written as [], unlike the accounting list of CreditInvoiceResponse,
    // which becomes null.
    EXPECT_EQ(none.toJson(), Json::parse(R"({"updateCustomerAccount": null, "orderSummaryUpdateArray": []})"));

    for (const char* body : {R"({"orderSummaryUpdateArray": {"orderID": "A"}})",
                             R"({"orderSummaryUpdateArray": ["A"]})"}) {
        EXPECT_THROW(CreditSettlementResponse::fromJson(Json::parse(body)), JsonReadError) << body;
    }
}

// One list carries two record shapes. When salesOrderID is present it supplies the id, and the
// sales-order time replaces the order time, so the two "ignored" texts must not show up in the
// second record.
TEST(CreditHistoryResponse, ReadsOrdersAndSalesOrdersUnderTheOrderNames) {
    const CreditHistoryResponse r = CreditHistoryResponse::fromJson(Json::parse(R"({
        "status": true, "name": "Asha", "customerID": "41", "totalAmountDue": 30, "customerAccountID": 9,
        "data": [
          {"orderID": "A1", "grossBill": 20.5, "amountDue": 10, "orderCreationTimeLocal": "2026-12-01 10:00:00",
           "Status": "ORST_DELIVERED", "paymentStatus": "PARTIAL"},
          {"salesOrderID": "SO-7", "orderID": "ignored", "grossBill": 20, "amountDue": 20,
           "salesOrderCreationTimeLocal": "2026-12-02 11:00:00", "orderCreationTimeLocal": "ignored"},
          {"salesOrderID": null, "orderID": "A1"}
        ]})"));
    EXPECT_EQ(r.customerID, 41);
    EXPECT_EQ(r.totalAmountDue, 30.0);
    ASSERT_EQ(r.data.size(), 3u);
    EXPECT_EQ(r.data[0].status, "ORST_DELIVERED");
    EXPECT_EQ(r.data[0].grossBill, 20.5);
    EXPECT_EQ(r.data[1].orderID, "SO-7");
    EXPECT_EQ(r.data[1].orderCreationTimeLocal, "2026-12-02 11:00:00");
    EXPECT_EQ(r.data[2].orderID, "");  // the sales-order key is there, even empty
    EXPECT_EQ(r.data[2].grossBill, 0.0);

    const Json written = r.toJson();
    // The sales-order names are not kept on output: SO-7 goes out as orderID. The status field
    // uses the key "Status" with a capital, both in and out.
    EXPECT_EQ(written["data"][1], Json::parse(R"({"orderID": "SO-7", "grossBill": 20.0, "amountDue": 20.0,
        "orderCreationTimeLocal": "2026-12-02 11:00:00", "Status": "", "paymentStatus": ""})"));
    // The round trip works because the written form has no salesOrderID key, so a second read
    // takes the plain order names.
    EXPECT_EQ(CreditHistoryResponse::fromJson(written).toJson(), written);
}

// Strictness differs by field: customerID may be sent as "41", but a quoted or boolean amount is
// an error. One bad amount in one record is enough to lose the entire answer, while an absent
// amount just reads as 0.
TEST(CreditHistoryResponse, MissingPartsAndNumbersSentAsText) {
    const CreditHistoryResponse empty = CreditHistoryResponse::fromJson(Json::object());
    EXPECT_TRUE(empty.data.empty());
    EXPECT_EQ(empty.totalAmountDue, 0.0);
    EXPECT_TRUE(empty.toJson()["data"].is_array());

    // Amounts due must be numbers: a quoted one fails the whole answer.
    for (const char* body : {R"({"totalAmountDue": "30"})", R"({"data": [{"grossBill": "20"}]})",
                             R"({"data": [{"amountDue": true}]})", R"({"data": {"orderID": "A1"}})"}) {
        EXPECT_THROW(CreditHistoryResponse::fromJson(Json::parse(body)), JsonReadError) << body;
    }
}
