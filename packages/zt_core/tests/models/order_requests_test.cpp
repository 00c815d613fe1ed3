/*
 * Checks the JSON bodies and factory functions of the smaller order requests, from summaries and
 * searches to messages, voided kitchen lines and dine-in orders. Most tests fill a request by
 * position or through a factory and compare its dumped text, which fixes key order as well as
 * values. The rest look at the choices a factory makes: when a search is refused, which id or user
 * stands in for a missing one, and what a copy resets. No test depends on another.
 */
#include <gtest/gtest.h>

#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/order/requests/add_stock_status_model.h"
#include "zt_core/models/order/requests/dedo_dodi_request_data.h"
#include "zt_core/models/order/requests/dedo_dodi_socket_request_model.h"
#include "zt_core/models/order/requests/order_detail_request.h"
#include "zt_core/models/order/requests/order_search_request.h"
#include "zt_core/models/order/requests/order_summary_request.h"
#include "zt_core/models/order/requests/send_order_email_request.h"
#include "zt_core/models/order/requests/send_order_message_request.h"
#include "zt_core/models/order/requests/unicommerce_cancellation_order_request.h"
#include "zt_core/models/order/requests/unicommerce_generate_easy_ecom_invoice_pdf_request.h"
#include "zt_core/models/order/requests/unicommerce_generate_invoice_pdf_request.h"
#include "zt_core/models/order/requests/update_print_count_request.h"
#include "zt_core/models/order/requests/view_invoice_request.h"
#include "zt_core/models/order/requests/void_kot_detail_request.h"

using namespace zt_core;

TEST(OrderSummaryRequest, WritesOnlyTheFiltersThatAreSet) {
    OrderSummaryRequest request{"2026-12-01", "2026-12-15", "17"};
    // The filters that are not set leave no key behind. The online flag, the limit of 50 and the
    // offset 0 were not given either, but are defaults that must be written.
    EXPECT_EQ(request.toJson().dump(),
              R"({"fromDate":"2026-12-01","toDate":"2026-12-15","deviceID":"17","showOnlineOrders":true,)"
              R"("limit":50,"offset":0})");

    // The payment type is set before the status but written after it: the order comes from toJson,
    // not from the order of assignment.
    request.user = "Anna";
    request.paymentType = "CASH";
    request.orderStatus = "ORST_DELIVERED";
    EXPECT_EQ(request.toJson().dump(),
              R"({"fromDate":"2026-12-01","toDate":"2026-12-15","deviceID":"17","user":"Anna",)"
              R"("orderStatus":"ORST_DELIVERED","paymentType":"CASH","showOnlineOrders":true,"limit":50,"offset":0})");

    // A later page asks for that page.
    request.offset = 50;
    // With a limit of 50, offset 50 is the second page; the first covers 0 to 49.
    EXPECT_EQ(request.toJson()["offset"], 50);
}

TEST(OrderSearchRequest, StartsOnlyOnceEnoughIsTyped) {
    // Two characters are too few and give an empty result, so the caller has nothing to send.
    // Three are enough.
    EXPECT_FALSE(OrderSearchRequest::byOrderId("3", "AB"));
    ASSERT_TRUE(OrderSearchRequest::byOrderId("3", "ABC"));
    // The two fields for other searches are sent as empty text, not left out.
    EXPECT_EQ(OrderSearchRequest::byOrderId("3", "ABC")->toJson(),
              Json::parse(R"({"storeID": "3", "orderString": "ABC", "searchParam": "", "searchValue": ""})"));

    // Nine digits are refused and ten are accepted.
    EXPECT_FALSE(OrderSearchRequest::byPhone("3", "987654321"));
    const auto byPhone = OrderSearchRequest::byPhone("3", "9876543210");
    ASSERT_TRUE(byPhone);
    // A phone search still fills orderString, with the fixed text "OR", and puts the number in
    // searchValue.
    EXPECT_EQ(byPhone->toJson().dump(),
              R"({"storeID":"3","orderString":"OR","searchParam":"phone","searchValue":"9876543210"})");
}

