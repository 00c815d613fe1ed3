#include <gtest/gtest.h>

#include "outbox_test_support.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/sim_client.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_database/daos/order_dao.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_service.h"

namespace zt_sync {
namespace {

using zt_testing::await;
using zt_testing::spinUntil;

// A paid sale the till queued before its post and that its next start sends
// (the till was stopped with the post out), answered by the back office
// with a refusal. One no resend can change stops the task with its reason,
// shown for the cashier; a passing one, a known id (which may be this very
// sale) and a server fault are tried again.
TEST_F(OutboxTest, AQueuedSaleRefusedForGoodStopsWithItsReasonAndOthersAreRetried) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool stopped;
    };
    const Case cases[] = {
        {"refused inside a 200", 200, R"({"status":false,"message":"The store is closed for billing"})", true},
        {"an inner error inside a 200", 200, R"({"status":false,"error":"Invalid payment mode for the store"})", true},
        {"a passing state inside a 200", 200, R"({"status":false,"message":"Billing is busy, try again"})", false},
        // States that pass on their own or once the store acts: a paid sale
        // dropped for them would be money taken and never booked.
        {"a rate limit inside a 200", 200, R"({"status":false,"message":"Too many requests"})", false},
        {"a generic fault inside a 200", 200, R"({"status":false,"message":"Something went wrong"})", false},
        {"a server error inside a 200", 200, R"({"status":false,"error":"Internal Server Error"})", false},
        {"the day not open inside a 200", 200, R"({"status":false,"message":"Open the day first"})", false},
        {"the day not started inside a 200", 200, R"({"status":false,"message":"Day is not started for the store"})",
         false},
        {"a known id, its booking not found", 200,
         R"({"status":false,"message":"Order ID already exists in store-level table"})", false},
        {"a known id in other letters, its booking not found", 200,
         R"({"status":false,"message":"Order ID Already Exists"})", false},
        {"a server fault", 503, R"({"message":"Service Unavailable"})", false},
    };
    backoffice_sim::BackOffice office;
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    zt_core::SharedPrefImpl::initSync(docs.file(QStringLiteral("preferences.json")));
    auto preferences = std::make_shared<zt_core::SharedPrefImpl>();
    const QString token = QStringLiteral("tok-outbox-refusal");
    office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
    preferences->putString(QStringLiteral("token"), token);
    zt_network::NetworkModuleSettings settings;
    settings.baseUrl = office.baseUrl().toString();
    settings.preferences = preferences;
    const auto api = zt_network::NetworkModule(settings).buildApiService();
    zt_data_source::registerOrderSyncHandlers(*engine, api, std::make_shared<zt_database::OrderDao>(db), preferences);

    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QStringLiteral("ORD-R%1").arg(++n);
        office.clearFaults();
        office.addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/order"), c.status, c.body));
        zt_core::Json task = backoffice_sim::testing::orderBody(id.toUtf8().constData(), 11, 100, 118);
        task["storeId"] = 11;
        await(engine->enqueue(id, false, task));
        ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }, 30000));
        const auto record = await(dao->getByIdempotencyKey(id));
        ASSERT_TRUE(record.has_value());
        EXPECT_FALSE(record->isSynced);
        EXPECT_EQ(zt_database::SyncOutboxDao::isStopped(*record), c.stopped) << record->retryCount;
        if (c.stopped) {
            EXPECT_FALSE(record->lastError.value_or(QString()).isEmpty()) << "the reason is kept to be shown";
            // Stopped, it is not posted again by a later send.
            const std::size_t posts = office.requests("POST", QStringLiteral("v1/merchant/*/order")).size();
            await(engine->flush());
            EXPECT_EQ(office.requests("POST", QStringLiteral("v1/merchant/*/order")).size(), posts);
        }
        // Nothing was booked under a refusal.
        EXPECT_EQ(office.state().orders.count(id), 0u);
    }
    zt_core::SharedPrefImpl::close();
}

}  // namespace
}  // namespace zt_sync
