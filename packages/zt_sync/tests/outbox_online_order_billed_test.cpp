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

}  // namespace
}  // namespace zt_sync
