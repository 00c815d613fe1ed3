#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>

#include "sync_report_fixture.h"
#include "tools/backoffice_sim/tests/sim_client.h"
#include "zt_app_shell/src/sync_report/sync_report_page.h"
#include "zt_app_shell/src/sync_report/sync_task_card.h"
#include "zt_app_shell/src/sync_report/sync_task_list_model.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_database/database/db_helper.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

using zt_app_shell::SyncFilterTab;
using zt_app_shell::SyncReportPage;
using zt_app_shell::SyncTaskCard;
using zt_app_shell::SyncTaskStatus;
using zt_testing::await;
using zt_testing::spinUntil;

// The sync report over the program's outbox file and engine, against the
// simulator's order route.
class SyncReportPageTest : public SyncReportFixture {
protected:
    void SetUp() override {
        SyncReportFixture::SetUp();
        dao = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
        queue = zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>();
        engine = dynamic_cast<zt_sync::SyncEngine*>(queue.get());
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override {
        delete page.data();
        SyncReportFixture::TearDown();
    }

    static zt_core::Json sale(const char* id) {
        zt_core::Json order = backoffice_sim::testing::orderBody(id, kStore, 100, 118);
        order["storeId"] = kStore;
        return order;
    }
    SyncReportPage* open(SyncReportPage::DeleteGate gate = SyncReportPage::DeleteGate::none) {
        SyncReportPage::navigate(navigator, gate);
        page = window.findChild<SyncReportPage*>();
        EXPECT_TRUE(page);
        EXPECT_TRUE(spinUntil([&] { return page && page->isVisible() && page->model()->hasDelivered(); }));
        QCoreApplication::processEvents();
        return page;
    }
    zt_app_shell::SyncTaskListModel* model() const { return page->model(); }
    int rowOf(const QString& key) const { return model()->rowOf(key); }
    std::optional<SyncTaskStatus> statusOf(const QString& key) const {
        const int row = rowOf(key);
        if (row < 0) return std::nullopt;
        return zt_app_shell::syncTaskStatusOf(model()->task(row));
    }
    bool waitStatus(const QString& key, SyncTaskStatus status, int ms = 10000) {
        return spinUntil([&] { return statusOf(key) == status; }, ms);
    }
    // The live card on the task's row.
    SyncTaskCard* cardOf(const QString& key) {
        const int row = rowOf(key);
        if (row < 0) return nullptr;
        page->list()->setFocus(Qt::TabFocusReason);
        page->list()->setCurrentIndex(model()->index(row));
        QCoreApplication::processEvents();
        for (SyncTaskCard* card : window.findChildren<SyncTaskCard*>()) {
            if (card->isVisible() && card->idempotencyKey() == key) return card;
        }
        return nullptr;
    }
    int orderPosts(const QString& id) const {
        int count = 0;
        for (const auto& r : sim->requests("POST", QStringLiteral("v1/merchant/*/order"))) {
            if (r.body.contains(id.toUtf8())) ++count;
        }
        return count;
    }
    void seedThree() {
        await(dao->upsertTask("order", "S-1", sale("S-1"), 1));
        await(dao->markSynced("S-1"));
        zt_core::Json secret = sale("F-1");
        secret["password"] = "hunter2";
        await(dao->upsertTask("order", "F-1", secret, 1));
        const QString longError = QStringLiteral("HTTP 500:   the order service   could not book the order\n\n because ") +
                                  QString(40, u'x') + QStringLiteral("  and then  ") + QString(60, u'y') +
                                  QStringLiteral(" end of the reason");
        await(dao->markAttemptFailed(longError, "F-1", zt_core::DateTimeUtils::now().addSecs(90)));
        await(dao->markAttemptFailed(longError, "F-1", zt_core::DateTimeUtils::now().addSecs(90)));
        await(dao->upsertTask("order", "P-1", sale("P-1"), 2));
    }

    std::shared_ptr<zt_database::SyncOutboxDao> dao;
    std::shared_ptr<zt_data_source::OutboxQueue> queue;
    zt_sync::SyncEngine* engine = nullptr;
    QPointer<SyncReportPage> page;
};

// Sales made while the back office fails (500) and is slow (a delay): failed
// with their errors and next retry times, pending while the post waits; the
// fault removed, "Retry now" and "Sync Now" bring them to synced, one flush
// for two taps.
TEST_F(SyncReportPageTest, SalesFailedAndPendingAgainstTheSimulatorThenRetryNowAndSyncNowSyncThem) {
    ASSERT_TRUE(sim->addFault(QStringLiteral("POST v1/merchant/*/order=status:500")));
    await(queue->enqueue("ORD-1", false, sale("ORD-1")));
    await(queue->enqueue("ORD-2", false, sale("ORD-2")));
    open();
    ASSERT_TRUE(waitStatus("ORD-1", SyncTaskStatus::failed));
    ASSERT_TRUE(waitStatus("ORD-2", SyncTaskStatus::failed));
    EXPECT_EQ(labelText("syncCounterFailed"), "2");
    EXPECT_EQ(named<QPushButton>("syncTabAll")->text(), "All (2)");
    SyncTaskCard* card = cardOf("ORD-1");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<QLabel*>("syncTaskBadge")->text(), "FAILED");
    EXPECT_FALSE(card->findChild<QLabel*>("syncTaskError")->text().isEmpty());
    const QString facts = card->findChild<QLabel*>("syncTaskFacts")->text();
    EXPECT_TRUE(facts.startsWith("Priority ") && facts.contains(" · 1 retry · retry in ")) << facts.toStdString();
    save("sync_report_failed_1280.png");

