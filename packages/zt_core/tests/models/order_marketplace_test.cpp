/*
 * Feeds hand-written JSON replies through the response types and compares the dumped text of the
 * marketplace request bodies with literals. The reply tests fix what parsing does with a wrong
 * shape or type: a bad list becomes empty, a non-object element is dropped and an unreadable
 * number becomes 0. The request test compares text, so key order, number form and default values
 * are checked together. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "zt_core/models/order/answers/marketplace_responses.h"
#include "zt_core/models/order/requests/marketplace_requests.h"

using namespace zt_core;

TEST(MarketplaceReplies, ListsAreReadOnlyFromListsAndOnlyTheirObjects) {
    const struct {
        const char* reply;
        // The number of elements that must survive parsing. In the fourth case the bare 2 between
        // two objects is dropped, which leaves 2.
        std::size_t items;
    } cases[] = {
        {R"({"message": "No returns found"})", 0},  // an error text in place of the list
        {R"({"message": null})", 0},
        {R"({"message": {"orderID": "1"}})", 0},
        {R"({"message": [{"orderID": "1"}, 2, {"orderID": "3"}]})", 2},
        {R"({})", 0},
    };
    for (const auto& c : cases) {
        // Streaming the reply names the failing row, since EXPECT_EQ lets the loop go on to the
        // next one.
        EXPECT_EQ(UnicommerceReturnListResponse::fromJson(Json::parse(c.reply)).message.size(), c.items) << c.reply;
    }
    const UnicommerceManifestResponse manifest = UnicommerceManifestResponse::fromJson(
        Json::parse(R"({"status": 1, "data": [{"PINumber": "PI-1", "channel": "AMAZON"}, {"orderID": 5}, 7]})"));
    // The bare 7 is skipped, so two entries remain. ASSERT stops the test here, before the
    // indexing below could run past a shorter list.
    ASSERT_EQ(manifest.data.size(), 2u);
    EXPECT_EQ(manifest.data[0].PINumber, QString("PI-1"));
    // The reply holds the number 5, yet a text field must still take it, as "5".
    EXPECT_EQ(manifest.data[1].orderID, QString("5"));
    // Qt treats a null and an empty QString as equal, so this accepts either for a missing key.
    EXPECT_EQ(manifest.data[1].shippingPackageCode, QString());
}

TEST(MarketplaceReplies, SingleValuesReadAsTextForms) {
    const UnicommerceCancellationOrderResponse cancellation = UnicommerceCancellationOrderResponse::fromJson(
        Json::parse(R"({"data": [{"productID": "12", "qty": "1.5", "sku": 99}, {"productID": "x"}]})"));
    ASSERT_EQ(cancellation.data.size(), 2u);
    // Conversion also runs the other way: the text "12" fills a numeric field, and the text "x" in
    // the second entry gives 0 instead of an exception.
    EXPECT_EQ(cancellation.data[0].productID, 12);
    EXPECT_EQ(cancellation.data[0].qty, 1.5);
    EXPECT_EQ(cancellation.data[0].sku, QString("99"));
    EXPECT_EQ(cancellation.data[1].productID, 0);
    EXPECT_EQ(cancellation.data[1].qty, 0) << "no qty gives 0";

    const UnicommerceReturnDetailResponse detail = UnicommerceReturnDetailResponse::fromJson(
        Json::parse(R"({"message": [{"ID": 4, "returnID": "R-1", "cancellationReason": null}]})"));
    ASSERT_EQ(detail.message.size(), 1u);
    EXPECT_EQ(detail.message[0].ID, 4);
    EXPECT_EQ(detail.message[0].returnID, QString("R-1"));
    EXPECT_EQ(detail.message[0].cancellationReason, QString());

    EXPECT_EQ(UnicommerceGeneratePdfResponse::fromJson(Json::parse(R"({"remote": "https://x/y.pdf"})")).remote,
              QString("https://x/y.pdf"));
    // There is no result to compare; the test fails here if fromJson throws on a message that is a
    // list.
    UnicommerceGenericResponse::fromJson(Json::parse(R"({"message": [1]})"));  // holds nothing, never fails
}

TEST(MarketplaceReplies, TrackerObjectsAreKeptAsTheyCame) {
    const Json reply = Json::parse(R"({"data": [{"awb": "A1", "events": [{"at": "10:00"}], "n": 1.5}, "x",
                                               {"status": null}]})");
    const UnicommerceTrackerResponse tracker = UnicommerceTrackerResponse::fromJson(reply);
    ASSERT_EQ(tracker.data.size(), 2u);
    // Comparing dumps covers nested lists, key order and number form in one check, without naming
    // the tracker's keys.
    EXPECT_EQ(tracker.data[0].dump(), reply["data"][0].dump());
    // The "x" is left out, so the third element of the reply is the second one here. Its null must
    // stay a written null and not vanish.
    EXPECT_EQ(tracker.data[1].dump(), R"({"status":null})");
}

TEST(MarketplaceRequests, BodiesStartWithTheStoreAndKeepTheirOrder) {
    const struct {
        // The requests are filled by position, so adding or moving a field in one of these structs
        // shifts the values here. Fields left out take their defaults, such as store 0 or the
        // return type CUSTOMER_RETURN.
        Json body;
        const char* expected;
    } cases[] = {
        {UnicommerceReturnListRequest{7, "2024-01-01", "2024-01-31", "RTO"}.toJson(),
         R"({"storeID":7,"fromDate":"2024-01-01","toDate":"2024-01-31","returnType":"RTO"})"},
        {UnicommerceReturnDetailRequest{"SO-1"}.toJson(), R"({"orderID":"SO-1"})"},
        {UnicommerceManifestFetchRequest{}.toJson(), R"({"storeID":0,"fromDate":"","toDate":""})"},
        {UnicommerceManifestDispatchRequest{7, "AMAZON", "BLUEDART", {"P1", "P2"}}.toJson(),
         R"({"storeID":7,"channel":"AMAZON","shippingProviderCode":"BLUEDART","shippingPackageCodes":["P1","P2"]})"},
        {UnicommerceTrackerRequest{7, "PI-9"}.toJson(), R"({"storeID":7,"PINumber":"PI-9"})"},
        {UnicommerceShippingLabelRequest{7, "P1", "PI-9"}.toJson(),
         R"({"storeID":7,"shippingPackageCodes":"P1","PINumber":"PI-9"})"},
        {UnicommerceReversePickupRequest{7, "PI-9"}.toJson(), R"({"storeID":7,"proformaInvoiceID":"PI-9"})"},
        {UnicommerceMarkReturnRequest{7, "PI-9", "GOOD"}.toJson(),
         R"({"storeID":7,"proformaInvoiceID":"PI-9","inventoryStatus":"GOOD","returnType":"CUSTOMER_RETURN"})"},
        {UnicommerceEasyEcomMarkReturnRequest{7, "PI-9", {{12, "SKU-1", 1.5, "BAD"}}}.toJson(),
         R"({"storeID":7,"proformaInvoiceID":"PI-9","returnType":"CUSTOMER_RETURN",)"
         R"("items":[{"productID":12,"sku":"SKU-1","qty":1.5,"status":"BAD"}]})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.body.dump(), c.expected);
    }
}
