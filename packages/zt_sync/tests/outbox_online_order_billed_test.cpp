#include <gtest/gtest.h>

#include "outbox_test_support.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/sim_client.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_database/daos/order_dao.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_service.h"

namespace zt_sync {
namespace {

using zt_testing::await;
using zt_testing::spinUntil;

// An aggregator's order billed by a till that was killed under its post
// (its sale kept in the outbox, the money taken), and billed meanwhile by
// another till of the store. The back office refuses the kept sale as the
// online order's second bill: no resend can change that, so the task stops
// with the reason shown, saying the money taken needs to go back, and is
// never posted again; the other till's sale stays the one booking.
TEST_F(OutboxTest, AKeptSaleOfAnOnlineOrderBilledMeanwhileStopsAsNeedingItsMoneyBack) {
    backoffice_sim::BackOffice office;
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    zt_core::SharedPrefImpl::initSync(docs.file(QStringLiteral("preferences.json")));
    auto preferences = std::make_shared<zt_core::SharedPrefImpl>();
    // A booked sale's answer is read with the store's settings.
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
    const QString token = QStringLiteral("tok-online-billed");
    office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
    office.state().rejectKnownOrderIds = true;
    preferences->putString(QStringLiteral("token"), token);
    zt_network::NetworkModuleSettings settings;
    settings.baseUrl = office.baseUrl().toString();
    settings.preferences = preferences;
    const auto api = zt_network::NetworkModule(settings).buildApiService();
    zt_data_source::registerOrderSyncHandlers(*engine, api, std::make_shared<zt_database::OrderDao>(db), preferences);

    const QString online = office.arriveOnlineOrder(11);
    ASSERT_FALSE(online.isEmpty());
    const auto sale = [&](const char* orderId) {
        zt_core::Json task = backoffice_sim::testing::orderBody(orderId, 11, 100, 118);
        task["PINumber"] = online.toStdString();
        task["storeId"] = 11;
        return task;
    };
    // The other till's sale of it, booked first.
    await(engine->enqueue(QStringLiteral("OR-OTHER-1"), false, sale("OR-OTHER-1")));
    ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }, 30000));
    ASSERT_TRUE(task(QStringLiteral("OR-OTHER-1")).isSynced);
    ASSERT_EQ(office.state().orders.count(QStringLiteral("OR-OTHER-1")), 1u);

    // The killed till's kept sale, sent at its next start.
    await(engine->enqueue(QStringLiteral("OR-KILLED-1"), false, sale("OR-KILLED-1")));
    ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }, 30000));
    const zt_database::SyncOutboxRecord kept = task(QStringLiteral("OR-KILLED-1"));
    EXPECT_FALSE(kept.isSynced);
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(kept)) << "retried " << kept.retryCount << " times";
    const QString reason = kept.lastError.value_or(QString());
    EXPECT_TRUE(reason.contains(QLatin1String("Online order already billed"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QLatin1String("give back"), Qt::CaseInsensitive)) << reason.toStdString();

    // Stopped, it is not posted again, however often the outbox is sent.
    const std::size_t posts = office.requests("POST", QStringLiteral("v1/merchant/*/order")).size();
    await(engine->flush());
    await(engine->flush());
    EXPECT_EQ(office.requests("POST", QStringLiteral("v1/merchant/*/order")).size(), posts);
    EXPECT_EQ(office.state().orders.count(QStringLiteral("OR-KILLED-1")), 0u);
    EXPECT_EQ(office.state().orders.count(QStringLiteral("OR-OTHER-1")), 1u);
    zt_core::SharedPrefImpl::close();
}

// Only the refusal of a second bill stops the kept sale, in any letter case,
// as a 400 or inside a 200; the till's own sale booked earlier (its answer
// lost, the task kept) and answered so on its resend is found booked under
// its id and marked sent, never stopped as money to give back; any other
// refusal is still tried again.
TEST_F(OutboxTest, OnlyASecondBillOfTheOnlineOrderStopsTheKeptSaleAndTheTillsOwnBookingIsSent) {
    backoffice_sim::BackOffice office;
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    zt_core::SharedPrefImpl::initSync(docs.file(QStringLiteral("preferences.json")));
    auto preferences = std::make_shared<zt_core::SharedPrefImpl>();
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
    const QString token = QStringLiteral("tok-online-billed-cases");
    office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
    office.state().rejectKnownOrderIds = true;
    preferences->putString(QStringLiteral("token"), token);
    zt_network::NetworkModuleSettings settings;
    settings.baseUrl = office.baseUrl().toString();
    settings.preferences = preferences;
    const auto api = zt_network::NetworkModule(settings).buildApiService();
    zt_data_source::registerOrderSyncHandlers(*engine, api, std::make_shared<zt_database::OrderDao>(db), preferences);
    const auto sale = [&](const QString& orderId, const QString& online) {
        const std::string id = orderId.toStdString();
        zt_core::Json task = backoffice_sim::testing::orderBody(id.c_str(), 11, 100, 118);
        task["PINumber"] = online.toStdString();
        task["storeId"] = 11;
        return task;
    };
    const auto send = [&](const QString& key, const zt_core::Json& body) {
        await(engine->enqueue(key, false, body));
        return spinUntil([&] { return !engine->isFlushing(); }, 30000);
    };
    struct Case {
        const char* name;
        bool ownBookedFirst;  // the till's own post booked, its task kept unsent
        int status;
        const char* refusal;
        bool stopped, synced;
    } cases[] = {
        {"a second bill refused inside a 200, in capitals", false, 200,
         R"({"status":false,"message":"ONLINE ORDER ALREADY BILLED"})", true, false},
        {"a second bill refused as a 400, in small letters", false, 400,
         R"({"status":false,"message":"online order already billed"})", true, false},
        {"the till's own booking answered as billed on its resend", true, 400,
         R"({"status":false,"message":"Online order already billed"})", false, true},
        {"another refusal as a 400", false, 400, R"({"status":false,"message":"Invalid payment list"})", false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString key = QStringLiteral("OR-CASE-%1").arg(++n);
        const QString online = office.arriveOnlineOrder(11);
        ASSERT_FALSE(online.isEmpty()) << c.name;
        if (c.ownBookedFirst) {
            ASSERT_TRUE(send(key, sale(key, online))) << c.name;
            ASSERT_TRUE(task(key).isSynced) << c.name;
        }
        office.addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/order"), c.status,
                                                      QByteArray(c.refusal))
                            .forNext(1));
        ASSERT_TRUE(send(key, sale(key, online))) << c.name;
        const zt_database::SyncOutboxRecord kept = task(key);
        const QString reason = kept.lastError.value_or(QString());
        EXPECT_EQ(kept.isSynced, c.synced) << c.name << ": " << reason.toStdString();
        EXPECT_EQ(zt_database::SyncOutboxDao::isStopped(kept), c.stopped) << c.name << ": " << reason.toStdString();
        EXPECT_EQ(reason.contains(QLatin1String("give back"), Qt::CaseInsensitive), c.stopped)
            << c.name << ": " << reason.toStdString();
        EXPECT_EQ(office.state().orders.count(key), c.ownBookedFirst ? 1u : 0u) << c.name;
        office.clearFaults();
    }
    zt_core::SharedPrefImpl::close();
}

}  // namespace
}  // namespace zt_sync
