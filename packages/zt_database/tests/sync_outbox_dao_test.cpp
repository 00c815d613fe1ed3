/*
 * Exercises the outbox accessor on the fixture's database: storing tasks, moving them through
 * failure, retry and sync, and choosing what is due. Most tests seed rows by plain SQL to get
 * exact times and states, call one operation, then compare the row or the list of keys. Times are
 * whole unix seconds, and what is due depends on the fixture's clock, which a test moves by
 * changing `now`. Watches deliver later, so a test awaits another query before it looks at what
 * they emitted.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/sync_outbox_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

using Records = SyncOutboxDao::Records;

// The accessor is built on the fixture's database and clock, so it can be made only after the base
// SetUp has run.
class SyncOutboxDaoTest : public OfflineWorkTest {
protected:
    void SetUp() override {
        OfflineWorkTest::SetUp();
        dao = std::make_unique<SyncOutboxDao>(db, testClock());
    }
    void TearDown() override {
        // Released before the base tears down, the reverse of the order in SetUp.
        dao.reset();
        OfflineWorkTest::TearDown();
    }

    // Inserts past the accessor, so a row can start in a state that upsertTask would not give,
    // such as 7 retries or a creation time of 1000. Both times are unix seconds, and a missing
    // nextRetryAt is stored as NULL. last_error becomes "timeout" only when retries is not 0.
    void seed(const QString& key, const QString& type, int priority, qint64 createdAt,
              std::optional<qint64> nextRetryAt = std::nullopt, bool synced = false, int retries = 0,
              const QString& payload = QStringLiteral("{\"v\":1}")) {
        sql("INSERT INTO sync_outbox_entity (task_type, idempotency_key, payload_json, priority, retry_count, "
            "next_retry_at, last_error, is_synced, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {type, key, payload, priority, retries, nextRetryAt ? SqlValue(*nextRetryAt) : SqlValue(),
             retries ? SqlValue(QStringLiteral("timeout")) : SqlValue(), synced, createdAt});
    }
    std::optional<SyncOutboxRecord> byKey(const QString& key) { return await(dao->getByIdempotencyKey(key)); }
    // Keeps the order of the records, so comparing two key lists also checks the sorting.
    static QStringList keys(const Records& records) {
        QStringList k;
        for (const auto& r : records) k << r.idempotencyKey;
        return k;
    }
    // The first list a watch emits.
    QStringList firstEmission(const std::function<std::unique_ptr<WatchQuery>(std::function<void(const Records&)>)>& start) {
        // Each emission overwrites `seen`, so it must be read after the first round and before any
        // write. The watch is declared after `seen` and is destroyed before it, so the callback's
        // reference stays valid for as long as the watch lives.
        QStringList seen;
        auto watch = start([&seen](const Records& r) { seen = keys(r); });
        await(dao->getPendingCount());  // queued behind the watch's first round
        return seen;
    }

    std::unique_ptr<SyncOutboxDao> dao;
};

zt_core::Json payload(int v) { return zt_core::Json{{"v", v}}; }

}  // namespace

// Each case starts from one task "K": type "order", priority 100, retried 7
// times with the error "timeout", next attempt at 5000, unsynced, created at
// 1000 (id 1).
TEST_F(SyncOutboxDaoTest, TransitionsOfAStoredTask) {
    // The defaults describe the seeded row, so a case names just the fields its operation changes
    // and every other field is checked as unchanged. A plain Expect{} means that nothing moved.
    struct Expect {
        QString type = "order";
        QString payload = "{\"v\":1}";
        int priority = 100;
        int retries = 7;
        std::optional<qint64> next = 5000;
        std::optional<QString> error = QString("timeout");
        bool synced = false;
    };
    struct Case {
        const char* name;
        std::function<int(SyncOutboxDao&)> act;  // the operation's result, -1 for none
        int result;
        std::optional<Expect> row;  // none: the task is gone
    };
    // 9'000'750 ms falls in second 9000, which the failed attempt case expects as its next time.
    const QDateTime later = QDateTime::fromMSecsSinceEpoch(9'000'750);  // milliseconds are dropped
    // Operations without a result use the comma: the await runs first, then the lambda returns -1.
    // Note the two ways back to due: resetRetry keeps the count at 7, while forceReenqueueTask
    // sets it to 0 and also replaces the payload.
    const std::vector<Case> cases{
        {"upsert of the known key overwrites in place, retry state reset",
         [](SyncOutboxDao& d) { return await(d.upsertTask("refund_order", "K", payload(2), 5)), -1; }, -1,
         Expect{"refund_order", "{\"v\":2}", 5, 0, std::nullopt, std::nullopt, false}},
        {"upsert with the synced flag stores it synced",
         [](SyncOutboxDao& d) { return await(d.upsertTask("order", "K", payload(3), 100, true)), -1; }, -1,
         Expect{"order", "{\"v\":3}", 100, 0, std::nullopt, std::nullopt, true}},
        {"a failed attempt counts on and keeps everything else",
         [later](SyncOutboxDao& d) { return await(d.markAttemptFailed("HTTP 502", "K", later)), -1; }, -1,
         Expect{.retries = 8, .next = 9000, .error = QString("HTTP 502")}},
        {"markSynced sets only the flag", [](SyncOutboxDao& d) { return await(d.markSynced("K")), -1; }, -1,
         Expect{.synced = true}},
        {"resetRetry makes it due and keeps the count 7",
         [](SyncOutboxDao& d) { return await(d.resetRetry("K")), -1; }, -1,
         Expect{.next = std::nullopt, .error = std::nullopt}},
        {"re-enqueue writes the payload and makes it due and unsynced",
         [](SyncOutboxDao& d) { return await(d.forceReenqueueTask("K", payload(4))); }, 1,
         Expect{.payload = "{\"v\":4}", .retries = 0, .next = std::nullopt, .error = std::nullopt}},
        {"re-enqueue of an unknown key creates nothing",
         [](SyncOutboxDao& d) { return await(d.forceReenqueueTask("other", payload(4))); }, 0, Expect{}},
        {"a failure of an unknown key changes nothing",
         [later](SyncOutboxDao& d) { return await(d.markAttemptFailed("x", "other", later)), -1; }, -1, Expect{}},
        {"delete of an unknown key", [](SyncOutboxDao& d) { return await(d.deleteByIdempotencyKey("other")); }, 0,
         Expect{}},
        {"delete of the key", [](SyncOutboxDao& d) { return await(d.deleteByIdempotencyKey("K")); }, 1,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table, so the cases do not depend on their order.
        sql("DELETE FROM sync_outbox_entity");
        seed("K", "order", 100, 1000, 5000, false, 7);
        // The id is read after seeding and compared after the operation. An equal id shows that
        // the row was updated in place, not deleted and inserted again.
        const qint64 id = byKey("K")->id;
        EXPECT_EQ(c.act(*dao), c.result);
        const auto row = byKey("K");
        // Operations on the unknown key must not create a row for it.
        EXPECT_FALSE(byKey("other").has_value());
        // Has to be an ASSERT: the lines below dereference c.row, which is empty in the case that
        // deletes the key. There both sides are empty and the loop goes on.
        ASSERT_EQ(row.has_value(), c.row.has_value());
        if (!row) continue;
        EXPECT_EQ(row->id, id);
        EXPECT_EQ(row->createdAt, QDateTime::fromSecsSinceEpoch(1000));
        EXPECT_EQ(row->taskType, c.row->type);
        EXPECT_EQ(row->payloadJson, c.row->payload);
        EXPECT_EQ(row->priority, c.row->priority);
        EXPECT_EQ(row->retryCount, c.row->retries);
        EXPECT_EQ(row->nextRetryAt, c.row->next ? std::optional(QDateTime::fromSecsSinceEpoch(*c.row->next)) : std::nullopt);
        EXPECT_EQ(row->lastError, c.row->error);
        EXPECT_EQ(row->isSynced, c.row->synced);
    }
}

// Two writers at once, on this connection and on a second one over the same
// file (a second engine): every failure counts, and one new key is one row.
TEST_F(SyncOutboxDaoTest, ConcurrentWritersNeitherLoseCountsNorCollide) {
    auto second = std::make_shared<AppDatabase>(openDatabaseConnectionImpl());
    SyncOutboxDao other(second);
    struct Case {
        const char* name;
        SyncOutboxDao* b;
    };
    // The first round gives both writers the same accessor, the second gives the other writer its
    // own connection.
    for (const Case& c : {Case{"one connection", dao.get()}, Case{"two connections", &other}}) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM sync_outbox_entity");
        seed("K", "order", 100, 1000);
        // Both failures are started before either is awaited, so they can overlap. The count must
        // go from 0 to 2; if both read 0 and each wrote 1, one failure would be lost.
        auto f1 = dao->markAttemptFailed("a", "K", now);
        auto f2 = c.b->markAttemptFailed("b", "K", now);
        await(std::move(f1));
        await(std::move(f2));
        EXPECT_EQ(byKey("K")->retryCount, 2);

        // Neither upsert finds the key when the round starts, yet the later one has to end as an
        // update instead of failing on the duplicate key. Which payload remains is left open.
        auto u1 = dao->upsertTask("order", "NEW", payload(1), 100);
        auto u2 = c.b->upsertTask("order", "NEW", payload(2), 100);
        EXPECT_NO_THROW(await(std::move(u1)));
        EXPECT_NO_THROW(await(std::move(u2)));
        EXPECT_EQ(rows("SELECT COUNT(*) AS c FROM sync_outbox_entity WHERE idempotency_key = 'NEW'")
                      .front().value("c").toInt(), 1);
    }
    // This test opened the second connection, so it closes it as well.
    await(second->close());
}

TEST_F(SyncOutboxDaoTest, DueTasksComeByPriorityThenOldestAndTheWatchesShowNewestFirst) {
    // The current second by the fixture's clock. A task timed at t is due and one at t + 1 is not,
    // which fixes the boundary as inclusive.
    const qint64 t = toUnixSeconds(now);
    seed("old", "order", 100, 1000);
    seed("due-now", "order", 100, 1500, t);  // due this very second
    seed("newer", "order", 100, 2000);
    seed("urgent", "order", 50, 3000);
    // The oldest of the unsynced tasks, yet last among them in the watched lists: priority 200
    // counts before age.
    seed("next-second", "refund_order", 200, 500, t + 1);
    seed("synced", "order", 300, 100, std::nullopt, true);

    // A lower number goes first: "urgent" has 50. Among the three of priority 100 the creation
    // time decides, 1000, 1500, 2000. The watches below turn that second rule round and show 2000
    // first.
    EXPECT_EQ(keys(await(dao->getPendingTasks())), QStringList({"urgent", "old", "due-now", "newer"}));
    // The watch also lists "next-second", which is not due yet; the flag decides whether synced
    // tasks are included.
    EXPECT_EQ(firstEmission([&](auto on) { return dao->watchAllTasks(false, on); }),
              QStringList({"urgent", "newer", "due-now", "old", "next-second"}));
    EXPECT_EQ(firstEmission([&](auto on) { return dao->watchAllTasks(true, on); }),
              QStringList({"urgent", "newer", "due-now", "old", "next-second", "synced"}));
    // Sorted before the comparison, so the test fixes which tasks are listed and leaves their
    // order open.
    QStringList unsynced = firstEmission([&](auto on) { return dao->watchUnsyncedTasks(on, ""); });
    unsynced.sort();
    EXPECT_EQ(unsynced, QStringList({"due-now", "newer", "next-second", "old", "urgent"}));
    EXPECT_EQ(firstEmission([&](auto on) { return dao->watchUnsyncedTasks(on, "refund_order"); }),
              QStringList({"next-second"}));
    // The count takes in the task that still waits, so it is 5 while getPendingTasks returned 4.
    EXPECT_EQ(await(dao->getPendingCount()), 5);

    // One second later the waiting task is due as well. The accessor must read the clock at each
    // query for this to show.
    now = now.addSecs(1);
    EXPECT_EQ(keys(await(dao->getPendingTasks())).size(), 5);
}

TEST_F(SyncOutboxDaoTest, AWatchEmitsAgainAfterAWrite) {
    std::vector<QStringList> seen;
    // The callback appends instead of overwriting, so the number of emissions can be checked too.
    auto watch = dao->watchUnsyncedTasks([&seen](const Records& r) { seen.push_back(keys(r)); });
    // Lets the first round finish before the write. Without this wait the empty list might not be
    // seen as an emission of its own.
    await(dao->getPendingCount());
    await(dao->upsertTask("order", "A", payload(1), 100));
    await(dao->getPendingCount());
    // An ASSERT, because the two lines below index into the list.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], QStringList());
    EXPECT_EQ(seen[1], QStringList({"A"}));
}

TEST_F(SyncOutboxDaoTest, ANewTaskTakesTheDefaultsAndTheCurrentTime) {
    EXPECT_EQ(await(dao->getPendingCount()), 0);
    // created_at is filled in by the table from real time, not from the fixture's clock. The two
    // readings around the insert allow for a second that ticks over in between.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    // Names three columns only, so every other value read below comes from the table's defaults.
    sql("INSERT INTO sync_outbox_entity (task_type, idempotency_key, payload_json) VALUES ('order', 'D', '{}')");
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    const auto row = byKey("D");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->priority, 100);
    EXPECT_EQ(row->retryCount, 0);
    EXPECT_EQ(row->nextRetryAt, std::nullopt);
    EXPECT_EQ(row->lastError, std::nullopt);
    EXPECT_FALSE(row->isSynced);
    EXPECT_GE(row->createdAt.toSecsSinceEpoch(), before);
    EXPECT_LE(row->createdAt.toSecsSinceEpoch(), after);

    await(dao->upsertTask("order", "E", zt_core::Json{{"a", 1}, {"b", "x y"}}, 100));
    EXPECT_EQ(byKey("E")->payloadJson, "{\"a\":1,\"b\":\"x y\"}");  // compact text
}

TEST_F(SyncOutboxDaoTest, TypeAndKeyLengthsAreCheckedBeforeAnyStatement) {
    // The cases sit on both sides of each limit: 64 and 65 characters for the type, 255 and 256
    // for the key, and empty for both.
    struct Case {
        const char* name;
        QString type;
        QString key;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"type of 64", QString(64, 'a'), "k64", true},
        {"type of 65", QString(65, 'a'), "k65", false},
        {"empty type", "", "k0", false},
        {"empty key", "order", "", false},
        {"key of 255", "order", QString(255, 'k'), true},
        {"key of 256", "order", QString(256, 'k'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 rowsBefore = count("sync_outbox_entity");
        // Taken after count(), which runs a statement itself. The catch block compares the counter
        // before it does anything else, for the same reason.
        const int before = statementCount();
        // Recognisable values, so the error text can be searched for them.
        const zt_core::Json secret{{"customer", "Asha"}, {"card", "4111111111111111"}};
        try {
            await(dao->upsertTask(c.type, c.key, secret, 100));
            // Reached only when nothing was thrown, so a wrongly accepted value fails here and a
            // wrongly refused one fails in the catch.
            EXPECT_TRUE(c.accepted);
            EXPECT_EQ(count("sync_outbox_entity"), rowsBefore + 1);
        } catch (const InvalidDataException& e) {
            EXPECT_FALSE(c.accepted);
            EXPECT_EQ(statementCount(), before);
            // The refused write names its columns, never the payload's content.
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains("SyncOutboxEntityCompanion(")) << e.what();
            EXPECT_FALSE(message.contains("4111")) << e.what();
            EXPECT_FALSE(message.contains("Asha")) << e.what();
        }
    }
}

TEST_F(SyncOutboxDaoTest, NextRetryTimeIsStoredInWholeSeconds) {
    seed("K", "order", 100, 1000);
    // The 999 ms tell cutting from rounding: cutting gives 1'800'000'123, rounding would give
    // 1'800'000'124.
    await(dao->markAttemptFailed("e", "K", QDateTime::fromMSecsSinceEpoch(1'800'000'123'999)));
    EXPECT_EQ(byKey("K")->nextRetryAt, QDateTime::fromSecsSinceEpoch(1'800'000'123));
    // Reads the raw column as well, which shows that the stored unit is seconds, whatever the
    // accessor converts on reading.
    EXPECT_EQ(rows("SELECT next_retry_at FROM sync_outbox_entity").front().value("next_retry_at").toLongLong(),
              1'800'000'123);
}

TEST_F(SyncOutboxDaoTest, CancelledRefundCheck) {
    // The order id and the status sit inside "request", which is where the check has to look for
    // them.
    auto refund = [](const char* id, const char* status) {
        return QString::fromStdString(
            zt_core::Json{{"storeId", 7}, {"request", {{"orderID", id}, {"Status", status}}}}.dump());
    };
    struct Case {
        const char* name;
        const char* type;
        bool synced;
        QString payload;
        QString asked;
        bool expected;
    };
    // Most refusals change one thing from the first, matching case. As a LIKE pattern "A_1" would
    // match AB1 and "A%1" would match AXYZ1, so the asked id must be compared literally. The id
    // with a backslash and a quote is escaped in the JSON text and matches only by its decoded
    // value. A payload that does not parse answers false instead of throwing.
    const std::vector<Case> cases{
        {"cancelled refund of the order", "refund_order", false, refund("A1", "CANCELLED"), "A1", true},
        {"\" canceled \" in lower case with spaces", "refund_order", false, refund("A1", " canceled "), "A1", true},
        {"a synced refund", "refund_order", true, refund("A1", "CANCELLED"), "A1", false},
        {"an order task", "order", false, refund("A1", "CANCELLED"), "A1", false},
        {"another status", "refund_order", false, refund("A1", "PENDING"), "A1", false},
        {"_ is no wildcard: A_1 does not match AB1", "refund_order", false, refund("AB1", "CANCELLED"), "A_1", false},
        {"% is no wildcard", "refund_order", false, refund("AXYZ1", "CANCELLED"), "A%1", false},
        {"a1 does not match A1", "refund_order", false, refund("A1", "CANCELLED"), "a1", false},
        {"an id with % _ \\ and a quote matches itself", "refund_order", false, refund("A%_\\\"1", "CANCELED"),
         "A%_\\\"1", true},
        {"the id elsewhere in the payload is not the request's", "refund_order", false,
         QString::fromStdString(
             zt_core::Json{{"orderID", "A1"}, {"request", {{"orderID", "B2"}, {"Status", "CANCELLED"}}}}.dump()),
         "A1", false},
        {"an unreadable payload", "refund_order", false, "{\"orderID\":\"A1\" broken", "A1", false},
        {"a null status", "refund_order", false, "{\"request\":{\"orderID\":\"A1\",\"Status\":null}}", "A1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM sync_outbox_entity");
        seed("r", c.type, 100, 1, std::nullopt, c.synced, 0, c.payload);
        EXPECT_EQ(await(dao->hasPendingCancelledRefundForOrderId(c.asked)), c.expected);
    }
    for (const char* blank : {"", "   "}) {
        // Read anew for each blank id, so the comparison covers this one call.
        const int before = statementCount();
        EXPECT_FALSE(await(dao->hasPendingCancelledRefundForOrderId(blank)));
        EXPECT_EQ(statementCount(), before);  // no query
    }
}

// An online order whose sale waits unsent in the outbox is billed on this
// till: found by the sale's own "PINumber", never by a near match.
TEST_F(SyncOutboxDaoTest, PendingSaleOfAProformaInvoiceCheck) {
    // Here the number sits at the top level of the payload, unlike the refund's order id.
    auto sale = [](const char* pi) {
        return QString::fromStdString(zt_core::Json{{"storeId", "7"}, {"orderID", "OR1"}, {"PINumber", pi}}.dump());
    };
    struct Case {
        const char* name;
        const char* type;
        bool synced;
        QString payload;
        QString asked;
        bool expected;
    };
    // "OPI-4" is the beginning of "OPI-40", so a search for part of the text would find the wrong
    // sale. The same number inside productsList belongs to a line and must not count either.
    const std::vector<Case> cases{
        {"an unsent sale of the order", "order", false, sale("OPI-4"), "OPI-4", true},
        {"a sent sale", "order", true, sale("OPI-4"), "OPI-4", false},
        {"a refund task", "refund_order", false, sale("OPI-4"), "OPI-4", false},
        {"OPI-40 is not OPI-4", "order", false, sale("OPI-40"), "OPI-4", false},
        {"_ is no wildcard", "order", false, sale("OPIX4"), "OPI_4", false},
        {"the number inside a line is not the sale's", "order", false,
         QString::fromStdString(zt_core::Json{{"productsList", {{{"PINumber", "OPI-4"}}}}}.dump()), "OPI-4", false},
        {"an unreadable payload", "order", false, "{\"PINumber\":\"OPI-4\" broken", "OPI-4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM sync_outbox_entity");
        seed("s", c.type, 100, 1, std::nullopt, c.synced, 0, c.payload);
        EXPECT_EQ(await(dao->hasPendingSaleOfProformaInvoice(c.asked)), c.expected);
    }
    for (const char* blank : {"", "   "}) {
        const int before = statementCount();
        EXPECT_FALSE(await(dao->hasPendingSaleOfProformaInvoice(blank)));
        EXPECT_EQ(statementCount(), before);  // no query
    }
}

TEST_F(SyncOutboxDaoTest, OneAccessorPerDatabaseWhileInUse) {
    await(DaoUseCaseModule().provide());
    // `a` is still held when `b` is asked for, and both must be the same object.
    auto a = zt_core::CoreDependencyInjection::inject<SyncOutboxDao>();
    auto b = zt_core::CoreDependencyInjection::inject<SyncOutboxDao>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(&a->attachedDatabase(), db.get());
}

// The engine's retry timer waits for this time: only tasks that wait, are not
// synced and are of a type someone sends count.
TEST_F(SyncOutboxDaoTest, EarliestRetryOfTheWaitingTasksOfTheGivenTypes) {
    EXPECT_FALSE(await(dao->getEarliestRetryAt({QStringLiteral("order")})).has_value()) << "empty outbox";
    // This task has the earliest time of all, 3000, so the answer would be wrong at once if synced
    // tasks counted.
    seed("SYNCED", "order", 100, 1000, 3000, true);                     // sent already
    seed("REFUND", "refund_order", 100, 1000, 4000);                    // another type
    seed("LATER", "order", 100, 1000, 9000);
    seed("SOONER", "order", 100, 1000, 7000);
    const auto earliest = await(dao->getEarliestRetryAt({QStringLiteral("order")}));
    ASSERT_TRUE(earliest.has_value());
    EXPECT_EQ(earliest->toSecsSinceEpoch(), 7000);
    // Asking for both types brings in the refund task, and 4000 comes before 7000.
    EXPECT_EQ(await(dao->getEarliestRetryAt({QStringLiteral("order"), QStringLiteral("refund_order")}))->toSecsSinceEpoch(),
              4000);
    EXPECT_FALSE(await(dao->getEarliestRetryAt({})).has_value()) << "no type, no query";

    // A task left without a time (its process ended during the send) is due
    // now: waiting for it to get a time would wait for ever.
    seed("CUT", "expense", 100, 1000);
    const auto due = await(dao->getEarliestRetryAt({QStringLiteral("expense")}));
    ASSERT_TRUE(due.has_value());
    // The answer is the fixture's current time, not an empty value, which would read as nothing to
    // wait for.
    EXPECT_EQ(due->toSecsSinceEpoch(), now.toSecsSinceEpoch());
}