TEST(OrderRequests, SmallBodiesInKeyOrder) {
    // The two arguments of toJson leave no mark on the body. The extra parentheses are needed
    // because the preprocessor would otherwise split the macro argument at the commas inside the
    // braces.
    EXPECT_EQ((OrderDetailRequest{"A1", "3"}.toJson(true, 42).dump()), R"({"orderID":"A1","storeID":"3"})");
    EXPECT_EQ((ViewInvoiceRequest{"A1", 8}.toJson().dump()), R"({"orderID":"A1","chainID":8})");
    EXPECT_EQ((UpdatePrintCountRequest{"A1", 2}.toJson().dump()), R"({"orderID":"A1","numReceiptPrints":2})");
    EXPECT_EQ((SendOrderEmailRequest{"A1", "a@b.test"}.toJson().dump()), R"({"orderID":"A1","email":"a@b.test"})");
    EXPECT_EQ((SendOrderEmailRequest{"A1", "a@b.test"}), (SendOrderEmailRequest{"A1", "a@b.test"}));
    EXPECT_NE((SendOrderEmailRequest{"A1", "a@b.test"}), (SendOrderEmailRequest{"A1", "c@b.test"}));
}

TEST(SendOrderMessageRequest, OneChannelIsSetOnTheBlankRequest) {
    const SendOrderMessageRequest blank{"A1", "9876543210"};
    // The first argument sets SMS and the second WhatsApp; nullopt leaves that channel as it was.
    // The channels are written as booleans, but appShare as a number.
    EXPECT_EQ(blank.copyWith(true, std::nullopt).toJson().dump(),
              R"({"orderID":"A1","phone":"9876543210","appShare":0,"sendOnSMS":true,"sendOnWA":false})");
    const SendOrderMessageRequest whatsApp = blank.copyWith(std::nullopt, true);
    EXPECT_FALSE(whatsApp.sendOnSMS);
    EXPECT_TRUE(whatsApp.sendOnWA);
    SendOrderMessageRequest shared = blank;
    shared.appShare = 1;
    // A copy starts with appShare back at 0, even when no channel is changed. Code that needs the
    // flag has to set it after copying.
    EXPECT_EQ(shared.copyWith(std::nullopt, std::nullopt).appShare, 0);
}

TEST(VoidKotDetailRequest, ReportsEachVoidedLine) {
    VoidKotItemDTO first;
    first.orderID = "ORD-1";
    first.orderRefID = "INV-1";
    first.kotID = 2;
    first.productId = 5;
    first.productName = "Tea";
    first.qty = 1;
    first.voidTimeLocal = "2026-12-15 09:00:00";
    VoidKotItemDTO second = first;
    // With the reference empty, the second line must fall back to its orderID, ORD-1, while the
    // first reports INV-1 under the same key.
    second.orderRefID = "";
    second.qty = 2;
    const Json body = VoidKotDetailRequest::fromVoids({first, second}, "asha").toJson();
    ASSERT_EQ(body["kotVoidDetails"].size(), 2u);
    EXPECT_EQ(body["kotVoidDetails"][0]["orderID"], "INV-1");
    EXPECT_EQ(body["kotVoidDetails"][1]["orderID"], "ORD-1");
    // JSON numbers compare by value, so this would also accept an integer 2.
    EXPECT_EQ(body["kotVoidDetails"][1]["voidQuantity"], 2.0);
    EXPECT_EQ(body["kotVoidDetails"][1]["userName"], "asha");
    // Counts the fields of one entry, so an added or lost key is noticed although the test names
    // just a few.
    EXPECT_EQ(body["kotVoidDetails"][1].size(), 14u);
}

TEST(DedoDodiSocketRequestModel, TheHeaderFromTheSession) {
    // The ids go in as numbers and come out as text. The device type is missing here and becomes
    // an empty text.
    const auto header = DedoDodiSocketRequestModel::fromSession(3, 8, 17, std::nullopt).toMap();
    EXPECT_EQ(header.value("storeID"), "3");
    EXPECT_EQ(header.value("chainID"), "8");
    EXPECT_EQ(header.value("deviceID"), "17");
    EXPECT_EQ(header.value("timezone"), "Asia/Kolkata");
    EXPECT_EQ(header.value("deviceType"), "");
    // Looking up a missing key in a Qt map also gives an empty text, so this count is what proves
    // that deviceType is present.
    EXPECT_EQ(header.size(), 5);
    EXPECT_EQ(DedoDodiSocketRequestModel::fromSession(3, 8, 17, QString("WINDOWS")).deviceType, "WINDOWS");
}

