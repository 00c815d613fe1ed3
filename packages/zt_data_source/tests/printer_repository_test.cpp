/*
 * Drives the printer, routing-rule and receipt-setting repositories, taken from the service
 * locator, against a local database and a simulated back office. SetUp puts the logo keeper in the
 * locator before the module that provides the repositories, so registration, provide() and
 * inject() have to stay in that order. Calls ending in FromNetwork or starting with call are
 * answered by the back office, while the table is checked both through the repositories' own reads
 * and, for printers, through the DAO. A refusal arrives as a thrown ErrorResponse, whereas an
 * unknown id in a local call is a zero count or an empty optional.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "simulator_database_fixture.h"
#include "zt_core/network/error_response.h"
#include "zt_core/services/download_helper.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/extensions/settings_device_mappers.h"
#include "zt_data_source/implementation/printer_repository_impl.h"
#include "zt_database/daos/printers_dao.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

class PrinterRepositoryTest : public sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the lines below use the inherited folder, locator and
        // preferences.
        SimulatorDatabaseTest::SetUp();
        // The program's keeper, over a documents folder of the test's own.
        zt_core::DownloadHelper::Options options;
        options.documentsFolder = folder.path();
        // Registered before provide(), so the keeper is already in the locator by the time the
        // repositories are built or resolved.
        locator().registerSingleton<zt_database::ReceiptLogoKeeper>(
            std::make_shared<DownloadHelperLogoKeeper>(preferences, options));
        await(RepositoryModule(locator()).provide());
        printers = inject<PrinterRepository>();
        routing = inject<PrinterConfigurationRepository>();
        receipts = inject<ReceiptSettingRepository>();
    }

    // Reads through the DAO instead of the repository, so a test can check the stored columns
    // themselves, such as isAutomaticPrint and numberOfPrint.
    std::vector<zt_database::Printer> storedPrinters() {
        auto read = inject<zt_database::PrintersDao>()->getAll();
        return await(std::move(read));
    }

    std::shared_ptr<PrinterRepository> printers;
    std::shared_ptr<PrinterConfigurationRepository> routing;
    std::shared_ptr<ReceiptSettingRepository> receipts;
};

zt_core::PrinterData printerRepoData(qint64 id, const char* name) {
    zt_core::PrinterData printer;
    printer.printerID = id;
    printer.printerName = name;
    printer.printerType = "RECEIPT";
    printer.printSize = "80mm";
    printer.connectionType = "USB";
    printer.address = "USB001";
    printer.productId = "0x0416";
    printer.vendorId = "0x5011";
    printer.ipAddress = "127.0.0.1";
    printer.printerConfigID = 3;
    printer.printerDeviceMeta = R"({"name":"TM-T82"})";
    printer.isActive = true;
    return printer;
}

}  // namespace

// Both inserts carry id 21, so the second has to replace the first instead of adding a row.
// printerRepoData sets neither the automatic flag nor the print count, so the stored true and 1
// are what an insert gives a printer that names neither.
TEST_F(PrinterRepositoryTest, InsetPrinterReplacesTheRowAndPrintsAutomaticallyOnce) {
    await(printers->insetPrinter(printerRepoData(21, "Counter")));
    await(printers->insetPrinter(printerRepoData(21, "Counter 2")));
    const auto rows = storedPrinters();
    // Fatal on purpose: with no row, rows[0] below would read past the end of the vector.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].printerName, QString("Counter 2"));
    EXPECT_TRUE(rows[0].isAutomaticPrint);
    EXPECT_EQ(rows[0].numberOfPrint, 1);
    EXPECT_EQ(rows[0].description, QString(""));
    const auto listed = await(printers->getPrinters());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].printerDeviceMeta, QString(R"({"name":"TM-T82"})"));
    EXPECT_EQ(listed[0].address, QString("USB001"));
}

// An edit is not a merge of the fields it sets. Some columns the request leaves unset are reset
// (IP address, automatic print, print count, routing rule), and others keep what the insert stored
// (address, product id, vendor id).
TEST_F(PrinterRepositoryTest, UpdatePrinterInDbBlanksTheIpAndKeepsAddressAndUsbIds) {
    await(printers->insetPrinter(printerRepoData(21, "Counter")));
    zt_core::PrinterRequest edit;
    edit.printerID = 21;
    edit.printerName = "Kitchen";
    edit.printerType = "KOT";
    edit.connectionType = "USB";
    edit.printSize = "58mm";
    edit.macAddress = "AA:BB";
    edit.printerDeviceMeta = R"({"name":"TM-T20"})";
    // The result is the number of rows changed: 1 for the stored id 21, and 0 below for id 404,
    // which no row has.
    EXPECT_EQ(await(printers->updatePrinterInDb(edit)), 1);
    const auto rows = storedPrinters();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].printerName, QString("Kitchen"));
    EXPECT_EQ(rows[0].ipAddress, QString(""));
    EXPECT_FALSE(rows[0].isAutomaticPrint);
    EXPECT_EQ(rows[0].numberOfPrint, 0);
    // The edit's macAddress of AA:BB does not end up here; the address is still the one from the
    // insert.
    EXPECT_EQ(rows[0].address, QString("USB001"));
    EXPECT_EQ(rows[0].productId, QString("0x0416"));
    EXPECT_EQ(rows[0].vendorId, QString("0x5011"));
    EXPECT_EQ(rows[0].printerConfigID, -1);  // no routing rule in the edit
    EXPECT_TRUE(rows[0].isActive);

    // The same edit under an id without a row must report 0 and not create a printer; the final
    // empty list would show one that had slipped in.
    edit.printerID = 404;
    EXPECT_EQ(await(printers->updatePrinterInDb(edit)), 0);
    EXPECT_EQ(await(printers->deletePrinterFromDb(404)), 0);
    EXPECT_EQ(await(printers->deletePrinterFromDb(21)), 1);
    EXPECT_TRUE(await(printers->getPrinters()).empty());
}

TEST_F(PrinterRepositoryTest, RoutingRulesByIdAndAnUnknownIdIsNothing) {
    // The JSON has no excludedIDs key; the check below expects that to be stored as an empty text.
    await(routing->insertPrinterConfiguration({zt_core::PrinterConfigurationDto::fromJson(
        {{"ID", 4}, {"configurationName", "Bar"}, {"entityType", "category"}, {"entityIDs", "1,2"}, {"isActive", 1}})}));
    const auto all = await(routing->getAllPrinterConfiguration());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].excludedIDs, QString(""));
    const auto bar = await(routing->getPrinterConfigurationById(4));
    ASSERT_TRUE(bar.has_value());
    EXPECT_EQ(bar->entityIDs, QString("1,2"));
    EXPECT_FALSE(await(routing->getPrinterConfigurationById(5)).has_value());
}

TEST_F(PrinterRepositoryTest, StoredReceiptSettingsReachThePrinterOptions) {
    // An empty list is a normal answer here, and inserting an empty list is accepted too, with 0
    // as its result.
    EXPECT_TRUE(await(receipts->getReceiptSettingsFromNetwork(kChain)).data.empty());
    EXPECT_EQ(await(receipts->insertReceiptSettingsFromNetwork({})), 0);
    // No image address: the keeper clears rather than downloads.
    await(receipts->insertReceiptSettingsFromNetwork({zt_core::ReceiptSettingsDTO::fromJson(
        {{"ID", 1}, {"header", "Welcome"}, {"hideInvoiceNoOnBill", 1}, {"showMRP", 1}, {"imageLocationOriginal", ""}})}));
    const auto settings = await(receipts->getReceiptSettings());
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].header, QString("Welcome"));
    EXPECT_TRUE(settings[0].hideInvoiceNoOnBill);
    // Follows the setting one step further, from the stored row to the options used for printing,
    // so a flag lost in the mapper would show even though the row is right.
    const zt_core::ReceiptSetting options = ReceiptSettingDataMapper::toSetting(settings[0]);
    EXPECT_EQ(options.header, QString("Welcome"));
    EXPECT_TRUE(options.hideInvoiceNoOnBill);
    EXPECT_TRUE(options.showMRP);
}

TEST_F(PrinterRepositoryTest, ALogoLocationOfOnlySpacesRemovesTheFileAndItsPreference) {
    // A second helper with the same folder and preferences works out the logo's path, so the test
    // need not spell out the file name.
    zt_core::DownloadHelper::Options options;
    options.documentsFolder = folder.path();
    const QString logo = zt_core::DownloadHelper(preferences, options).logoFilePath();
    // Stops the test before it creates or deletes anything if the path lies outside its own
    // folder.
    ASSERT_TRUE(logo.startsWith(folder.path()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(logo).absolutePath()));
    {
        // The enclosing block ends the file's life before the removal, so its bytes are flushed
        // and no open handle can get in the way of the delete.
        QFile file(logo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    // Set beforehand so that the nullopt at the end proves a removal, not a preference that was
    // never there.
    preferences->putString("ChainReceiptImagePath", logo);
    await(receipts->saveImageInLocalStorage(
        zt_core::ReceiptSettingsDTO::fromJson({{"ID", 1}, {"imageLocationOriginal", "   "}})));
    EXPECT_FALSE(QFile::exists(logo));
    EXPECT_EQ(preferences->getString("ChainReceiptImagePath"), std::nullopt);
}

TEST_F(PrinterRepositoryTest, TheBackOfficeTakesThePrinterChangesAndARefusalLeavesTheTableAlone) {
    zt_core::PrinterRequest add;
    add.printerName = "Kitchen";
    add.deviceID = "7";
    add.connectionType = QString("LAN");
    add.ipAddress = "127.0.0.1";
    const auto created = await(printers->callAddPrinter(kChain, add));
    EXPECT_TRUE(created.status);
    EXPECT_EQ(created.message, QString("Printer created"));
    // Fatal because the id given by the back office is what the update and the delete below refer
    // to.
    ASSERT_GT(created.printerID, 0);

    const auto listed = await(printers->getPrinterFromNetwork("7"));
    ASSERT_EQ(listed.data.size(), 1u);
    EXPECT_EQ(listed.data[0].printerName, QString("Kitchen"));
    // Stores the fetched list in the local table; this one row is the baseline the refusals are
    // measured against.
    await(printers->insertPrintersFromNetwork(listed.data, {}));
    ASSERT_EQ(storedPrinters().size(), 1u);
    EXPECT_TRUE(await(printers->getPrinterFromNetwork("8")).data.empty());

    zt_core::PrinterRequest update = add;
    update.printerID = created.printerID;
    update.printerName = "Bar";
    EXPECT_EQ(await(printers->callUpdatePrinter(kChain, update)).message, QString("Printer updated"));
    EXPECT_EQ(await(printers->getPrinterFromNetwork("7")).data.at(0).printerName, QString("Bar"));

    // The calls return different types, so each is wrapped in a lambda that awaits and drops its
    // result, which lets one loop run them all.
    struct Refusal {
        std::function<void()> call;
        const char* message;
    };
    zt_core::DeletePrinterRequest unknown;
    unknown.printerID = 999;
    zt_core::PrinterRequest homeless = add;
    homeless.deviceID.clear();
    // Each call is wrong in one respect only: printer 999 does not exist, the copied request has
    // its device cleared, or a request that worked above goes to chain 99. The lambdas capture by
    // reference, so the requests must outlive the loop.
    const Refusal refusals[] = {
        {[&] { await(printers->deletePrinter(kChain, unknown)); }, "Printer not found"},
        {[&] { await(printers->callAddPrinter(kChain, homeless)); }, "A printer belongs to a device"},
        {[&] { await(printers->callUpdatePrinter(99, update)); }, "Chain not found"},
        {[&] { await(routing->getPrinterConfigurationFromNetwork(99)); }, "Chain not found"},
    };
    for (const Refusal& r : refusals) {
        try {
            // The next line is reached only when nothing was thrown, so a call that is wrongly
            // accepted fails by name. An exception of another type leaves the loop and fails the
            // test.
            r.call();
            ADD_FAILURE() << r.message;
        } catch (const zt_core::ErrorResponse& error) {
            EXPECT_EQ(error.message, QString(r.message));
        }
    }
    ASSERT_EQ(storedPrinters().size(), 1u);

    zt_core::DeletePrinterRequest remove;
    remove.printerID = created.printerID;
    EXPECT_EQ(await(printers->deletePrinter(kChain, remove)).message, QString("Printer deleted"));
    EXPECT_TRUE(await(printers->getPrinterFromNetwork("7")).data.empty());

    // This test inserts no routing rule, so the one named Kitchen comes from the simulator; it is
    // not the printer of that name, which was renamed to Bar and then deleted.
    const auto rules = await(routing->getPrinterConfigurationFromNetwork(kChain));
    ASSERT_EQ(rules.data.size(), 1u);
    EXPECT_EQ(rules.data[0].configurationName, QString("Kitchen"));
}
