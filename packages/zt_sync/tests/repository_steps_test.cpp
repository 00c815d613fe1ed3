/*
 * Runs download steps against a simulated back office and a real database file, then judges them
 * by the requests that arrived and the rows that stayed. The fixture fills the process locator
 * with preferences, network services, accessors and repositories, and a step is built from a
 * repository taken from there plus a session the test shares with it. Changing the session between
 * steps therefore changes what the next step sends. The tests check the requested path and a
 * repeatable row count, that a failed step keeps the stored rows, and that a table layout is
 * replaced whole or not at all.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_data_source/repository/inventory_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/state_repository.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/network/third_party/postal_api_provider.h"
#include "zt_network/tests/network_fixture.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_sync/download/sync_table_data.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_database/daos/table_dao.h"
#include "zt_testing/database/test_database.h"

using namespace zt_sync;
using zt_core::CoreDependencyInjection;
using zt_testing::await;

namespace {

// The ids are plain fields, so a test can clear or change one through the shared pointer after the
// session has been handed out. Serial number and user id are absent throughout.
class StepsSession : public SyncSession {
public:
    // Chain, store and device hold three different numbers, so the number in a request path tells
    // which of them the step used.
    std::optional<qint64> chain = 3;
    std::optional<qint64> store = 11;
    std::optional<QString> device = QStringLiteral("7");
    std::optional<qint64> chainID() const override { return chain; }
    std::optional<qint64> storeID() const override { return store; }
    std::optional<QString> deviceId() const override { return device; }
    std::optional<QString> serialNumber() const override { return std::nullopt; }
    std::optional<QString> userId() const override { return std::nullopt; }
    zt_core::Industry industry() const override { return {}; }
};

// Hides the Step and Repository types behind one signature, so that steps of different classes fit
// in one table or loop. The repository is looked up when the returned function is called, not when
// it is made, so that call needs a locator already filled by SetUp.
template <typename Step, typename Repository>
std::function<std::shared_ptr<SyncUseCase>(std::shared_ptr<SyncSession>)> stepsMaker() {
    return [](std::shared_ptr<SyncSession> session) -> std::shared_ptr<SyncUseCase> {
        return std::make_shared<Step>(CoreDependencyInjection::inject<Repository>(), std::move(session));
    };
}

// The simulator, a signed-in preference file, a database file, and the
// network, accessor and repository modules in the process locator.
class RepositoryStepsTest : public zt_network::testing::NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        // The same three ids as StepsSession holds, so the preference file and the session
        // describe one terminal.
        preferences->putInt("chain_id", 3);
        preferences->putInt("store_id", 11);
        preferences->putString("device_no", "7");
        preferences->putString("token", signIn());
        // The reset has to come before the registrations below, which it would otherwise drop; it
        // also clears what an earlier test left in the process.
        await(CoreDependencyInjection::reset());
        zt_testing::useTestDatabase(folder.path());
        zt_database::DbHelper::instance().init();
        CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        module = std::make_shared<zt_network::NetworkModule>(settings());
        // The factories capture a copy of the shared pointer instead of the fixture, so the
        // network module lives for as long as the locator holds them.
        auto m = module;
        CoreDependencyInjection::registerFactory<zt_network::ApiService>([m] { return m->buildApiService(); });
        CoreDependencyInjection::registerFactory<zt_network::PostalApiService>([m] { return m->buildPostalService(); });
        await(zt_database::DaoUseCaseModule().provide());
        await(zt_data_source::RepositoryModule(CoreDependencyInjection::locator()).provide());
        session = std::make_shared<StepsSession>();
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped early, and then there may be no open database to
        // clear.
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
        await(CoreDependencyInjection::reset());
        NetworkFixture::TearDown();
    }

    // The table name is pasted into the statement because SQL cannot bind a name as a parameter,
    // so pass a known table name. The lambda owns its copy of the text and does not depend on this
    // frame.
    int rowsIn(const QString& table) {
        const std::string sql = "SELECT COUNT(*) FROM \"" + table.toStdString() + "\"";
        return await(zt_database::DbHelper::instance().db()->run(
            [sql](SQLite::Database& d) { return d.execAndGet(sql).getInt(); }));
    }

    std::shared_ptr<zt_network::NetworkModule> module;
    std::shared_ptr<StepsSession> session;
};

}  // namespace

TEST_F(RepositoryStepsTest, EachStepFillsItsTableFromTheDemoDataAndASecondRunKeepsTheCount) {
    using namespace zt_data_source;
    // The number in a path shows which id the step must pick: 3 is the chain, 11 the store and 7
    // the device. A payment config step that sent the store would ask v1/merchant/11 and miss its
    // row here.
    const struct {
        const char* name;
        std::function<std::shared_ptr<SyncUseCase>(std::shared_ptr<SyncSession>)> make;
        const char* table;
        const char* path;
    } cases[] = {
        {"state", stepsMaker<SyncState, StateRepository>(), "state_entity", "v1/merchant/3/stateList"},
        {"warehouse", stepsMaker<SyncWarehouse, InventoryRepository>(), "warehouses_entity", "v1/merchant/3/getWarehouses"},
        {"days", stepsMaker<SyncDaysInfo, DaysInfoRepository>(), "days_info_entity", "v1/merchant/11/lastDay"},
        {"shifts", stepsMaker<SyncShiftDetails, ShiftInfoRepository>(), "shift_info_entity", "v1/merchant/11/lastBatch"},
        {"payments", stepsMaker<SyncPaymentInformation, PaymentAndAccountRepository>(),
         "global_type_payment_account_i_d_mapping_entity", "v1/merchant/11/payments"},
        {"accounts", stepsMaker<SyncAccountInformation, PaymentAndAccountRepository>(), "account_information_entity",
         "v1/merchant/11/accounts"},
        {"global types", stepsMaker<SyncGlobalTypeInformation, PaymentAndAccountRepository>(), "global_type_entity",
         "v1/merchant/11/global"},
        {"payment configs", stepsMaker<SyncPaymentConfig, PaymentAndAccountRepository>(), "payment_config_entity",
         "v1/merchant/7/getPaymentDeviceConfig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied per case and read before the second run, so the expected single
        // request belongs to the first run alone.
        office->clearRequests();
        auto step = c.make(session);
        await(step->call());
        EXPECT_EQ(office->requests("GET", QString::fromLatin1(c.path)).size(), 1u);
        const int first = rowsIn(QString::fromLatin1(c.table));
        // A new step object, so nothing remembered by the first one can explain the equal count.
        // Rows added beside the old ones would turn a count of 4 into 8.
        auto again = c.make(session);
        await(again->call());
        EXPECT_EQ(rowsIn(QString::fromLatin1(c.table)), first);
    }
    // Two empty tables would also compare equal above, 0 with 0, so these two are checked to hold
    // rows.
    EXPECT_GT(rowsIn("state_entity"), 0);
    EXPECT_GT(rowsIn("global_type_payment_account_i_d_mapping_entity"), 0);
}

TEST_F(RepositoryStepsTest, AMissingSessionIdOrAFailedCallFailsTheStepAndKeepsTheRows) {
    using namespace zt_data_source;
    await(stepsMaker<SyncState, StateRepository>()(session)->call());
    const int states = rowsIn("state_entity");
    // The session is shared, so this reaches the steps made below. All three ids go at once: the
    // loop shows that a step refuses, not which id it missed.
    session->chain.reset();
    session->store.reset();
    session->device.reset();
    office->clearRequests();
    for (auto make : {stepsMaker<SyncState, StateRepository>(), stepsMaker<SyncVendors, InventoryRepository>(),
                      stepsMaker<SyncDaysInfo, DaysInfoRepository>(),
                      stepsMaker<SyncPaymentConfig, PaymentAndAccountRepository>()}) {
        auto step = make(session);
        EXPECT_THROW(await(step->call()), MissingSessionValueError) << step->typeName().toStdString();
    }
    // An empty log proves that the ids are checked before anything is sent.
    EXPECT_TRUE(office->requests().empty());
    // With the chain back the step gets as far as its request, and the 503 is what fails it. The
    // star in the fault stands for the chain id in the path.
    session->chain = 3;
    ASSERT_TRUE(office->addFault(QStringLiteral("GET v1/merchant/*/stateList=status:503")));
    EXPECT_THROW(await(stepsMaker<SyncState, StateRepository>()(session)->call()), zt_core::ErrorResponse);
    EXPECT_EQ(rowsIn("state_entity"), states);
}

