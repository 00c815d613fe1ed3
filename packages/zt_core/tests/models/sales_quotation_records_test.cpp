/*
 * Checks how sales quotation replies are read from JSON and how the query bodies are written as
 * text. The reading tests compare single fields, while the body tests compare whole dumps, so key
 * order counts there as much as the values. Two degrees of strictness meet in the summary: a
 * malformed customer block only costs customer fields, but a wrongly typed id, quantity or text of
 * the summary itself throws JsonReadError.
 */
#include <gtest/gtest.h>

#include "zt_core/models/sales_order/sales_quotation_requests.h"
#include "zt_core/models/sales_order/sales_quotation_responses.h"

using namespace zt_core;

namespace {

SalesQuotationSummary salesQuotationOf(const Json& json) { return SalesQuotationSummary::fromJson(json); }

}  // namespace

TEST(SalesQuotationRecords, CustomerFromTextOrList) {
    // The customer list is a string that itself holds JSON, so it needs a second parse. Only the
    // first element counts, and its blank last name adds nothing: "Meera" and "  " give "Meera"
    // with no trailing space.
    const Json fromText{{"customers", R"([{"firstName": "Meera", "lastName": "  ", "email": "m@x.in"}, {"firstName": "B"}])"}};
    const SalesQuotationSummary text = salesQuotationOf(fromText);
    EXPECT_EQ(text.customerName, QStringLiteral("Meera"));
    EXPECT_EQ(text.customerID, -1);
    EXPECT_FALSE(text.customerPhone.has_value());
    EXPECT_EQ(text.customerEmail, QStringLiteral("m@x.in"));

    // Now the list is real JSON. "customerName" wins over "firstName" and is trimmed, the numeric
    // phone becomes the text "98450", and the 4 among the addresses is dropped, which leaves one.
    const SalesQuotationSummary full = salesQuotationOf(Json::parse(R"({"customers": [{"customerName": " Ravi Shop ",
        "firstName": "x", "phone": 98450, "customerID": 14, "countryCode": "91", "gstNumber": "29ABC", "panNumber": "ABC",
        "customerAddress": [{"addressLine1": "MG Road", "city": "Pune"}, 4]}]})"));
    EXPECT_EQ(full.customerName, QStringLiteral("Ravi Shop"));
    EXPECT_EQ(full.customerPhone, QStringLiteral("98450"));
    EXPECT_EQ(full.customerID, 14);
    EXPECT_EQ(full.customerCountryCode, QStringLiteral("91"));
    EXPECT_EQ(full.customerGstNumber, QStringLiteral("29ABC"));
    EXPECT_EQ(full.customerPan, QStringLiteral("ABC"));
    EXPECT_EQ(full.customerAddresses.size(), 1u);

    // A text id stops the reading there: name and phone stay, the rest defaults.
    const SalesQuotationSummary broken = salesQuotationOf(Json::parse(R"({"customers": [{"firstName": "Anu", "phone": "1",
        "customerID": "14", "email": "a@b.in", "customerAddress": [{"city": "Goa"}]}]})"));
    EXPECT_EQ(broken.customerName, QStringLiteral("Anu"));
    EXPECT_EQ(broken.customerPhone, QStringLiteral("1"));
    // No exception reaches the caller here, unlike a text "ID" on the summary itself, which
    // throws.
    EXPECT_EQ(broken.customerID, -1);
    EXPECT_FALSE(broken.customerEmail.has_value());
    EXPECT_TRUE(broken.customerAddresses.empty());

    // None of these holds a usable first customer: an empty list, no key, text that is not JSON, a
    // number as element, an object in place of the list. Each must still give a readable summary
    // with the customer defaults.
    for (const char* json : {R"({"customers": []})", "{}", R"({"customers": "not json"})", R"({"customers": [3]})",
                             R"({"customers": {"firstName": "A"}})"}) {
        const SalesQuotationSummary none = salesQuotationOf(Json::parse(json));
        EXPECT_FALSE(none.customerName.has_value()) << json;
        EXPECT_EQ(none.customerID, -1) << json;
    }
}

