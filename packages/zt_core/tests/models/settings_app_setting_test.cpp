/*
 * Checks how the settings reply is read and written back. Most tests read a small input, call
 * toJson and look at the written keys, so a reading rule is judged by its effect on the output. A
 * single switch of the wrong kind falls back to a default, while a part of the wrong shape throws
 * JsonReadError for the whole reply.
 */
#include <gtest/gtest.h>

#include <optional>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/settings/app_setting_response.h"

using namespace zt_core;

namespace {

AppSettingResponse readReply(const char* text) { return AppSettingResponse::fromJson(Json::parse(text)); }

AppSettingDto readApp(const Json& app) { return AppSettingDto::fromJson(app); }

}  // namespace

TEST(AppSettings, AnEmptyAppObjectGivesAbsentSwitchesEmptyTextsAndTheThreeDefaults) {
    const AppSettingResponse reply = readReply(R"({"app": {}})");
    const Json written = reply.app.toJson();
    // The total is 179 absent switches, 36 empty texts and the 3 special defaults. A setting added
    // to the record changes this number and one of the counts below.
    ASSERT_EQ(written.size(), 218u);
    qint64 absentSwitches = 0, emptyTexts = 0;
    for (const auto& [key, value] : written.items()) {
        // The three special keys are picked out first, since their defaults are neither null nor
        // empty text. After that, null marks a switch and whatever remains must be an empty text.
        if (key == "enableKDS") {
            EXPECT_EQ(value, 0);
        } else if (key == "stockApprovalTransactionTypes" || key == "storeGUID") {
            EXPECT_EQ(value, -1) << key;
        } else if (value.is_null()) {
            ++absentSwitches;
        } else {
            EXPECT_EQ(value, "") << key;
            ++emptyTexts;
        }
    }
    EXPECT_EQ(absentSwitches, 179);
    EXPECT_EQ(emptyTexts, 36);
    EXPECT_FALSE(reply.app.allowOpenBill.has_value());
    EXPECT_EQ(reply.app.enableKDS, 0);
    EXPECT_EQ(reply.app.stockApprovalTransactionTypes, -1);
    EXPECT_EQ(reply.app.storeGUID, -1);
    // A list that did not come stays absent, which is different from an empty one.
    EXPECT_FALSE(reply.moduleList.has_value());
    EXPECT_FALSE(reply.printers.has_value());
}

// The reading rules decide the shop's behaviour, so each is pinned on a
// switch, a text and the three special defaults.
TEST(AppSettings, ReadingRulesOfSwitchesTextsAndDefaults) {
    struct Case {
        const char* key;
        Json value;  // null: the key is left out
        const char* expected;  // the value as written back, dumped
    };
    // A switch takes whole numbers and texts that hold one, with blanks around them or in hex: " 2
    // " gives 2 and "0x10" gives 16. A 1.0, a true or a word gives the default of that key, so
    // null for allowOpenBill but 0 for enableKDS. Text settings go the other way and turn 12345 or
    // true into text. The two spellings of the IRN bill amount are separate keys, and each is
    // written under its own name.
    const Case cases[] = {
        {"allowOpenBill", 1, "1"},
        {"allowOpenBill", "1", "1"},
        {"allowOpenBill", " 2 ", "2"},
        {"allowOpenBill", 0, "0"},
        {"allowOpenBill", 1.0, "null"},
        {"allowOpenBill", true, "null"},
        {"allowOpenBill", "yes", "null"},
        {"allowOpenBill", Json(), "null"},
        {"maxLineItemPerOrder", "0x10", "16"},
        {"MID", 12345, R"("12345")"},
        {"MID", Json(), R"("")"},
        {"MID", true, R"("true")"},
        {"customOrderPrefix", "INV-", R"("INV-")"},
        {"enableKDS", Json(), "0"},
        {"enableKDS", "x", "0"},
        {"enableKDS", 1, "1"},
        {"enableKDS", 1.0, "0"},
        {"storeGUID", Json(), "-1"},
        {"storeGUID", "77", "77"},
        {"storeGUID", 7.5, "-1"},
        {"stockApprovalTransactionTypes", Json(), "-1"},
        {"stockApprovalTransactionTypes", 3, "3"},
        {"enableZTWalletManagement", 1, "1"},
        {"displayPostiveStockItemsOnly", 1, "1"},
        {"minmumIRNBillAmount", 500, "500"},
        {"minimumIRNBillAmount", 700, "700"},
    };
    for (const Case& c : cases) {
        Json app = Json::object();
        // A null in the table therefore tests a missing key, not a key that holds null.
        if (!c.value.is_null()) app[c.key] = c.value;
        const Json written = readApp(app).toJson();
        // The written object is const, so indexing cannot add a missing key; the test has to end
        // here if it is absent.
        ASSERT_TRUE(written.contains(c.key)) << c.key;
        EXPECT_EQ(written[c.key].dump(), c.expected) << c.key << " = " << c.value.dump();
    }
}