    // A slow back office: the sale waits, pending, until its answer comes.
    sim->clearFaults();
    ASSERT_TRUE(sim->addFault(QStringLiteral("POST v1/merchant/*/order=delay:1500")));
    zt_logging::runGuarded(queue->enqueue("ORD-3", false, sale("ORD-3")));
    ASSERT_TRUE(waitStatus("ORD-3", SyncTaskStatus::pending));
    EXPECT_EQ(labelText("syncCounterPending"), "1");
    save("sync_report_pending_1280.png");
    ASSERT_TRUE(waitStatus("ORD-3", SyncTaskStatus::synced, 15000));
    ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }));
    sim->clearFaults();

    // Retry now, by the keyboard: due at once and sent.
    card = cardOf("ORD-1");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->retryButton()->isEnabled());
    press(card->retryButton());
    ASSERT_TRUE(waitStatus("ORD-1", SyncTaskStatus::synced));
    EXPECT_TRUE(spinUntil([&] { return snacked("Retry queued: order"); }));
    EXPECT_EQ(orderPosts("ORD-1"), 2) << "the post refused with 500, then the one that booked it";

    // ORD-2 waits for its back-off; once it is due, two taps of Sync Now
    // make one flush.
    clockOffsetSecs = 120;
    ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }));
    const quint64 passes = engine->passCount();
    auto* sync = named<QPushButton>("syncReportSyncNow");
    ASSERT_EQ(sync->text(), "Sync Now");
    QTest::mouseClick(sync, Qt::LeftButton);
    EXPECT_EQ(sync->text(), "Syncing");
    EXPECT_FALSE(sync->isEnabled());
    QTest::mouseClick(sync, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !page->isSyncing(); }));
    EXPECT_EQ(engine->passCount(), passes + 1);
    EXPECT_TRUE(snacked("Sync triggered"));
    EXPECT_EQ(sync->text(), "Sync Now");
    ASSERT_TRUE(waitStatus("ORD-2", SyncTaskStatus::synced));
    EXPECT_EQ(labelText("syncCounterSynced"), "3");
    EXPECT_EQ(labelText("syncCounterFailed"), "0");
    EXPECT_TRUE(sim->findings().empty());
}

