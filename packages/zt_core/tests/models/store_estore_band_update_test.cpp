/*
 * Checks the records for online store settings and statistics, for band and locker set-up, and for
 * application updates. Replies go through fromJson and are compared by field or by their exact
 * written text, so key order and number form are part of what is fixed. Broken replies are made by
 * changing one thing in a good one and must throw JsonReadError. The update tests also cover the
 * two rules applied to a download before it is used: how its file name is reduced and which
 * addresses are accepted.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/settings/app_update_records.h"
#include "zt_core/models/store/band_configuration_response.h"
#include "zt_core/models/store/estore_records.h"

using namespace zt_core;

TEST(EStoreRecords, SettingsAndStatisticsRepliesAndTheirRequests) {
    const auto settings = EStoreSettingResponse::fromJson(Json::parse(
        R"({"status": true, "data": [{"ID": 5, "storeID": "7", "isActive": 1, "url": "https://shop.example",
            "allowCashOnDelivery": "true", "latitude": 12.5}]})"));
    ASSERT_EQ(settings.data.size(), 1u);
    const EStoreSettingItem& item = settings.data[0];
    EXPECT_EQ(item.ID, 5);
    EXPECT_EQ(item.storeID, 7);
    // Not in the reply, so this is the default: -1 rather than 0, which keeps "not given" apart
    // from a real minimum of zero.
    EXPECT_EQ(item.minimumOrderValue, -1);
    EXPECT_FALSE(item.hasCustomTimings);
    EXPECT_TRUE(item.isActive);
    // The store settings read flags leniently: the number 1 and the text "true" both give true.
    // The update check further down refuses both forms.
    EXPECT_TRUE(item.allowCashOnDelivery);
    // The coordinate is held as text, so the number 12.5 becomes "12.5".
    EXPECT_EQ(item.latitude, "12.5");
    const Json written = item.toJson();
    // The reply named six keys, yet all 34 are written, because absent fields go out with their
    // defaults.
    EXPECT_EQ(written.size(), 34u);
    EXPECT_EQ(written.items().begin().key(), "ID");
    // Reading the written form again must give the same text, so no field may change its type or
    // default on the way through.
    EXPECT_EQ(EStoreSettingResponse::fromJson(settings.toJson()).toJson().dump(), settings.toJson().dump());

    const auto stats = EStoreStatsResponse::fromJson(
        Json::parse(R"({"status": true, "data": [{"totalOrder": 4, "totalInvoice": "3", "totalInvoiceAmount": 250}]})"));
    // The text "3" comes out as the number 3, and the amount stays 250 without a ".0", unlike the
    // locker prices below.
    EXPECT_EQ(stats.toJson().dump(),
              R"({"status":true,"data":[{"totalOrder":4,"totalInvoice":3,"totalInvoiceAmount":250}]})");

    // The list is required in both replies: a missing key, null, a single object and an array
    // holding a number are each refused.
    for (const char* bad : {R"({"status": true})", R"({"data": null})", R"({"data": {"ID": 1}})", R"({"data": [1]})"}) {
        EXPECT_THROW(EStoreSettingResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
        EXPECT_THROW(EStoreStatsResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }

    EStoreStatsRequest request;
    request.storeID = "7";
    // Dates that were not set are still sent, as null, so the request keeps its three keys. The
    // store id goes out as text, although the settings reply reads it into a number.
    EXPECT_EQ(request.toJson().dump(), R"({"storeID":"7","fromDate":null,"toDate":null})");
    EStoreSettingRequest settingsRequest;
    settingsRequest.storeID = "7";
    EXPECT_EQ(settingsRequest.toJson().dump(), R"({"storeID":"7"})");
}

namespace {

// A complete locker set-up mixing the number forms a reply may use: a price as the text "50", a
// whole 40 and a fractional 50.5. The tests remove or rename parts of it.
Json lockerDetail() {
    return Json::parse(R"({
        "service": {"productID": 1, "variantID": 2, "name": "Locker", "departmentID": 3, "price": "50",
                    "priceMeta": {"defaultPriceListID": 4, "priceListID": 5, "defaultPrice": 40, "price": 50.5, "rule": "FLAT"}},
        "linkedLocker": {"batchVariantID": 6, "variantID": 7, "productID": 8, "name": "L-1", "serialNumber": "S1"},
        "rfid": {"batchVariantID": 9, "serialNumber": "R1"},
        "priceListFiter": {"departmentID": 3, "plFilterID": 10, "priceListID": 5, "channelID": 11, "customerGroupID": 12}})");
}

}  // namespace

TEST(BandRecords, TheBandReplyNeedsBothListsAndAWholeLockerSetUp) {
    Json reply = {{"status", true},
                  {"data", Json::parse(R"([{"tagID": 1, "isActive": 1}, {"tagID": "2", "isActive": "1"}, {"isActive": true}])")},
                  {"walletTypeConfigDetail", Json::array()},
                  {"lockerConfigDetail", lockerDetail()}};
    const auto band = BandConfigurationResponse::fromJson(reply);
    ASSERT_EQ(band.data.size(), 3u);
    // Only the number 1 makes a tag active. The text "1" and the JSON value true both read as
    // false, without an error, while "tagID" does accept the text "2".
    EXPECT_TRUE(band.data[0].isActive);
    EXPECT_FALSE(band.data[1].isActive);
    EXPECT_FALSE(band.data[2].isActive);
    EXPECT_EQ(band.data[1].tagID, 2);
    ASSERT_TRUE(band.lockerConfigDetail.has_value());
    EXPECT_EQ(band.lockerConfigDetail->service.price, 50.0);
    // Prices are floating-point values, so "50" is written as 50.0 and 40 as 40.0; the ids stay
    // whole.
    EXPECT_EQ(band.lockerConfigDetail->toJson().dump(),
              R"({"service":{"productID":1,"variantID":2,"name":"Locker","departmentID":3,"price":50.0,)"
              R"("priceMeta":{"defaultPriceListID":4,"priceListID":5,"defaultPrice":40.0,"price":50.5,"rule":"FLAT"}},)"
              R"("linkedLocker":{"batchVariantID":6,"variantID":7,"productID":8,"name":"L-1","serialNumber":"S1"},)"
              R"("rfid":{"batchVariantID":9,"serialNumber":"R1"},)"
              R"("priceListFiter":{"departmentID":3,"plFilterID":10,"priceListID":5,"channelID":11,"customerGroupID":12}})");

    // The locker set-up as a whole may be missing, and the optional is then empty. Once it is
    // there, the loop below shows that each of its four parts is required.
    Json withoutLocker = reply;
    withoutLocker.erase("lockerConfigDetail");
    EXPECT_FALSE(BandConfigurationResponse::fromJson(withoutLocker).lockerConfigDetail.has_value());

    // The good reply holds an empty wallet list, so empty is accepted and only the missing key
    // throws.
    Json withoutWallets = reply;
    withoutWallets.erase("walletTypeConfigDetail");
    EXPECT_THROW(BandConfigurationResponse::fromJson(withoutWallets), JsonReadError);
    Json withoutData = reply;
    withoutData["data"] = nullptr;
    EXPECT_THROW(BandConfigurationResponse::fromJson(withoutData), JsonReadError);
    for (const char* part : {"service", "linkedLocker", "rfid", "priceListFiter"}) {
        Json broken = reply;
        broken["lockerConfigDetail"].erase(part);
        EXPECT_THROW(BandConfigurationResponse::fromJson(broken), JsonReadError) << part;
    }
    // The reader knows the filter only under "priceListFiter". The same content moved to
    // "priceListFilter" is refused, so respelling the key in the reader would break replies that
    // use the present one.
    Json renamedFilter = lockerDetail();
    renamedFilter["priceListFilter"] = renamedFilter["priceListFiter"];
    renamedFilter.erase("priceListFiter");
    EXPECT_THROW(LockerConfigDetail::fromJson(renamedFilter), JsonReadError);
    // The requirement reaches one level deeper: a service without its "priceMeta" also fails the
    // whole set-up.
    Json noPriceMeta = lockerDetail();
    noPriceMeta["service"].erase("priceMeta");
    EXPECT_THROW(LockerConfigDetail::fromJson(noPriceMeta), JsonReadError);
}

TEST(AppUpdateRecords, TheCheckAndItsAnswer) {
    // A build asks for installers of its own platform.
#ifdef Q_OS_WIN
    EXPECT_EQ(CheckBuildUpdateRequest::buildPlatform(), "Windows");
#else
    EXPECT_EQ(CheckBuildUpdateRequest::buildPlatform(), "Linux");
#endif
    // An empty version falls back to "1.1.0", while a given one such as "2.0.1" is kept. The
    // platform is spliced into the expected text so that the check holds on either branch above.
    EXPECT_EQ(CheckBuildUpdateRequest::forBuild("rodi", "").toJson().dump(),
              R"({"flavor":"rodi","platform":")" + CheckBuildUpdateRequest::buildPlatform().toStdString() +
                  R"(","currentVersion":"1.1.0"})");
    EXPECT_EQ(CheckBuildUpdateRequest::forBuild("rodi", "2.0.1").currentVersion, "2.0.1");

    const auto answer = CheckBuildUpdateResponse::fromJson(Json::parse(R"({"updateAvailable": true, "downloadId": 42})"));
    EXPECT_TRUE(answer.updateAvailable);
    // The id may come as a number or as text and is held as text: 42 becomes "42". That is also
    // the form in which the download request below sends it.
    EXPECT_EQ(answer.downloadId, "42");
    EXPECT_EQ(answer.latestVersion, "");
    EXPECT_EQ(answer.releaseNotes, "");
    EXPECT_FALSE(answer.forceUpdate);
    // An empty answer is readable and means no update, since a missing flag is false.
    EXPECT_FALSE(CheckBuildUpdateResponse::fromJson(Json::object()).updateAvailable);
    EXPECT_EQ(CheckBuildUpdateResponse::fromJson(Json::parse(R"({"downloadId": "d-9"})")).downloadId, "d-9");
    // A value of the wrong type throws instead of being converted, so the text "true" or the
    // number 1 can never start an update.
    for (const char* bad : {R"({"updateAvailable": "true"})", R"({"updateAvailable": 1})", R"({"forceUpdate": "no"})",
                            R"({"latestVersion": 2})", R"({"releaseNotes": []})"}) {
        EXPECT_THROW(CheckBuildUpdateResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
    DownloadBuildUpdateRequest download;
    download.downloadId = answer.downloadId;
    EXPECT_EQ(download.toJson().dump(), R"({"downloadId":"42"})");
}

// The file name comes from outside and names a file on this machine.
TEST(AppUpdateRecords, TheDownloadFileNameIsASafeInstallerBaseName) {
    // Only what follows the last slash or backslash is kept, so "x.exe/" leaves nothing and
    // becomes "update.exe". Leading dots and the characters : | ? are dropped, turning
    // "a:b|c?.exe" into "abc.exe". A name that does not end in ".exe" gets it added, as
    // "setup.msi.exe", and ".EXE" is written in lower case.
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"../../x.exe", "x.exe"},
        {"..\\..\\Windows\\x.exe", "x.exe"},
        {"C:\\Users\\Public\\setup.EXE", "setup.exe"},
        {"/tmp/../setup.exe", "setup.exe"},
        {"Sellory-2.1.0.exe", "Sellory-2.1.0.exe"},
        {"setup.msi", "setup.msi.exe"},
        {"setup", "setup.exe"},
        {".hidden.exe", "hidden.exe"},
        {"..", "update.exe"},
        {"", "update.exe"},
        {"x.exe/", "update.exe"},
        {"a:b|c?.exe", "abc.exe"},
        {"CON.exe", "update.exe"},
        {"nul", "update.exe"},
        {"setup.exe. . ", "setup.exe"},
    };
    // CON and NUL name devices on Windows even with an extension, so both give way to the fallback
    // name, whatever their letter case. Windows also ignores trailing dots and spaces, which is
    // why "setup.exe. . " must come out as "setup.exe".
    for (const auto& c : cases) {
        EXPECT_EQ(safeInstallerFileName(QString::fromUtf8(c.given)), c.expected) << c.given;
    }
    const auto reply = DownloadBuildUpdateResponse::fromJson(
        Json::parse(R"({"version": "2.1.0", "fileName": "../../x.exe", "downloadUrl": "https://127.0.0.1/x.exe"})"));
    // fromJson already applies the file name rule, so code that takes the name from a parsed reply
    // never sees the path that was sent.
    EXPECT_EQ(reply.fileName, "x.exe");
    EXPECT_EQ(reply.version, "2.1.0");
    EXPECT_EQ(reply.sha256, "");
    EXPECT_EQ(DownloadBuildUpdateResponse::fromJson(Json::parse(R"({"sha256": "ab12"})")).sha256, "ab12");
    EXPECT_THROW(DownloadBuildUpdateResponse::fromJson(Json::parse(R"({"fileName": 3})")), JsonReadError);
}

TEST(AppUpdateRecords, OnlyAnHttpsAddressIsUsed) {
    const struct {
        const char* url;
        bool secure;
    } cases[] = {
        {"https://127.0.0.1/builds/x.exe", true},
        {"HTTPS://127.0.0.1/x.exe", true},
        {"http://127.0.0.1/x.exe", false},
        {"ftp://127.0.0.1/x.exe", false},
        {"file:///C:/x.exe", false},
        {"https:///x.exe", false},
        {"//127.0.0.1/x.exe", false},
        {"", false},
        {"not a url", false},
    };
    for (const auto& c : cases) {
        DownloadBuildUpdateResponse reply;
        reply.downloadUrl = c.url;
        EXPECT_EQ(reply.secureDownloadUrl().has_value(), c.secure) << c.url;
    }
}
