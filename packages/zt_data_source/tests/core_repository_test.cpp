/*
 * Checks how the core repository turns back-office replies into preferences and table rows, and
 * how it empties the database. Each test looks a repository up, gives it a fetched reply or
 * hand-written JSON, and then reads the preferences or tables to see what was stored. What one
 * call stores stays for the next within a test, so the order of the calls matters in several of
 * them.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "repository_fixture.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/settings/app_setting_response.h"
#include "zt_core/models/staff/counter_list_response.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_core/models/store/device_response.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/counter_dao.h"

using namespace zt_data_source;
using namespace zt_data_source::testing;
using zt_core::Json;

namespace {

class CoreRepositoryTest : public RepositoryFixture {
protected:
    void saveSettings(const Json& app) {
        await(lookUp<CoreRepository>()->saveSetting(zt_core::AppSettingDto::fromJson(app)));
    }
    // A missing key reads as -99, which keeps it apart from a stored 0.
    qint64 pref(const char* key) { return preferences->getInt(QString::fromLatin1(key)).value_or(-99); }

    // Rows of every table of the schema, by name.
    std::map<QString, qint64> coreRowCounts() {
        // The table names come from the database helper instead of a list kept here, so a new
        // table is counted without a change to this method.
        auto db = zt_database::DbHelper::instance().db();
        const QStringList names = zt_database::DbHelper::instance().getDatabaseTables();
        auto read = db->run([names](SQLite::Database& d) {
            std::map<QString, qint64> counts;
            for (const QString& name : names) {
                // COUNT(*) gives one row even on an empty table, so a single step is enough before
                // the column is read.
                SQLite::Statement q(d, ("SELECT COUNT(*) FROM \"" + name + "\"").toStdString());
                q.executeStep();
                counts[name] = q.getColumn(0).getInt64();
            }
            return counts;
        });
        return await(std::move(read));
    }
};

// saveSetting throws when either of these two keys is missing, so each case below starts from
// them.
Json coreRequiredSettings() { return Json{{"allowOpenBill", 1}, {"enableCounterManagement", 0}}; }

}  // namespace

TEST_F(CoreRepositoryTest, StoreSettingsFollowTheTableOfKeysAndFallbacks) {
    struct Case {
        const char* name;
        Json extra;
        const char* key;
        qint64 stored;
    };
    // The key sent and the key stored may differ: allowVariablePricing 0 ends up as
    // enableVariablePricing 0. In the credit-note case the two values sent disagree on purpose,
    // and the credit limit's 1 wins over the refund's own 0.
    const Case cases[] = {
        {"variable pricing is on without the back office's value", Json::object(), "enableVariablePricing", 1},
        {"variable pricing off when the back office says so", {{"allowVariablePricing", 0}}, "enableVariablePricing", 0},
        {"automatic print defaults to 0", Json::object(), "disableAutomaticPrint", 0},
        {"one voucher value sets the store switch", {{"enableVoucherValidation", 1}}, "enableVoucherValidationAtStore", 1},
        {"and the plain one", {{"enableVoucherValidation", 1}}, "enableVoucherValidation", 1},
        {"the credit-note refund follows the credit limit",
         {{"enableCreditLimit", 1}, {"enableCreditNoteRefund", 0}}, "enableCreditNoteRefund", 1},
        {"the unique invoice key keeps its spelling", {{"enableUniqueInvoice", 1}}, "enable_uniqe_invoice_no", 1},
        {"HSN taxes come from the items' switch", {{"mandateHSNCodeOnItems", 1}}, "mandateHSNTaxes", 1},
        {"the required ones are stored", Json::object(), "allowOpenBill", 1},
    };
    // The preferences are not cleared between cases, so each save has to overwrite what the one
    // before left: variable pricing is 1 after the first case and must be 0 after the second.
    for (const Case& c : cases) {
        Json app = coreRequiredSettings();
        for (const auto& [k, v] : c.extra.items()) app[k] = v;
        saveSettings(app);
        EXPECT_EQ(pref(c.key), c.stored) << c.name;
    }
    saveSettings(Json{{"allowOpenBill", 1}, {"enableCounterManagement", 1}, {"customOrderPrefix", "RT-"}});
    EXPECT_EQ(preferences->getString(QStringLiteral("customOrderPrefix")), QStringLiteral("RT-"));
    EXPECT_EQ(preferences->getString(QStringLiteral("customRefundOrderPrefix")), QString());
}

TEST_F(CoreRepositoryTest, SettingsWithoutTheOpenBillSwitchChangeNothingAndFail) {
    // The 5 differs both from the 1 sent below and from the -99 of a missing key, so overwriting
    // and removing would each show.
    preferences->putInt(QStringLiteral("enableKDS"), 5);
    // The missing allowOpenBill must stop the call before its first write: even
    // enableCounterManagement, which is present, is not stored.
    EXPECT_THROW(saveSettings(Json{{"enableCounterManagement", 1}, {"enableKDS", 1}}), std::runtime_error);
    EXPECT_EQ(pref("enableKDS"), 5);
    EXPECT_FALSE(preferences->containKey(QStringLiteral("allowOpenBill")));
    EXPECT_FALSE(preferences->containKey(QStringLiteral("enableCounterManagement")));
    // With only the first of the two required keys only it is written.
    EXPECT_THROW(saveSettings(Json{{"allowOpenBill", 1}, {"enableKDS", 1}}), std::runtime_error);
    // The save is not all or nothing: the first required key is already written when the missing
    // second one stops the call, and enableKDS is not reached.
    EXPECT_EQ(pref("allowOpenBill"), 1);
    EXPECT_EQ(pref("enableKDS"), 5);
}

TEST_F(CoreRepositoryTest, TheSettingsStepStoresTheSimulatorsSettings) {
    auto repository = lookUp<CoreRepository>();
    // One reply carries both the settings and the module list, and each part is saved by a call of
    // its own.
    const auto reply = await(repository->getAppSettings(QStringLiteral("3")));
    await(repository->saveSetting(reply.app));
    await(repository->saveModuleList(reply.moduleList));
    EXPECT_EQ(pref("allowOpenBill"), 1);
    EXPECT_EQ(pref("enableCounterManagement"), 1);
    EXPECT_EQ(pref("enableSalesOrder"), 0);
}

TEST_F(CoreRepositoryTest, AModuleListChangesOnlyTheModulesItNames) {
    preferences->putInt(QStringLiteral("catalogueModule"), 1);
    auto repository = lookUp<CoreRepository>();
    await(repository->saveModuleList(zt_core::store_settings::ModuleList::fromJson(Json{{"billingModule", 0}})));
    EXPECT_EQ(pref("billingModule"), 0);
    EXPECT_EQ(pref("catalogueModule"), 1);
    // Modules that the list leaves out must stay absent, not be written as 0.
    for (const char* other : {"inventoryModule", "reportModule", "parkingModule", "quickBillModule"}) {
        EXPECT_FALSE(preferences->containKey(QString::fromLatin1(other))) << other;
    }
    // Without a list the call succeeds and leaves the stored values as they are.
    await(repository->saveModuleList(std::nullopt));
    EXPECT_EQ(pref("billingModule"), 0);
}

TEST_F(CoreRepositoryTest, TheWipeEmptiesEveryTableAndSaysSuccess) {
    auto users = lookUp<UserRepository>();
    await(users->insetUsers(await(users->getEmployeeFromNetwork(11)).employeesList));
    auto core = lookUp<CoreRepository>();
    const auto devices = await(core->getDevices(11, QString()));
    ASSERT_FALSE(devices.devices.empty());
    await(core->insertDevice(devices.devices.front()));
    // Rows are counted before the wipe because zeros afterwards would prove nothing on tables that
    // were empty all along.
    auto before = coreRowCounts();
    // The size of the schema is fixed here, so adding or dropping a table means changing this
    // number.
    EXPECT_EQ(before.size(), 70u);
    EXPECT_GT(before[QStringLiteral("employee_entity")], 0);

    const auto result = await(core->clearCompleteLocalDatabase());
    EXPECT_TRUE(result.status);
    EXPECT_EQ(result.message, QStringLiteral("Success"));
    for (const auto& [table, rows] : coreRowCounts()) EXPECT_EQ(rows, 0) << table.toStdString();
}

TEST_F(CoreRepositoryTest, TheWipeBeforeTheDatabaseIsOpenFailsWithTheStateError) {
    // The repository is looked up while the database is still there, so that the failure comes
    // from the wipe and not from the lookup.
    auto core = lookUp<CoreRepository>();
    await(zt_database::DbHelper::instance().clearDatabase());
    try {
        await(core->clearCompleteLocalDatabase());
        FAIL() << "no database, no result";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "AppDatabase not initialized. Call DbHelper.instance.init() first.");
    }
}

TEST_F(CoreRepositoryTest, TheDeviceStepStoresTheDeviceAndItsNumber) {
    auto core = lookUp<CoreRepository>();
    const auto devices = await(core->getDevices(11, QString()));
    ASSERT_FALSE(devices.devices.empty());
    const auto& first = devices.devices.front();
    await(core->insertDevice(first));
    // The numeric id is kept as text, both under device_no and in the lookup.
    const QString id = QString::number(first.deviceID);
    EXPECT_EQ(preferences->getString(QStringLiteral("device_no")), id);
    EXPECT_EQ(await(core->getRegisterDevice(id)).deviceId, id);
    try {
        await(core->getRegisterDevice(QStringLiteral("99")));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Device not found with device id : 99");
    }
}

TEST_F(CoreRepositoryTest, TheCounterStepLeavesExactlyTheLastList) {
    auto core = lookUp<CoreRepository>();
    auto counters = lookUp<zt_database::CounterDao>();
    // The second round saves over rows that already exist: the count must again equal one list, so
    // lists do not add up.
    for (int round = 0; round < 2; ++round) {
        const auto list = await(core->getCounterList(QStringLiteral("3"), std::nullopt));
        ASSERT_TRUE(list.data.has_value());
        await(core->deleteCounters());
        await(core->saveCounterList(list));
        EXPECT_EQ(await(counters->getEligibleModels(std::nullopt, std::nullopt)).size(), list.data->size());
    }
    await(core->deleteCounters());
    // A reply without data is accepted and stores nothing, so the table stays empty after the
    // delete.
    await(core->saveCounterList(zt_core::CounterListResponse::fromJson(Json{{"status", true}})));
    EXPECT_TRUE(await(counters->getEligibleModels(std::nullopt, std::nullopt)).empty());
}

TEST_F(CoreRepositoryTest, EveryLookupBuildsANewRepository) {
    // Both pointers live until the end of the comparison, so the second object cannot reuse the
    // first one's address and look equal.
    EXPECT_NE(lookUp<CoreRepository>(), lookUp<CoreRepository>());
}

TEST_F(CoreRepositoryTest, RemarksOfATypeWithNoRowsAreAnEmptyList) {
    // No match is a normal result here, unlike the device lookup, which throws for an unknown id.
    EXPECT_TRUE(await(lookUp<CoreRepository>()->getGlobalRemarkByType(QStringLiteral("ORDER"))).empty());
}
