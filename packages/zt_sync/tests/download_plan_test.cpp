#include <gtest/gtest.h>

#include "sync_test_steps.h"
#include "zt_sync/download/sync_manager.h"

using namespace zt_sync;
using namespace zt_sync::testing;

namespace {

const QStringList kPlanGates{"enableCounterManagement", "enableChannelManagement", "enablePriceList",
                             "mandateHSNTaxes",         "enableModifier",          "enableSalesOrder"};

const QStringList kPlanBase{"SyncEmployee", "SyncEmployeePermission", "SyncEmployeeRole", "SyncCounterUseCase",
                            "SyncChain",    "SyncStores",             "SyncDevice",       "SyncCategory",
                            "SyncBrand",    "SyncLastOrder",          "SyncChannel",      "SyncChannelPrice"};

const QStringList kPlanPointOfSale{
    "SyncEmployee",         "SyncEmployeePermission",    "SyncEmployeeRole",      "SyncPrinter",
    "SyncPrinterConfiguration", "SyncProduct",           "SyncBatchVariant",      "SyncCustomer",
    "SyncBundle",           "SyncPaymentInformation",    "SyncTaxesAndCharges",   "SyncAccountInformation",
    "SyncGlobalTypeInformation", "SyncLanguages",        "SyncMeasurementUnit",   "SyncDaysInfo",
    "SyncShiftDetails",     "SyncGiftVoucher",           "SyncState",             "SyncDiscount",
    "SyncGlobalRemarks",    "SyncReceiptSetting",        "SyncWarehouse",         "SyncVendors",
    "SyncPaymentConfig",    "SyncCustomAttributes",      "SyncMappedPaymentTerminals", "SyncHsnCode",
    "SyncHSNTaxSlab",       "SyncSOSetting"};

QStringList planTavoroList() {
    QStringList list = kPlanPointOfSale;
    list.removeAll("SyncPrinterConfiguration");
    list.removeAll("SyncBundle");
    list.removeAll("SyncSOSetting");
    return list;
}

class DownloadPlanTest : public SyncLocatorTest {
protected:
    void SetUp() override {
        SyncLocatorTest::SetUp();
        registerFakeSteps(locator, AllSyncSteps{}, [](const QString&) { return StepBody{}; });
    }

    void setGates(bool on) {
        for (const QString& gate : kPlanGates) preferences->putInt(gate, on ? 1 : 0);
    }
    QStringList plan(zt_core::IndustryType type, zt_core::IndustrySubType sub = zt_core::IndustrySubType::undefined) {
        return typeNamesOf(SyncManager(locator).getSyncUseCases({type, sub}));
    }
};

}  // namespace

TEST_F(DownloadPlanTest, TheFineDiningPointOfSalePlanHas49StepsWithEveryGateOnAnd39WithNone) {
    using zt_core::IndustrySubType;
    using zt_core::IndustryType;
    setGates(true);
    const QStringList full = plan(IndustryType::food, IndustrySubType::dedododi);
    QStringList expected = QStringList{"SyncSetting"} + kPlanBase + kPlanPointOfSale;
    expected << "SyncStore" << "SyncModifiers" << "SyncModifierGroups" << "SyncModifierGroupMap"
             << "SyncModifierProductMap" << "SyncTableData";
    EXPECT_EQ(full.size(), 49);
    EXPECT_EQ(full, expected);
    setGates(false);
    const QStringList bare = plan(IndustryType::food, IndustrySubType::dedododi);
    EXPECT_EQ(bare.size(), 39);
    for (const char* gated : {"SyncCounterUseCase", "SyncChannel", "SyncChannelPrice", "SyncHsnCode",
                              "SyncHSNTaxSlab", "SyncModifiers", "SyncSOSetting"}) {
        EXPECT_FALSE(bare.contains(gated)) << gated;
    }
    EXPECT_EQ(full.count("SyncEmployee"), 2);  // the base and the point-of-sale lists both hold it
}

