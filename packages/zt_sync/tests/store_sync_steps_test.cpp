/*
 * Runs the store download steps against the simulated back office and a real database file,
 * comparing requests, stored rows and preferences with the demo data. Small maker functions build
 * a step from an injected repository and the shared session, so one test can run many steps from a
 * table and alter the session between them. The device step reports to a recording object of its
 * own, which leaves the session's device id as it was. Further tests cover missing ids, failed
 * calls, writes refused midway through SQL triggers, the special rules of three steps, and reading
 * a stored store back.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "zt_core/locale/language_prefs.h"
#include "zt_core/models/store/chain_response.h"
#include "zt_core/network/error_response.h"
#include "zt_core/services/connectivity_source.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/printer_repository.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_data_source/tests/simulator_database_fixture.h"
#include "zt_database/daos/chain_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_sync/config/sync_module.h"
#include "zt_sync/download/get_store_detail.h"
#include "zt_sync/download/store_sync_steps.h"

using namespace zt_sync;
using zt_core::Json;
using zt_testing::await;

namespace {

// Every value is a plain field, so a test can clear one, and assigning a fresh object through the
// shared pointer restores them all for steps that already hold the session.
class StoreStepsSession : public SyncSession {
public:
    std::optional<qint64> chain = 3;
    std::optional<qint64> store = 11;
    std::optional<QString> device = QStringLiteral("7");
    std::optional<QString> serial = QStringLiteral("SIM-11-1");
    std::optional<QString> user = QStringLiteral("2");
    zt_core::Industry currentIndustry;
    std::optional<qint64> chainID() const override { return chain; }
    std::optional<qint64> storeID() const override { return store; }
    std::optional<QString> deviceId() const override { return device; }
    std::optional<QString> serialNumber() const override { return serial; }
    std::optional<QString> userId() const override { return user; }
    zt_core::Industry industry() const override { return currentIndustry; }
};

// What the device step hands the session.
class StoreStepsDevice : public SyncDeviceSession {
public:
    // Keeps the last pair and counts the calls, so a test can tell a step that never reported from
    // one that reported empty text.
    void setDevice(const QString& deviceId, const QString& deviceType) override {
        id = deviceId;
        type = deviceType;
        ++calls;
    }
    QString id;
    QString type;
    int calls = 0;
};

// Always online: the outbox behind the order repository never waits.
class StoreStepsOnline : public zt_core::ConnectivitySource {
public:
    zt_core::ConnectivityKinds current() const override { return {zt_core::ConnectivityKind::wifi}; }
};

// The simulator, a real database file and the repository modules (with the
// outbox the order repository is built over), and a session of the demo
// retail store on its first terminal.
class StoreStepsTest : public zt_data_source::sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        SyncModuleSettings sync;
        // Has to be set before the module is built from these settings on the next line.
        sync.connectivity = [] { return std::make_shared<StoreStepsOnline>(); };
        await(SyncModule(sync).provide());
        session = std::make_shared<StoreStepsSession>();
        device = std::make_shared<StoreStepsDevice>();
        // Works on the fixture's preference file and is handed to the languages step, so the list
        // the step stores can be read back here.
        languages = std::make_shared<zt_core::LanguagePrefs>(preferences);
        // One printer of this terminal at the back office.
        office->state().printersByDevice[QStringLiteral("7")] = {
            Json{{"printerID", 5}, {"deviceID", 7}, {"storeID", 11}, {"printerName", "Front desk"}, {"isActive", 1}}};
    }

    // Both types have to be named by the caller, since no argument reveals them. The lambda holds
    // this and reads the repository and session when called, so it must not outlive the fixture.
    template <typename Step, typename Repository>
    std::function<std::shared_ptr<SyncUseCase>()> plain() {
        return [this] { return std::make_shared<Step>(inject<Repository>(), session); };
    }
    // The recording device object is separate from the session. After this step the session still
    // answers 7, which is why the printers case later in the table asks v1/merchant/7 and not the
    // new id.
    std::function<std::shared_ptr<SyncUseCase>()> deviceStep() {
        return [this] { return std::make_shared<SyncDevice>(inject<zt_data_source::CoreRepository>(), session, device); };
    }
    // Needs the chain accessor because the country in its request comes from the stored chain row,
    // not from the session.
    std::function<std::shared_ptr<SyncUseCase>()> languagesStep() {
        return [this] {
            return std::make_shared<SyncLanguages>(inject<zt_data_source::LanguagesRepository>(), languages,
                                                   inject<zt_database::ChainDao>(), session);
        };
    }
    // Needs the order accessor because a running order in the database can keep this step from
    // asking at all.
    std::function<std::shared_ptr<SyncUseCase>()> lastOrderStep() {
        return [this] {
            return std::make_shared<SyncLastOrder>(inject<zt_data_source::OrderRepository>(),
                                                   inject<zt_database::OrderDao>(), session);
        };
    }

    int rowsIn(const std::string& table) {
        const std::string sql = "SELECT COUNT(*) FROM \"" + table + "\"";
        return await(db->run([sql](SQLite::Database& d) { return d.execAndGet(sql).getInt(); }));
    }
    // Goes through the same database object as rowsIn, and the TEMP triggers made here act on the
    // steps' writes because those share the connection. The 0 is merely a value for run to hand
    // back.
    void sql(const std::string& statement) {
        await(db->run([statement](SQLite::Database& d) {
            d.exec(statement);
            return 0;
        }));
    }
    // Gives the body of the latest matching request. With no such request the result is empty, so
    // a comparison with an expected body fails instead of reading past an empty list.
    QByteArray lastBody(const QByteArray& method, const QString& path) {
        const auto seen = office->requests(method, path);
        return seen.empty() ? QByteArray() : seen.back().body;
    }

    std::shared_ptr<StoreStepsSession> session;
    std::shared_ptr<StoreStepsDevice> device;
    std::shared_ptr<zt_core::LanguagePrefs> languages;
};

}  // namespace

TEST_F(StoreStepsTest, EachStepStoresWhatTheBackOfficeSendsAndASecondRunKeepsTheCount) {
    using namespace zt_data_source;
    // The cases share one database and their order matters. The store case finds the two rows of
    // the stores case and still counts 2, as store 11 is one of them. The languages case needs the
    // chain row stored earlier: without its country the back office sends 1 language, not 2.
    const struct {
        const char* name;
        std::function<std::shared_ptr<SyncUseCase>()> make;
        QByteArray method;
        const char* path;
        // A function and not a table name, because some steps write preferences or the language
        // list. A missing preference reads as -1, so the 0 expected for the last order has to have
        // been written.
        std::function<int()> stored;
        int expected;
    } cases[] = {
        {"settings", plain<SyncSetting, CoreRepository>(), "GET", "v1/merchant/3/getAppSettings",
         [this] { return static_cast<int>(preferences->getInt("enableCounterManagement").value_or(-1)); }, 1},
        // Admin, Anna and Meera work in store 11; Ravi only in 12.
        {"staff", plain<SyncEmployee, UserRepository>(), "GET", "v1/merchant/11/employees",
         [this] { return rowsIn("employee_entity"); }, 3},
        {"staff permission links", plain<SyncEmployee, UserRepository>(), "GET", "v1/merchant/11/employees",
         [this] { return rowsIn("users_permissions_mapping_entity"); }, 6},
        // Selling, managing the day, reverting it and real-time discounts;
        // three restrictions given to nobody.
        {"permissions", plain<SyncEmployeePermission, UserRepository>(), "GET", "v1/merchant/11/permissions",
         [this] { return rowsIn("permission_entity"); }, 9},
        {"roles", plain<SyncEmployeeRole, UserRepository>(), "GET", "v1/merchant/11/getRoles",
         [this] { return rowsIn("role_entity"); }, 3},
        // The session's user's counter and the free one of their store.
        {"counters", plain<SyncCounterUseCase, CoreRepository>(), "GET", "v1/merchant/3/fetchStoreCounters",
         [this] { return rowsIn("counter_entity"); }, 2},
        {"chain", plain<SyncChain, ChainRepository>(), "GET", "v1/merchant/3/getChainInfo",
         [this] { return rowsIn("chain_entity"); }, 1},
        {"stores", plain<SyncStores, StoreRepository>(), "GET", "v1/merchant/3/getStoreListApp",
         [this] { return rowsIn("store_entity"); }, 2},
        {"store", plain<SyncStore, StoreRepository>(), "GET", "v1/merchant/11/getStoreInfo",
         [this] { return rowsIn("store_entity"); }, 2},
        {"device", deviceStep(), "GET", "v1/merchant/11/devices/SIM-11-1", [this] { return rowsIn("device_entity"); }, 1},
        {"remarks", plain<SyncGlobalRemarks, CoreRepository>(), "GET", "v1/merchant/3/getRemarksApp",
         [this] { return rowsIn("global_remark_entity"); }, 7},
        // The demo chain has no receipt layout.
        {"receipts", plain<SyncReceiptSetting, ReceiptSettingRepository>(), "GET",
         "v1/merchant/3/getPrintReceiptSettingsInfoApp", [this] { return rowsIn("receipt_entity"); }, 0},
        {"printers", plain<SyncPrinter, PrinterRepository>(), "GET", "v1/merchant/7/getPrinters",
         [this] { return rowsIn("printers"); }, 1},
        {"printer routing", plain<SyncPrinterConfiguration, PrinterConfigurationRepository>(), "GET",
         "v1/merchant/3/getPrinterConfigs", [this] { return rowsIn("printer_configuration_entity"); }, 1},
        {"payment terminals", plain<SyncMappedPaymentTerminals, MappedPaymentTerminalRepository>(), "POST",
         "v1/merchant/3/getMappedPaymentTerminals", [this] { return rowsIn("mapped_payment_terminal_entity"); }, 1},
        {"languages", languagesStep(), "POST", "v2/merchant/fetchLanguages",
         [this] { return static_cast<int>(languages->getList().size()); }, 2},  // English and Hindi for an Indian chain
        {"last order", lastOrderStep(), "GET", "v1/merchant/11/lastorder",
         [this] { return static_cast<int>(preferences->getInt("lastInvoiceNumber").value_or(-1)); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases may ask the same path, as both staff cases do, so the log is emptied to count
        // one run.
        office->clearRequests();
        auto step = c.make();
        await(step->call());
        EXPECT_EQ(office->requests(c.method, QString::fromLatin1(c.path)).size(), 1u);
        EXPECT_EQ(c.stored(), c.expected);
        // The count must match the fixed number again, so a rerun may neither double the rows nor
        // lose any.
        auto again = c.make();
        await(again->call());
        EXPECT_EQ(c.stored(), c.expected);
    }
    // The back office's id for serial SIM-11-1 reaches both the device object and the preference
    // file.
    EXPECT_EQ(device->id, QStringLiteral("1101"));
    EXPECT_EQ(preferences->getString("device_no"), QStringLiteral("1101"));
}

TEST_F(StoreStepsTest, TheRequestsCarryTheSessionAsTheBackOfficeExpectsIt) {
    using namespace zt_data_source;
    // With a user, the counters are asked for that user only.
    await(plain<SyncCounterUseCase, CoreRepository>()()->call());
    // The user travels in a header, not in the path.
    EXPECT_EQ(office->requests("GET", "v1/merchant/3/fetchStoreCounters").back().header("userID"), QByteArray("2"));
    await(plain<SyncMappedPaymentTerminals, MappedPaymentTerminalRepository>()()->call());
    // Compared as raw text, so the order of the keys counts too, and both ids have to be sent as
    // strings.
    EXPECT_EQ(lastBody("POST", "v1/merchant/3/getMappedPaymentTerminals"), R"({"principleDeviceID":"7","chainID":"3"})");

    // A session without chain, user and device: settings and counters ask
    // chain 0, the terminals name the device "null".
    session->chain.reset();
    session->user.reset();
    session->device.reset();
    office->clearRequests();
    await(plain<SyncSetting, CoreRepository>()()->call());
    await(plain<SyncCounterUseCase, CoreRepository>()()->call());
    EXPECT_EQ(office->requests("GET", "v1/merchant/0/getAppSettings").size(), 1u);
    // Stops the test here if nothing was sent, because the next line takes the last element of
    // this list.
    ASSERT_EQ(office->requests("GET", "v1/merchant/0/fetchStoreCounters").size(), 1u);
    EXPECT_TRUE(office->requests("GET", "v1/merchant/0/fetchStoreCounters").back().header("userID").isEmpty());
    // Unlike settings and counters, the terminals step refuses to run without a chain, so the
    // chain comes back and just the device stays absent.
    session->chain = 3;
    await(plain<SyncMappedPaymentTerminals, MappedPaymentTerminalRepository>()()->call());
    EXPECT_EQ(lastBody("POST", "v1/merchant/3/getMappedPaymentTerminals"), R"({"principleDeviceID":"null","chainID":"3"})");
}

TEST_F(StoreStepsTest, AMissingSessionIdFailsTheStepBeforeItsRequestAndAFailedCallKeepsTheRows) {
    using namespace zt_data_source;
    // Stores the 7 remarks that the failed call at the end of this test must leave in place.
    await(plain<SyncGlobalRemarks, CoreRepository>()()->call());
    const struct {
        const char* name;
        std::function<std::shared_ptr<SyncUseCase>()> make;
        // Takes one id out of an otherwise complete session, so the error can be put down to that
        // id.
        std::function<void()> drop;
    } missing[] = {
        {"staff without store", plain<SyncEmployee, UserRepository>(), [this] { session->store.reset(); }},
        {"device without store", deviceStep(), [this] { session->store.reset(); }},
        {"last order without store", lastOrderStep(), [this] { session->store.reset(); }},
        {"chain without chain", plain<SyncChain, ChainRepository>(), [this] { session->chain.reset(); }},
        {"remarks without chain", plain<SyncGlobalRemarks, CoreRepository>(), [this] { session->chain.reset(); }},
        {"terminals without chain", plain<SyncMappedPaymentTerminals, MappedPaymentTerminalRepository>(),
         [this] { session->chain.reset(); }},
        {"printers without device", plain<SyncPrinter, PrinterRepository>(), [this] { session->device.reset(); }},
    };
    for (const auto& c : missing) {
        SCOPED_TRACE(c.name);
        *session = StoreStepsSession();
        // Runs after the session was restored, so an id dropped by the case before does not carry
        // over.
        c.drop();
        office->clearRequests();
        // The step is made inside the check, so an error raised while making it would count as
        // well.
        EXPECT_THROW(await(c.make()->call()), MissingSessionValueError);
        EXPECT_TRUE(office->requests().empty());
    }
    *session = StoreStepsSession();
    // The session is whole again, so this failure comes from the reply and has to surface as a
    // different error type than a missing id.
    ASSERT_TRUE(office->addFault(QStringLiteral("GET v1/merchant/*/getRemarksApp=status:503")));
    EXPECT_THROW(await(plain<SyncGlobalRemarks, CoreRepository>()()->call()), zt_core::ErrorResponse);
    EXPECT_EQ(rowsIn("global_remark_entity"), 7);
}

