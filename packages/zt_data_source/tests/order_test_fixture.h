#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/network/http_interceptor.h"
#include "zt_core/order_payload/create_order.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/implementation/order_repository_impl.h"
#include "zt_database/daos/hold_order_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/entities/sql_types.h"
#include "zt_network/config/network_module.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_network/data/network/api_service.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

namespace zt_data_source::testing {

// Every request of a client gives up waiting for its answer after `ms`: a
// commit-timeout of the simulator then shows within the test.
class ShortReceiveLimit : public zt_core::HttpInterceptor {
public:
    // `pathEnd`: only requests whose path ends with it are cut ("/order" is
    // the order post, not its cancel or lookup); the others keep their own
    // limit, so a slow machine does not cut them too.
    explicit ShortReceiveLimit(int ms, QString pathEnd = {}) : ms_(ms), pathEnd_(std::move(pathEnd)) {}
    // Off: no request is cut until it is on again. A test whose path carries
    // many ordinary requests among the held ones cuts only the held ones.
    void setCutting(bool on) { cutting_ = on; }
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        if (cutting_ && (pathEnd_.isEmpty() || request.path.endsWith(pathEnd_))) {
            request.timeouts.receive = std::chrono::milliseconds(ms_);
        }
        co_return std::move(request);
    }

private:
    int ms_;
    QString pathEnd_;
    bool cutting_ = true;
};

// An answer lost after the back office acted on the request: the simulator
// holds it far longer than the client waits, and only the request under test
// is cut, with a margin a loaded machine keeps on both sides. Every other
// request keeps its own limit.
constexpr int kLostAnswerLimitMs = 2000;
constexpr int kLostAnswerHoldMs = 30000;
inline std::shared_ptr<ShortReceiveLimit> lostAnswerLimit(QString pathEnd) {
    return std::make_shared<ShortReceiveLimit>(kLostAnswerLimitMs, std::move(pathEnd));
}

// A simulator on loopback, a real database file, a fresh preference file, the
// real REST client and order accessors, and the outbox engine over the real
// outbox accessor, both on a clock the test moves (`timers`): a failed send
// is retried only when the test says so. `online` is what the repository's
// connection check says.
class OrderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zt_testing::useTestDatabase(docs.path());
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        zt_core::SharedPrefImpl::initSync(docs.file(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        preferences->clear();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);

        backoffice_sim::BackOfficeOptions options;
        options.products = 10;
        office = std::make_unique<backoffice_sim::BackOffice>(options);
        QString error;
        ASSERT_TRUE(office->start(&error)) << error.toStdString();
        const QString token = QStringLiteral("tok-orders-") + QString::number(QDateTime::currentMSecsSinceEpoch());
        office->state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        preferences->putString(QStringLiteral("token"), token);

        zt_network::NetworkModuleSettings s;
        s.baseUrl = office->baseUrl().toString();
        s.pineLabsBaseUrl = s.baseUrl + QStringLiteral("terminal/");
        s.preferences = preferences;
        network = std::make_unique<zt_network::NetworkModule>(s);
        api = network->buildApiService();

        orderDao = std::make_shared<zt_database::OrderDao>(db);
        itemDao = std::make_shared<zt_database::OrderItemDao>(db);
        transactionDao = std::make_shared<zt_database::OrderTransactionDao>(db);
        holdDao = std::make_shared<zt_database::HoldOrderDao>(db);
        timers = std::make_shared<zt_testing::ManualTimers>(QDateTime::currentDateTime());
        outboxDao = std::make_shared<zt_database::SyncOutboxDao>(db, timers->dateTimeClock());
        outbox = std::make_shared<zt_sync::SyncEngine>(outboxDao, timers->dateTimeClock(), timers);
        repository = std::make_shared<OrderRepositoryImpl>(
            api, holdDao, preferences, outbox, [this]() -> QCoro::Task<bool> { co_return online; }, orderDao,
            itemDao, transactionDao);
    }

    void TearDown() override {
        if (office) backoffice_sim::testing::expectNoFindings(*office);
        repository.reset();
        outbox.reset();
        outboxDao.reset();
        orderDao.reset();
        itemDao.reset();
        transactionDao.reset();
        holdDao.reset();
        api.reset();
        network.reset();
        office.reset();
        db.reset();
        if (zt_database::DbHelper::instance().hasDatabase()) {
            zt_testing::await(zt_database::DbHelper::instance().clearDatabase());
        }
        zt_core::SharedPrefImpl::close();
    }

    std::vector<zt_database::ResultRow> rows(const QString& text) {
        return zt_testing::await(db->run([text](SQLite::Database& d) { return zt_database::selectRows(d, text); }));
    }
    qint64 count(const char* table) {
        return rows(QStringLiteral("SELECT COUNT(*) AS c FROM ") + QLatin1String(table)).front().value("c").toLongLong();
    }
    void sql(const QString& text) {
        zt_testing::await(db->run([text](SQLite::Database& d) { zt_database::execute(d, text); }));
    }
    std::size_t orderPosts() const { return office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(); }

    zt_testing::TempFolder docs;
    std::shared_ptr<zt_database::AppDatabase> db;
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    std::unique_ptr<backoffice_sim::BackOffice> office;
    std::unique_ptr<zt_network::NetworkModule> network;
    std::shared_ptr<zt_network::ApiService> api;
    std::shared_ptr<zt_database::OrderDao> orderDao;
    std::shared_ptr<zt_database::OrderItemDao> itemDao;
    std::shared_ptr<zt_database::OrderTransactionDao> transactionDao;
    std::shared_ptr<zt_database::HoldOrderDao> holdDao;
    std::shared_ptr<zt_database::SyncOutboxDao> outboxDao;
    std::shared_ptr<zt_testing::ManualTimers> timers;
    std::shared_ptr<zt_sync::SyncEngine> outbox;
    std::shared_ptr<OrderRepositoryImpl> repository;
    bool online = true;
};

}  // namespace zt_data_source::testing