// The restaurant store's layout replaces the stored one whole; a failed call
// or a write that is refused half-way keeps what the floor screen had.
TEST_F(RepositoryStepsTest, TheTableLayoutReplacesTheStoredOneInOneTransaction) {
    using zt_data_source::TableRepository;
    // Store 12 travels in the body as a string, while the path carries chain 3.
    session->store = 12;
    auto tables = CoreDependencyInjection::inject<zt_database::TableDao>();
    // Table 99 is not in the demo layout, so its absence after the download shows that old rows
    // were removed and not merged with the new ones.
    await(tables->insertDto(zt_core::TableDTO::fromJson(zt_core::Json{{"tableID", 99}, {"tableName", "Old"}})));
    await(stepsMaker<SyncTableData, TableRepository>()(session)->call());
    const auto sent = office->requests("POST", QStringLiteral("v1/merchant/3/getTableLayout"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(zt_core::Json::parse(sent.front().body.toStdString()).dump(), R"({"storeID":"12"})");
    EXPECT_EQ(rowsIn("table_entity"), 16);
    EXPECT_EQ(rowsIn("floor_entity"), 2);
    EXPECT_EQ(rowsIn("room_entity"), 4);
    EXPECT_FALSE(await(tables->getTableByTableId(99)).has_value());

    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/getTableLayout=status:503")));
    EXPECT_THROW(await(stepsMaker<SyncTableData, TableRepository>()(session)->call()), zt_core::ErrorResponse);
    EXPECT_EQ(rowsIn("table_entity"), 16);
    office->clearFaults();

    // The rooms are written last: one refused room undoes the emptying too.
    await(zt_database::DbHelper::instance().db()->run([](SQLite::Database& d) {
        // ABORT undoes just the refused insert and leaves the transaction open, so the counts
        // below hold only if the writer rolls everything back. A TEMP trigger belongs to the
        // connection that made it, hence the same database object as the step writes through.
        d.exec("CREATE TEMP TRIGGER refuse_rooms BEFORE INSERT ON room_entity BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }));
    EXPECT_ANY_THROW(await(stepsMaker<SyncTableData, TableRepository>()(session)->call()));
    EXPECT_EQ(rowsIn("table_entity"), 16);
    EXPECT_EQ(rowsIn("floor_entity"), 2);
    EXPECT_EQ(rowsIn("room_entity"), 4);

    // The store is still set; the missing chain alone stops the step before its request.
    session->chain.reset();
    office->clearRequests();
    EXPECT_THROW(await(stepsMaker<SyncTableData, TableRepository>()(session)->call()), MissingSessionValueError);
    EXPECT_TRUE(office->requests().empty());
}