// Each case runs the step, adds a stale row, makes the next write fail and expects nothing to have
// changed; then it lifts the refusal and expects the stale row to go.
TEST_F(StoreStepsTest, AWriteThatFailsMidwayLeavesTheRowsOfTheRunBefore) {
    using namespace zt_data_source;
    const struct {
        const char* name;
        std::function<std::shared_ptr<SyncUseCase>()> make;
        // A row of the earlier run that the new reply no longer names.
        const char* earlier;
        // The counter trigger refuses one counter of the reply, 111, whatever was written before
        // it. The staff trigger waits for an update, since the first run has already stored the
        // staff and the second one writes over those rows.
        const char* refusal;
        const char* table;
        // What the step stores plus the stale row: 2 counters and 1 make 3, 6 permission links and
        // 1 make 7.
        int rowsBefore;
    } cases[] = {
        // The counters are emptied and written in one transaction.
        {"counters", plain<SyncCounterUseCase, CoreRepository>(),
         "INSERT INTO counter_entity (counter_i_d, counter_name, is_available, is_active, user_i_d) "
         "VALUES (77, 'Old counter', 1, 1, 2)",
         "CREATE TEMP TRIGGER store_steps_refuse BEFORE INSERT ON counter_entity WHEN NEW.counter_i_d = 111 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "counter_entity", 3},
        // The permission links are replaced in the transaction that writes the
        // staff: a refused staff row keeps the old links too.
        {"staff", plain<SyncEmployee, UserRepository>(),
         "INSERT INTO users_permissions_mapping_entity (user_i_d, permission_i_d) VALUES (99, 9)",
         "CREATE TEMP TRIGGER store_steps_refuse BEFORE UPDATE ON employee_entity "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "users_permissions_mapping_entity", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        await(c.make()->call());
        sql(c.earlier);
        // Confirms the starting point; without the stale row the later comparison would prove
        // nothing about the rollback.
        ASSERT_EQ(rowsIn(c.table), c.rowsBefore);
        sql(c.refusal);
        // ABORT takes back just the refused statement. The emptied table comes back only if the
        // whole transaction is rolled back, and the count on the next line shows that.
        EXPECT_ANY_THROW(await(c.make()->call()));
        EXPECT_EQ(rowsIn(c.table), c.rowsBefore);
        // Both cases use this trigger name, so it has to be gone before the next one creates its
        // own, and before the run below can succeed.
        sql("DROP TRIGGER store_steps_refuse");
        await(c.make()->call());
        // The stale row is gone and the step's own rows are back, for the counters 3 - 1 = 2.
        EXPECT_EQ(rowsIn(c.table), c.rowsBefore - 1) << "the next run replaces the table";
    }
}

TEST_F(StoreStepsTest, TheDeviceTheLanguagesAndTheLastOrderFollowTheirOwnRules) {
    // A serial the back office does not know: nothing stored, the session's
    // device stays.
    session->serial = QStringLiteral("UNKNOWN-1");
    // An unknown serial is not an error: the call returns normally and merely stores nothing.
    await(deviceStep()()->call());
    EXPECT_EQ(device->calls, 0);
    EXPECT_EQ(rowsIn("device_entity"), 0);

    // The stored chain's country, trimmed, narrows the language list; a blank
    // country, a chain with no row or no chain at all ask without one.
    const struct {
        const char* storedCountry;
        // The stored row is that of chain 3 in every case. A session on chain 4 finds no row, and
        // one without a chain has none to look for.
        std::optional<qint64> sessionChain;
        const char* body;
        std::size_t languagesKept;
    } countries[] = {
        {" IN ", 3, R"({"country":"IN"})", 2},
        {"   ", 3, "{}", 1},
        {"IN", 4, "{}", 1},
        {"IN", std::nullopt, "{}", 1},
    };
    for (const auto& c : countries) {
        SCOPED_TRACE(c.storedCountry);
        // Writes chain 3 again on every pass, so the country read by the step is the one of this
        // case and not of the pass before.
        await(inject<zt_database::ChainDao>()->insertDto(
            zt_core::ChainDTO::fromJson(Json{{"chainID", 3}, {"regAddCountry", c.storedCountry}})));
        session->chain = c.sessionChain;
        // A missing chain does not fail this step, unlike the chain and remarks steps; it asks
        // without a country.
        await(languagesStep()()->call());
        EXPECT_EQ(lastBody("POST", "v2/merchant/fetchLanguages"), QByteArray(c.body));
        // The list drops from 2 to 1 after the first pass, so the step replaces the stored list
        // and does not add to it.
        EXPECT_EQ(languages->getList().size(), c.languagesKept);
    }
    session->chain = 3;

    // A fine-dining terminal holding a running order keeps its numbers.
    session->currentIndustry = {zt_core::IndustryType::food, zt_core::IndustrySubType::dedododi};
    office->clearRequests();
    await(lastOrderStep()()->call());
    EXPECT_EQ(office->requests("GET", "v1/merchant/11/lastorder").size(), 1u) << "no running order yet";
    sql("INSERT INTO order_entity (order_i_d, table_i_d, order_type, order_status, customer_details, "
        "billing_user_i_d, billing_user_name) VALUES ('O-1', 4, 'DINE_IN', 'ORDER_RUNNING', '{}', 2, 'Anna')");
    office->clearRequests();
    await(lastOrderStep()()->call());
    // With the order in place the step ends without an error and without a request.
    EXPECT_TRUE(office->requests().empty());
    // The running order is still stored and just the industry changes, so the request returning
    // shows that the step needs both conditions to skip.
    session->currentIndustry = {zt_core::IndustryType::food, zt_core::IndustrySubType::qsr};
    await(lastOrderStep()()->call());
    EXPECT_EQ(office->requests("GET", "v1/merchant/11/lastorder").size(), 1u);
}

TEST_F(StoreStepsTest, TheStoredStoreReadsAsAResultAndAMissingOneAsAnError) {
    // Stores the row that the lookups below read: 11 is the session's store, while 99 was never
    // downloaded.
    await(plain<SyncStore, zt_data_source::StoreRepository>()()->call());
    GetStoreDetail detail(inject<zt_data_source::StoreRepository>());
    const auto found = await(detail.call(11));
    // Checked with an assertion that ends the test, because std::get throws when the variant holds
    // the other alternative.
    ASSERT_TRUE(zt_core::isResult(found));
    EXPECT_EQ(std::get<zt_core::Result<zt_core::StoreDetail>>(found).data.storeName, QStringLiteral("Demo Retail"));
    const auto missing = await(detail.call(99));
    ASSERT_FALSE(zt_core::isResult(missing));
    // The message carries the id that was asked for.
    EXPECT_EQ(std::get<zt_core::Error<zt_core::StoreDetail>>(missing).message,
              QStringLiteral("Store not found with store id : 99"));
    // getStore reports the same missing store as an empty optional, where call gives an error with
    // a message.
    EXPECT_FALSE(await(detail.getStore(99)).has_value());
    EXPECT_TRUE(await(detail.getStore(11)).has_value());
}