// Tabs, the synced toggle, the long error, the payload and copy, by Tab,
// Space and Enter, each tab shown at 1280 and 800 px.
TEST_F(SyncReportPageTest, TabsToggleLongErrorAndPayloadByTheKeyboardAtBothWidths) {
    seedThree();
    open();
    ASSERT_TRUE(spinUntil([&] { return model()->rowCount() == 3; }));
    EXPECT_EQ(labelText("syncCounterPending"), "1");
    EXPECT_EQ(labelText("syncCounterFailed"), "1");
    EXPECT_EQ(labelText("syncCounterSynced"), "1");
    std::vector<QString> order;
    for (int row = 0; row < model()->rowCount(); ++row) order.push_back(model()->task(row).idempotencyKey);
    EXPECT_EQ(order, (std::vector<QString>{"S-1", "F-1", "P-1"})) << "synced, failed, pending";

    struct Tab {
        const char* chip;
        SyncFilterTab tab;
        const char* text;
        int rows;
        const char* shot;
    };
    const Tab tabs[] = {
        {"syncTabPending", SyncFilterTab::pending, "Pending (1)", 1, "pending"},
        {"syncTabFailed", SyncFilterTab::failed, "Failed (1)", 1, "failed"},
        {"syncTabSynced", SyncFilterTab::synced, "Synced (1)", 1, "synced"},
        {"syncTabAll", SyncFilterTab::all, "All (3)", 3, "all"},
    };
    for (const int width : {1280, 800}) {
        resizeTo(width);
        for (const Tab& t : tabs) {
            auto* chip = named<QPushButton>(t.chip);
            ASSERT_NE(chip, nullptr);
            ASSERT_TRUE(tabTo(named<QPushButton>("syncReportSyncNow"), chip)) << t.chip;
            QTest::keyClick(chip, Qt::Key_Space);
            EXPECT_EQ(page->filter().tab, t.tab) << t.chip;
            EXPECT_EQ(chip->text(), t.text);
            EXPECT_TRUE(chip->isChecked());
            EXPECT_EQ(model()->rowCount(), t.rows) << t.chip;
            for (const char* label : {"syncReportTitle", "syncCounterNamePending", "syncCounterNameFailed", "syncCounterNameSynced"}) {
                EXPECT_TRUE(labelWhole(named<QLabel>(label))) << label << " at " << width;
            }
            save(QStringLiteral("sync_report_tab_%1_%2.png").arg(QString::fromLatin1(t.shot)).arg(width));
        }
    }

    // The toggle by Enter: synced hidden, counted 0, All = pending + failed.
    auto* toggle = named<QPushButton>("syncShowSyncedToggle");
    enter(toggle);
    EXPECT_FALSE(page->filter().showSynced);
    ASSERT_TRUE(spinUntil([&] { return model()->counts().synced == 0 && model()->rowCount() == 2; }));
    EXPECT_EQ(named<QPushButton>("syncTabAll")->text(), "All (2)");
    // The synced tab turns their showing on; hiding them there returns to All.
    press(named<QPushButton>("syncTabSynced"));
    EXPECT_TRUE(page->filter().showSynced);
    ASSERT_TRUE(spinUntil([&] { return model()->rowCount() == 1; }));
    press(toggle);
    EXPECT_EQ(page->filter().tab, SyncFilterTab::all);
    EXPECT_FALSE(page->filter().showSynced);
    press(toggle);
    ASSERT_TRUE(spinUntil([&] { return model()->rowCount() == 3; }));

    resizeTo(1280);
    for (const char* key : {"S-1", "F-1", "P-1"}) {
        SyncTaskCard* card = cardOf(key);
        ASSERT_NE(card, nullptr) << key;
        for (const char* label : {"syncTaskType", "syncTaskBadge", "syncTaskKey", "syncTaskFacts"}) {
            EXPECT_TRUE(labelWhole(card->findChild<QLabel*>(label))) << key << " " << label;
        }
    }
    // The synced card cannot be retried; the others can.
    EXPECT_FALSE(cardOf("S-1")->retryButton()->isEnabled());
    EXPECT_TRUE(cardOf("P-1")->retryButton()->isEnabled());

    // The long error: 110 characters and "…", then whole after "Show more".
    SyncTaskCard* card = cardOf("F-1");
    ASSERT_NE(card, nullptr);
    auto* error = card->findChild<QLabel*>("syncTaskError");
    EXPECT_EQ(error->textFormat(), Qt::PlainText);
    EXPECT_EQ(error->text().size(), 111);
    EXPECT_TRUE(error->text().endsWith(QStringLiteral("…")));
    EXPECT_TRUE(error->text().startsWith("HTTP 500: the order service could not book the order because x"));
    EXPECT_TRUE(card->findChild<QLabel*>("syncTaskFacts")->text().contains(" · 2 retries · retry in 1m · "));
    auto* more = card->findChild<QPushButton*>("syncTaskShowMore");
    ASSERT_TRUE(more->isVisible());
    EXPECT_EQ(more->text(), "Show more");
    enter(more);
    card = cardOf("F-1");
    error = card->findChild<QLabel*>("syncTaskError");
    EXPECT_TRUE(error->text().endsWith(" end of the reason"));
    EXPECT_TRUE(labelWhole(error));
    EXPECT_EQ(card->findChild<QPushButton*>("syncTaskShowMore")->text(), "Show less");
    save("sync_report_long_error_1280.png");

    // The payload: masked and indented, at most 240 high; copied as shown.
    auto* link = card->findChild<QPushButton*>("syncTaskPayloadLink");
    EXPECT_EQ(link->text(), "View payload");
    press(link);
    card = cardOf("F-1");
    auto* payload = card->findChild<QPlainTextEdit*>("syncTaskPayload");
    ASSERT_TRUE(payload->isVisible());
    EXPECT_TRUE(payload->toPlainText().contains("\n  \"orderID\": \"F-1\""));
    EXPECT_TRUE(payload->toPlainText().contains("\"password\": \"***\""));
    EXPECT_FALSE(payload->toPlainText().contains("hunter2"));
    EXPECT_LE(payload->height(), 240);
    EXPECT_EQ(card->findChild<QPushButton*>("syncTaskPayloadLink")->text(), "Hide payload");
    save("sync_report_payload_1280.png");
    resizeTo(800);
    save("sync_report_payload_800.png");
    QApplication::clipboard()->setText("before");
    card = cardOf("F-1");
    enter(card->copyButton());
    EXPECT_EQ(QApplication::clipboard()->text(), payload->toPlainText());
    EXPECT_TRUE(snacked("Payload copied"));
}

TEST_F(SyncReportPageTest, APaintedCardTakesAClickOnItsLink) {
    seedThree();
    open();
    ASSERT_TRUE(spinUntil([&] { return model()->rowCount() == 3; }));
    // Where the link sits on the card, read off a live one, then clicked on
    // another row that shows only painted.
    SyncTaskCard* live = cardOf("S-1");
    ASSERT_NE(live, nullptr);
    const QPoint inCard = live->findChild<QPushButton*>("syncTaskPayloadLink")->mapTo(live, QPoint(10, 8));
    const QRect pending = page->list()->visualRect(model()->index(rowOf("P-1")));
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {}, pending.topLeft() + inCard);
    ASSERT_TRUE(spinUntil([&] { return model()->payloadShown(rowOf("P-1")); }));
    EXPECT_FALSE(model()->payloadShown(rowOf("S-1")));
}