TEST(SalesQuotationRecords, SummaryValuesAndStrictKeys) {
    // The numeric billingUsername must not stop the reading, although a number in expiryDate does,
    // as the loop below shows.
    const SalesQuotationSummary s = salesQuotationOf(Json::parse(R"({"ID": 3, "salesQuotationID": "SQ-1", "channelID": 2,
        "netBill": "12.50", "grossBill": "abc", "status": "PROCESSED", "expiryDate": "2025-04-01", "quantityOrdered": 2,
        "billingUsername": 5})"));
    EXPECT_EQ(s.id, 3);
    EXPECT_EQ(s.channelID, 2);
    // Amounts are lenient: the text "12.50" is converted, and text that is no number gives 0
    // instead of an error.
    EXPECT_DOUBLE_EQ(s.netBill, 12.5);
    EXPECT_DOUBLE_EQ(s.grossBill, 0);
    EXPECT_TRUE(s.isProcessed());
    // The status is compared with its case, so only the upper-case form counts as processed.
    EXPECT_FALSE(salesQuotationOf(Json{{"status", "processed"}}).isProcessed());
    EXPECT_EQ(s.expiryDate, QStringLiteral("2025-04-01"));
    EXPECT_FALSE(salesQuotationOf(Json::object()).channelID.has_value());
    // Nothing is converted for these keys: ids and quantities must be JSON numbers, and the date
    // and notes must be JSON texts.
    for (const char* bad : {R"({"ID": "3"})", R"({"storeID": "1"})", R"({"channelID": "2"})",
                            R"({"quantityOrdered": "2"})", R"({"expiryDate": 20250401})", R"({"notes": true})"}) {
        EXPECT_THROW(salesQuotationOf(Json::parse(bad)), JsonReadError) << bad;
    }
}

TEST(SalesQuotationRecords, DetailAndListReplies) {
    const SalesQuotationDetailResponse detail = SalesQuotationDetailResponse::fromJson(Json::parse(R"({"data": {
        "summary": {"salesQuotationID": "SQ-1"},
        "detail": [{"productName": "A"}, null, {"productName": "B", "bundleID": 2, "bundleSubID": 1}]}})"));
    ASSERT_TRUE(detail.summary.has_value());
    EXPECT_EQ(detail.summary->salesQuotationID, "SQ-1");
    // Three elements give two items because the null is skipped. B carries bundle ids, but no
    // other line shares its bundle, so it still forms an entry of its own when grouped.
    EXPECT_EQ(detail.items.size(), 2u);
    EXPECT_EQ(detail.groupedItems().size(), 2u);

    // A list where the "data" object belongs is not an error; it reads as a reply without summary
    // or items.
    const SalesQuotationDetailResponse listData = SalesQuotationDetailResponse::fromJson(Json::parse(R"({"data": [1]})"));
    EXPECT_FALSE(listData.summary.has_value());
    EXPECT_TRUE(listData.items.empty());

    const SalesQuotationListResponse list = SalesQuotationListResponse::fromJson(
        Json::parse(R"({"status": true, "data": [{"salesQuotationID": "B"}, "x", {"salesQuotationID": "A"}]})"));
    // The text element is dropped and the reply's order is kept, B before A, with no sorting.
    ASSERT_EQ(list.quotations.size(), 2u);
    EXPECT_EQ(list.quotations[0].salesQuotationID, "B");
    EXPECT_TRUE(SalesQuotationListResponse::fromJson(Json::parse(R"({"data": {}})")).quotations.empty());
}

TEST(SalesQuotationRecords, QueryBodies) {
    GetSalesQuotationsRequest list;
    list.storeID = "0";
    list.fromDate = "2025-03-01";
    list.toDate = "2025-03-31";
    list.salesmanID = "0";
    // Filters that were never set are written as null, not left out, and "0" stays a quoted text.
    EXPECT_EQ(list.toJson().dump(),
              R"({"storeID":"0","fromDate":"2025-03-01","toDate":"2025-03-31","channelID":null,"salesQuotationID":null,)"
              R"("quotationStatus":null,"status":null,"counterID":null,"salesmanID":"0"})");
    EXPECT_EQ(GetSalesQuotationDetailRequest{"SQ-9"}.toJson().dump(), R"({"salesQuotationID":"SQ-9"})");
    const UpdateSalesQuotationStatusRequest status{"SQ-9", "APPROVED", std::nullopt};
    EXPECT_EQ(status.toJson().dump(), R"({"salesQuotationID":"SQ-9","quotationStatus":"APPROVED","userID":null})");
    const UpdateSalesQuotationStatusRequest byUser{"SQ-9", "REJECTED", 12};
    EXPECT_EQ(byUser.toJson().dump(), R"({"salesQuotationID":"SQ-9","quotationStatus":"REJECTED","userID":12})");
}
