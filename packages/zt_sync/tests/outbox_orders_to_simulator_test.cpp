#include <gtest/gtest.h>

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QNetworkReply>

#include "outbox_test_support.h"
#include "zt_data_source/tests/order_test_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/sim_client.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_database/daos/order_dao.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_service.h"
#include "zt_sync/config/sync_module.h"

namespace zt_sync {
namespace {

using zt_testing::await;
using zt_testing::spinUntil;

// Puts the simulator's fault for the coming request in place: every tenth
// order fails on its first post, half of them refused before anything is
// stored, half stored and answered too late (a time-out after the commit).
// The client's limit cuts only a post whose answer is held: the ordinary
// posts around it keep their own limit on a busy machine.
class FaultSchedule : public zt_data_source::SyncTaskHandler {
public:
    FaultSchedule(std::shared_ptr<zt_data_source::SyncTaskHandler> inner, backoffice_sim::BackOffice& office,
                  std::shared_ptr<zt_data_source::testing::ShortReceiveLimit> heldPostLimit)
        : inner_(std::move(inner)), office_(office), heldPostLimit_(std::move(heldPostLimit)) {}

    QString taskType() const override { return inner_->taskType(); }
    QCoro::Task<bool> execute(QString payloadJson) override {
        const auto body = zt_core::Json::parse(payloadJson.toStdString());
        const QString key = QString::fromStdString(body["orderID"].get<std::string>());
        const int number = key.mid(4).toInt();
        const bool first = attempts_[key]++ == 0;
        ++calls;
        office_.clearFaults();
        heldPostLimit_->setCutting(false);
        if (first && number % 20 == 3) {
            office_.addFault(QStringLiteral("POST v1/merchant/*/order=status:503"));
            ++refused;
        } else if (first && number % 20 == 13) {
            office_.addFault(QStringLiteral("POST v1/merchant/*/order=commit-timeout:%1")
                                 .arg(zt_data_source::testing::kLostAnswerHoldMs));
            heldPostLimit_->setCutting(true);
            ++lateAnswers;
        }
        auto posting = inner_->execute(std::move(payloadJson));
        co_return co_await std::move(posting);
    }

    int calls = 0;
    int refused = 0;
    int lateAnswers = 0;

private:
    std::shared_ptr<zt_data_source::SyncTaskHandler> inner_;
    backoffice_sim::BackOffice& office_;
    std::shared_ptr<zt_data_source::testing::ShortReceiveLimit> heldPostLimit_;
    std::map<QString, int> attempts_;
};

class OutboxToSimulatorTest : public testing::OutboxTest {
protected:
    QString documentsFolder() override {
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable() && memory_.isValid()) return memory_.path();
        return docs.path();
    }

private:
    QTemporaryDir memory_{QStringLiteral("/dev/shm/zt_sync_tests-XXXXXX")};
};

// The outbox is the only road of these orders: whatever failed is retried by
// the engine's own timer, and a post whose answer was lost after the commit
// is repaired by its idempotency key, so each order is booked exactly once.
TEST_F(OutboxToSimulatorTest, AThousandQueuedOrdersAreBookedOnceDespiteFailuresAndLateAnswers) {
    backoffice_sim::BackOffice office;
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    zt_core::SharedPrefImpl::initSync(docs.file(QStringLiteral("preferences.json")));
    auto preferences = std::make_shared<zt_core::SharedPrefImpl>();
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
    const QString token = QStringLiteral("tok-outbox-orders");
    office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
    preferences->putString(QStringLiteral("token"), token);
    zt_network::NetworkModuleSettings settings;
    settings.baseUrl = office.baseUrl().toString();
    settings.preferences = preferences;
    const auto api = zt_network::NetworkModule(settings).buildApiService();
    constexpr int kOrders = 1000;
    // The last run was killed during its posts: these orders are booked on
    // the server, their answers never came, and their tasks are left unsynced
    // without a retry time. This run sends them with the others.
    constexpr int kCutByTheKill = 10;
    for (int i = 1; i <= kCutByTheKill; ++i) {
        const QString id = QStringLiteral("ORD-%1").arg(i, 4, 10, QChar(u'0'));
        // A whole order payload, as the terminal queues one.
        const zt_core::Json order = backoffice_sim::testing::orderBody(id.toUtf8().constData(), 11, 100 + i, 118 + i);
        ASSERT_TRUE(await(api->createOrderRaw(11, order)).succeeded);
        zt_core::Json task = order;
        task["storeId"] = 11;
        await(dao->upsertTask(QStringLiteral("order"), id, task, 100));
    }
    // The terminal stops waiting for a held answer long before it comes, so a commit-timeout shows within the test.
    const auto heldPostLimit = zt_data_source::testing::lostAnswerLimit(QStringLiteral("/order"));
    api->client().addInterceptor(heldPostLimit);

    // The application's one registration of the order handlers, into the real engine.
    zt_data_source::registerOrderSyncHandlers(*engine, api, std::make_shared<zt_database::OrderDao>(db), preferences);
    ASSERT_TRUE(engine->hasHandler(QStringLiteral("refund_order")));
    // The order handler runs behind the fault schedule: registering it again replaces the plain one.
    auto schedule = std::make_shared<FaultSchedule>(
        std::make_shared<zt_data_source::OrderSyncHandler>(api, std::make_shared<zt_database::OrderDao>(db), preferences),
        office, heldPostLimit);
    engine->registerHandler(schedule);

    for (int i = kCutByTheKill + 1; i <= kOrders; ++i) {
        const QString id = QStringLiteral("ORD-%1").arg(i, 4, 10, QChar(u'0'));
        zt_core::Json order = backoffice_sim::testing::orderBody(id.toUtf8().constData(), 11, 100 + i, 118 + i);
        order["storeId"] = 11;
        // Queued as the terminal works: each enqueue asks for a flush while
        // the earlier ones are still being sent.
        await(engine->enqueue(id, false, order));
    }
    // Each held post costs the client's whole limit, one after the other.
    ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing() && schedule->calls >= kOrders; }, 300000))
        << "sent " << schedule->calls;
    EXPECT_EQ(schedule->refused, 50);
    EXPECT_EQ(schedule->lateAnswers, 50);
    // A late answer is confirmed by the booked-order lookup (the whole
    // payload names its chain), so only the refused posts of orders not
    // booked before wait; a late answer whose lookup failed on a busy
    // machine may wait too, and the engine retries it like the injected ones.
    EXPECT_GE(await(dao->getPendingCount()), schedule->refused - kCutByTheKill);
    EXPECT_GE(office.state().orders.size(), 950u) << "the late answers were stored on their first post";

    // The retry timer, not a new trigger, sends the failed ones when their time comes.
    for (int round = 0; round < 5 && await(dao->getPendingCount()) > 0; ++round) {
        ASSERT_EQ(timers->armedCount(), 1u);
        const quint64 passes = engine->passCount();
        timers->advance(std::chrono::milliseconds(*timers->nextDelayMs()));
        ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing() && engine->passCount() > passes; }, 60000));
    }
    EXPECT_EQ(await(dao->getPendingCount()), 0);

    EXPECT_EQ(office.state().orders.size(), static_cast<std::size_t>(kOrders));
    EXPECT_EQ(office.state().lastInvoiceNumber[11], kOrders) << "an invoice number per order: none booked twice";
    EXPECT_GE(office.requests("POST", QStringLiteral("v1/merchant/11/order")).size(),
              static_cast<std::size_t>(kOrders + schedule->refused));
    EXPECT_EQ(timers->armedCount(), 0u) << "nothing left to wait for";
    backoffice_sim::testing::expectNoFindings(office);
    zt_core::SharedPrefImpl::close();
}

