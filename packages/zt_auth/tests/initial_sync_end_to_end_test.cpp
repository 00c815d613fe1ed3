#include <gtest/gtest.h>

#include <map>

#include <SQLiteCpp/Database.h>

#include "staff_test_fixture.h"
#include "zt_core/config/app_config.h"
#include "zt_core/locale/language_prefs.h"
#include "zt_core/services/connectivity_source.h"
#include "zt_sync/config/sync_module.h"
#include "zt_sync/download/sync_runners.h"

using zt_core::Json;
using zt_testing::await;

namespace {

// Always online: the outbox behind the order repository never waits.
class FirstSyncOnline : public zt_core::ConnectivitySource {
public:
    zt_core::ConnectivityKinds current() const override { return {zt_core::ConnectivityKind::wifi}; }
};

// What one run of the first sync heard.
struct FirstSyncRun {
    std::vector<QString> errors;
    QString lastMessage;
};

// A terminal of the demo retail store just registered: the staff fixture's
// simulator, database file, session and sign-in module, with the outbox, the
// point-of-sale app's configuration and the terminal's serial number.
class InitialSyncEndToEndTest : public StaffSignInTest {
protected:
    void SetUp() override {
        StaffSignInTest::SetUp();
        zt_sync::SyncModuleSettings sync;
        sync.connectivity = [] { return std::make_shared<FirstSyncOnline>(); };
        await(zt_sync::SyncModule(sync).provide());
        zt_core::AppConfig config;
        config.appInfo.appName = QStringLiteral("rodi");
        config.appInfo.flavor = QStringLiteral("rodi");
        locator().registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>(config));
        session().setUserId(QStringLiteral("2"));
        session().setSerialNumber(QStringLiteral("SIM-11-1"));
        // The terminal the serial number names has one printer.
        office->state().printersByDevice[QStringLiteral("1101")] = {
            Json{{"printerID", 5}, {"deviceID", 1101}, {"storeID", 11}, {"printerName", "Front desk"}, {"isActive", 1}}};
    }

    FirstSyncRun runFirstSync() {
        FirstSyncRun run;
        bool done = false;
        auto sync = locator().get<zt_sync::InitialSync>();
        zt_sync::SyncSubscription subscription = sync->call().listen(
            [&run](const zt_sync::SyncEvent& event) {
                if (event.error) run.errors.push_back(*event.error);
                if (event.information) run.lastMessage = event.information->message;
            },
            [&done] { done = true; });
        EXPECT_TRUE(zt_testing::spinUntil([&done] { return done; }, 60000));
        return run;
    }

    std::map<std::string, int> rowCounts(const std::vector<std::string>& tables) {
        return await(db->run([tables](SQLite::Database& d) {
            std::map<std::string, int> counts;
            for (const std::string& t : tables) counts[t] = d.execAndGet("SELECT COUNT(*) FROM \"" + t + "\"").getInt();
            return counts;
        }));
    }
};

}  // namespace

TEST_F(InitialSyncEndToEndTest, TheFirstSyncFillsTheTablesOfItsPlanAndASecondRunKeepsTheRowCounts) {
    // Every table the retail plan of the point-of-sale app writes (the steps
    // gated by store settings the demo store leaves off are not in it), with
    // the ones the demo data gives nothing for.
    const std::vector<std::string> filled{
        "employee_entity", "users_permissions_mapping_entity", "permission_entity", "role_entity", "counter_entity",
        "chain_entity", "store_entity", "device_entity", "category_entity", "brand_entity", "printers",
        "printer_configuration_entity", "product_entity", "batch_product_variant_entity", "customer_entity",
        "bundles_entity", "global_type_payment_account_i_d_mapping_entity", "tax_entity", "charge_entity",
        "state_entity", "global_remark_entity",
        "mapped_payment_terminal_entity"};
    const std::vector<std::string> leftEmpty{
        "sub_category_entity",          // no sub-categories in the demo catalogue
        "account_information_entity",   // the demo store has no accounts
        "global_type_entity",           // nor global types
        "measurement_unit_entity",      // nor units
        "gift_voucher_entity",          // nor gift vouchers
        "receipt_entity",               // nor receipt layouts
        "warehouses_entity",            // nor warehouses
        "vendor_entity",                // nor vendors
        "payment_config_entity",        // nor payment device configurations
        "custom_attribute_entity",      // nor custom attributes
        "days_info_entity",             // no business day opened yet
        "shift_info_entity",            // nor shift
        "discount_entity",              // no discount of the demo store is active
    };
    std::vector<std::string> all = filled;
    all.insert(all.end(), leftEmpty.begin(), leftEmpty.end());

    const FirstSyncRun first = runFirstSync();
    EXPECT_TRUE(first.errors.empty()) << first.errors.front().toStdString();
    EXPECT_EQ(first.lastMessage, QStringLiteral("Sync complete!"));
    const std::map<std::string, int> counts = rowCounts(all);
    for (const std::string& table : filled) EXPECT_GT(counts.at(table), 0) << table;
    for (const std::string& table : leftEmpty) EXPECT_EQ(counts.at(table), 0) << table;
    // Ten demo products; size variants that share a product id keep one row.
    EXPECT_EQ(counts.at("product_entity"), 9);
    // What went into the preferences and the session.
    EXPECT_EQ(preferences->getInt(QStringLiteral("enableCounterManagement")), 1);
    EXPECT_EQ(session().deviceId(), QStringLiteral("1101"));
    EXPECT_FALSE(zt_core::LanguagePrefs(preferences).getList().empty());
    EXPECT_EQ(preferences->getInt(QStringLiteral("lastInvoiceNumber")), 0);

    const FirstSyncRun second = runFirstSync();
    EXPECT_TRUE(second.errors.empty()) << second.errors.front().toStdString();
    const std::map<std::string, int> again = rowCounts(all);
    for (const std::string& table : all) EXPECT_EQ(again.at(table), counts.at(table)) << table;
}