TEST_F(DownloadPlanTest, TheApplicationFlavourAndIndustryChooseTheLists) {
    using zt_core::IndustrySubType;
    using zt_core::IndustryType;
    setGates(true);
    const QStringList baseAndStore = QStringList{"SyncSetting"} + kPlanBase + QStringList{"SyncStore"};
    const QStringList modifiers{"SyncModifiers", "SyncModifierGroups", "SyncModifierGroupMap", "SyncModifierProductMap"};
    const struct {
        const char* app;
        const char* flavor;
        IndustryType type;
        IndustrySubType sub;
        QStringList expected;
    } cases[] = {
        {"RODI", "", IndustryType::retail, IndustrySubType::undefined, baseAndStore},
        {"Tavoro", "", IndustryType::retail, IndustrySubType::undefined,
         QStringList{"SyncSetting"} + kPlanBase + planTavoroList() + QStringList{"SyncStore"}},
        {"TAVORO", "", IndustryType::spa, IndustrySubType::undefined,
         QStringList{"SyncSetting"} + kPlanBase + planTavoroList() + QStringList{"SyncStore"}},
        {"ticket_scan", "", IndustryType::retail, IndustrySubType::undefined,
         QStringList{"SyncSetting"} + kPlanBase + QStringList{"SyncDepartment", "SyncStore"}},
        {"self_checkout", "", IndustryType::food, IndustrySubType::qsr,
         QStringList{"SyncSetting"} + kPlanBase + QStringList{"SyncDepartment", "SyncStore"} + modifiers},
        {"kiosk", "", IndustryType::food, IndustrySubType::qsr,
         QStringList{"SyncSetting"} + kPlanBase + kPlanPointOfSale + QStringList{"SyncStore"} + modifiers},
        {"rodi", "network", IndustryType::grocery, IndustrySubType::undefined,
         QStringList{"SyncSetting"} + kPlanBase + kPlanPointOfSale + kPlanPointOfSale + QStringList{"SyncStore"}},
        {"other", "", IndustryType::electronic, IndustrySubType::undefined, baseAndStore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " " + c.flavor);
        useApp(c.app, c.flavor);
        EXPECT_EQ(plan(c.type, c.sub), c.expected);
    }
    EXPECT_EQ(planTavoroList().size(), 27);
    EXPECT_EQ(typeNamesOf(SyncManager(locator).getBootstrapSyncUseCases()), QStringList{"SyncSetting"});
}

TEST_F(DownloadPlanTest, EveryListHoldsFreshSteps) {
    const auto first = SyncManager(locator).getBootstrapSyncUseCases();
    const auto second = SyncManager(locator).getBootstrapSyncUseCases();
    EXPECT_NE(first.front(), second.front());
}

TEST_F(DownloadPlanTest, AStoreSettingIsOnOnlyForTrueOneOrTheTextsTrueAndOne) {
    std::vector<zt_logging::DeveloperLogEntry> logged;
    zt_logging::setDeveloperLogSink([&logged](const zt_logging::DeveloperLogEntry& e) { logged.push_back(e); });
    const struct {
        const char* name;
        std::function<void(zt_core::AppPreference&)> store;
        bool on;
    } cases[] = {
        {"int 1", [](auto& p) { p.putInt("enableModifier", 1); }, true},
        {"int 2", [](auto& p) { p.putInt("enableModifier", 2); }, false},
        {"int -1", [](auto& p) { p.putInt("enableModifier", -1); }, false},
        {"int 0", [](auto& p) { p.putInt("enableModifier", 0); }, false},
        {"true", [](auto& p) { p.putBool("enableModifier", true); }, true},
        {"false", [](auto& p) { p.putBool("enableModifier", false); }, false},
        {"TRUE", [](auto& p) { p.putString("enableModifier", "TRUE"); }, true},
        {"text 1", [](auto& p) { p.putString("enableModifier", "1"); }, true},
        {"yes", [](auto& p) { p.putString("enableModifier", "yes"); }, false},
        {"real 1.0", [](auto& p) { p.putDouble("enableModifier", 1.0); }, false},
        {"list", [](auto& p) { p.putDynamic("enableModifier", QStringList{"1"}); }, false},
        {"missing", [](auto&) {}, false},
    };
    SyncSettingHelper helper(preferences);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preferences->removeKey("enableModifier");
        c.store(*preferences);
        EXPECT_EQ(helper.checkForRequiredSetting("enableModifier"), c.on);
        const auto kept = typeNamesOf(helper.filterBySettings({std::make_shared<FakeStep<SyncModifiers>>(),
                                                              std::make_shared<FakeStep<SyncBrand>>()}));
        EXPECT_EQ(kept, c.on ? QStringList({"SyncModifiers", "SyncBrand"}) : QStringList({"SyncBrand"}));
    }
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back().message, "Setting enableModifier is null");
}

namespace {
class PlanNamelessGate : public FakeStep<SyncChannel> {
public:
    std::optional<QString> settingName() const override { return std::nullopt; }
};
}  // namespace

TEST_F(DownloadPlanTest, AGatedStepWithoutASettingNameFailsTheFilter) {
    try {
        SyncSettingHelper(preferences).filterBySettings({std::make_shared<PlanNamelessGate>()});
        ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "SyncChannel requires setting but settingName is missing");
    }
}