TEST_F(SyncReportPageTest, DeleteAsksFirstAndCancelKeepsTheTask) {
    seedThree();
    open(SyncReportPage::DeleteGate::none);
    ASSERT_TRUE(spinUntil([&] { return model()->rowCount() == 3; }));
    press(named<QPushButton>("syncTabFailed"));
    for (const bool confirm : {false, true}) {
        SyncTaskCard* card = cardOf("F-1");
        ASSERT_NE(card, nullptr);
        press(card->deleteButton());
        ASSERT_TRUE(waitOverlay("confirmDialog"));
        EXPECT_EQ(labelText("confirmTitle"), "Delete task?");
        EXPECT_EQ(labelText("confirmMessage"),
                  "This will remove the task below from the outbox, and it won't be synced: order (F-1).");
        if (!confirm) {
            QTest::mouseClick(named("confirmCancel"), Qt::LeftButton);
            ASSERT_TRUE(spinUntil([&] { return overlay("confirmDialog") == nullptr; }));
            EXPECT_TRUE(await(dao->getByIdempotencyKey("F-1")).has_value());
            EXPECT_FALSE(snacked("Task deleted"));
            continue;
        }
        ASSERT_NE(confirmButton(), nullptr);
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return snacked("Task deleted"); }));
        EXPECT_FALSE(await(dao->getByIdempotencyKey("F-1")).has_value());
    }
    // Tasks left, none failed.
    ASSERT_TRUE(spinUntil([&] { return model()->rowCount() == 0; }));
    EXPECT_EQ(labelText("syncEmptyTitle"), "No tasks match");
    EXPECT_EQ(labelText("syncEmptySubtitle"), "Try a different filter above.");
}

// Opened without a code in front of it (the backup badge), "Delete" takes the
// developer code before it asks.
TEST_F(SyncReportPageTest, FromTheBadgeDeleteTakesTheDeveloperCodeFirst) {
    zt_core::DeveloperAccessCode::storeCode(*prefs, "qa@2468");
    zt_core::DeveloperAccessCode::resetSharedForTesting();
    seedThree();
    open(SyncReportPage::DeleteGate::developerCode);
    ASSERT_TRUE(spinUntil([&] { return model()->rowCount() == 3; }));
    press(cardOf("P-1")->deleteButton());
    ASSERT_TRUE(waitOverlay("developerPasswordDialog"));
    EXPECT_EQ(overlay("confirmDialog"), nullptr) << "the code comes first";
    auto* field = named<QLineEdit>("developerPasswordField");
    QTest::keyClicks(field, "wrong");
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay("confirmDialog"), nullptr);
    field->clear();
    QTest::keyClicks(field, "qa@2468");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitOverlay("confirmDialog", 20000));
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snacked("Task deleted"); }));
    EXPECT_FALSE(await(dao->getByIdempotencyKey("P-1")).has_value());
    EXPECT_TRUE(await(dao->getByIdempotencyKey("F-1")).has_value());
}

TEST_F(SyncReportPageTest, AnEmptyOutboxAndOnlySyncedTasksHiddenAreBothInSync) {
    open();
    EXPECT_EQ(labelText("syncEmptyTitle"), "Everything is in sync");
    EXPECT_EQ(labelText("syncEmptySubtitle"), "The sync outbox is empty.");
    save("sync_report_empty_1280.png");
    await(dao->upsertTask("order", "S-1", sale("S-1"), 1));
    await(dao->markSynced("S-1"));
    ASSERT_TRUE(spinUntil([&] { return model()->rowCount() == 1; }));
    press(named<QPushButton>("syncShowSyncedToggle"));
    ASSERT_TRUE(spinUntil([&] { return model()->outboxEmpty() && model()->rowCount() == 0; }));
    for (const char* counter : {"syncCounterPending", "syncCounterFailed", "syncCounterSynced"}) {
        EXPECT_EQ(labelText(counter), "0") << counter;
    }
    EXPECT_EQ(labelText("syncEmptyTitle"), "Everything is in sync");
}

