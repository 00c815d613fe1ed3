/*
 * Checks how replies about chains, stores, devices and a device reset are read from JSON. Single
 * values are mostly read tolerantly, so numbers sent as text, text sent as numbers and missing
 * fields still give a usable record. Required lists are strict, and a missing or malformed one
 * fails the whole reply with JsonReadError. Loyalty settings are strict down to their single
 * fields, unlike the store records beside them.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/store/chain_response.h"
#include "zt_core/models/store/device_response.h"
#include "zt_core/models/store/reset_device_response.h"
#include "zt_core/models/store/store_response.h"

using namespace zt_core;

TEST(BusinessModels, AChainReplyNeedsItsCurrencyAndCountryLists) {
    // Types are crossed on purpose: the chain id arrives as text and is read as the number 9,
    // while the pincode arrives as a number and is kept as text.
    const Json chain = Json::parse(R"({"chainID": "9", "companyName": "Asha Retail", "industry": "FOOD", "currencyCode": "INR",
        "regAddPincode": 560001, "managerPhone": "+91 98450 12345", "gstNumber": "29ABCDE1234F1Z5", "industryID": 4})");
    // Wrapping the record in braces makes a JSON array of one. An empty country list is enough,
    // because the key has to be there but need not hold entries.
    const ChainResponse read = ChainResponse::fromJson(Json{{"data", {chain}}, {"currency", Json::array({{{"currencyID", 1}}})},
                                                            {"countryList", Json::array()}});
    ASSERT_EQ(read.data.size(), 1u);
    EXPECT_EQ(read.data[0].chainID, 9);
    EXPECT_EQ(read.data[0].regAddPincode, "560001");
    EXPECT_EQ(read.data[0].managerPhone, "+91 98450 12345");
    EXPECT_EQ(read.data[0].brandName, "");

    // Each reply is wrong in one place, so a failure points at the rule named in why.
    const struct {
        const char* why;
        Json reply;
    } failing[] = {
        {"no countryList", Json{{"data", {chain}}, {"currency", Json::array()}}},
        {"no currency", Json{{"data", {chain}}, {"countryList", Json::array()}}},
        {"countryList not a list", Json{{"data", {chain}}, {"currency", Json::array()}, {"countryList", "IN"}}},
        {"a currency that is not an object", Json{{"data", {chain}}, {"currency", {1}}, {"countryList", Json::array()}}},
        {"data null", Json{{"data", nullptr}, {"currency", Json::array()}, {"countryList", Json::array()}}},
    };
    for (const auto& c : failing) EXPECT_THROW(ChainResponse::fromJson(c.reply), JsonReadError) << c.why;
}

// StoreResponse puts its stores in data whichever key they came under. Null under storeDetails
// counts as absent and falls back to data; when both hold lists, storeDetails is used and data is
// ignored.
TEST(BusinessModels, StoresComeUnderStoreDetailsElseData) {
    const Json mg = Json::parse(R"({"storeID": 7, "storeName": "MG Road"})");
    const Json pune = Json::parse(R"({"storeID": 8, "storeName": "Pune"})");
    const struct {
        const char* why;
        Json reply;
        qint64 firstStore;
    } cases[] = {
        {"storeDetails null", Json{{"storeDetails", nullptr}, {"data", {mg}}}, 7},
        {"storeDetails absent", Json{{"data", {mg}}}, 7},
        {"storeDetails wins over data", Json{{"storeDetails", {pune}}, {"data", {mg}}}, 8},
    };
    for (const auto& c : cases) {
        const StoreResponse read = StoreResponse::fromJson(c.reply);
        ASSERT_EQ(read.data.size(), 1u) << c.why;
        EXPECT_EQ(read.data[0].storeID, c.firstStore) << c.why;
        EXPECT_TRUE(read.crmDetails.empty()) << c.why;
    }
    // Text under storeDetails is an error, not a reason to fall back, even though data holds a
    // good list.
    EXPECT_THROW(StoreResponse::fromJson(Json{{"storeDetails", "x"}, {"data", {mg}}}), JsonReadError);
    EXPECT_THROW(StoreResponse::fromJson(Json::object()), JsonReadError);
    // A missing crmDetails gave an empty list above, but once present it must be a list of
    // objects.
    EXPECT_THROW(StoreResponse::fromJson(Json{{"data", {mg}}, {"crmDetails", {1}}}), JsonReadError);
    EXPECT_THROW(StoreResponse::fromJson(Json{{"data", {mg}}, {"crmDetails", "x"}}), JsonReadError);
    // The loyalty settings are read as records: an amount that is no number
    // fails the whole reply.
    Json crm = Json::parse(R"({"loyaltyID": 3, "purchaseAmount": 100, "redeemAmount": 10,
        "minimumOrderValueToEarnPoints": 0, "minimumOrderValueToRedeemPoints": 50, "loyaltyName": "Club"})");
    const StoreResponse loyalty = StoreResponse::fromJson(Json{{"data", {mg}}, {"crmDetails", {crm}}});
    ASSERT_EQ(loyalty.crmDetails.size(), 1u);
    EXPECT_EQ(loyalty.crmDetails[0].loyaltyID, 3);
    EXPECT_EQ(loyalty.crmDetails[0].redeemAmount, 10.0);
    EXPECT_EQ(loyalty.crmDetails[0].loyaltyName, "Club");
    // The same record was read when the amount was the number 10; as the text "10" it is refused.
    crm["redeemAmount"] = "10";
    EXPECT_THROW(StoreResponse::fromJson(Json{{"data", {mg}}, {"crmDetails", {crm}}}), JsonReadError);
    // A loyalty record with just its id fails too, so absent amounts are not filled with defaults.
    EXPECT_THROW(StoreResponse::fromJson(Json{{"data", {mg}}, {"crmDetails", {{{"loyaltyID", 3}}}}}), JsonReadError);
}

// A phone is kept as text, so spaces, dashes, a plus sign and leading zeros survive. A number is
// turned into its digits and null becomes empty text.
TEST(BusinessModels, StorePhonesKeepTheTextThatCame) {
    const struct {
        // Held as Json so that one table can carry text, a number and null.
        Json phone;
        const char* kept;
    } cases[] = {
        {"080 4123-4567", "080 4123-4567"},  // read as a number this was -1 and the digits were lost
        {"+919845012345", "+919845012345"},
        {"08041234567", "08041234567"},      // the leading zero stays
        {9845012345LL, "9845012345"},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        // The same value goes into both phone fields, so the two are held to one rule.
        const StoreDTO store = StoreDTO::fromJson(Json{{"outletPhone", c.phone}, {"managerPhone", c.phone}});
        EXPECT_EQ(store.outletPhone, QString::fromUtf8(c.kept)) << c.phone.dump();
        EXPECT_EQ(store.managerPhone, QString::fromUtf8(c.kept)) << c.phone.dump();
    }
}

TEST(BusinessModels, AStoreRecordReadsTolerantly) {
    const StoreDTO store = StoreDTO::fromJson(Json::parse(R"({"storeID": "7", "chainID": 9, "outletAddPincode": "560001",
        "outletFSSAINo": 11223344556677, "isActive": 1, "upiID": "asha@upi", "enableStoreEasyEcomIntegration": "1",
        "shopifyApiKey": "shp-key", "eposPassword": "epos-pw", "fonePaySecretKey": "fp-secret", "dlfFTPPassword": "ftp"})"));
    EXPECT_EQ(store.storeID, 7);
    // A store's pincode becomes a number, whereas the chain's pincode above stays text, so the two
    // fields cannot be handled alike.
    EXPECT_EQ(store.outletAddPincode, 560001);
    EXPECT_EQ(store.outletFSSAINo, "11223344556677");
    // A flag that did not come is -1, which keeps it apart from a 0 that was sent.
    EXPECT_EQ(store.enableStoreUnicommerceIntegration, -1);
    EXPECT_EQ(store.enableStoreEasyEcomIntegration, 1);
    EXPECT_EQ(store.upiID, "asha@upi");
}

// Device flags follow the store flags: the text "0" is read as 0 and the missing isActive as -1.
// The port becomes text although it was sent as a number.
TEST(BusinessModels, DevicesAndTheDeviceReset) {
    const DeviceResponse devices = DeviceResponse::fromJson(Json::parse(R"({"devices": [{"deviceID": "15", "deviceName": "Till 1",
        "storeID": 7, "client_id": "cid-1", "serialNumber": "SER-1", "isPOS": 1, "isMaster": "0", "serverPort": 8080,
        "MID": "m", "TID": "t"}]})"));
    ASSERT_EQ(devices.devices.size(), 1u);
    const DeviceDTO& d = devices.devices[0];
    EXPECT_EQ(d.deviceID, 15);
    EXPECT_EQ(d.serialNumber, "SER-1");
    EXPECT_EQ(d.isMaster, 0);
    EXPECT_EQ(d.serverPort, "8080");
    EXPECT_EQ(d.isActive, -1);
    // No devices is a valid answer when the list is there but empty; a reply without the key
    // fails.
    EXPECT_TRUE(DeviceResponse::fromJson(Json{{"devices", Json::array()}}).devices.empty());
    EXPECT_THROW(DeviceResponse::fromJson(Json::object()), JsonReadError);

    const ResetDeviceResponse reset = ResetDeviceResponse::fromJson(Json{{"status", "1"}, {"response", "reset"}});
    // The text "1" counts as true and is written back as a real boolean.
    EXPECT_EQ(reset.toJson().dump(), R"({"status":true,"response":"reset"})");
    // Neither field is required here: an empty reply reads as a failed reset with empty text.
    EXPECT_EQ(ResetDeviceResponse::fromJson(Json::object()).toJson().dump(), R"({"status":false,"response":""})");
}
