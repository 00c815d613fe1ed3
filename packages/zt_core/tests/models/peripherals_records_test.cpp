/*
 * Reads peripheral replies and settings from JSON, builds requests by hand, and compares the
 * resulting fields and written JSON with fixed values. Many checks compare the whole dumped text,
 * so a change in key order, a default or the type of a value fails them just as a wrong value
 * does. The usual path is fromJson, a look at the fields, then toJson, sometimes read once more to
 * show that the second writing equals the first. Each test builds its own records and shares no
 * state with the others. Shape errors must surface as JsonReadError, while odd values in tolerant
 * fields turn into a default.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/peripherals/get_printer_response.h"
#include "zt_core/models/peripherals/printer_configuration_response.h"
#include "zt_core/models/peripherals/printer_data.h"
#include "zt_core/models/peripherals/printer_device.h"
#include "zt_core/models/peripherals/printer_requests.h"
#include "zt_core/models/peripherals/receipt_settings_response.h"
#include "zt_core/models/peripherals/weighing_scale.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

namespace {

using zt_testing::keysOf;

}  // namespace

// An empty object reads without error: no rules, status false and count -1, which keeps a missing
// count apart from a count of zero. A "data" key that is there must hold a list of objects.
TEST(PrinterRecords, RoutingRulesReadTolerantlyAndWriteFlagsAsFlags) {
    const auto empty = PrinterConfigurationResponse::fromJson(Json::object());
    EXPECT_TRUE(empty.data.empty());
    EXPECT_EQ(empty.count, -1);
    EXPECT_FALSE(empty.status);

    // The flag accepts the integer 1, the texts "1" and "true", and true itself. The real 1.0
    // reads as false although it equals 1, so a change that compares by numeric value would break
    // this case.
    const struct {
        Json isActive;
        bool expected;
    } flags[] = {{"1", true}, {"true", true}, {1, true}, {true, true}, {0, false}, {1.0, false}, {Json(), false}};
    for (const auto& c : flags) {
        Json rule = {{"ID", 3}, {"entityType", "category"}, {"entityIDs", "ALL"}};
        // A null Json in the table stands for a missing key, so the last case tests absence and
        // not an explicit null.
        if (!c.isActive.is_null()) rule["isActive"] = c.isActive;
        // The braces around rule make "data" a list with one object. The count is sent as the text
        // "1" and must read as the number 1.
        const auto reply = PrinterConfigurationResponse::fromJson(Json{{"status", true}, {"data", {rule}}, {"count", "1"}});
        ASSERT_EQ(reply.data.size(), 1u);
        EXPECT_EQ(reply.data[0].isActive, c.expected) << c.isActive.dump();
        // Comparing the dump and not the value shows that a flag received as "1" or 1 goes out as
        // true, not in the form it came in.
        EXPECT_EQ(reply.toJson()["data"][0]["isActive"].dump(), c.expected ? "true" : "false");
        EXPECT_EQ(reply.count, 1);
    }
    const auto reply = PrinterConfigurationResponse::fromJson(
        Json::parse(R"({"status": true, "data": [{"ID": 3, "configurationName": "Bar", "isActive": 1}], "count": 1})"));
    // Fields the row did not have are written as empty texts and not left out, and the integer
    // flag comes back as true.
    EXPECT_EQ(reply.toJson().dump(),
              R"({"status":true,"data":[{"ID":3,"configurationName":"Bar","entityType":"","entityIDs":"",)"
              R"("excludedIDs":"","excludedEntityType":"","isActive":true,"remarks":""}],"count":1})");
    // An object, a list holding a number and a text each fail the read, although a missing "data"
    // is accepted above.
    for (const char* bad : {R"({"data": {}})", R"({"data": [3]})", R"({"data": "x"})"}) {
        EXPECT_THROW(PrinterConfigurationResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}

// A print size sent as the number 80 or the text "80" is written as the text "80". Null and a
// missing key both come out as null, so absence survives the trip and does not become an empty
// text.
TEST(PrinterRecords, PrinterRowsKeepThePrintSizeAsTextOrAbsent) {
    const struct {
        const char* row;
        const char* written;
    } cases[] = {
        {R"({"printSize": "80"})", R"("80")"},
        {R"({"printSize": 80})", R"("80")"},
        {R"({"printSize": null})", "null"},
        {R"({})", "null"},
    };
    for (const auto& c : cases) {
        const Json reply = {{"status", true}, {"data", {Json::parse(c.row)}}};
        EXPECT_EQ(GetPrinterResponse::fromJson(reply).toJson()["data"][0]["printSize"].dump(), c.written) << c.row;
    }
    // The row mixes kinds on purpose: the ID "12" is a text that reads as 12, while "x" for
    // isAutomaticPrint has no number in it and falls back to -1.
    const auto printers = GetPrinterResponse::fromJson(Json::parse(
        R"({"status": true, "data": [{"printerID": "12", "printerName": "Front", "connectionType": "Wifi",
            "ipAddress": "127.0.0.1", "isActive": 1, "printerConfigID": 4, "isAutomaticPrint": "x"}]})"));
    ASSERT_EQ(printers.data.size(), 1u);
    EXPECT_EQ(printers.data[0].printerID, 12);
    EXPECT_EQ(printers.data[0].isAutomaticPrint, -1);
    // Writing, reading and writing again must give the same text, so the defaults filled in by the
    // first read have to be readable themselves.
    EXPECT_EQ(GetPrinterResponse::fromJson(printers.toJson()).toJson().dump(), printers.toJson().dump());
    // This reply is stricter than the routing rules: a missing or null "data" throws here instead
    // of giving an empty list.
    for (const char* bad : {R"({"status": true})", R"({"data": null})", R"({"data": {"printerID": 1}})",
                            R"({"data": [null]})"}) {
        EXPECT_THROW(GetPrinterResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}

TEST(PrinterRecords, ANewPrinterRequestWritesTheTwentyTwoFieldsInOrder) {
    PrinterRequest request;
    request.printerName = "Kitchen 1";
    request.connectionType = "USB";
    request.printerType = "Kitchen";
    request.printSize = "80";
    request.printerModel = "Other";
    request.userID = "41";
    request.deviceID = "9";
    request.creationTimeLocal = "2026-12-15 18:00:00";
    request.storeID = 7;
    request.printerDeviceMeta = R"({"name":"POS-80"})";
    // An ID not yet given is written as null and not dropped. printerDeviceMeta is a text that
    // happens to hold JSON, so its quotes are escaped and it does not become a nested object.
    EXPECT_EQ(request.toJson().dump(),
              R"({"printerID":null,"printerName":"Kitchen 1","connectionType":"USB","printerType":"Kitchen",)"
              R"("printSize":"80","printerModel":"Other","description":"","isAutomaticPrint":false,"numberOfPrint":0,)"
              R"("isActive":true,"ipAddress":"","macAddress":"","userID":"41","deviceID":"9",)"
              R"("creationTimeLocal":"2026-12-15 18:00:00","storeID":7,"timezone":null,"prodList":[],"oldProdList":[],)"
              R"("isPrinterDone":false,"printerConfigID":null,"printerDeviceMeta":"{\"name\":\"POS-80\"}"})");
    EXPECT_EQ(request.toJson().size(), 22u);

    // copyWith takes the printer ID first and the MAC address second; nullopt passes over the ID,
    // which stays absent. The later call with 55 leaves out the address and must keep "USB001"
    // from the earlier copy.
    const PrinterRequest forDevice = request.copyWith(std::nullopt, QStringLiteral("USB001"));
    EXPECT_EQ(forDevice.macAddress, "USB001");
    EXPECT_FALSE(forDevice.printerID.has_value());
    const PrinterRequest forUpdate = forDevice.copyWith(55);
    EXPECT_EQ(forUpdate.printerID, 55);
    EXPECT_EQ(forUpdate.macAddress, "USB001");
    EXPECT_EQ(forUpdate.printerName, "Kitchen 1");

    // The store ID is a text here but a number in PrinterRequest, so the same store is written as
    // "7" in one body and 7 in the other.
    DeletePrinterRequest remove;
    remove.printerID = 55;
    remove.storeID = "7";
    EXPECT_EQ(remove.toJson().dump(), R"({"printerID":55,"userID":"","storeID":"7"})");
}

// afterCreate joins two sources: the ID 88 comes from the answer, while name, type, address and
// device text come from the request, since the answer does not repeat them.
TEST(PrinterRecords, ThePrinterKeptAfterACreate) {
    PrinterRequest request;
    request.printerName = "Front";
    request.printerType = "Receipt";
    request.macAddress = "AA:BB";
    request.printerDeviceMeta = "{}";
    const auto answer = PrinterResponse::fromJson(Json::parse(R"({"status": true, "printerID": 88, "message": "ok"})"));
    const PrinterData data = PrinterData::afterCreate(request, answer);
    EXPECT_EQ(data.printerID, 88);
    EXPECT_EQ(data.printerName, "Front");
    EXPECT_EQ(data.printerType, "Receipt");
    // Values the request left unset become plain defaults in the kept record: an empty print size
    // and a config ID of -1 in place of an absent one.
    EXPECT_EQ(data.printSize, "");
    EXPECT_EQ(data.macAddress, "AA:BB");
    EXPECT_EQ(data.printerConfigID, -1);
    EXPECT_EQ(data.printerDeviceMeta, "{}");
    EXPECT_TRUE(data.isActive);
    // The answer stays the same and the request alone changes, which shows that the config ID is
    // taken from the request.
    request.printerConfigID = 4;
    EXPECT_EQ(PrinterData::afterCreate(request, answer).printerConfigID, 4);

    // A refusal is a normal reply and does not throw; status tells it apart, and the missing
    // printer ID reads as -1.
    const auto refused = PrinterResponse::fromJson(Json::parse(R"({"status": false, "message": "Name taken"})"));
    EXPECT_FALSE(refused.status);
    EXPECT_EQ(refused.toJson().dump(), R"({"status":false,"printerID":-1,"printerName":"","message":"Name taken"})");
}

// The name is required and must be a text. The other fields may be missing or null, but a number
// is refused: address 12 throws, whereas a printer row turns the print size 80 into a text.
TEST(PrinterRecords, DeviceJsonNeedsATextNameAndTextsOrNothingElse) {
    const auto device = PrinterDevice::fromJson(Json::parse(R"({"name": "POS-80", "vendorId": "EPSON", "size": null})"));
    EXPECT_EQ(device.toJson().dump(),
              R"({"name":"POS-80","address":null,"productId":null,"vendorId":"EPSON","size":null,"type":null,"printType":null})");
    // The first argument of copyWith sets printType, not the name; the fields not passed, such as
    // vendorId, carry over.
    const PrinterDevice kitchen = device.copyWith(QStringLiteral("Kitchen"));
    EXPECT_EQ(kitchen.printType, "Kitchen");
    EXPECT_EQ(kitchen.vendorId, "EPSON");
    EXPECT_EQ(PrinterDevice::fromJson(kitchen.toJson()).toJson().dump(), kitchen.toJson().dump());
    for (const char* bad : {R"({})", R"({"name": null})", R"({"name": 5})", R"({"name": "a", "address": 12})"}) {
        EXPECT_THROW(PrinterDevice::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}

TEST(PrinterRecords, AStoredDeviceIsRewrittenOnlyForAnAddressWithLeadingZeros) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name":"Bar","address":"192.168.001.010","printType":"Both"})",
         R"({"name":"Bar","address":"192.168.1.10","printType":"Both"})"},  // the keys keep their order
        {R"({"name":"Bar","address":"010.0.0.1:9101"})", R"({"name":"Bar","address":"10.0.0.1:9101"})"},
        {R"({"name":"Bar",  "address":"192.168.1.10"})", R"({"name":"Bar",  "address":"192.168.1.10"})"},  // to the byte
        {R"({"name":"BT","address":"00:11:22:33:44:55"})", R"({"name":"BT","address":"00:11:22:33:44:55"})"},
        {R"({"name":"POS-80"})", R"({"name":"POS-80"})"},
        {R"({"name":"Bar","address":10})", R"({"name":"Bar","address":10})"},
        {R"(["192.168.001.010"])", R"(["192.168.001.010"])"},
        {"not json 192.168.001.010", "not json 192.168.001.010"},
        {"", ""},
    };
    for (const auto& [stored, read] : cases) EXPECT_EQ(withNormalizedDeviceAddress(QString::fromLatin1(stored)), read) << stored;
}

TEST(ReceiptRecords, TheSettingsRowReadsSwitchesAsIntsAndTheLogoStrictly) {
    const auto empty = ReceiptSettingsDTO::fromJson(Json::object());
    const Json written = empty.toJson();
    ASSERT_EQ(written.size(), 68u);
    // With nothing read, texts must be empty and everything else -1, so a new field with another
    // default fails here, and the size check above fails too.
    for (const auto& [key, value] : written.items()) {
        if (value.is_string()) {
            EXPECT_EQ(value, "") << key;
        } else {
            EXPECT_EQ(value, -1) << key;
        }
    }
    EXPECT_EQ(written.items().begin().key(), "ID");

    // Switches stay integers, so -1 can mean not given while 0 means off. Unlike the isActive flag
    // of a routing rule, true and "true" are not taken as 1 but give -1.
    const struct {
        Json value;
        qint64 expected;
    } switches[] = {{1, 1}, {"1", 1}, {0, 0}, {true, -1}, {"true", -1}, {1.0, -1}, {Json(), -1}};
    for (const auto& c : switches) {
        Json row = Json::object();
        if (!c.value.is_null()) row["showMRP"] = c.value;
        EXPECT_EQ(ReceiptSettingsDTO::fromJson(row).showMRP, c.expected) << c.value.dump();
    }
    // qtyHeading is a text that accepts the number 12 as "12". The logo location accepts null as
    // empty but throws on a number.
    const auto row = ReceiptSettingsDTO::fromJson(Json::parse(R"({"qtyHeading": 12, "imageLocationOriginal": null})"));
    EXPECT_EQ(row.qtyHeading, "12");
    EXPECT_EQ(row.imageLocationOriginal, "");
    EXPECT_THROW(ReceiptSettingsDTO::fromJson(Json::parse(R"({"imageLocationOriginal": 5})")), JsonReadError);

    const auto reply = ReceiptSettingsResponse::fromJson(
        Json::parse(R"({"status": true, "data": [{"ID": 2, "imageLocationOriginal": "https://127.0.0.1/logo.png"}]})"));
    ASSERT_EQ(reply.data.size(), 1u);
    EXPECT_EQ(reply.data[0].ID, 2);
    EXPECT_EQ(ReceiptSettingsDTO::fromJson(reply.data[0].toJson()).toJson().dump(), reply.data[0].toJson().dump());
    // The message is checked as well as the type, so the exception is caught by hand. ADD_FAILURE
    // covers the path where nothing is thrown, which would otherwise pass unnoticed.
    try {
        ReceiptSettingsResponse::fromJson(Json::parse(R"({"status": true})"));
        ADD_FAILURE() << "a reply without data was read";
    } catch (const JsonReadError& error) {
        EXPECT_NE(std::string(error.what()).find("Data is null from key : data"), std::string::npos) << error.what();
    }
    // A bad logo in one row fails the whole reply; the row is not skipped.
    for (const char* bad : {R"({"data": {}})", R"({"data": [{"imageLocationOriginal": []}]})"}) {
        EXPECT_THROW(ReceiptSettingsResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}

// An unset text such as header is written as null here, unlike in ReceiptSettingsDTO, where it is
// an empty text. Switches are real booleans instead of integers.
TEST(ReceiptRecords, TheLocalLayoutWritesSixtySevenFieldsWithAbsentTextsAsNull) {
    ReceiptSettingData data;
    data.id = 1;
    data.showImage = true;
    data.footer = "Thank you";
    data.kotLabal = "KOT";
    const Json written = data.toJson();
    EXPECT_EQ(written.size(), 67u);
    EXPECT_EQ(written["header"].dump(), "null");
    EXPECT_EQ(written["footer"], "Thank you");
    EXPECT_EQ(written["showImage"].dump(), "true");
    EXPECT_EQ(written["showBarcode"].dump(), "false");
    EXPECT_EQ(written["kotLabal"], "KOT");
    const auto keys = keysOf(written);
    // Stops the test before begin() + 3 could run past the end of a shorter list.
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
              (std::vector<std::string>{"id", "showImage", "showBarcode"}));
    // Besides id, each value must be a flag, a text or null, so a number added under another key
    // fails.
    for (const auto& [key, value] : written.items()) {
        EXPECT_TRUE(value.is_boolean() || value.is_string() || value.is_null() || key == "id") << key;
    }
}

TEST(ScaleRecords, EffectiveNameTransportNamesAndCopies) {
    WeighingScale scale;
    scale.systemName = "HC-05";
    // The display name is trimmed before use, and a blank one falls back on the system name: "   "
    // gives "HC-05", and "  Deli scale " gives "Deli scale".
    const struct {
        const char* displayName;
        const char* expected;
    } names[] = {{"", "HC-05"}, {"   ", "HC-05"}, {"  Deli scale ", "Deli scale"}, {"Counter", "Counter"}};
    for (const auto& c : names) {
        scale.displayName = c.displayName;
        EXPECT_EQ(scale.effectiveName(), c.expected) << c.displayName;
    }

    scale.isDefault = true;
    scale.metadata = {{"configurationCount", "1"}};
    // Arguments left out of copyWith keep the scale's values; the second argument, when given,
    // replaces isDefault.
    const WeighingScale renamed = scale.copyWith("Fruit");
    EXPECT_EQ(renamed.displayName, "Fruit");
    EXPECT_TRUE(renamed.isDefault);
    EXPECT_EQ(renamed.metadata.value("configurationCount"), "1");
    EXPECT_FALSE(scale.copyWith("Fruit", false).isDefault);

    EXPECT_EQ(scaleTransportTypeFromName("usb"), ScaleTransportType::usb);
    // The match is exact and lower case: "USB" is not "usb", and an unknown or empty name becomes
    // bluetooth instead of failing.
    for (const char* other : {"bluetooth", "USB", "", "serial"}) {
        EXPECT_EQ(scaleTransportTypeFromName(other), ScaleTransportType::bluetooth) << other;
    }
    // enumValueName gives the bare name, the same form scaleTransportTypeFromName reads, while
    // enumText puts the type name in front and would not read back as usb.
    EXPECT_EQ(enumValueName(ScaleTransportType::usb), "usb");
    EXPECT_EQ(enumText(ScaleTransportType::bluetooth), "ScaleTransportType.bluetooth");
}