// A till that was offline for a day holds hundreds of tasks: the chips then
// carry three- and four-digit counts, and the side page is 500 wide at every
// window width from 600 up. Every chip and the synced toggle must still show
// its whole text, inside the page.
TEST_F(SyncReportPageTest, TheFilterChipsShowTheirWholeTextWithLargeCounts) {
    // 1,200 tasks by one statement: a third synced, a third failed, a third
    // pending, none of them due (so the engine sends none to the simulator).
    auto db = zt_database::DbHelper::instance().db();
    await(db->run([](SQLite::Database& sql) {
        SQLite::Transaction transaction(sql);
        sql.exec("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1200) "
                 "INSERT INTO sync_outbox_entity (task_type, idempotency_key, payload_json, priority, retry_count, "
                 "next_retry_at, last_error, is_synced, created_at) SELECT 'order', 'ORD-' || x, '{}', 1, "
                 "CASE WHEN x % 3 = 1 THEN 2 ELSE 0 END, CAST(strftime('%s', 'now') AS INTEGER) + 86400, "
                 "CASE WHEN x % 3 = 1 THEN 'HTTP 500' ELSE NULL END, CASE WHEN x % 3 = 0 THEN 1 ELSE 0 END, "
                 "CAST(strftime('%s', 'now') AS INTEGER) FROM n");
        transaction.commit();
        return 0;
    }));
    open();
    ASSERT_TRUE(spinUntil([&] { return labelText("syncCounterSynced") == "400"; }));
    ASSERT_EQ(named<QPushButton>("syncTabAll")->text(), "All (1200)");
    for (const int width : {1280, 800}) {
        resizeTo(width);
        QCoreApplication::processEvents();
        for (const char* name : {"syncTabAll", "syncTabPending", "syncTabFailed", "syncTabSynced", "syncShowSyncedToggle",
                                 "syncReportSyncNow"}) {
            auto* button = named<QPushButton>(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_GE(button->width(), button->sizeHint().width()) << name << " squeezed at " << width;
            const int right = button->mapTo(page, QPoint(button->width(), 0)).x();
            EXPECT_LE(right, page->width()) << name << " runs out of the page at " << width;
        }
        save(QStringLiteral("sync_report_many_%1.png").arg(width));
    }
}

// "Retry now" tapped twice, or on a sale the engine is posting right now,
// books it once on the back office: the engine's own guard keeps a second
// flush from posting what the first one holds.
TEST_F(SyncReportPageTest, RetryNowTwiceOrOnASaleBeingPostedBooksItOnce) {
    struct Case {
        const char* why;
        const char* key;
        bool failFirst;  // refused once before the taps (one post already made)
    };
    const Case cases[] = {
        {"a failed sale, Retry now tapped twice", "RT-1", true},
        {"a sale the engine is posting, Retry now tapped twice", "RT-2", false},
    };
    open();
    for (const Case& c : cases) {
        sim->clearFaults();
        ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }));
        if (c.failFirst) {
            ASSERT_TRUE(sim->addFault(QStringLiteral("POST v1/merchant/*/order=status:500")));
            await(queue->enqueue(c.key, false, sale(c.key)));
            ASSERT_TRUE(waitStatus(c.key, SyncTaskStatus::failed)) << c.why;
            ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }));
            sim->clearFaults();
            ASSERT_TRUE(sim->addFault(QStringLiteral("POST v1/merchant/*/order=delay:600")));
        } else {
            ASSERT_TRUE(sim->addFault(QStringLiteral("POST v1/merchant/*/order=delay:600")));
            zt_logging::runGuarded(queue->enqueue(c.key, false, sale(c.key)));
            ASSERT_TRUE(spinUntil([&] { return engine->isFlushing() && rowOf(c.key) >= 0; })) << c.why;
        }
        SyncTaskCard* card = cardOf(c.key);
        ASSERT_NE(card, nullptr) << c.why;
        ASSERT_TRUE(card->retryButton()->isEnabled()) << c.why;
        QTest::mouseClick(card->retryButton(), Qt::LeftButton);
        QTest::mouseClick(card->retryButton(), Qt::LeftButton);
        ASSERT_TRUE(waitStatus(c.key, SyncTaskStatus::synced, 15000)) << c.why;
        ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }));
        EXPECT_EQ(orderPosts(c.key), c.failFirst ? 2 : 1) << c.why << ": booked once";
    }
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
}

// The live card and the keyboard focus in it follow their task through a
// re-delivery that moves rows: another task moving above it, or its own
// task becoming synced (its card then says so, Retry off).
TEST_F(SyncReportPageTest, TheLiveCardAndItsFocusFollowTheirTaskWhenRowsMove) {
    struct Case {
        const char* why;
        const char* focused;  // the task whose card holds the focus
        const char* synced;   // the task marked synced meanwhile
        const char* badge;    // the focused card's badge afterwards
        bool retry;           // its Retry enabled afterwards
    };
    const Case cases[] = {
        {"another task moves above it", "P-1", "P-2", "PENDING", true},
        {"its own task becomes synced and moves up", "P-1", "P-1", "SYNCED", false},
    };
    seedThree();
    await(dao->upsertTask("order", "P-2", sale("P-2"), 3));
    open();
    ASSERT_TRUE(spinUntil([&] { return model()->rowCount() == 4; }));
    for (const Case& c : cases) {
        SyncTaskCard* card = cardOf(c.focused);
        ASSERT_NE(card, nullptr) << c.why;
        ASSERT_TRUE(tabTo(page->list(), card->copyButton())) << c.why;
        const int before = rowOf(c.focused);
        await(dao->markSynced(c.synced));
        ASSERT_TRUE(spinUntil([&] { return statusOf(c.synced) == SyncTaskStatus::synced && rowOf(c.focused) != before; }, 5000))
            << c.why;
        QCoreApplication::processEvents();
        auto* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << c.why;
        auto* holder = qobject_cast<SyncTaskCard*>(focus->parentWidget());
        for (QWidget* w = focus; w && !holder; w = w->parentWidget()) holder = qobject_cast<SyncTaskCard*>(w);
        ASSERT_NE(holder, nullptr) << c.why << ": the focus left the card";
        EXPECT_EQ(holder->idempotencyKey(), c.focused) << c.why;
        EXPECT_EQ(holder->findChild<QLabel*>("syncTaskBadge")->text(), c.badge) << c.why;
        EXPECT_EQ(holder->retryButton()->isEnabled(), c.retry) << c.why;
        const QRect row = page->list()->visualRect(model()->index(rowOf(c.focused)));
        EXPECT_EQ(holder->geometry().top(), row.top()) << c.why << ": the card sits on its task's row";
        for (const char* counter : {"syncCounterPending", "syncCounterSynced"}) {
            const int shown = labelText(counter).toInt();
            EXPECT_EQ(shown, counter == std::string("syncCounterSynced") ? model()->counts().synced : model()->counts().pending)
                << c.why << " " << counter;
        }
    }
}

