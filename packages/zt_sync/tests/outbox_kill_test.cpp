#include <csignal>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/sim_client.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_service.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace zt_sync {
namespace {

using zt_testing::await;
using zt_testing::spinUntil;

constexpr int kKilledRunOrders = 50;
const char* const kChildFolder = "ZT_OUTBOX_CHILD_FOLDER";
const char* const kChildUrl = "ZT_OUTBOX_CHILD_URL";
const char* const kChildQueue = "ZT_OUTBOX_CHILD_QUEUE";

zt_core::Json killedRunOrder(int i) {
    const QString id = QStringLiteral("KILL-%1").arg(i, 3, 10, QChar(u'0'));
    // The whole order payload, with the outbox's store key.
    zt_core::Json order = backoffice_sim::testing::orderBody(id.toUtf8().constData(), 11, 100 + i, 100 + i);
    order["storeId"] = 11;
    return order;
}

// The program's outbox as a process of its own: the database and the
// preferences in the given folder, the real client, the sync engine on real
// timers with the order handlers. With the queue flag it first queues the
// orders; then it sends until nothing is left. The parent test runs this
// binary again with the variables set; without them this case does nothing.
TEST(OutboxChildProcess, SendsTheOutboxOfTheGivenFolder) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "run by the SIGKILL test only";
    zt_testing::useTestDatabase(folder);
    zt_database::DbHelper::instance().init();
    const auto db = zt_database::DbHelper::instance().db();
    zt_core::SharedPrefImpl::initSync(folder + QStringLiteral("/preferences.json"));
    auto preferences = std::make_shared<zt_core::SharedPrefImpl>();
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
    zt_network::NetworkModuleSettings settings;
    settings.baseUrl = qEnvironmentVariable(kChildUrl);
    settings.preferences = preferences;
    const auto api = zt_network::NetworkModule(settings).buildApiService();
    const auto dao = std::make_shared<zt_database::SyncOutboxDao>(db);
    SyncEngine engine(dao);
    if (qEnvironmentVariableIsSet(kChildQueue)) {
        for (int i = 1; i <= kKilledRunOrders; ++i) {
            const zt_core::Json order = killedRunOrder(i);
            await(dao->upsertTask(QStringLiteral("order"), QString::fromStdString(order["orderID"].get<std::string>()),
                                  order, 100));
        }
    }
    // Registering the handlers is the start: what is due is sent from here on.
    zt_data_source::registerOrderSyncHandlers(engine, api, std::make_shared<zt_database::OrderDao>(db), preferences);
    const bool sent = spinUntil([&] { return !engine.isFlushing() && await(dao->getPendingCount()) == 0; }, 60000);
    if (!sent) {
        for (int i = 1; i <= kKilledRunOrders; ++i) {
            const auto task = await(dao->getByIdempotencyKey(QString::fromStdString(killedRunOrder(i)["orderID"].get<std::string>())));
            if (task && !task->isSynced) {
                ADD_FAILURE() << i << " unsent, tries " << task->retryCount << ": "
                              << task->lastError.value_or(QStringLiteral("none")).toStdString();
            }
        }
    }
    ASSERT_TRUE(sent);
    zt_core::SharedPrefImpl::close();
}

struct KillMode {
    const char* name;
    bool rejectKnownOrderIds;
};

// The outbox process is killed while a post is on the wire (booked, its
// answer not yet back), then started again: the task it was sending has no
// retry time and is sent at the start, and the back office's recorder shows
// each order booked exactly once, in both booking modes.
TEST(OutboxKillTest, AProcessKilledDuringAPostBooksEachOrderOnceAfterItsRestart) {
    for (const KillMode mode : {KillMode{"idempotency key", false}, KillMode{"known id refused", true}}) {
        SCOPED_TRACE(mode.name);
        backoffice_sim::BackOfficeOptions options;
        options.products = 10;
        options.rejectKnownOrderIds = mode.rejectKnownOrderIds;
        backoffice_sim::BackOffice office(options);
        QString error;
        ASSERT_TRUE(office.start(&error)) << error.toStdString();
        // Each post is booked at once and answered 300 ms later: the kill
        // lands between the booking and its answer.
        office.addFault(QStringLiteral("POST v1/merchant/*/order=commit-timeout:300"));

        zt_testing::TempFolder folder;
        {
            zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("preferences.json")));
            zt_core::SharedPrefImpl preferences;
            const QString token = QStringLiteral("tok-killed-outbox");
            office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
            preferences.putString(QStringLiteral("token"), token);
            preferences.putInt(QStringLiteral("chain_id"), 3);
            zt_core::SharedPrefImpl::close();
        }
        QProcessEnvironment environment = zt_testing::childTestEnvironment();
        environment.insert(QString::fromLatin1(kChildFolder), folder.path());
        environment.insert(QString::fromLatin1(kChildUrl), office.baseUrl().toString());
        const QStringList arguments{QStringLiteral("--gtest_filter=OutboxChildProcess.*")};

        QProcess first;
        QProcessEnvironment queueing = environment;
        queueing.insert(QString::fromLatin1(kChildQueue), QStringLiteral("1"));
        first.setProcessEnvironment(queueing);
        first.start(QCoreApplication::applicationFilePath(), arguments);
        ASSERT_TRUE(first.waitForStarted(zt_testing::kPatientGuardMs));
        const std::size_t before = 5;
        ASSERT_TRUE(spinUntil([&] { return office.state().orders.size() >= before; }, 60000));
        ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
        ASSERT_TRUE(first.waitForFinished(zt_testing::kPatientGuardMs));
        EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
        const std::size_t bookedBeforeTheKill = office.state().orders.size();
        EXPECT_LT(bookedBeforeTheKill, static_cast<std::size_t>(kKilledRunOrders));

        office.clearFaults();
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(QCoreApplication::applicationFilePath(), arguments);
        ASSERT_TRUE(second.waitForStarted(zt_testing::kPatientGuardMs));
        ASSERT_TRUE(spinUntil([&] { return second.state() == QProcess::NotRunning; }, 90000));
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();

        EXPECT_EQ(office.state().orders.size(), static_cast<std::size_t>(kKilledRunOrders));
        EXPECT_EQ(office.state().lastInvoiceNumber[11], kKilledRunOrders) << "an invoice number per order: none twice";
        backoffice_sim::testing::expectNoFindings(office);
    }
}

}  // namespace
}  // namespace zt_sync
