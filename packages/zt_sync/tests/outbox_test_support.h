#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <qcoro/qcorosignal.h>

#include "zt_database/daos/base_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

namespace zt_sync::testing {

// A real outbox file per test, the engine and the accessor on one manual clock.
class OutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        zt_testing::useTestDatabase(documentsFolder());
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        dao = std::make_shared<zt_database::SyncOutboxDao>(db, timers->dateTimeClock());
        engine = std::make_unique<SyncEngine>(dao, timers->dateTimeClock(), timers);
    }
    void TearDown() override {
        engine.reset();
        dao.reset();
        db.reset();
        if (zt_database::DbHelper::instance().hasDatabase()) {
            zt_testing::await(zt_database::DbHelper::instance().clearDatabase());
        }
    }

    // A test that writes thousands of tasks keeps its file in memory where the
    // machine has such a folder: each commit's flush to disk costs
    // milliseconds on a busy machine, and the disk is not what is tested.
    virtual QString documentsFolder() { return docs.path(); }

    qint64 nowSeconds() const { return timers->now().toSecsSinceEpoch(); }
    // A task as an earlier run left it; times in Unix seconds.
    void seed(const QString& key, const QString& type, int priority, qint64 createdAt,
              std::optional<qint64> nextRetryAt = std::nullopt, bool synced = false) {
        const QString payload = QStringLiteral(R"({"key":"%1"})").arg(key);
        auto writing = db->run([=](SQLite::Database& d) {
            zt_database::execute(d,
                                 QStringLiteral("INSERT INTO sync_outbox_entity (task_type, idempotency_key, payload_json, "
                                                "priority, next_retry_at, is_synced, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                 {type, key, payload, priority,
                                  nextRetryAt ? zt_database::SqlValue(*nextRetryAt) : zt_database::SqlValue(), synced, createdAt});
        });
        zt_testing::await(std::move(writing));
    }
    zt_database::SyncOutboxRecord task(const QString& key) {
        auto found = zt_testing::await(dao->getByIdempotencyKey(key));
        EXPECT_TRUE(found.has_value()) << key.toStdString();
        return found.value_or(zt_database::SyncOutboxRecord{});
    }

    zt_testing::TempFolder docs;
    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
    std::shared_ptr<zt_database::AppDatabase> db;
    std::shared_ptr<zt_database::SyncOutboxDao> dao;
    std::unique_ptr<SyncEngine> engine;
};

// A handler that answers as the test says and records what it was given:
// the "key" of each payload, in order. With a gate it waits at its first call
// until the test opens it.
class ScriptedHandler : public zt_data_source::SyncTaskHandler {
public:
    explicit ScriptedHandler(QString type = QStringLiteral("order"), std::function<bool(const QString&)> answer = {})
        : type_(std::move(type)), answer_(std::move(answer)) {}

    QString taskType() const override { return type_; }
    QCoro::Task<bool> execute(QString payloadJson) override {
        const auto payload = zt_core::Json::parse(payloadJson.toStdString(), nullptr, false);
        const QString key = payload.is_object() && payload.contains("key")
                                ? QString::fromStdString(payload["key"].get<std::string>())
                                : payloadJson;
        calls.push_back(key);
        if (gated && calls.size() == 1) {
            auto waiting = qCoro(&gate, &QObject::objectNameChanged);
            co_await std::move(waiting);
        }
        if (!refusedForGood.isEmpty()) throw zt_data_source::TaskRefusedForGood(refusedForGood.toStdString());
        if (!throwText.isEmpty()) throw std::runtime_error(throwText.toStdString());
        co_return answer_ ? answer_(key) : true;
    }
    void open() { gate.setObjectName(QStringLiteral("open")); }

    QStringList calls;
    bool gated = false;
    QString throwText;
    QString refusedForGood;
    QObject gate;

private:
    QString type_;
    std::function<bool(const QString&)> answer_;
};

}  // namespace zt_sync::testing