TEST(AppSettings, WritingKeepsTheBackOfficesKeysInOrderAndReadsBackTheSame) {
    const AppSettingDto app =
        readApp(Json::parse(R"({"storeID": "12", "MID": 99, "TID": "T-1", "enableKDS": 1, "storeGUID": 3,
                               "IRDRegistrationType": "VAT", "RWICustomStoreOrderPrefix": "R", "tableOrderUserRestriction": 1})"));
    const Json written = app.toJson();
    const auto begin = written.items().begin();
    EXPECT_EQ(begin.key(), "storeID");
    std::string last;
    // The loop runs to the end just to keep the final key. This relies on the JSON object holding
    // its keys in the order they were written.
    for (const auto& [key, value] : written.items()) last = key;
    EXPECT_EQ(last, "tableOrderUserRestriction");
    // The two NC prefixes and the wallet switch were not in the input, yet they must be written
    // too.
    for (const char* key : {"MID", "TID", "IRDRegistrationType", "NCCustomStoreOrderPrefix",
                            "NCRefundCustomStoreOrderPrefix", "RWICustomStoreOrderPrefix", "enableZTWalletManagement"}) {
        EXPECT_TRUE(written.contains(key)) << key;
    }
    // Reading the written form and writing it again must change nothing, although the first pass
    // did convert: "12" became the number 12 and 99 became the text "99".
    EXPECT_EQ(readApp(written).toJson().dump(), written.dump());
    EXPECT_EQ(app.storeID, 12);
    EXPECT_EQ(app.MID, "99");
}

TEST(AppSettings, ListsAndModulesAreWrittenOnlyWhenTheyCame) {
    const AppSettingResponse withLists =
        readReply(R"({"moduleList": {"billingModule": 1, "crmModule": "0"}, "app": {"storeID": 4},
                      "printers": [], "paymentTerminals": [{"ID": 2, "printName": "Desk"}], "loyalties": null})");
    const Json written = withLists.toJson();
    std::string keys;
    for (const auto& [key, value] : written.items()) keys += key + ",";
    // "printers" came as an empty list and is kept, while "loyalties" came as null and counts as
    // not sent, so its key is missing.
    EXPECT_EQ(keys, "moduleList,app,printers,paymentTerminals,");
    EXPECT_EQ(written["printers"].dump(), "[]");
    EXPECT_EQ(written["paymentTerminals"].dump(), R"([{"ID":2,"printName":"Desk"}])");
    ASSERT_TRUE(withLists.moduleList.has_value());
    EXPECT_EQ(withLists.moduleList->billingModule, 1);
    EXPECT_EQ(withLists.moduleList->crmModule, 0);
    EXPECT_FALSE(withLists.moduleList->parkingModule.has_value());
    // Inside a module list that came, a missing module is written as null; only the outer parts
    // are left out.
    EXPECT_EQ(written["moduleList"]["parkingModule"].dump(), "null");
    EXPECT_EQ(AppSettingResponse::fromJson(written).toJson().dump(), written.dump());

    const Json bare = readReply(R"({"app": {}})").toJson();
    EXPECT_EQ(bare.size(), 1u);
    EXPECT_TRUE(bare.contains("app"));
}

TEST(AppSettings, MalformedPartsFailTheWholeReply) {
    // "app" is required and must be an object. The other parts may be missing, but if they come
    // they need the right shape, down to list elements that are objects and a print name that is
    // text.
    const char* bad[] = {
        R"({})",
        R"({"app": null})",
        R"({"app": []})",
        R"({"app": "settings"})",
        R"({"app": {}, "moduleList": 1})",
        R"({"app": {}, "moduleList": []})",
        R"({"app": {}, "printers": {}})",
        R"({"app": {}, "printers": [null]})",
        R"({"app": {}, "loyalties": [1]})",
        R"({"app": {}, "paymentTerminals": [{"printName": 7}]})",
    };
    for (const char* text : bad) EXPECT_THROW(readReply(text), JsonReadError) << text;
    // A null print name is accepted, unlike the number in the last case above.
    EXPECT_NO_THROW(readReply(R"({"app": {}, "printers": [{"printName": null}]})"));
}
