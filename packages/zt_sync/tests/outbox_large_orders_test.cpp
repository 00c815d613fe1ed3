// Orders of many lines are posts of tens of kilobytes, which the client
// sends in one write on a connection of their own: through the real outbox,
// its order handler and the client, each reaches the simulator whole, its
// answer is read whole (the task is synced once), and small orders queued
// beside them still go through Qt's client.
#include <gtest/gtest.h>

#include "outbox_test_support.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/sim_client.h"
#include "zt_core/network/whole_request_reply.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_database/daos/order_dao.h"
#include "zt_network/config/network_module.h"
#include "zt_sync/config/sync_module.h"

namespace zt_sync {
namespace {

using zt_testing::await;
using zt_testing::spinUntil;

// An order of `lines` lines, each its own sub id and product.
zt_core::Json orderOfLines(const QString& id, int store, int lines) {
    zt_core::Json order = backoffice_sim::testing::orderBody(id.toUtf8().constData(), store, 0, 0);
    double gross = 0;
    for (int i = 1; i <= lines; ++i) {
        zt_core::Json line = backoffice_sim::testing::orderLine(1000 + i, 10.0 + i);
        line["orderSubID"] = double(i);
        line["productName"] = "Line " + std::to_string(i) + " é";
        order["productsList"].push_back(line);
        gross += 10.0 + i;
    }
    for (const char* key : {"netBill", "grossAmountDecimal", "grossBill", "cashTendered"}) order[key] = gross;
    order["paymentList"] = zt_core::Json::array({backoffice_sim::testing::cashTender(gross)});
    order["storeId"] = store;
    return order;
}

// The real outbox, its order handler and the client against the simulator,
// signed in to store 11.
class OutboxLargeOrdersTest : public testing::OutboxTest {
protected:
    std::shared_ptr<SyncEngine> startAgainst(backoffice_sim::BackOffice& office) {
        using zt_core::CoreDependencyInjection;
        zt_testing::await(CoreDependencyInjection::reset());
        zt_testing::useTestDatabase(documentsFolder());
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        dao = std::make_shared<zt_database::SyncOutboxDao>(db, timers->dateTimeClock());
        QString error;
        EXPECT_TRUE(office.start(&error)) << error.toStdString();
        zt_core::SharedPrefImpl::initSync(docs.file(QStringLiteral("preferences.json")));
        auto preferences = std::make_shared<zt_core::SharedPrefImpl>();
        CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        CoreDependencyInjection::registerSingleton<zt_database::OrderDao>(std::make_shared<zt_database::OrderDao>(db));
        CoreDependencyInjection::registerSingleton<zt_database::SyncOutboxDao>(dao);
        const QString token = QStringLiteral("tok-large-orders");
        office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        preferences->putInt(QStringLiteral("store_id"), 11);
        preferences->putString(QStringLiteral("token"), token);
        zt_network::NetworkModuleSettings network;
        network.baseUrl = office.baseUrl().toString();
        network.preferences = preferences;
        zt_testing::await(zt_network::NetworkModule(network).provide());
        SyncModuleSettings sync;
        sync.timers = timers;
        zt_testing::await(SyncModule(sync).provide());
        return CoreDependencyInjection::inject<SyncEngine>();
    }
};

TEST_F(OutboxLargeOrdersTest, OrdersOfTensOfKilobytesAreBookedWholeOnce) {
    backoffice_sim::BackOffice office;
    const auto engine = startAgainst(office);
    ASSERT_TRUE(engine);

    struct Case {
        const char* id;
        int lines;
        bool large;  // over the one-write limit
    };
    // Some 0.6 KB a line: one order under the limit, two just over it, one of
    // tens of kilobytes, queued together.
    const Case cases[] = {{"ORD-L1", 1, false}, {"ORD-L35", 35, true}, {"ORD-L40", 40, true}, {"ORD-L150", 150, true}};
    std::map<QString, zt_core::Json> queued;
    for (const Case& c : cases) {
        const QString id = QString::fromLatin1(c.id);
        queued[id] = orderOfLines(id, 11, c.lines);
        EXPECT_EQ(qint64(queued[id].dump().size()) > zt_core::kWholeRequestBodyBytes, c.large) << c.id;
        await(engine->enqueue(id, false, queued[id]));
    }
    for (const Case& c : cases) {
        const QString id = QString::fromLatin1(c.id);
        ASSERT_TRUE(spinUntil([&] { return task(id).isSynced; }, 20000)) << c.id << " "
                                                                          << task(id).lastError.value_or("").toStdString();
    }
    EXPECT_EQ(await(dao->getPendingCount()), 0);
    ASSERT_EQ(office.state().orders.size(), std::size(cases)) << "each order booked once";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto stored = std::find_if(office.state().orders.begin(), office.state().orders.end(), [&](const auto& o) {
            return o.second.body.value("orderID", std::string()) == c.id;
        });
        ASSERT_NE(stored, office.state().orders.end());
        // Every line, in order, its texts intact.
        EXPECT_EQ(stored->second.body["productsList"], queued[QString::fromLatin1(c.id)]["productsList"]);
        EXPECT_EQ(stored->second.body["grossBill"], queued[QString::fromLatin1(c.id)]["grossBill"]);
    }
    EXPECT_EQ(office.requests("POST", QStringLiteral("v1/merchant/11/order")).size(), std::size(cases))
        << "no post sent twice";
    backoffice_sim::testing::expectNoFindings(office);
    zt_core::SharedPrefImpl::close();
}

// An order whose post was booked and whose answer was lost on the way (the
// connection closed after the write), or whose post never reached the
// handler: the task stays queued, is sent again under its key, and the order
// is booked once, whether its body went out in one write or through Qt's
// client.
TEST_F(OutboxLargeOrdersTest, AnOrderWhoseAnswerIsLostIsBookedOnceOnItsRetry) {
    struct Case {
        const char* id;
        int lines;
        const char* fault;
        bool bookedAtFirst;
    };
    const Case cases[] = {
        {"ORD-LOST-S", 1, "POST v1/merchant/*/order=commit-drop", true},
        {"ORD-LOST-L", 150, "POST v1/merchant/*/order=commit-drop", true},
        {"ORD-DROP-S", 1, "POST v1/merchant/*/order=drop", false},
        {"ORD-DROP-L", 150, "POST v1/merchant/*/order=drop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        backoffice_sim::BackOffice office;
        const auto engine = startAgainst(office);
        ASSERT_TRUE(engine);
        office.addFault(backoffice_sim::Fault::parse(QString::fromLatin1(c.fault))->forNext(1));
        const QString id = QString::fromLatin1(c.id);
        const zt_core::Json order = orderOfLines(id, 11, c.lines);
        EXPECT_EQ(qint64(order.dump().size()) > zt_core::kWholeRequestBodyBytes, c.lines > 1);
        await(engine->enqueue(id, false, order));
        // Either the handler finds the booked order by its key at once, or
        // the task waits for its retry; never synced without a booking.
        ASSERT_TRUE(spinUntil([&] { return task(id).isSynced || task(id).retryCount >= 1; }, 20000));
        // (Qt's client sends a small post again at once on a connection
        // closed unanswered, so a dropped small one may be booked already.)
        if (c.bookedAtFirst) {
            EXPECT_EQ(office.state().orders.size(), 1u);
        } else {
            EXPECT_LE(office.state().orders.size(), 1u);
        }
        if (!task(id).isSynced) {
            timers->advance(outboxRetryDelay(0) + std::chrono::seconds(1));
        }
        ASSERT_TRUE(spinUntil([&] { return task(id).isSynced; }, 20000))
            << task(id).lastError.value_or("").toStdString();
        ASSERT_EQ(office.state().orders.size(), 1u) << "booked once";
        EXPECT_EQ(office.state().orders.begin()->second.body["productsList"], order["productsList"]);
        EXPECT_LE(office.requests("POST", QStringLiteral("v1/merchant/11/order")).size(), 2u);
        backoffice_sim::testing::expectNoFindings(office);
        zt_core::SharedPrefImpl::close();
    }
}

}  // namespace
}  // namespace zt_sync
