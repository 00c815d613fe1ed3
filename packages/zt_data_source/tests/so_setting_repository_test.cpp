/*
 * Checks the sales order settings from storage to engine: rows stored and read back, their
 * download from the simulator, and the merged result with its cache. The fixture prepares a
 * signed-in session, a database file and the locator, in that order, and each test fetches
 * repository, provider or helper from the locator. Storing and downloading are separate calls.
 * Rows are built by soSettingRow() so that they differ only in what a test is about.
 */
#include <gtest/gtest.h>

#include "zt_core/network/error_response.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/implementation/so_setting_repository_impl.h"
#include "zt_database/daos/sales_order_config_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/tests/network_fixture.h"
#include "zt_testing/database/test_database.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

const QString kSoConfigPath = QStringLiteral("v1/merchant/3/billingConfig/getBillingConfigs");

// All rows share one key and the widest scope, so id, priority, settings and the active flag alone
// decide how they are treated. Going through fromJson() builds them the way a JSON record would be
// read.
zt_core::SalesOrderConfigDTO soSettingRow(qint64 id, qint64 priority, Json settings, bool active = true) {
    Json record{{"configID", id},           {"configKey", "K"},        {"serviceCode", "SALES_ORDER"},
                {"eventCode", "GENERATION"}, {"sourceType", "ALL"},     {"sourceID", -1},
                {"locationType", "ALL"},     {"locationID", -1},        {"classificationType", "ALL"},
                {"classificationID", -1},    {"priority", priority},    {"inheritanceStrategy", "MERGE"},
                {"isActive", active}};
    record["configJson"] = std::move(settings);
    return zt_core::SalesOrderConfigDTO::fromJson(record);
}

// The simulator, a preference file with a signed-in session, a database
// file, and a locator holding the client, the accessor and the three rows.
class SoSettingRepositoryTest : public zt_network::testing::NetworkFixture {
protected:
    // The base fixture comes first, as it provides the preferences, the folder and the sign-in
    // used here. The database path is set before init() opens it, and both factories are
    // registered before provide(), whose repositories draw on them.
    void SetUp() override {
        NetworkFixture::SetUp();
        preferences->putInt("chain_id", 3);
        preferences->putString("token", signIn());
        zt_testing::useTestDatabase(folder.path());
        zt_database::DbHelper::instance().init();
        module = std::make_shared<zt_network::NetworkModule>(settings());
        // The factory captures a shared pointer of its own, so the module lives as long as the
        // factory may still be called.
        auto m = module;
        locator.registerFactory<zt_network::ApiService>([m] { return m->buildApiService(); });
        locator.registerFactory<zt_database::SalesOrderConfigDao>(
            [] { return std::make_shared<zt_database::SalesOrderConfigDao>(zt_database::DbHelper::instance().db()); });
        await(RepositoryModule(locator).provide());
    }
    void TearDown() override {
        // The locator lets go of its objects before the database under them is cleared. The check
        // avoids clearing a database that was never opened.
        locator.reset();
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
        NetworkFixture::TearDown();
    }

    zt_core::ServiceLocator locator;
    std::shared_ptr<zt_network::NetworkModule> module;
};

}  // namespace

TEST_F(SoSettingRepositoryTest, StoredRowsAreReadWithoutACallAndOnlyWhileActive) {
    auto repository = locator.get<SOSettingRepository>();
    EXPECT_TRUE(await(repository->getSoConfigs()).empty());
    // Stored in the order 2, 1, 3 and expected back as 1, 2. Row 3 is inactive and is left out
    // although it has the lowest priority number.
    await(repository->insertSoConfigs({soSettingRow(2, 100, Json{{"A", 1}}), soSettingRow(1, 50, Json::object()),
                                       soSettingRow(3, 10, Json::object(), false)}));
    // Read through the provider and not the repository, which shows that both work on the same
    // stored rows.
    const auto rows = await(locator.get<zt_core::SalesOrderConfigProvider>()->getSalesOrderConfigs());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].configID, 1);
    EXPECT_EQ(rows[1].configJson.dump(), R"({"A":1})");
    EXPECT_TRUE(office->requests().empty());
}

TEST_F(SoSettingRepositoryTest, TheDownloadPostsTheOpenScopeForTheChain) {
    const auto reply = await(locator.get<SOSettingRepository>()->getSoConfigsFromNetwork(QStringLiteral("3")));
    EXPECT_EQ(reply.rows().size(), 4u) << "the demo chain's rows";
    const auto sent = office->requests("POST", kSoConfigPath);
    ASSERT_EQ(sent.size(), 1u);
    // The body equals that of a default request, so the chain travels in the path alone. Both
    // sides are dumped by the same library, which keeps spacing out of the comparison.
    EXPECT_EQ(Json::parse(sent.front().body.toStdString()).dump(), zt_core::GetSoConfigsRequest().toJson().dump());
}

TEST_F(SoSettingRepositoryTest, AFailedDownloadOrAnUnusableChainIdFails) {
    auto repository = locator.get<SOSettingRepository>();
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/billingConfig/getBillingConfigs=status:503")));
    EXPECT_THROW(await(repository->getSoConfigsFromNetwork(QStringLiteral("3"))), zt_core::ErrorResponse);
    office->clearFaults();
    // Clears the record of the failed download, so that the last check speaks only of the call
    // that follows.
    office->clearRequests();
    // Put into the path as it is, this id would lead to another address. It is refused with the
    // same error type before a request goes out.
    EXPECT_THROW(await(repository->getSoConfigsFromNetwork(QStringLiteral("3/../x"))), zt_core::ErrorResponse);
    EXPECT_TRUE(office->requests().empty());
}

TEST_F(SoSettingRepositoryTest, TheEngineIsOneInstanceOverTheStoredRowsUntilInvalidated) {
    auto helper = locator.get<zt_core::SalesOrderConfigHelper>();
    EXPECT_EQ(helper, locator.get<zt_core::SalesOrderConfigHelper>());
    auto repository = locator.get<SOSettingRepository>();
    // The higher priority number wins, key by key inside the nested object: allowed is false from
    // priority 200, and x, which only the other row has, is added to it.
    await(repository->insertSoConfigs({soSettingRow(1, 200, Json{{"PERMISSION", {{"allowed", false}}}}),
                                       soSettingRow(2, 100, Json{{"PERMISSION", {{"allowed", true}, {"x", 1}}}})}));
    const zt_core::SalesOrderConfigScope scope;
    auto first = await(helper->forOperation(QStringLiteral("SALES_ORDER"), zt_core::SalesOrderConfigEventCode::generation, scope));
    EXPECT_EQ(first.merged().dump(), R"({"PERMISSION":{"allowed":false,"x":1}})");
    // Rows stored afterwards count only once the engine drops its cache.
    await(repository->insertSoConfigs({soSettingRow(1, 200, Json::object(), false)}));
    auto cached = await(helper->forOperation(QStringLiteral("SALES_ORDER"), zt_core::SalesOrderConfigEventCode::generation, scope));
    EXPECT_EQ(cached.merged().dump(), first.merged().dump());
    helper->invalidate();
    auto fresh = await(helper->forOperation(QStringLiteral("SALES_ORDER"), zt_core::SalesOrderConfigEventCode::generation, scope));
    EXPECT_EQ(fresh.merged().dump(), R"({"PERMISSION":{"allowed":true,"x":1}})");
}
