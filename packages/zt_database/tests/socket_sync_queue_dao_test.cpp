/*
 * Exercises the socket sync queue accessor: one row per idempotency key, written by upsert, read
 * in sending order, marked on failure and deleted by key or by table. The fixture builds an
 * accessor on its database for each test, and the queue helper fills in what a test does not care
 * about. Some tests change the table by plain SQL to set up a state or to trigger the watch.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/dedo_dodi_socket_sync_queue_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// The customer phone is there to be searched for: the bounds test checks that it does not turn up
// in an error message.
zt_core::Json queuedFrame(const QString& key) {
    zt_core::Json frame = zt_core::Json::object();
    frame["eventName"] = "KOT_PRINT";
    frame["eventIdempotencyKey"] = key.toStdString();
    frame["payload"] = zt_core::Json::object();
    frame["payload"]["customerPhone"] = "9876543210";
    return frame;
}

class SocketSyncQueueTest : public OfflineWorkTest {
protected:
    // The base goes first because the accessor is built on db; TearDown runs the other way round
    // and lets the accessor go before the base cleans up.
    void SetUp() override {
        OfflineWorkTest::SetUp();
        dao = std::make_unique<DedoDodiSocketSyncQueueDao>(db);
    }
    void TearDown() override {
        dao.reset();
        OfflineWorkTest::TearDown();
    }

public:
    // The creation time is given by the caller, not taken from a clock, so tests decide the age
    // order exactly.
    void queue(const QString& key, int priority, qint64 createdAt, std::optional<QString> table = QString("3")) {
        await(dao->upsertTask(createdAt, key, "KOT_PRINT", priority, queuedFrame(key), std::move(table)));
    }

    std::unique_ptr<DedoDodiSocketSyncQueueDao> dao;
};

}  // namespace

TEST_F(SocketSyncQueueTest, AnUpsertOverwritesTheKeysRowInPlace) {
    queue("k1", 20, 5);
    // Leaves traces of failed attempts on the row, which the upsert below must reset to a count of
    // 0 and no error.
    sql("UPDATE zeza_rovu_socket_sync_queue_entity SET retry_count = 3, last_error = 'timeout'");
    // Kept to tell an update in place from a delete and a new insert, which could give the row
    // another id.
    const qint64 id = await(dao->getByIdempotencyKey("k1"))->id;
    await(dao->upsertTask(9, "k1", "CHANGE_TABLE", 10, queuedFrame("k1"), std::nullopt));
    const auto rowsNow = await(dao->getPendingTasks());
    ASSERT_EQ(rowsNow.size(), 1u);
    const DedoDodiSocketSyncQueueRecord& r = rowsNow.front();
    EXPECT_EQ(r.id, id);
    EXPECT_EQ(r.eventName, "CHANGE_TABLE");
    EXPECT_EQ(r.priority, 10);
    EXPECT_EQ(r.createdAtMillis, 9);
    EXPECT_EQ(r.retryCount, 0);
    EXPECT_FALSE(r.lastError.has_value());
    EXPECT_FALSE(r.tableId.has_value());
    EXPECT_EQ(r.requestJson, QString::fromStdString(queuedFrame("k1").dump()));
    EXPECT_FALSE(await(dao->getByIdempotencyKey("k2")).has_value());
}

TEST_F(SocketSyncQueueTest, TwoFirstWritersOfOneKeyEndAsOneRow) {
    // Both upserts are started before either is awaited, so the second cannot rely on the first
    // having been seen as finished. The one started last decides the content: table 4.
    auto first = dao->upsertTask(1, "k1", "KOT_PRINT", 20, queuedFrame("k1"), QString("3"));
    auto second = dao->upsertTask(2, "k1", "KOT_PRINT", 20, queuedFrame("k1"), QString("4"));
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(count("zeza_rovu_socket_sync_queue_entity"), 1);
    EXPECT_EQ(await(dao->getByIdempotencyKey("k1"))->tableId, QString("4"));
}

// The lower number goes first and age only breaks ties: b with priority 10 leads although it is
// the youngest, then c (created at 1) comes before a (created at 5).
TEST_F(SocketSyncQueueTest, PendingTasksComeByPriorityThenAge) {
    queue("a", 20, 5);
    queue("b", 10, 9);
    queue("c", 20, 1);
    QStringList order;
    for (const auto& r : await(dao->getPendingTasks())) order << QStringLiteral("(%1, %2)").arg(r.priority).arg(r.createdAtMillis);
    EXPECT_EQ(order, (QStringList{"(10, 9)", "(20, 1)", "(20, 5)"}));
}

TEST_F(SocketSyncQueueTest, FailuresAreCountedByTheStatement) {
    queue("k1", 20, 5);
    // Started together on purpose: if the count were read, raised and written back in separate
    // steps, both could read 0 and end at 1 instead of 2.
    auto one = dao->markAttemptFailed("first", "k1");
    auto two = dao->markAttemptFailed("second", "k1");
    await(std::move(one));
    await(std::move(two));
    const auto r = await(dao->getByIdempotencyKey("k1"));
    EXPECT_EQ(r->retryCount, 2);
    EXPECT_EQ(r->lastError, QString("second"));
    // An unknown key is no error for either call; nothing is updated or deleted.
    EXPECT_NO_THROW(await(dao->markAttemptFailed("x", "unknown")));
    EXPECT_NO_THROW(await(dao->deleteByIdempotencyKey("unknown")));
    await(dao->deleteByIdempotencyKey("k1"));
    EXPECT_EQ(count("zeza_rovu_socket_sync_queue_entity"), 0);
}

TEST_F(SocketSyncQueueTest, DeletingByTablesKeepsTheOthers) {
    queue("a", 20, 1, QString("4"));
    queue("b", 20, 2, QString("7"));
    // A table id of -1 and a missing one are ordinary survivors: only rows whose id is in the list
    // go.
    queue("c", 20, 3, QString("-1"));
    queue("d", 20, 4, std::nullopt);
    queue("e", 20, 5, QString("5"));
    const int before = statementCount();
    await(dao->deleteTasksByTableIds({}));
    EXPECT_EQ(statementCount(), before);  // no statement for an empty list
    await(dao->deleteTasksByTableIds({"4", "7"}));
    QStringList left;
    for (const auto& r : await(dao->getPendingTasks())) left << r.eventIdempotencyKey;
    EXPECT_EQ(left, (QStringList{"c", "d", "e"}));
}

TEST_F(SocketSyncQueueTest, TheWatchGivesTheTablesStillQueued) {
    queue("a", 20, 1, QString("3"));
    queue("b", 20, 2, QString("3"));
    queue("c", 20, 3, QString("-1"));
    queue("d", 20, 4, std::nullopt);
    queue("e", 20, 5, QString(""));
    // Declared before the watch, whose callback writes into it by reference, so it is destroyed
    // after the watch.
    std::vector<QSet<QString>> seen;
    auto watch = dao->watchPendingTableIds([&seen](const QSet<QString>& ids) { seen.push_back(ids); });
    // The first call gives the present state without any change. It has to arrive before the
    // delete, or the two states could not be told apart. Rows a and b share table 3 and give one
    // entry; a row without a table gives none.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen.back(), (QSet<QString>{"3", "-1"}));
    sql("DELETE FROM zeza_rovu_socket_sync_queue_entity");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.size() == 2; }));
    EXPECT_TRUE(seen.back().isEmpty());
}

TEST_F(SocketSyncQueueTest, BoundsAreCheckedAndTheFrameIsNeverShown) {
    // The longest event name that is accepted; one character more is refused below.
    EXPECT_NO_THROW(await(dao->upsertTask(1, "k64", QString(64, 'E'), 20, queuedFrame("k64"), std::nullopt)));
    try {
        await(dao->upsertTask(1, "k65", QString(65, 'E'), 20, queuedFrame("k65"), std::nullopt));
        ADD_FAILURE() << "an event name of 65 characters was stored";
    } catch (const InvalidDataException& e) {
        const std::string message = e.what();
        // The error must name the field at fault and describe the value by its length, without
        // quoting the frame.
        EXPECT_NE(message.find("eventName"), std::string::npos);
        EXPECT_EQ(message.find("9876543210"), std::string::npos);  // the frame's customer phone
        EXPECT_NE(message.find("characters>"), std::string::npos);
    }
    EXPECT_THROW(await(dao->upsertTask(1, "", "KOT_PRINT", 20, queuedFrame(""), std::nullopt)), InvalidDataException);
    EXPECT_THROW(await(dao->upsertTask(1, QString(256, 'k'), "KOT_PRINT", 20, queuedFrame("k"), std::nullopt)),
                 InvalidDataException);
    // Only the k64 row is there: none of the refused upserts left anything behind.
    EXPECT_EQ(count("zeza_rovu_socket_sync_queue_entity"), 1);
}

TEST_F(SocketSyncQueueTest, TheQueueAccessorIsRegistered) {
    await(DaoUseCaseModule().provide());
    auto a = zt_core::CoreDependencyInjection::inject<DedoDodiSocketSyncQueueDao>();
    // Each request builds a new accessor. The first is still held here, so a different address
    // really means a different object; both the table and the database behind it are the shared
    // ones.
    EXPECT_NE(a, zt_core::CoreDependencyInjection::inject<DedoDodiSocketSyncQueueDao>());
    EXPECT_EQ(&a->table(), &db->dedoDodiSocketSyncQueueEntity());
}