// The engine of the sync module sends with the client of the moment: a
// post after a store switch, a new shift and a new token carries them.
TEST_F(OutboxToSimulatorTest, APostAfterAStoreSwitchAndANewShiftCarriesTheNewStoreShiftAndToken) {
    using zt_core::CoreDependencyInjection;
    // A service set of its own (an earlier test may have left an engine):
    // the locator starts empty with this test's database.
    await(CoreDependencyInjection::reset());
    zt_testing::useTestDatabase(documentsFolder());
    zt_database::DbHelper::instance().init();
    db = zt_database::DbHelper::instance().db();
    dao = std::make_shared<zt_database::SyncOutboxDao>(db, timers->dateTimeClock());
    backoffice_sim::BackOffice office;
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    zt_core::SharedPrefImpl::initSync(docs.file(QStringLiteral("preferences.json")));
    auto preferences = std::make_shared<zt_core::SharedPrefImpl>();
    CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
    CoreDependencyInjection::registerSingleton<zt_database::OrderDao>(std::make_shared<zt_database::OrderDao>(db));
    CoreDependencyInjection::registerSingleton<zt_database::SyncOutboxDao>(dao);
    for (const char* token : {"tok-first-shift", "tok-second-shift"}) {
        office.state().tokens[QString::fromLatin1(token)] = QDateTime::currentDateTimeUtc().addSecs(3600);
    }
    zt_network::NetworkModuleSettings network;
    network.baseUrl = office.baseUrl().toString();
    network.preferences = preferences;
    await(zt_network::NetworkModule(network).provide());
    SyncModuleSettings sync;
    sync.timers = timers;
    await(SyncModule(sync).provide());
    const auto engine = CoreDependencyInjection::inject<SyncEngine>();

    struct Shift {
        int store;
        const char* batch;
        const char* token;
    };
    const Shift shifts[] = {{11, "B-11-1", "tok-first-shift"}, {12, "B-12-7", "tok-second-shift"}};
    int n = 0;
    for (const Shift& shift : shifts) {
        preferences->putInt(QStringLiteral("store_id"), shift.store);
        preferences->putString(QStringLiteral("batchId"), QString::fromLatin1(shift.batch));
        preferences->putString(QStringLiteral("token"), QString::fromLatin1(shift.token));
        const QString id = QStringLiteral("ORD-S%1").arg(++n);
        zt_core::Json order = backoffice_sim::testing::orderBody(id.toUtf8().constData(), shift.store, 100, 118);
        order["storeId"] = shift.store;
        await(engine->enqueue(id, false, order));
        ASSERT_TRUE(spinUntil([&] { return task(id).isSynced; }, 20000)) << task(id).lastError.value_or("").toStdString();
    }
    const auto posts = office.requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_EQ(posts.size(), 2u);
    for (std::size_t i = 0; i < posts.size(); ++i) {
        EXPECT_TRUE(posts[i].path.endsWith(QStringLiteral("v1/merchant/%1/order").arg(shifts[i].store))) << posts[i].path.toStdString();
        EXPECT_EQ(posts[i].header("storeID"), QByteArray::number(shifts[i].store));
        EXPECT_EQ(posts[i].header("batchID"), QByteArray(shifts[i].batch));
        EXPECT_EQ(posts[i].header("Authorization"), QByteArray("Bearer ") + shifts[i].token);
    }
    backoffice_sim::testing::expectNoFindings(office);
    zt_core::SharedPrefImpl::close();
}

}  // namespace
}  // namespace zt_sync
