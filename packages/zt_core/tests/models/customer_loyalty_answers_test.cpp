/*
 * Feeds literal JSON replies and hand-built requests to the customer creation and loyalty models
 * and compares the outcome with exact values. Replies pass from Json::parse into a model's static
 * fromJson, while requests go the other way through toJson and dump, so key order and number
 * formatting count as part of the result. A reply that has to be refused shows up as a
 * JsonReadError. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/customer/customer_creation_response.h"
#include "zt_core/models/sale/nector_requests.h"
#include "zt_core/models/sale/nector_responses.h"

using namespace zt_core;

TEST(CustomerCreationAnswers, TakeTheFirstPositiveIdAndNeedTheAddresses) {
    // Each row pairs a reply with the id expected in custArray.custID. In the first, the nested
    // custID is 0, so the nested customerID 512 is taken ahead of the outer 700. The next two fall
    // back to the outer value, given as text or as an integer. In the last, the outer 700.0 does
    // not replace the nested -4.
    const struct {
        const char* reply;
        qint64 id;
    } cases[] = {
        {R"({"customerID":700,"custArray":{"custID":0,"customerID":512},"address":[]})", 512},
        {R"({"customerID":"700","custArray":{"firstName":"Anna"},"address":[]})", 700},
        {R"({"customerID":700,"address":[]})", 700},
        {R"({"customerID":700.0,"custArray":{"custID":-4},"address":[]})", -4},
    };
    for (const auto& c : cases) {
        const auto created = CustomerCreationResponse::fromJson(Json::parse(c.reply));
        EXPECT_EQ(created.custArray.custID, c.id) << c.reply;
        EXPECT_TRUE(created.address.empty());
    }
    // An empty address list is enough for the rows above, but a reply with no address key fails
    // even though its id is usable.
    EXPECT_THROW(CustomerCreationResponse::fromJson(Json::parse(R"({"customerID":700})")), JsonReadError);
}

TEST(NectorRequests, WriteTheirKeysAndReadBackTheRevertForm) {
    NectorRedemptionRequest preview;
    preview.action = QStringLiteral("list");
    preview.mobile = QStringLiteral("9800000001");
    preview.amount = 150;
    preview.walletType = QStringLiteral("coins");
    preview.referenceOrderId = QStringLiteral("7-1");
    // Comparing the whole dump pins three things at once: the order of the keys, the amount
    // written as 150.0 although it was set from 150, and the unset otp leaving no key behind.
    EXPECT_EQ(preview.toJson().dump(),
              R"({"mobile":"9800000001","wallet_type":"coins","amount":150.0,"action":"list","reference_order_id":"7-1"})");

    NectorRedemptionRequest wallet = preview;
    wallet.action = QStringLiteral("perform");
    wallet.walletType.reset();
    wallet.otp = QStringLiteral("1234");
    // The revert form keeps the mobile, amount, otp and order reference of the performed request
    // and changes the action; the reset wallet type stays out of the body.
    const NectorRedemptionRequest revert = wallet.toRevert();
    EXPECT_EQ(revert.toJson().dump(),
              R"({"mobile":"9800000001","amount":150.0,"action":"revert","otp":"1234","reference_order_id":"7-1"})");
    const auto stored = NectorRedemptionRequest::fromJson(Json::parse(revert.toJson().dump()));
    EXPECT_EQ(stored.toJson().dump(), revert.toJson().dump());

    // Absent fields do not fail this read: a missing mobile becomes the four-letter text "null",
    // not an empty string, and a missing amount becomes 0.
    const auto sparse = NectorRedemptionRequest::fromJson(Json::parse(R"({"action":"revert","reference_order_id":null})"));
    EXPECT_EQ(sparse.mobile, "null");
    EXPECT_EQ(sparse.amount, 0);
    // A present value of the wrong type is refused, unlike an absent one. The amount is strict
    // too, so the text "5" is not converted.
    for (const char* bad : {R"({"action":1})", R"({"action":"revert","amount":"5"})", R"({"action":"x","otp":5})"}) {
        EXPECT_THROW(NectorRedemptionRequest::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
    const NectorSendOtpRequest otp{QStringLiteral("9800000001"), 150, QStringLiteral("7-1")};
    EXPECT_EQ(otp.toJson().dump(),
              R"({"mobile":"9800000001","country":"","amount":150.0,"reference_order_id":"7-1","store_id":"","store_name":"","store_city":"","store_state":""})");
}

TEST(NectorAnswers, ReadItemsOnlyFromObjectsAndRefuseAnOddMessage) {
    // The bare 3 among the promotions is skipped because it is not an object, which leaves one
    // entry. Inside that entry the text "1.5" converts to 1.5 and the unreadable "x" becomes 0.
    const auto preview = NectorRedemptionResponse::fromJson(Json::parse(R"({"data":{"item":{
        "promotions":[{"title":"Coins","coin_value":"1.5","delta_redeemable":"x"}, 3],
        "offers":[{"name":"Welcome","description":null}], "points_balance":120}}})"));
    EXPECT_TRUE(preview.hasItem);
    ASSERT_EQ(preview.promotions.size(), 1u);
    EXPECT_EQ(preview.promotions.front().coinValue, 1.5);
    EXPECT_EQ(preview.promotions.front().deltaRedeemable, 0);
    ASSERT_EQ(preview.offers.size(), 1u);
    EXPECT_EQ(preview.pointsBalance, std::optional<QString>(QStringLiteral("120")));
    // A missing data key, a list in its place and a text as the item all count as "no item" and do
    // not throw.
    for (const char* none : {R"({})", R"({"data":[]})", R"({"data":{"item":"x"}})"}) {
        const auto empty = NectorRedemptionResponse::fromJson(Json::parse(none));
        EXPECT_FALSE(empty.hasItem) << none;
        EXPECT_FALSE(empty.pointsBalance.has_value());
    }

    // The balance comes from the text "120" inside creditwallet. The wallet key holds a text where
    // an object is expected, so the coin balance falls back to 0.
    const auto member = NectorSearchCustomerResponse::fromJson(Json::parse(
        R"({"data":{"item":{"name":null,"creditwallet":{"available_credit":"120"},"wallet":"none"}}})"));
    ASSERT_TRUE(member.item.has_value());
    EXPECT_FALSE(member.item->name.has_value());
    EXPECT_EQ(member.item->walletBalance, 120);
    EXPECT_EQ(member.item->coinBalance, 0);
    EXPECT_THROW(NectorSearchCustomerResponse::fromJson(Json::parse(R"({"data":{"item":{"name":5}}})")), JsonReadError);
    for (const char* odd : {R"({"message":5})", R"({"message":[]})"}) {
        EXPECT_THROW(NectorOtpResponse::fromJson(Json::parse(odd)), JsonReadError) << odd;
        EXPECT_THROW(NectorRedemptionResponse::fromJson(Json::parse(odd)), JsonReadError) << odd;
    }
    EXPECT_NO_THROW(NectorOtpResponse::fromJson(Json::parse(R"({"status":true,"message":null})")));
}
