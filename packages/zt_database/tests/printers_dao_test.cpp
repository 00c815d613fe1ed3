/*
 * Checks how the three writers of the printers table treat a row that already exists: insert
 * stores a whole Printer, the download writes merge a record into the stored row, and
 * updatePrinter applies a terminal's edit request. Each test writes through PrintersDao and mostly
 * reads back through getAll, comparing by position, so the checks count on rows coming back by
 * ascending id. What differs between the writers is which columns they leave alone.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/printers_dao.h"

using namespace zt_database;
using zt_core::Json;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

class PrintersDaoTest : public OfflineWorkTest {};

zt_core::PrinterSettingDto printersDownload(const char* json) {
    return zt_core::PrinterSettingDto::fromJson(Json::parse(json));
}

// The id is optional so that a test can send a request without one. Description, IP address, print
// count, automatic print and rule are left unset on purpose: the edit test expects those columns
// to be reset.
zt_core::PrinterRequest printersRequest(std::optional<qint64> id, const QString& name) {
    zt_core::PrinterRequest r;
    r.printerID = id;
    r.printerName = name;
    r.printerType = "Kitchen";
    r.printSize = "80";
    r.connectionType = "Wifi";
    r.macAddress = "";
    r.printerDeviceMeta = R"({"name":"K1","address":"127.0.0.1","printType":"Kitchen"})";
    return r;
}

}  // namespace

TEST_F(PrintersDaoTest, ADownloadKeepsTheTerminalsDeviceAndAnEmptySizeKeepsTheStoredOne) {
    PrintersDao dao(db);
    EXPECT_TRUE(await(dao.getAll()).empty());
    Printer saved;
    saved.printerID = 5;
    saved.printerName = "Front";
    saved.printerType = "Receipt";
    saved.printSize = "80";
    saved.address = "";
    saved.productId = "p";
    saved.vendorId = "v";
    saved.printerDeviceMeta = R"({"name":"Front"})";
    saved.isActive = true;
    await(dao.insert(saved));
    await(dao.insertFromNetwork({printersDownload(R"({"printerID": 5, "printerName": "Front desk", "printSize": "",
                                                      "isActive": 2, "isAutomaticPrint": 1, "printerConfigID": 3})"),
                                 printersDownload(R"({"printerID": 6, "printerName": "New", "isActive": 1})")}));
    const auto all = await(dao.getAll());
    // Fatal, because the lines below index into the list and would read past its end if a row were
    // missing.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].printerName, "Front desk");
    EXPECT_EQ(all[0].printSize, "80");
    EXPECT_EQ(all[0].printerDeviceMeta, saved.printerDeviceMeta);
    // The column is optional, so this also tells a kept empty text from a null, which would not
    // compare equal.
    EXPECT_EQ(all[0].address, QString(""));
    EXPECT_EQ(all[0].productId, QString("p"));
    EXPECT_EQ(all[0].vendorId, QString("v"));
    EXPECT_FALSE(all[0].isActive);  // only 1 is on
    EXPECT_TRUE(all[0].isAutomaticPrint);
    EXPECT_EQ(all[0].printerConfigID, 3);
    EXPECT_EQ(all[1].printSize, "");  // not the column default
    EXPECT_TRUE(all[1].isActive);
    EXPECT_EQ(all[1].printerDeviceMeta, std::nullopt);
}

// The back office's device makes a printer only the download brings usable;
// a device the terminal saved stays.
TEST_F(PrintersDaoTest, ADownloadedDeviceIsTakenOnlyWhereTheTerminalHasNone) {
    PrintersDao dao(db);
    Printer saved;
    saved.printerID = 5;
    saved.printerName = "Front";
    saved.printerDeviceMeta = R"({"name":"Front"})";
    saved.isActive = true;
    await(dao.insert(saved));
    // Three cases in one list: printer 5 already has a device and keeps it, printer 6 is new and
    // takes the downloaded one, and the blank text of printer 7 is stored as null.
    await(dao.insertFromNetwork(
        {printersDownload(R"({"printerID": 5, "printerName": "Front", "printerDeviceMeta": "{\"name\":\"Other\"}"})"),
         printersDownload(R"({"printerID": 6, "printerName": "New", "printerDeviceMeta": "{\"name\":\"New\"}"})"),
         printersDownload(R"({"printerID": 7, "printerName": "Blank", "printerDeviceMeta": "  "})")}));
    // Needs a second call: printer 6 now holds the device from the first download, which counts as
    // stored just as a terminal's own does, so "Moved" is not taken.
    await(dao.insertFromNetwork(
        {printersDownload(R"({"printerID": 6, "printerName": "New", "printerDeviceMeta": "{\"name\":\"Moved\"}"})")}));
    const auto all = await(dao.getAll());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].printerDeviceMeta, saved.printerDeviceMeta);
    EXPECT_EQ(all[1].printerDeviceMeta, QString(R"({"name":"New"})")) << "the first stored device stays";
    EXPECT_EQ(all[2].printerDeviceMeta, std::nullopt);
}

TEST_F(PrintersDaoTest, AnEditClearsTheBackOfficeValuesAndKeepsTheDeviceIds) {
    PrintersDao dao(db);
    await(dao.insertDto(printersDownload(
        R"({"printerID": 5, "printerName": "Front", "printSize": "58", "isAutomaticPrint": 1, "numberOfPrint": 2,
            "description": "desk", "ipAddress": "10.0.0.9", "printerConfigID": 4, "isActive": 1})")));
    // The downloaded record carries neither value, so they are put in directly to show that the
    // edit leaves these two columns alone.
    sql("UPDATE printers SET address = 'AA', vendor_id = 'v'");
    EXPECT_EQ(await(dao.updatePrinter(printersRequest(5, "Kitchen 1"))), 1);
    const Printer row = await(dao.getAll()).front();
    EXPECT_EQ(row.printerName, "Kitchen 1");
    EXPECT_EQ(row.printSize, "80");
    EXPECT_FALSE(row.isAutomaticPrint);
    EXPECT_EQ(row.numberOfPrint, 0);
    EXPECT_EQ(row.description, QString(""));
    EXPECT_EQ(row.ipAddress, QString(""));
    EXPECT_EQ(row.printerConfigID, -1);  // the request names no rule
    EXPECT_EQ(row.address, QString("AA"));
    EXPECT_EQ(row.vendorId, QString("v"));
    // The id only selects the row and is absent from the written values, so an edit cannot change
    // a key.
    EXPECT_TRUE(PrintersDao::updateOf(printersRequest(5, "x")).toString().startsWith(
        "PrintersCompanion(printerID: Value.absent(), printerName: Value(x), "));
    // An unknown id matches no row and gives 0 without inserting one, while a request with no id
    // at all throws.
    EXPECT_EQ(await(dao.updatePrinter(printersRequest(99, "Ghost"))), 0);
    EXPECT_EQ(count("printers"), 1);
    EXPECT_THROW(await(dao.updatePrinter(printersRequest(std::nullopt, "No id"))), NullValueError);
    EXPECT_EQ(await(dao.deletePrinterById(99)), 0);
    EXPECT_EQ(await(dao.deletePrinterById(5)), 1);
    EXPECT_EQ(count("printers"), 0);
}

TEST_F(PrintersDaoTest, APrinterNameIsOneTo255Characters) {
    PrintersDao dao(db);
    const QString longest(255, 'n'), tooLong(256, 'n');
    await(dao.insertDto(printersDownload(R"({"printerID": 1, "printerName": "A"})")));
    Printer row = await(dao.getAll()).front();
    row.printerName = longest;
    // Same id as the stored row, so this overwrites it; 255 characters is still inside the limit.
    await(dao.insert(row));
    row.printerName = tooLong;
    EXPECT_THROW(await(dao.insert(row)), InvalidDataException);
    auto download = printersDownload(R"({"printerID": 1})");
    download.printerName = tooLong;
    EXPECT_THROW(await(dao.insertDto(download)), InvalidDataException);
    download.printerName = "";
    EXPECT_THROW(await(dao.insertDto(download)), InvalidDataException);
    EXPECT_THROW(await(dao.updatePrinter(printersRequest(1, tooLong))), InvalidDataException);
    // The four refused writes left the row as the last accepted one stored it.
    EXPECT_EQ(await(dao.getAll()).front().printerName, longest);
}
