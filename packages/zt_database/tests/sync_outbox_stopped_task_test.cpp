#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/sync_outbox_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

class SyncOutboxStoppedTaskTest : public OfflineWorkTest {
protected:
    void SetUp() override {
        OfflineWorkTest::SetUp();
        dao = std::make_unique<SyncOutboxDao>(db, testClock());
    }
    void TearDown() override {
        dao.reset();
        OfflineWorkTest::TearDown();
    }
    std::optional<SyncOutboxRecord> byKey(const QString& key) { return await(dao->getByIdempotencyKey(key)); }
    bool due(const QString& key) {
        for (const SyncOutboxRecord& r : await(dao->getPendingTasks())) {
            if (r.idempotencyKey == key) return true;
        }
        return false;
    }
    std::unique_ptr<SyncOutboxDao> dao;
};

}  // namespace

// A task the back office refused for good is never due by itself; a retry
// asked by hand (once the back office is mended) makes it an ordinary task
// again: due at once, its reason cleared, its count from 0, so a new failure
// backs off from the start and a new refusal stops it again. Before, the
// retry cleared the reason and left the stop's mark: a task shown pending
// that was never sent.
TEST_F(SyncOutboxStoppedTaskTest, ARetryByHandSendsAStoppedTaskAgain) {
    const QDateTime later = now.addSecs(3600);
    await(dao->upsertTask("order", "K", zt_core::Json{{"v", 1}}, 100));
    await(dao->markAttemptFailed("HTTP 502", "K", later));
    await(dao->markStopped("The store is closed for billing", "K"));
    ASSERT_TRUE(SyncOutboxDao::isStopped(*byKey("K")));
    EXPECT_FALSE(due("K")) << "stopped: never due by itself";

    struct Step {
        const char* name;
        std::function<void()> act;
        bool stopped;
        int retries;
        std::optional<QString> error;
        bool due;
    };
    const std::vector<Step> steps{
        {"a failure recorded while stopped leaves it stopped",
         [&] { await(dao->markAttemptFailed("HTTP 502", "K", later)); }, true, SyncOutboxDao::kStoppedRetryCount,
         QString("The store is closed for billing"), false},
        {"the retry by hand makes it due from 0", [&] { await(dao->resetRetry("K")); }, false, 0, std::nullopt, true},
        {"its next failure counts from 0", [&] { await(dao->markAttemptFailed("HTTP 502", "K", later)); }, false, 1,
         QString("HTTP 502"), false},
        {"a new refusal stops it again", [&] { await(dao->markStopped("Still closed", "K")); }, true,
         SyncOutboxDao::kStoppedRetryCount, QString("Still closed"), false},
        {"and a retry by hand sends it again", [&] { await(dao->resetRetry("K")); }, false, 0, std::nullopt, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const auto row = byKey("K");
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(SyncOutboxDao::isStopped(*row), step.stopped);
        EXPECT_EQ(row->retryCount, step.retries);
        EXPECT_EQ(row->lastError, step.error);
        EXPECT_FALSE(row->isSynced);
        EXPECT_EQ(due("K"), step.due);
    }

    // A retried task with a count keeps it; a synced one stays synced.
    await(dao->upsertTask("order", "C", zt_core::Json{{"v", 2}}, 100));
    for (int i = 0; i < 3; ++i) await(dao->markAttemptFailed("timeout", "C", later));
    await(dao->resetRetry("C"));
    EXPECT_EQ(byKey("C")->retryCount, 3);
    EXPECT_TRUE(due("C"));
    await(dao->markSynced("C"));
    await(dao->resetRetry("C"));
    EXPECT_TRUE(byKey("C")->isSynced);
    EXPECT_FALSE(due("C"));
}