// Escape at either question of the badge's path keeps the unsent sale, and a
// double Enter on the card's Delete opens one question only.
TEST_F(SyncReportPageTest, EscapeAtTheCodeOrAtTheQuestionKeepsTheUnsentSale) {
    zt_core::DeveloperAccessCode::storeCode(*prefs, "qa@2468");
    zt_core::DeveloperAccessCode::resetSharedForTesting();
    seedThree();
    open(SyncReportPage::DeleteGate::developerCode);
    ASSERT_TRUE(spinUntil([&] { return model()->rowCount() == 3; }));
    for (const bool atTheCode : {true, false}) {
        SyncTaskCard* card = cardOf("P-1");
        ASSERT_NE(card, nullptr);
        card->deleteButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->deleteButton(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // a second Enter at once, where the focus is
        ASSERT_TRUE(waitOverlay("developerPasswordDialog"));
        EXPECT_EQ(window.findChildren<QWidget*>("developerPasswordDialog").size(), 1);
        auto* field = named<QLineEdit>("developerPasswordField");
        if (atTheCode) {
            QTest::keyClick(field, Qt::Key_Escape);
            ASSERT_TRUE(spinUntil([&] { return overlay("developerPasswordDialog") == nullptr; }));
            EXPECT_EQ(overlay("confirmDialog"), nullptr);
        } else {
            QTest::keyClicks(field, "qa@2468");
            QTest::keyClick(field, Qt::Key_Return);
            ASSERT_TRUE(waitOverlay("confirmDialog", 20000));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(spinUntil([&] { return overlay("confirmDialog") == nullptr; }));
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(await(dao->getByIdempotencyKey("P-1")).has_value()) << (atTheCode ? "at the code" : "at the question");
        EXPECT_FALSE(snacked("Task deleted"));
    }
}

// The page closed while its flush runs: the engine still books the sale
// (once), and the page's ending touches nothing that is gone.
TEST_F(SyncReportPageTest, ThePageClosedWhileItsFlushRunsLeavesTheSaleBookedOnce) {
    struct Case {
        const char* why;
        const char* key;
        bool retry;  // "Retry now" on the failed sale, else "Sync Now"
    };
    const Case cases[] = {
        {"Sync Now", "CL-1", false},
        {"Retry now", "CL-2", true},
    };
    for (const Case& c : cases) {
        sim->clearFaults();
        snacks.clear();
        ASSERT_TRUE(sim->addFault(QStringLiteral("POST v1/merchant/*/order=status:500")));
        await(queue->enqueue(c.key, false, sale(c.key)));
        ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }));
        sim->clearFaults();
        ASSERT_TRUE(sim->addFault(QStringLiteral("POST v1/merchant/*/order=delay:500")));
        clockOffsetSecs += 3600;  // its back-off has passed
        open();
        ASSERT_TRUE(waitStatus(c.key, SyncTaskStatus::failed)) << c.why;
        if (c.retry) {
            SyncTaskCard* card = cardOf(c.key);
            ASSERT_NE(card, nullptr) << c.why;
            press(card->retryButton());
        } else {
            press(named<QPushButton>("syncReportSyncNow"));
        }
        ASSERT_TRUE(spinUntil([&] { return engine->isFlushing(); })) << c.why;
        delete page.data();
        ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }, 15000)) << c.why;
        const auto task = await(dao->getByIdempotencyKey(c.key));
        ASSERT_TRUE(task.has_value()) << c.why;
        EXPECT_TRUE(task->isSynced) << c.why;
        EXPECT_EQ(orderPosts(c.key), 2) << c.why << ": the refused post, then the one that booked it";
        EXPECT_FALSE(snacked("Sync triggered") || snacked(QStringLiteral("Retry queued: order"))) << c.why;
    }
}

