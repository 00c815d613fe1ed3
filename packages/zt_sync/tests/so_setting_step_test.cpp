/*
 * Checks the sales order settings download against the simulated back office and a real database
 * file. The step and the settings helper work through one repository and one accessor, so rows a
 * test inserts directly also count in the merge. The helper keeps a merged result until the
 * download drops it, which makes the merged text the visible sign of a kept or a cleared cache.
 */
#include <gtest/gtest.h>

#include "zt_core/network/error_response.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_data_source/implementation/so_setting_repository_impl.h"
#include "zt_database/daos/sales_order_config_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/tests/network_fixture.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_testing/database/test_database.h"

using namespace zt_sync;
using zt_core::Json;
using zt_testing::await;

namespace {

// Just the chain can be changed; store 12 and device 7 are fixed.
class SoStepSession : public SyncSession {
public:
    std::optional<qint64> chain = 3;
    std::optional<qint64> chainID() const override { return chain; }
    std::optional<qint64> storeID() const override { return 12; }
    std::optional<QString> deviceId() const override { return QStringLiteral("7"); }
    std::optional<QString> serialNumber() const override { return std::nullopt; }
    std::optional<QString> userId() const override { return std::nullopt; }
    zt_core::Industry industry() const override { return {}; }
};

// The id doubles as the priority and all other selectors are the same, so rows made here compete
// for the same keys. The higher id wins: with 101 setting x to 1 and 102 setting it to 2, the
// merge gives 2.
zt_core::SalesOrderConfigDTO soStepRow(qint64 id, Json settings) {
    Json record{{"configID", id}, {"serviceCode", "SALES_ORDER"}, {"eventCode", "GENERATION"}, {"sourceType", "ALL"},
                {"locationType", "ALL"}, {"classificationType", "ALL"}, {"priority", id}, {"isActive", true}};
    record["configJson"] = std::move(settings);
    return zt_core::SalesOrderConfigDTO::fromJson(record);
}

// Builds its objects directly and needs no locator. The database helper is still shared by the
// whole process, so TearDown has to clear it.
class SoSettingStepTest : public zt_network::testing::NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        preferences->putString("token", signIn());
        zt_testing::useTestDatabase(folder.path());
        zt_database::DbHelper::instance().init();
        module = std::make_shared<zt_network::NetworkModule>(settings());
        dao = std::make_shared<zt_database::SalesOrderConfigDao>(zt_database::DbHelper::instance().db());
        repository = std::make_shared<zt_data_source::SOSettingRepositoryImpl>(module->buildApiService(), dao);
        helper = std::make_shared<zt_core::SalesOrderConfigHelper>(
            std::make_shared<zt_data_source::SalesOrderConfigProviderImpl>(repository),
            std::make_shared<zt_core::SalesOrderConfigSchemaLoader>());
        session = std::make_shared<SoStepSession>();
    }
    void TearDown() override {
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
        NetworkFixture::TearDown();
    }

    // Asks for the service and event that soStepRow writes, and returns compact text that a test
    // can compare whole or search for one key.
    QString merged() {
        auto resolved = await(helper->forOperation(QStringLiteral("SALES_ORDER"),
                                                   zt_core::SalesOrderConfigEventCode::generation, {}));
        return QString::fromStdString(resolved.merged().dump());
    }

    std::shared_ptr<zt_network::NetworkModule> module;
    std::shared_ptr<zt_database::SalesOrderConfigDao> dao;
    std::shared_ptr<zt_data_source::SOSettingRepositoryImpl> repository;
    std::shared_ptr<zt_core::SalesOrderConfigHelper> helper;
    std::shared_ptr<SoStepSession> session;
};

}  // namespace

TEST_F(SoSettingStepTest, TheDownloadKeepsStoredRowsAndDropsTheEnginesCache) {
    // Ids the simulator's four demo rows do not use.
    await(dao->insertDto(soStepRow(101, Json{{"A", {{"x", 1}}}})));
    // This first merge is also what fills the cache.
    EXPECT_EQ(merged(), R"({"A":{"x":1}})");
    // Written through the accessor, past the step, so nothing tells the helper that its result is
    // stale.
    await(dao->insertDto(soStepRow(102, Json{{"A", {{"x", 2}}}})));
    EXPECT_EQ(merged(), R"({"A":{"x":1}})");  // cached
    SyncSOSetting step(repository, helper, session);
    await(step.call());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/billingConfig/getBillingConfigs")).size(), 1u);
    EXPECT_EQ(await(dao->getModels()).size(), 6u);  // the reply's four beside the stored two: nothing was cleared
    // A search and not an equality, because the downloaded rows may bring keys of their own beside
    // A.
    EXPECT_TRUE(merged().contains(QStringLiteral(R"("A":{"x":2})"))) << merged().toStdString();
}

TEST_F(SoSettingStepTest, AMissingChainOrAFailedCallFailsTheStepAndKeepsTheRows) {
    await(dao->insertDto(soStepRow(1, Json::object())));
    session->chain.reset();
    // One step object serves both calls below. It reads the chain at call time, so setting the
    // chain later moves the failure from the missing id to the request.
    SyncSOSetting step(repository, helper, session);
    EXPECT_THROW(await(step.call()), MissingSessionValueError);
    EXPECT_TRUE(office->requests().empty());
    session->chain = 3;
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/billingConfig/getBillingConfigs=status:503")));
    EXPECT_THROW(await(step.call()), zt_core::ErrorResponse);
    // Still the one row inserted above: neither failure removed it or added any.
    EXPECT_EQ(await(dao->getModels()).size(), 1u);
}