TEST_F(DownloadPlanTest, AnUnregisteredStepFailsTheList) {
    zt_core::ServiceLocator empty;
    EXPECT_THROW(SyncManager(empty).getBootstrapSyncUseCases(), zt_core::DependencyNotRegistered);
}

TEST(DownloadPlanNames, CaseFormsAndDisplayNames) {
    const struct {
        const char* name;
        const char* snake;
        const char* kebab;
    } cases[] = {
        {"HSNTaxSlab", "hsn_tax_slab", "hsn-tax-slab"},
        {"GlobalTypeInformation", "global_type_information", "global-type-information"},
        {"CounterUseCase", "counter_use_case", "counter-use-case"},
        {"SOSetting", "so_setting", "so-setting"},
        {"Product2Image", "product2_image", "product2-image"},
        {"Brand", "brand", "brand"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(syncSnakeCase(c.name), c.snake) << c.name;
        EXPECT_EQ(syncKebabCase(c.name), c.kebab) << c.name;
    }
    EXPECT_EQ(syncStepDisplayName("SyncCounterUseCase"), "CounterUseCase");
    EXPECT_EQ(syncStepDisplayName("SyncHSNTaxSlab"), "HSNTaxSlab");
}

TEST(DownloadPlanNames, TheDeveloperToolsNamesOfASteps) {
    EXPECT_EQ(FakeStep<SyncGlobalRemarks>().debugApiEndpoints(),
              QStringList({"globalremarks", "globalremarkss", "global_remarks", "global_remarkss", "global-remarks",
                           "global-remarkss"}));
    EXPECT_EQ(FakeStep<SyncCategory>().debugApiEndpoints(),
              QStringList({"category", "categorys", "category", "categorys", "category", "categorys", "categories",
                           "categories", "categories"}));
    EXPECT_EQ(FakeStep<SyncCategory>().debugTableNames(),
              QStringList({"category", "categorys", "category_entity", "categories"}));
    EXPECT_EQ(FakeStep<SyncHSNTaxSlab>().debugApiEndpoints(), QStringList{"getHSNCodeTaxSlabMapping"});
    EXPECT_EQ(FakeStep<SyncHSNTaxSlab>().debugTableNames(), QStringList{"hsn_code_tax_slab_mapping"});
    EXPECT_EQ(FakeStep<SyncHsnCode>().debugApiEndpoints(), QStringList{"getHSNCodeListIndia"});
    EXPECT_EQ(FakeStep<SyncHsnCode>().debugTableNames(), QStringList{"hsn_code_list"});
    EXPECT_EQ(FakeStep<SyncChannelPrice>().debugApiEndpoints(), QStringList({"getPriceListSummary", "price"}));
    EXPECT_EQ(FakeStep<SyncChannelPrice>().debugTableNames(),
              QStringList({"price_list_summary_entity", "custom_price_detail_entity"}));
    EXPECT_EQ(FakeStep<SyncProduct>().debugTableNames(), QStringList{"product_entity"});
    EXPECT_EQ(FakeStep<SyncCounterUseCase>().debugTableNames(),
              QStringList({"counter_use_case", "counter_use_cases", "counter_use_case_entity"}));
}

TEST(DownloadPlanNames, GroupsGatesAndPaging) {
    EXPECT_EQ(syncGroupFromId(7), SyncGroupEnum::uncategorized);
    EXPECT_EQ(syncGroupFromId(-1), SyncGroupEnum::uncategorized);
    EXPECT_EQ(syncGroupFromId(4), SyncGroupEnum::customer);
    EXPECT_EQ(toString(SyncGroupEnum::master), "SyncGroupEnum.master");
    EXPECT_EQ(syncStepCatalogue().size(), 49u);
    int gated = 0, paged = 0;
    for (const auto& info : syncStepCatalogue()) {
        gated += info.settingName != nullptr;
        paged += info.hasSubProgress;
    }
    EXPECT_EQ(gated, 10);
    EXPECT_EQ(paged, 3);
    FakeStep<SyncSOSetting> so;
    EXPECT_EQ(so.groupId(), 3);
    EXPECT_TRUE(so.requiresSetting());
    EXPECT_EQ(so.settingName(), QString("enableSalesOrder"));
    FakeStep<SyncEmployeeRole> role;
    EXPECT_EQ(role.groupId(), -1);
    EXPECT_FALSE(role.requiresSetting());
    EXPECT_EQ(role.settingName(), std::nullopt);
    EXPECT_TRUE(FakeStep<SyncCustomer>().hasSubProgress());
    EXPECT_EQ(FakeStep<SyncCustomer>().groupId(), 4);
}