// An error with a word longer than the card (a token, a URL, a compact JSON
// body from the back office) still shows whole: it breaks inside the word
// instead of running out of the card, folded and opened.
TEST_F(SyncReportPageTest, AnErrorWithAWordLongerThanTheCardShowsWhole) {
    const QString token = QStringLiteral("{\"status\":false,\"error\":\"") + QString(150, u'Z') + QStringLiteral("\"}");
    await(dao->upsertTask("order", "LW-1", sale("LW-1"), 1));
    await(dao->markAttemptFailed(QStringLiteral("HTTP 422: ") + token, "LW-1", zt_core::DateTimeUtils::now().addSecs(90)));
    open();
    ASSERT_TRUE(waitStatus("LW-1", SyncTaskStatus::failed));
    for (const int width : {1280, 800}) {
        resizeTo(width);
        for (const bool expanded : {false, true}) {
            SyncTaskCard* card = cardOf("LW-1");
            ASSERT_NE(card, nullptr);
            if (expanded != model()->errorExpanded(rowOf("LW-1"))) {
                enter(card->findChild<QPushButton*>("syncTaskShowMore"));
                card = cardOf("LW-1");
            }
            auto* error = card->findChild<QLabel*>("syncTaskError");
            ASSERT_NE(error, nullptr);
            const QRect room = error->contentsRect();
            const QRect needed = error->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, error->text());
            EXPECT_LE(needed.width(), room.width()) << "at " << width << (expanded ? ", opened" : ", folded");
            EXPECT_LE(needed.height(), room.height() + 1) << "at " << width << (expanded ? ", opened" : ", folded");
            // The card is as tall as the broken text: the link below it is not covered.
            auto* link = card->findChild<QPushButton*>("syncTaskShowMore");
            ASSERT_NE(link, nullptr);
            EXPECT_GE(link->mapTo(card, QPoint(0, 0)).y(), error->mapTo(card, QPoint(0, room.top() + needed.height())).y())
                << "at " << width;
            EXPECT_LE(link->mapTo(card, QPoint(0, link->height())).y(), card->height()) << "at " << width;
            QString shown = error->text();
            shown.remove(QChar(0x200B));
            EXPECT_TRUE(expanded ? shown == QStringLiteral("HTTP 422: ") + token : shown.endsWith(QStringLiteral("…")));
            save(QStringLiteral("sync_report_long_word_%1_%2.png").arg(expanded ? "open" : "folded").arg(width));
        }
    }
}

// A sale the back office refused for a reason no resend changes (inside a
// 200): the outbox stops it and the report shows it failed with the reason,
// "refused, not retried". Its "Retry now" stays on: pressed while the
// refusal holds, the sale is posted once more and stops again, unbooked;
// once the back office is mended, pressed by the keyboard, it is booked
// once under its key and shows synced.
TEST_F(SyncReportPageTest, ASaleRefusedForGoodIsRetriedByHandOnceTheBackOfficeIsMendedAndBookedOnce) {
    const QString reason = QStringLiteral("Product Masala Tea is not enabled for this store");
    sim->addFault(backoffice_sim::Fault::answer(
        "POST", QStringLiteral("v1/merchant/*/order"), 200,
        QByteArray(R"({"status":false,"message":")") + reason.toUtf8() + QByteArray(R"("})")));
    await(queue->enqueue("ST-1", false, sale("ST-1")));
    ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }, 15000));
    ASSERT_TRUE(zt_database::SyncOutboxDao::isStopped(*await(dao->getByIdempotencyKey("ST-1"))));
    open();
    ASSERT_TRUE(waitStatus("ST-1", SyncTaskStatus::failed));
    SyncTaskCard* card = cardOf("ST-1");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<QLabel*>("syncTaskBadge")->text(), "FAILED");
    EXPECT_TRUE(card->findChild<QLabel*>("syncTaskFacts")->text().contains(" · refused, not retried · "))
        << card->findChild<QLabel*>("syncTaskFacts")->text().toStdString();
    QString shownError = card->findChild<QLabel*>("syncTaskError")->text();
    shownError.remove(QChar(0x200B));
    EXPECT_TRUE(shownError.contains(reason)) << "the back office's reason is shown: " << shownError.toStdString();
    EXPECT_TRUE(card->retryButton()->isEnabled()) << "a stopped sale offers its retry";
    EXPECT_EQ(card->retryButton()->toolTip(), QStringLiteral("Retry now"));
    save("sync_report_stopped_sale_1280.png");
    EXPECT_EQ(orderPosts("ST-1"), 1);

    // Still refused: posted once more, stopped again, nothing booked.
    press(card->retryButton());
    ASSERT_TRUE(spinUntil([&] { return orderPosts("ST-1") == 2 && !engine->isFlushing(); }, 15000));
    ASSERT_TRUE(waitStatus("ST-1", SyncTaskStatus::failed));
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(*await(dao->getByIdempotencyKey("ST-1"))));
    EXPECT_EQ(sim->state().orders.count("ST-1"), 0u);

    // Mended in the back office: the cashier's retry books it once.
    sim->clearFaults();
    card = cardOf("ST-1");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->retryButton()->isEnabled());
    press(card->retryButton());
    ASSERT_TRUE(waitStatus("ST-1", SyncTaskStatus::synced, 15000));
    ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }));
    EXPECT_TRUE(spinUntil([&] { return snacked("Retry queued: order"); }));
    EXPECT_EQ(sim->state().orders.count("ST-1"), 1u) << "booked once";
    EXPECT_EQ(orderPosts("ST-1"), 3) << "two refused posts, then the one that booked it";
    EXPECT_FALSE(card->isVisible() && card->idempotencyKey() == "ST-1" && card->retryButton()->isEnabled())
        << "synced: nothing left to retry";
    save("sync_report_stopped_sale_booked_1280.png");
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
}