TEST(MarketplaceRequests, AMissingStoreIsZero) {
    // With just the invoice code given, the store is written as 0 and the PINumber as null; both
    // keys stay in the body.
    EXPECT_EQ((UnicommerceGenerateInvoicePdfRequest{"INV-1"}.toJson().dump()),
              R"({"invoiceCodes":"INV-1","storeID":0,"PINumber":null})");
    EXPECT_EQ((UnicommerceGenerateInvoicePdfRequest{"INV-1", 3, QString("PI-4")}.toJson()["PINumber"]), "PI-4");
    EXPECT_EQ((UnicommerceGenerateEasyEcomInvoicePdfRequest{"E-1"}.toJson().dump()), R"({"invoiceID":"E-1","storeID":0})");
    EXPECT_EQ((UnicommerceCancellationOrderRequest{0, "PI-4"}.toJson().dump()),
              R"({"storeID":0,"proformaInvoiceID":"PI-4"})");
}

TEST(AddStockStatusModel, AValidationWithRemarks) {
    const AddStockStatusModel status = AddStockStatusModel::afterValidation(91, 3, 12);
    EXPECT_EQ(status.transactionID, 91);
    EXPECT_EQ(status.totalProducts, 3);
    EXPECT_EQ(status.totalQuantity, 12);
    // The source and the message are not passed in; the factory supplies them, and the wording is
    // compared letter for letter.
    EXPECT_EQ(status.sourceName, "STOCK");
    EXPECT_EQ(status.message, "Stock Validation Successfully");
}

TEST(DedoDodiRequestData, ServerAndGuestsOfADineInOrder) {
    const UserInfo session{7, "asha"};
    // The two times are the same moment, five and a half hours apart, as local time in
    // Asia/Kolkata and UTC are.
    const auto kot = KotDetail::firstPrint(3, "ORD-1", "2026-12-15 09:00:00", "2026-12-15 03:30:00");
    const DedoDodiRequestData withoutPax = DedoDodiRequestData::build(4, QString("T4"), std::nullopt, session,
                                                                      std::nullopt, {kot}, QString("TMP-1"), std::nullopt);
    const Json written = withoutPax.toJson();
    // No guest count was given, so one guest is assumed.
    EXPECT_EQ(written["paxSize"], 1);
    EXPECT_EQ(written["lastKotValue"], 2);
    // No server was chosen, so the session user stands in, with the id 7 turned into text.
    EXPECT_EQ(written["serverID"], "7");
    EXPECT_EQ(written["serverUserName"], "asha");
    EXPECT_EQ(written["kotDetails"][0]["operation"], "OPRN_KOT_PRINT");
    EXPECT_TRUE(written["orderID"].is_null());
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"tableID", "tableName", "serverID", "serverName", "serverUserName",
                                              "paxSize", "kotDetails", "lastKotValue", "tempOrderID", "orderID"}));

    // A chosen server takes precedence over the session user, and the guest count is read from
    // text: "4" gives 4.
    const auto served = DedoDodiRequestData::build(4, QString("T4"), UserInfo{12, "ravi"}, session, QString("4"), {},
                                                   std::nullopt, QString("ORD-1"));
    EXPECT_EQ(served.serverID, "12");
    EXPECT_EQ(served.serverName, "ravi");
    EXPECT_EQ(served.paxSize, 4);
    // "four" is not a number, so it counts as one guest, like a missing value.
    EXPECT_EQ(DedoDodiRequestData::build(std::nullopt, std::nullopt, std::nullopt, session, QString("four"), {},
                                         std::nullopt, std::nullopt)
                  .paxSize,
              1);
}
