/*
 * Checks how a sync outbox record becomes what the sync report shows: its status and badge, its
 * place in the list, its facts line, its error text and its payload. The plain rules are tested
 * first as functions of a record, a filter and a given time, mostly through tables of cases whose
 * text is printed on failure. The model tests then deliver whole task lists and count the Qt
 * signals each delivery causes, so they check how little is redrawn as well as the final order.
 * Fixed times and generated records keep the expected strings independent of the clock.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "zt_app_shell/src/sync_report/sync_task_list_model.h"
#include "zt_app_shell/src/sync_report/sync_task_rules.h"
#include "zt_database/daos/sync_outbox_dao.h"

using namespace zt_app_shell;
using zt_database::SyncOutboxRecord;

namespace {

// Passed in wherever a rule needs the current time. The expected texts are written for it: 14:30
// on 5 March appears as "05 Mar, 2:30 PM", so changing it means changing those strings too.
const QDateTime kNow(QDate(2026, 3, 5), QTime(14, 30, 0));

// Builds a record that is pending unless told otherwise, since it is unsynced and has no error.
// Priority and creation time are the same for each record, so two tasks made with the same
// arguments differ in nothing but their keys.
SyncOutboxRecord task(const QString& key, bool synced = false, std::optional<QString> error = std::nullopt,
                      int retries = 0) {
    SyncOutboxRecord t;
    t.taskType = QStringLiteral("order");
    t.idempotencyKey = key;
    // The key is repeated in the payload, which lets the model tests tell whose payload a row
    // shows: P3 carries {"orderID":"P3"}.
    t.payloadJson = QStringLiteral("{\"orderID\":\"%1\"}").arg(key);
    t.priority = 1;
    t.retryCount = retries;
    t.lastError = std::move(error);
    t.isSynced = synced;
    t.createdAt = kNow;
    return t;
}

// Reads the keys through the model's rows, so the result is the visible order after filtering and
// sorting, not the order of delivery.
std::vector<QString> keysOf(const SyncTaskListModel& model) {
    std::vector<QString> keys;
    for (int row = 0; row < model.rowCount(); ++row) keys.push_back(model.task(row).idempotencyKey);
    return keys;
}

}  // namespace

// The checks have a fixed order: the synced flag decides first, then an error with something other
// than white space in it, and what remains is pending. A task that failed once and was delivered
// later can therefore hold "HTTP 500" and still read SYNCED.
TEST(SyncTaskStatus, SyncedFlagThenANonBlankErrorThenPending) {
    struct Case {
        const char* why;
        bool synced;
        std::optional<QString> error;
        SyncTaskStatus status;
        const char* badge;
    };
    const Case cases[] = {
        {"synced wins over an error", true, QStringLiteral("HTTP 500"), SyncTaskStatus::synced, "SYNCED"},
        {"an error", false, QStringLiteral("HTTP 500"), SyncTaskStatus::failed, "FAILED"},
        {"an error of blanks is none", false, QStringLiteral(" \t\n "), SyncTaskStatus::pending, "PENDING"},
        {"no error", false, std::nullopt, SyncTaskStatus::pending, "PENDING"},
        {"an empty error", false, QString(), SyncTaskStatus::pending, "PENDING"},
    };
    for (const Case& c : cases) {
        const SyncOutboxRecord t = task(QStringLiteral("K"), c.synced, c.error);
        EXPECT_EQ(syncTaskStatusOf(t), c.status) << c.why;
        // The badge is taken from the computed status rather than the expected one, so the case
        // follows the whole path from record to label.
        EXPECT_EQ(syncTaskBadge(syncTaskStatusOf(t)), QString::fromLatin1(c.badge)) << c.why;
    }
}

// A permanent refusal is not a status of its own. It is a failed task whose retry count holds the
// special value kStoppedRetryCount, and that value must never be printed as a number of retries.
TEST(SyncTaskStatus, ATaskRefusedForGoodShowsFailedWithItsReasonAndNoRetry) {
    SyncOutboxRecord refused = task(QStringLiteral("K"), false, QStringLiteral("Order already refunded"),
                                    zt_database::SyncOutboxDao::kStoppedRetryCount);
    EXPECT_EQ(syncTaskStatusOf(refused), SyncTaskStatus::failed);
    EXPECT_TRUE(isSyncTaskRefusedForGood(refused));
    // The refusal wording stands where the retry count and the next retry time would otherwise be,
    // between the priority and the creation time.
    EXPECT_EQ(syncTaskFacts(refused, kNow), QStringLiteral("Priority 1 · refused, not retried · 05 Mar, 2:30 PM"));
    // An error with an ordinary count of 3 is failed but still open to retries, so an error alone
    // must not count as a refusal.
    EXPECT_FALSE(isSyncTaskRefusedForGood(task(QStringLiteral("K"), false, QStringLiteral("HTTP 500"), 3)));
}

// A status passes when the tab admits it and, for synced tasks, the toggle is on as well. The
// toggle has no effect on pending or failed tasks, so the synced tab with the toggle off passes
// nothing.
TEST(SyncReportFilter, TabsAndTheSyncedToggle) {
    struct Case {
        const char* why;
        SyncFilterTab tab;
        bool showSynced;
        bool pending, failed, synced;
    };
    const Case cases[] = {
        {"all with synced", SyncFilterTab::all, true, true, true, true},
        {"all without synced", SyncFilterTab::all, false, true, true, false},
        {"pending", SyncFilterTab::pending, true, true, false, false},
        {"failed", SyncFilterTab::failed, true, false, true, false},
        {"synced shown", SyncFilterTab::synced, true, false, false, true},
        {"synced hidden", SyncFilterTab::synced, false, false, false, false},
    };
    for (const Case& c : cases) {
        const SyncReportFilter f{c.tab, c.showSynced};
        EXPECT_EQ(f.passes(SyncTaskStatus::pending), c.pending) << c.why;
        EXPECT_EQ(f.passes(SyncTaskStatus::failed), c.failed) << c.why;
        EXPECT_EQ(f.passes(SyncTaskStatus::synced), c.synced) << c.why;
    }

    // The tab and the toggle also influence each other. These steps share one filter, so each
    // expectation depends on the calls before it.
    SyncReportFilter f{SyncFilterTab::all, false};
    f.choose(SyncFilterTab::synced);
    EXPECT_TRUE(f.showSynced) << "choosing the synced tab shows synced tasks";
    EXPECT_EQ(f.tab, SyncFilterTab::synced);
    // Turning synced off while on the synced tab would leave a view that can show nothing, which
    // is why the tab changes along with the flag.
    f.toggleSynced();
    EXPECT_FALSE(f.showSynced);
    EXPECT_EQ(f.tab, SyncFilterTab::all) << "hiding synced on the synced tab returns to All";
    f.choose(SyncFilterTab::failed);
    f.toggleSynced();
    EXPECT_EQ(f.tab, SyncFilterTab::failed) << "another tab stays";
}

// The delivery mixes two tasks of each status, so the result shows both the grouping and that
// tasks within a group keep their delivered order: S1 before S2, F1 before F2, P1 before P2.
TEST(SyncReportRows, CountsFromOnePassAndSyncedFirstThenFailedThenPendingInTheStreamOrder) {
    const std::vector<SyncOutboxRecord> delivered = {
        task("P1"), task("F1", false, QStringLiteral("x")), task("S1", true), task("P2"),
        task("F2", false, QStringLiteral("y")), task("S2", true),
    };
    const SyncReportRows all = arrangeSyncTasks(delivered, {SyncFilterTab::all, true});
    EXPECT_EQ(all.counts, (SyncTaskCounts{2, 2, 2}));
    std::vector<QString> order;
    // The visible list holds positions in the delivered vector, not records, so it has meaning
    // only together with the same unchanged vector.
    for (const int i : all.visible) order.push_back(delivered[static_cast<std::size_t>(i)].idempotencyKey);
    EXPECT_EQ(order, (std::vector<QString>{"S1", "S2", "F1", "F2", "P1", "P2"}));
    // The argument tells whether synced tasks are shown: 2 + 2 + 2 gives 6 with them and 2 + 2
    // gives 4 without.
    EXPECT_EQ(all.counts.all(true), 6);
    EXPECT_EQ(all.counts.all(false), 4) << "All is pending + failed while synced are hidden";
    EXPECT_EQ(arrangeSyncTasks(delivered, {SyncFilterTab::failed, true}).visible.size(), 2u);
}

// An empty view has two possible reasons, and the texts must tell them apart: nothing was
// delivered, or tasks were delivered but the filter passes none. The counts still describe the
// delivery, so a lone pending task hidden by the failed tab counts as 1.
TEST(SyncReportRows, EmptyViews) {
    struct Case {
        const char* why;
        std::vector<SyncOutboxRecord> delivered;
        SyncReportFilter filter;
        const char* title;
        const char* subtitle;
        SyncTaskCounts counts;
    };
    const Case cases[] = {
        {"an empty outbox", {}, {}, "Everything is in sync", "The sync outbox is empty.", {}},
        // The watch without synced tasks delivers none of them.
        {"synced hidden and only synced tasks", {}, {SyncFilterTab::all, false}, "Everything is in sync",
         "The sync outbox is empty.", {}},
        {"tasks, none passing", {task("P1")}, {SyncFilterTab::failed, true}, "No tasks match",
         "Try a different filter above.", {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const SyncReportRows rows = arrangeSyncTasks(c.delivered, c.filter);
        EXPECT_TRUE(rows.visible.empty()) << c.why;
        EXPECT_EQ(rows.counts, c.counts) << c.why;
        const SyncEmptyTexts texts = syncEmptyTexts(rows.outboxEmpty);
        EXPECT_EQ(texts.title, QString::fromUtf8(c.title)) << c.why;
        EXPECT_EQ(texts.subtitle, QString::fromUtf8(c.subtitle)) << c.why;
    }
}

// Times are cut down to the whole unit, never rounded up: 59.9 s reads 59s and 90 s reads 1m. The
// unit changes at exactly 60 minutes, and from 24 hours on a date replaces the duration. One
// millisecond in the past is already due, while zero still counts as ahead.
TEST(SyncTaskTexts, NextRetryText) {
    struct Case {
        const char* why;
        qint64 aheadMs;
        QString text;
    };
    const Case cases[] = {
        {"just passed", -1, QStringLiteral("retry due")},
        {"now", 0, QStringLiteral("retry in 0s")},
        {"59.9 s", 59'900, QStringLiteral("retry in 59s")},
        {"90 s", 90'000, QStringLiteral("retry in 1m")},
        {"59 min", 59 * 60'000, QStringLiteral("retry in 59m")},
        {"60 min", 60 * 60'000, QStringLiteral("retry in 1h")},
        {"23 h 59 min is still hours", (23 * 60 + 59) * 60'000LL, QStringLiteral("retry in 23h")},
        {"24 h", 24 * 3'600'000LL, QStringLiteral("retry on 06 Mar, 2:30 PM")},
        {"30 h", 30 * 3'600'000LL, QStringLiteral("retry on 06 Mar, 8:30 PM")},
    };
    for (const Case& c : cases) EXPECT_EQ(formatNextRetry(kNow.addMSecs(c.aheadMs), kNow), c.text) << c.why;
}

// Parts with nothing to say are left out together with their separator, so a fresh task shows just
// priority and creation time. The word is singular for 1 retry and plural for 2.
TEST(SyncTaskTexts, FactsLine) {
    struct Case {
        const char* why;
        int retries;
        std::optional<qint64> aheadMs;
        QString facts;
    };
    const Case cases[] = {
        {"fresh", 0, std::nullopt, QStringLiteral("Priority 1 · 05 Mar, 2:30 PM")},
        {"one retry", 1, std::nullopt, QStringLiteral("Priority 1 · 1 retry · 05 Mar, 2:30 PM")},
        {"two retries and a time", 2, 90'000, QStringLiteral("Priority 1 · 2 retries · retry in 1m · 05 Mar, 2:30 PM")},
    };
    for (const Case& c : cases) {
        SyncOutboxRecord t = task(QStringLiteral("K"), false, std::nullopt, c.retries);
        // Left unset when the case gives no time, because a missing retry time and one equal to
        // now produce different texts.
        if (c.aheadMs) t.nextRetryAt = kNow.addMSecs(*c.aheadMs);
        EXPECT_EQ(syncTaskFacts(t, kNow), c.facts) << c.why;
    }
}

// White space is folded before the length is measured. The last case has 202 characters as
// delivered but 3 once folded, so it is neither shortened nor marked as cut.
TEST(SyncTaskTexts, ErrorFoldedAt110WithWhiteSpaceRunsOneBlank) {
    const QString exact(110, u'e');
    const QString longer(111, u'e');
    struct Case {
        const char* why;
        QString error;
        bool expanded;
        QString shown;
        bool cut;
    };
    const Case cases[] = {
        {"110 in full", exact, false, exact, false},
        {"111 cut to 110 and an ellipsis", longer, false, QString(110, u'e') + QStringLiteral("…"), true},
        {"111 expanded whole", longer, true, longer, true},
        {"runs of white space one blank", QStringLiteral("  HTTP\t500\n\n  Internal   error "), false,
         QStringLiteral("HTTP 500 Internal error"), false},
        {"blanks count after they are folded", QStringLiteral("a") + QString(200, u' ') + QStringLiteral("b"), false,
         QStringLiteral("a b"), false},
    };
    for (const Case& c : cases) {
        const SyncErrorShown shown = foldSyncError(c.error, c.expanded);
        EXPECT_EQ(shown.text, c.shown) << c.why;
        EXPECT_EQ(shown.cut, c.cut) << c.why;
    }
}

TEST(SyncTaskTexts, PayloadMaskedAndIndentedRawWhenNotJson) {
    struct Case {
        const char* why;
        QString payload;
        QString shown;
    };
    const Case cases[] = {
        {"indented by two", QStringLiteral("{\"orderID\":\"A-1\",\"items\":[1]}"),
         QStringLiteral("{\n  \"orderID\": \"A-1\",\n  \"items\": [\n    1\n  ]\n}")},
        {"secrets masked", QStringLiteral("{\"accessToken\":\"abc\",\"password\":\"p\",\"otp\":\"1234\"}"),
         QStringLiteral("{\n  \"accessToken\": \"***\",\n  \"password\": \"***\",\n  \"otp\": \"***\"\n}")},
        {"raw when not JSON", QStringLiteral("not json {"), QStringLiteral("not json {")},
    };
    for (const Case& c : cases) EXPECT_EQ(syncPayloadShown(c.payload), c.shown) << c.why;

    // Nowhere in the shown (and so the copied) text may a secret's value be
    // left: deep in the sale, inside a text that holds JSON, or in a payload
    // nested past the reader's limit.
    const QString deep = QString(300, u'[') + QString(300, u']');
    const struct {
        const char* why;
        QString payload;
    } secrets[] = {
        {"card data deep in the sale",
         QStringLiteral("{\"payments\":[{\"card\":{\"cardNumber\":\"SECRET-1\",\"cvv\":\"SECRET-2\",\"pin\":\"SECRET-3\"}}]}")},
        {"partner credentials", QStringLiteral("{\"settings\":{\"MID\":\"SECRET-1\",\"TID\":\"SECRET-2\",\"apiKey\":\"SECRET-3\"}}")},
        {"JSON held in a text field", QStringLiteral("{\"meta\":\"{\\\"refreshToken\\\":\\\"SECRET-1\\\",\\\"otp\\\":\\\"SECRET-2\\\"}\"}")},
        {"nested past the reader's limit", QStringLiteral("{\"password\":\"SECRET-1\",\"x\":") + deep + QStringLiteral("}")},
    };
    for (const auto& c : secrets) {
        const QString shown = syncPayloadShown(c.payload);
        // Each secret value starts with the same marker, so one search covers them all. The
        // failure message is limited to 300 characters because the deep payload is long.
        EXPECT_FALSE(shown.contains(QStringLiteral("SECRET-"))) << c.why << ": " << shown.left(300).toStdString();
    }
    // Showing such a payload raw, as is done for text that is not JSON, would print its password,
    // so a fixed sentence replaces the whole payload.
    EXPECT_EQ(syncPayloadShown(secrets[3].payload), "(The payload is nested too deeply to be shown safely.)");
}

// The model redraws only what a delivery changed.
class SyncTaskListModelTest : public ::testing::Test {
protected:
    // The spies are created after the first delivery, so the signals of that filling are not
    // counted and each test starts from zero. No filter is set here, so the tests start with the
    // model's default one.
    void SetUp() override {
        model.setTasks({task("P1"), task("P2"), task("P3")});
        changed = std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::dataChanged);
        moved = std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::rowsMoved);
        inserted = std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::rowsInserted);
        removed = std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::rowsRemoved);
        reset = std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::modelReset);
    }
    // Declared before the spies, and so destroyed after them, because they watch this object.
    SyncTaskListModel model;
    std::unique_ptr<QSignalSpy> changed, moved, inserted, removed, reset;
};

TEST_F(SyncTaskListModelTest, OneTaskChangedRedrawsItsRowOnly) {
    SyncOutboxRecord p2 = task("P2", false, std::nullopt, 0);
    // Only the retry time differs from the delivered P2. With no error the task stays pending and
    // keeps its row, so the change must be found by comparing the record's contents, not its key
    // or status.
    p2.nextRetryAt = kNow;
    SyncOutboxRecord p2failed = task("P2", false, QStringLiteral("HTTP 500"), 1);
    // Still pending: same place, one row redrawn.
    model.setTasks({task("P1"), p2, task("P3")});
    // An assertion that stops the test, because the next line reads the first recorded signal and
    // there must be one.
    ASSERT_EQ(changed->count(), 1);
    EXPECT_EQ(changed->at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(reset->count() + moved->count() + inserted->count() + removed->count(), 0);
    // The same list again: nothing.
    model.setTasks({task("P1"), p2, task("P3")});
    EXPECT_EQ(changed->count(), 1);
    // Failed: it moves above the pending ones, one move, no reset.
    model.setTasks({task("P1"), p2failed, task("P3")});
    EXPECT_EQ(keysOf(model), (std::vector<QString>{"P2", "P1", "P3"}));
    // P2 goes from row 1 to row 0 as a move, so a view can keep its state for that row, which a
    // reset would throw away.
    EXPECT_EQ(moved->count(), 1);
    EXPECT_EQ(reset->count(), 0);
}

// P2 leaves and P0 arrives in one delivery. Rows are matched by key: P1 shifts from row 0 to row 1
// without being reported as changed, and P0 is not treated as a rewritten P2.
TEST_F(SyncTaskListModelTest, GoneAndNewTasksRemoveAndInsertTheirRows) {
    model.setTasks({task("P0"), task("P1"), task("P3")});
    EXPECT_EQ(keysOf(model), (std::vector<QString>{"P0", "P1", "P3"}));
    EXPECT_EQ(removed->count(), 1);
    EXPECT_EQ(inserted->count(), 1);
    EXPECT_EQ(reset->count(), 0);
    EXPECT_EQ(changed->count(), 0);
}

TEST_F(SyncTaskListModelTest, CardSwitchesAreKeptByKeyAcrossDeliveriesAndTheFilter) {
    // Row 2 is P3 in the fixture's list. The switch is set by row but has to be remembered by key,
    // since the next delivery puts P0 on top and P3 moves to row 3.
    model.setPayloadShown(2, true);
    EXPECT_TRUE(model.payloadShown(2));
    EXPECT_EQ(model.payloadText(2), QStringLiteral("{\n  \"orderID\": \"P3\"\n}"));
    model.setTasks({task("P0"), task("P1"), task("P2"), task("P3")});
    EXPECT_TRUE(model.payloadShown(model.rowOf("P3")));
    EXPECT_FALSE(model.payloadShown(model.rowOf("P0")));
    // A changed payload is shown as it is now.
    SyncOutboxRecord p3 = task("P3");
    p3.payloadJson = QStringLiteral("{\"orderID\":\"P3\",\"v\":2}");
    model.setTasks({task("P0"), task("P1"), task("P2"), p3});
    EXPECT_EQ(model.payloadText(model.rowOf("P3")), QStringLiteral("{\n  \"orderID\": \"P3\",\n  \"v\": 2\n}"));

    // All four tasks are pending, so this filter removes every row. The counts stay at four
    // because they cover the delivered tasks, not the visible ones.
    model.setFilter({SyncFilterTab::failed, true});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.counts(), (SyncTaskCounts{4, 0, 0}));
    model.setFilter({SyncFilterTab::all, true});
    // P3 had no row in between, so its switch has to outlive the row and may be dropped neither
    // with it nor by a filter change.
    EXPECT_TRUE(model.payloadShown(model.rowOf("P3")));
}