// A stopped task's reason says what the cashier must do and ends in the
// order it concerns: an online order's sale that another till billed first
// stops with "give back the payment taken for <order id>". That reason
// reads whole on the card at both widths, with no "Show more" to open; a
// long error of a task still being retried stays folded, its whole text the
// error's tooltip, read as plain text even when it looks like markup.
TEST_F(SyncReportPageTest, AStoppedTasksReasonReadsWholeAndAFoldedErrorKeepsItsWholeTextInItsTooltip) {
    const QString stoppedId = QStringLiteral("OR-11-20261231-ONLINE-0000987654321");
    sim->addFault(backoffice_sim::Fault::answer(
        "POST", QStringLiteral("v1/merchant/*/order"), 200,
        QByteArray(R"({"status":false,"message":"This online order is already billed at the counter of the store"})")));
    await(queue->enqueue(stoppedId, false, sale(stoppedId.toLatin1().constData())));
    ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }, 15000));
    const auto stopped = await(dao->getByIdempotencyKey(stoppedId));
    ASSERT_TRUE(stopped && zt_database::SyncOutboxDao::isStopped(*stopped));
    ASSERT_TRUE(stopped->lastError);
    const QString reason = zt_app_shell::syncErrorText(*stopped->lastError);
    ASSERT_GT(reason.size(), zt_app_shell::kSyncErrorCut) << "long enough to have been folded";
    ASSERT_TRUE(reason.endsWith(QStringLiteral("give back the payment taken for ") + stoppedId)) << reason.toStdString();
    sim->clearFaults();
    seedThree();  // F-1: a long error, still retried
    // M-1: a long error from the back office that looks like markup.
    const QString markup = QStringLiteral("<b>HTTP 500</b> the order <a href=\"http://127.0.0.1/\">service</a> could "
                                          "not book the order <img src=\"x\"> because ") +
                           QString(80, u'z') + QStringLiteral(" &amp; end");
    await(dao->upsertTask("order", "M-1", sale("M-1"), 1));
    await(dao->markAttemptFailed(markup, "M-1", zt_core::DateTimeUtils::now().addSecs(90)));
    await(dao->markAttemptFailed(markup, "M-1", zt_core::DateTimeUtils::now().addSecs(90)));
    // What a tooltip shows of its text: markup is rendered, plain text kept.
    const auto tooltipShows = [](const QString& tip) {
        QTextDocument shown;
        if (Qt::mightBeRichText(tip)) {
            shown.setHtml(tip);
        } else {
            shown.setPlainText(tip);
        }
        return shown.toPlainText();
    };

    open();
    ASSERT_TRUE(waitStatus(stoppedId, SyncTaskStatus::failed));
    ASSERT_TRUE(waitStatus("F-1", SyncTaskStatus::failed));
    ASSERT_TRUE(waitStatus("M-1", SyncTaskStatus::failed));
    struct Row {
        QString key;
        bool whole;  // shown whole, else folded with "Show more"
    };
    const Row rows[] = {{stoppedId, true}, {QStringLiteral("F-1"), false}, {QStringLiteral("M-1"), false}};
    for (const int width : {1280, 800}) {
        resizeTo(width);
        for (const Row& row : rows) {
            SyncTaskCard* card = cardOf(row.key);
            ASSERT_NE(card, nullptr) << row.key.toStdString();
            auto* error = card->findChild<QLabel*>("syncTaskError");
            QString shown = error->text();
            shown.remove(QChar(0x200B));
            const QString full = zt_app_shell::syncErrorText(*model()->task(rowOf(row.key)).lastError);
            const auto* more = card->findChild<QPushButton*>("syncTaskShowMore");
            const std::string at = row.key.toStdString() + " at " + std::to_string(width);
            if (row.whole) {
                EXPECT_EQ(shown, full) << at;
                EXPECT_FALSE(more->isVisible()) << at << ": nothing to open";
                EXPECT_TRUE(labelWhole(error)) << at;
                // The card is as tall as the reason: the link below it is not covered.
                const auto* link = card->findChild<QPushButton*>("syncTaskPayloadLink");
                EXPECT_GE(link->mapTo(card, QPoint(0, 0)).y(), error->mapTo(card, QPoint(0, error->height())).y()) << at;
                EXPECT_LE(link->mapTo(card, QPoint(0, link->height())).y(), card->height()) << at;
            } else {
                EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << at;
                EXPECT_TRUE(more->isVisible()) << at;
                EXPECT_EQ(tooltipShows(error->toolTip()), full) << at;
            }
        }
        cardOf(stoppedId);
        save(QStringLiteral("sync_report_stopped_reason_%1.png").arg(width));
    }
}
