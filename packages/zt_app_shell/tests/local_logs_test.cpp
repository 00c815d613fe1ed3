/*
 * Drives the log upload holder, and the page built on it, against a simulated back office,
 * checking the states announced, the requests received and the files left on disk. A base fixture
 * writes three log files and supplies the faults and request helpers; the holder tests await its
 * calls directly, while the page tests work the widgets and poll until the screen catches up.
 * State changes are flattened to short texts so that whole sequences can be compared. A finished
 * upload is followed by a reload of the list, so outcomes are looked for just before the closing
 * "Loading" and "Loaded" entries, and on the page as a passing message.
 */
#include <functional>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>

#include "sync_report_fixture.h"
#include "tools/backoffice_sim/core/faults.h"
#include "zt_app_shell/src/logs/local_logs_page.h"
#include "zt_app_shell/src/logs/log_management_cubit.h"
#include "zt_logging/engine/log_engine.h"

using zt_app_shell::LocalLogsPage;
using zt_app_shell::LogFileEntry;
using zt_app_shell::LogManagementCubit;
using zt_testing::await;
using zt_testing::spinUntil;

namespace {

// The states a holder went through, as short texts.
QString stateText(const zt_app_shell::LogManagementState& state) {
    using namespace zt_app_shell;
    if (std::holds_alternative<LogManagementInitial>(state)) return "Initial";
    if (std::holds_alternative<LogManagementLoading>(state)) return "Loading";
    if (const auto* s = std::get_if<LogManagementLoaded>(&state)) return QStringLiteral("Loaded %1").arg(s->files.size());
    if (const auto* s = std::get_if<LogManagementUploading>(&state)) {
        return QStringLiteral("Uploading %1/%2 %3").arg(s->current).arg(s->total).arg(s->file.name());
    }
    if (const auto* s = std::get_if<LogManagementUploadSuccess>(&state)) return "Success " + s->message;
    if (const auto* s = std::get_if<LogManagementUploadError>(&state)) return "Error " + s->message;
    return {};
}

}  // namespace

// Three log files of the terminal's log folder, the second holding a text
// the simulator's fault picks out, uploaded to the simulator.
class LocalLogsTest : public SyncReportFixture {
protected:
    // A failed ASSERT here ends the set-up, and gtest then skips the test body, so tests can rely
    // on `three` holding its entries in the order written: 01-03, 01-02, 01-01. The upload order
    // checked later is this order, not one sorted by the holder.
    void SetUp() override {
        SyncReportFixture::SetUp();
        const auto folder = await(zt_logging::LogEngine::instance().getLogDirectoryPath());
        ASSERT_TRUE(folder.has_value()) << "file logging is on in the shell's set-up";
        logFolder = *folder;
        QDir().mkpath(logFolder);
        for (const auto& [name, text] : std::vector<std::pair<QString, QByteArray>>{
                 {"app_log-2020-01-03.log", "first file"},
                 {"app_log-2020-01-02.log", "SECOND-FILE-MARKER"},
                 {"app_log-2020-01-01.log", "third file"}}) {
            // The QFile is local to the loop body, so it is closed, and its text flushed to disk,
            // at the end of each round, before a test reads it.
            QFile file(QDir(logFolder).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
            three.push_back(LogFileEntry::of(file.fileName()));
        }
    }
    // The page goes before the base fixture is torn down. `page` is null when a test opened none
    // or has deleted it already, and deleting null does nothing.
    void TearDown() override {
        delete page.data();
        SyncReportFixture::TearDown();
    }
    // The second file's upload fails; every upload waits `delayMs` first.
    void failTheSecond(int delayMs = 0) {
        // The path pattern alone would match all three uploads; `bodyHas` narrows the fault to the
        // request that carries the second file's text. The delay is added as a fault of its own,
        // without that condition, so it holds for the other files too.
        backoffice_sim::Fault second = *backoffice_sim::Fault::parse("POST v1/merchant/*/createDeviceLogs=status:500");
        second.bodyHas = "SECOND-FILE-MARKER";
        sim->addFault(second);
        if (delayMs > 0) sim->addFault(QStringLiteral("POST v1/merchant/*/createDeviceLogs=delay:%1").arg(delayMs));
    }
    std::vector<backoffice_sim::RecordedRequest> uploads() const {
        return sim->requests("POST", QStringLiteral("v1/merchant/*/createDeviceLogs"));
    }
    // Reads one field out of a multipart form body: the value starts after the blank line that
    // ends the part's headers and runs to the next line break. A body with `name="eventType"`, a
    // blank line and then `LOGS` gives "LOGS"; a body without the field gives an empty array.
    static QByteArray eventTypeOf(const backoffice_sim::RecordedRequest& request) {
        const QByteArray marker = "name=\"eventType\"\r\n\r\n";
        const qsizetype at = request.body.indexOf(marker);
        if (at < 0) return {};
        const qsizetype from = at + marker.size();
        return request.body.mid(from, request.body.indexOf("\r\n", from) - from);
    }
    QString logFolder;
    std::vector<LogFileEntry> three;
    // A QPointer turns null by itself when the page is destroyed, so a test may delete the page
    // and TearDown still works.
    QPointer<LocalLogsPage> page;
};

// The first number in an "Uploading" state counts the files already dealt with, so it starts at
// 0/3 and ends at 2/3. The failed second file is counted too: the third is announced as 2/3. A
// mixed result ends as a "Success" text naming both counts, not as an "Error".
TEST_F(LocalLogsTest, ThreeFilesTheSecondFailingOneRequestEachWithItsProgressThenAReload) {
    failTheSecond();
    LogManagementCubit cubit;
    std::vector<QString> states;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] { states.push_back(stateText(cubit.state())); });
    await(cubit.uploadLogFiles(three));
    // Must be fatal: the next checks take the first five states and then index the sixth, which
    // would read past the end of a shorter list.
    ASSERT_GE(states.size(), 6u);
    EXPECT_EQ(std::vector<QString>(states.begin(), states.begin() + 5),
              (std::vector<QString>{"Uploading 0/3 app_log-2020-01-03.log", "Uploading 1/3 app_log-2020-01-02.log",
                                    "Uploading 2/3 app_log-2020-01-01.log", "Success Uploaded 2 file(s), failed 1",
                                    "Loading"}));
    // Just the prefix is compared, so the test does not depend on how many files the log folder
    // holds.
    EXPECT_TRUE(states[5].startsWith("Loaded "));
    const auto sent = uploads();
    ASSERT_EQ(sent.size(), 3u) << "one request per file, the failed one not stopping the next";
    for (const auto& request : sent) {
        EXPECT_EQ(request.path, QStringLiteral("v1/merchant/%1/createDeviceLogs").arg(backoffice_sim::DemoData::kChainId));
        EXPECT_EQ(eventTypeOf(request), "LOGS");
    }
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
}

// With both ids set the chain id (3) makes the path, without it the store id (11) does, and with
// neither nothing is sent. "Error" stands for an upload in which no file got through, whether all
// failed or there was no target.
TEST_F(LocalLogsTest, TheTargetAndTheOutcomes) {
    struct Case {
        const char* why;
        bool chain, store, allFail;
        QString last;  // the outcome before the reload
        // An empty path means that no request may arrive at all.
        QString path;
    };
    const Case cases[] = {
        {"all sent", true, true, false, "Success Successfully uploaded 3 file(s)", "v1/merchant/3/createDeviceLogs"},
        {"all failing", true, true, true, "Error Failed to upload 3 file(s)", "v1/merchant/3/createDeviceLogs"},
        {"no chain id: the store's path", false, true, false, "Success Successfully uploaded 3 file(s)",
         "v1/merchant/11/createDeviceLogs"},
        {"neither", false, false, false, "Error Active Chain ID not found in session", ""},
    };
    for (const Case& c : cases) {
        // Faults, requests and the session outlive a round, so they are reset first. Otherwise the
        // 500 of "all failing" would spoil the next case, the count of 3 would include earlier
        // uploads, and an old chain id would hide the store's path.
        sim->clearFaults();
        sim->clearRequests();
        zt_auth::SessionManager::instance().resetForTesting();
        signIn(c.chain, c.store);
        if (c.allFail) sim->addFault(QStringLiteral("POST v1/merchant/*/createDeviceLogs=status:500"));
        LogManagementCubit cubit;
        std::vector<QString> states;
        QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] { states.push_back(stateText(cubit.state())); });
        await(cubit.uploadLogFiles(three));
        ASSERT_GE(states.size(), 3u) << c.why;
        // Counted from the end because the number of "Uploading" states before the outcome may
        // differ by case. The tail is outcome, "Loading", "Loaded n": with six states the outcome
        // is at index 3. The size is unsigned, so without the check above a shorter list would
        // wrap round to a huge index.
        EXPECT_EQ(states[states.size() - 3], c.last) << c.why;
        EXPECT_EQ(states[states.size() - 2], "Loading") << c.why << ": reloaded";
        const auto sent = uploads();
        if (c.path.isEmpty()) {
            EXPECT_TRUE(sent.empty()) << c.why;
        } else {
            ASSERT_EQ(sent.size(), 3u) << c.why;
            EXPECT_EQ(sent.front().path, c.path) << c.why;
        }
    }
    LogManagementCubit cubit;
    // An empty list returns before any state change, so there is not even a reload and the holder
    // is still in its first state.
    await(cubit.uploadLogFiles({}));
    EXPECT_EQ(stateText(cubit.state()), "Initial") << "no files, nothing";
}

// The inner blocks set the holder's lifetime: a snapshot belongs to the holder that exported it,
// and is removed either after it was sent or when that holder is destroyed.
TEST_F(LocalLogsTest, ASnapshotGoesFirstUploadsAsDbAndOneNeverSentGoesWithThePage) {
    LogManagementCubit probe;
    const QStringList tables = probe.getDatabaseTables();
    ASSERT_GE(tables.size(), 2);
    QString snapshot;
    {
        LogManagementCubit cubit;
        await(cubit.exportDatabaseSnapshot(tables.mid(0, 2)));
        const auto* loaded = std::get_if<zt_app_shell::LogManagementLoaded>(&cubit.state());
        ASSERT_NE(loaded, nullptr);
        ASSERT_FALSE(loaded->files.empty());
        // The path is copied out because `loaded` points into the holder's current state, which
        // the upload below replaces.
        snapshot = loaded->files.front().path;
        EXPECT_TRUE(snapshot.endsWith(".sqlite")) << snapshot.toStdString();
        EXPECT_TRUE(loaded->files.front().looksLikeDatabase());
        EXPECT_TRUE(QFile::exists(snapshot));
        // The braces copy the entry into a new list before the call starts, so the upload does not
        // depend on the state it is about to replace. `loaded` must not be used after this line,
        // which is why the state is fetched again as `reloaded`.
        await(cubit.uploadLogFiles({loaded->files.front()}));
        ASSERT_EQ(uploads().size(), 1u);
        EXPECT_EQ(eventTypeOf(uploads().front()), "DB");
        EXPECT_FALSE(QFile::exists(snapshot)) << "a sent snapshot is removed";
        // The reload lists the log files only.
        const auto* reloaded = std::get_if<zt_app_shell::LogManagementLoaded>(&cubit.state());
        ASSERT_NE(reloaded, nullptr);
        EXPECT_NE(reloaded->files.front().path, snapshot);
    }
    {
        LogManagementCubit cubit;
        await(cubit.exportDatabaseSnapshot(tables.mid(0, 1)));
        snapshot = std::get<zt_app_shell::LogManagementLoaded>(cubit.state()).files.front().path;
        ASSERT_TRUE(QFile::exists(snapshot));
    }
    // Checked after the block has closed, since the holder's destruction is what removes the file.
    // The folder goes too, so a snapshot has to sit in one of its own and not among the logs.
    EXPECT_FALSE(QFile::exists(snapshot)) << "a snapshot never sent goes when its page does";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(snapshot).path())) << "with its folder";
}

// The size is shown in units of 1024 bytes: 12800 / 1024 = 12.5 KB. The 250 milliseconds are
// dropped from the time. A path without a slash is its own name, and both ".sqlite" and ".db"
// count as databases.
TEST(LogFileEntryText, NameSubtitleAndIcon) {
    LogFileEntry entry{QStringLiteral("/logs/app_log-2024-03-05.log"), 12800,
                       QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0, 250))};
    EXPECT_EQ(entry.name(), "app_log-2024-03-05.log");
    EXPECT_EQ(entry.subtitle(), QStringLiteral("12.5 KB • Modified: 2024-03-05 14:30:00"));
    EXPECT_FALSE(entry.looksLikeDatabase());
    EXPECT_EQ((LogFileEntry{QStringLiteral("plain"), 0, {}}).name(), "plain");
    EXPECT_TRUE((LogFileEntry{QStringLiteral("/tmp/x/zt_snapshot.sqlite"), 0, {}}).looksLikeDatabase());
    EXPECT_TRUE((LogFileEntry{QStringLiteral("/tmp/backup.db"), 0, {}}).looksLikeDatabase());
}

// A chain or store id of 0 or below is no id: the upload never goes to
// "v1/merchant/0/..." (or -1) as if it were one.
TEST_F(LocalLogsTest, AChainOrStoreIdOfZeroOrBelowIsNoTarget) {
    struct Case {
        const char* why;
        qint64 chain, store;
        QString last;
        QString path;
    };
    const Case cases[] = {
        {"chain 0: the store's path", 0, 11, "Success Successfully uploaded 3 file(s)", "v1/merchant/11/createDeviceLogs"},
        {"chain -1: the store's path", -1, 11, "Success Successfully uploaded 3 file(s)", "v1/merchant/11/createDeviceLogs"},
        {"both 0", 0, 0, "Error Active Chain ID not found in session", ""},
    };
    for (const Case& c : cases) {
        sim->clearRequests();
        zt_auth::SessionManager::instance().resetForTesting();
        // Signs in with neither id, so that the raw values set next, 0 and -1 among them, are the
        // ones the upload finds in the session.
        signIn(false, false);
        zt_auth::SessionManager::instance().setChainID(c.chain);
        zt_auth::SessionManager::instance().setStoreID(c.store);
        LogManagementCubit cubit;
        std::vector<QString> states;
        QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] { states.push_back(stateText(cubit.state())); });
        await(cubit.uploadLogFiles(three));
        ASSERT_GE(states.size(), 3u) << c.why;
        // The third state from the end is the outcome before the reload, also when the upload is
        // refused for want of a target.
        EXPECT_EQ(states[states.size() - 3], c.last) << c.why;
        const auto sent = uploads();
        if (c.path.isEmpty()) {
            EXPECT_TRUE(sent.empty()) << c.why;
        } else {
            ASSERT_EQ(sent.size(), 3u) << c.why;
            EXPECT_EQ(sent.front().path, c.path) << c.why;
        }
    }
}

// The page as a new user meets it, by the keyboard: the list, the table
// chooser, the snapshot first, three files ticked and sent with the progress
// shown, the outcome, at 1280 and 800 px.
class LocalLogsPageTest : public LocalLogsTest {
protected:
    // The list is loaded asynchronously, so this waits until the state holds files and then runs
    // the pending events once more, to let the page show them. The pointer returned is also kept
    // in `page`, which the other helpers and TearDown use.
    LocalLogsPage* openPage() {
        LocalLogsPage::navigate(navigator);
        page = window.findChild<LocalLogsPage*>();
        EXPECT_TRUE(page);
        EXPECT_TRUE(spinUntil([&] { return loadedFiles() > 0; }));
        QCoreApplication::processEvents();
        return page;
    }
    // Gives 0 for no page, for an empty list and for every state other than "Loaded", uploading
    // included. That makes `loadedFiles() > 0` a usable wait for the reload that follows an
    // upload.
    int loadedFiles() const {
        if (!page) return 0;
        const auto* loaded = std::get_if<zt_app_shell::LogManagementLoaded>(&page->cubit()->state());
        return loaded ? static_cast<int>(loaded->files.size()) : 0;
    }
    // Finds a box by the file name it carries as its accessible name, passing over hidden ones. It
    // returns null when no visible box has that name, so a caller must be sure that the file is
    // listed.
    QCheckBox* boxOf(const QString& name) const {
        for (QCheckBox* box : window.findChildren<QCheckBox*>("logFileCheck")) {
            if (box->isVisible() && box->accessibleName() == name) return box;
        }
        return nullptr;
    }
    std::vector<QWidget*> visibleRows() const {
        std::vector<QWidget*> rows;
        for (QWidget* row : window.findChildren<QWidget*>("logFileRow")) {
            if (row->isVisible()) rows.push_back(row);
        }
        // findChildren gives the order of the widget tree, not that of the screen. Sorting by `y`
        // makes `front()` the topmost row, which the snapshot checks rely on; `y` is relative to
        // the parent, so the rows must share one.
        std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        return rows;
    }
};

TEST_F(LocalLogsPageTest, TablesSnapshotTickAndUploadWithProgressByTheKeyboard) {
    openPage();
    EXPECT_TRUE(labelWhole(named<QLabel>("localLogsTitle")));
    ASSERT_NE(boxOf("app_log-2020-01-02.log"), nullptr);
    // Plain text keeps a file name with markup characters from being rendered as rich text, which
    // QLabel's automatic format could do.
    for (QLabel* label : window.findChildren<QLabel*>("logFileName")) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(named("localLogsUpload")->isVisible(), false) << "no Upload while nothing is ticked";
    save("local_logs_1280.png");
    resizeTo(800);
    EXPECT_TRUE(labelWhole(named<QLabel>("localLogsTitle")));
    save("local_logs_800.png");
    resizeTo(1280);

    // The table chooser: all ticked, unticking all disables Export, the
    // search narrows the rows only.
    enter(named<QPushButton>("localLogsExportSnapshot"));
    ASSERT_TRUE(waitOverlay("snapshotTablesDialog"));
    const QStringList tables = page->cubit()->getDatabaseTables();
    auto* all = named<QCheckBox>("snapshotTablesSelectAll");
    auto* exportData = named<QPushButton>("snapshotTablesExport");
    EXPECT_EQ(all->text(), QStringLiteral("Select All (%1 selected)").arg(tables.size()));
    EXPECT_TRUE(all->isChecked());
    EXPECT_TRUE(exportData->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), named("snapshotTablesSearch")) << "the dialog opens in its first field";
    save("local_logs_tables_1280.png");
    press(all);
    EXPECT_EQ(all->text(), "Select All (0 selected)");
    EXPECT_FALSE(exportData->isEnabled());
    auto* search = named<QLineEdit>("snapshotTablesSearch");
    const QString wanted = tables.front();
    // Typed in upper case to show that the search ignores case. Other tables whose names contain
    // the wanted one stay visible too, so the loop works out the expected visibility for each
    // table instead of expecting a single row.
    QTest::keyClicks(search, wanted.toUpper());
    int shown = 0;
    for (const QString& table : tables) {
        auto* box = named<QCheckBox>("snapshotTable_" + table);
        if (box->isVisible()) ++shown;
        EXPECT_EQ(box->isVisible(), table.contains(wanted, Qt::CaseInsensitive)) << table.toStdString();
    }
    EXPECT_GE(shown, 1);
    // Proves that the search really hid something; it needs at least one table whose name does not
    // contain the first one's.
    EXPECT_LT(shown, tables.size());
    press(named<QCheckBox>("snapshotTable_" + wanted));
    // Everything was unticked before the search, so ticking one table gives 1. Had the search
    // itself changed the ticks, this count would differ.
    EXPECT_EQ(all->text(), "Select All (1 selected)");
    EXPECT_TRUE(exportData->isEnabled());
    save("local_logs_tables_search_1280.png");
    resizeTo(800);
    save("local_logs_tables_800.png");
    resizeTo(1280);
    enter(exportData);
    // Three things have to hold together: the dialog is gone, the list has rows, and the top one
    // bears the database icon. The empty check comes before `front()`, which may not be called on
    // an empty vector.
    ASSERT_TRUE(spinUntil([&] {
        const auto rows = visibleRows();
        return overlay("snapshotTablesDialog") == nullptr && !rows.empty() &&
               rows.front()->findChild<QLabel*>("logFileDatabaseIcon") != nullptr;
    }));
    const QString snapshotName = visibleRows().front()->findChild<QLabel*>("logFileName")->text();
    EXPECT_TRUE(snapshotName.endsWith(".sqlite"));
    EXPECT_TRUE(visibleRows().front()->findChild<QLabel*>("logFileSubtitle")->text().contains(" KB • Modified: "));
    save("local_logs_snapshot_1280.png");

    // Three ticked by Space, the upload asked by Enter, each sent with its
    // progress; the second fails.
    failTheSecond(1200);
    // The snapshot's row is left unticked, so the button counts 3 and not the 4 files a full
    // selection would include.
    for (const LogFileEntry& file : three) press(boxOf(file.name()));
    auto* upload = named<QPushButton>("localLogsUpload");
    ASSERT_TRUE(upload->isVisible());
    EXPECT_EQ(upload->text(), "Upload (3)");
    enter(upload);
    ASSERT_TRUE(waitOverlay("confirmDialog"));
    EXPECT_EQ(labelText("confirmTitle"), "Send Logs to Server");
    EXPECT_EQ(labelText("confirmMessage"), "Are you sure you want to upload 3 file(s) to the Sellory backend server?");
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return labelText("localLogsUploadCount") == "0/3 files sent..."; }));
    EXPECT_EQ(labelText("localLogsUploadName"), "Uploading app_log-2020-01-03.log...");
    EXPECT_TRUE(labelWhole(named<QLabel>("localLogsUploadCount")));
    EXPECT_TRUE(labelWhole(named<QLabel>("localLogsUploadName")));
    save("local_logs_uploading_1280.png");
    ASSERT_TRUE(spinUntil([&] { return labelText("localLogsUploadCount") == "1/3 files sent..."; }, 10000));
    resizeTo(800);
    save("local_logs_uploading_800.png");
    resizeTo(1280);
    ASSERT_TRUE(spinUntil([&] { return snacked("Uploaded 2 file(s), failed 1"); }, 15000));
    ASSERT_TRUE(spinUntil([&] { return loadedFiles() > 0; }));
    // The ticks are cleared after a partly failed upload as well, the failed file's included, and
    // with nothing ticked the button hides again.
    EXPECT_TRUE(page->selection().empty());
    EXPECT_FALSE(named("localLogsUpload")->isVisible());
    EXPECT_EQ(uploads().size(), 3u);
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
}

TEST_F(LocalLogsPageTest, AStaleSnapshotTickOpensNoDialogAndThePageTakesItsSnapshotAlong) {
    openPage();
    const QStringList tables = page->cubit()->getDatabaseTables();
    // Started without waiting for it, as the page would do; the loop below keeps the events
    // running until the page shows the result.
    zt_logging::runGuarded(page->cubit()->exportDatabaseSnapshot(tables.mid(0, 1)));
    ASSERT_TRUE(spinUntil([&] {
        const auto rows = visibleRows();
        return !rows.empty() && rows.front()->findChild<QLabel*>("logFileDatabaseIcon") != nullptr &&
               rows.front()->findChild<QLabel*>("logFileName")->text().endsWith(".sqlite");
    }));
    const auto* loaded = std::get_if<zt_app_shell::LogManagementLoaded>(&page->cubit()->state());
    ASSERT_NE(loaded, nullptr);
    // Copied before the refresh, which replaces the state that `loaded` points into.
    const QString snapshot = loaded->files.front().path;
    // A tap on the row (not the box) ticks it.
    QTest::mouseClick(visibleRows().front(), Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(page->selection().count(snapshot), 1u);
    // A refresh lists the log files only: the tick stays, sends nothing.
    QTest::mouseClick(named<QToolButton>("localLogsRefresh"), Qt::LeftButton);
    // The file count is checked first, so the passing "Loading" state does not count as refreshed.
    ASSERT_TRUE(spinUntil([&] { return loadedFiles() > 0 && visibleRows().front()->findChild<QLabel*>("logFileDatabaseIcon") == nullptr; }));
    auto* upload = named<QPushButton>("localLogsUpload");
    // The label counts ticked paths, whether or not they are still listed, so it says 1 although
    // the snapshot's row is gone. Pressing it finds no listed file to send and therefore asks
    // nothing.
    EXPECT_EQ(upload->text(), "Upload (1)");
    enter(upload);
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay("confirmDialog"), nullptr);
    EXPECT_TRUE(uploads().empty());
    // The refresh took the snapshot out of the list but not off the disk; it is the page's
    // destruction that removes it.
    ASSERT_TRUE(QFile::exists(snapshot));
    delete page.data();
    EXPECT_FALSE(QFile::exists(snapshot)) << "never sent, it goes with the page";
}

// A refresh, a snapshot export or a second confirmed upload while files are
// being sent must not bring the list (and its Upload button) back in the
// middle: that let the same files go up twice, two loops at once.
TEST_F(LocalLogsPageTest, WhileFilesAreSentRefreshExportAndASecondUploadSendNothingMore) {
    openPage();
    // Three uploads of at least 800 ms each leave about 2.4 seconds in which the four attempts
    // below have to run while the sending is still going on.
    failTheSecond(800);
    for (const LogFileEntry& file : three) press(boxOf(file.name()));
    auto* upload = named<QPushButton>("localLogsUpload");
    enter(upload);
    ASSERT_TRUE(waitOverlay("confirmDialog"));
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    // The attempts may start only once the upload is under way; before that, a refresh or an
    // export would be an ordinary one.
    ASSERT_TRUE(spinUntil([&] { return labelText("localLogsUploadCount") == "0/3 files sent..."; }));

    struct Case {
        const char* why;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"the refresh button", [&] { QTest::mouseClick(named<QToolButton>("localLogsRefresh"), Qt::LeftButton); }},
        {"the refresh by the keyboard", [&] { enter(named<QToolButton>("localLogsRefresh")); }},
        {"a snapshot export asked of the holder",
         [&] { zt_logging::runGuarded(page->cubit()->exportDatabaseSnapshot(page->cubit()->getDatabaseTables().mid(0, 1))); }},
        {"a second upload asked of the holder", [&] { zt_logging::runGuarded(page->cubit()->uploadLogFiles(three)); }},
    };
    for (const Case& c : cases) {
        c.act();
        // Lets work that was merely queued by the attempt take effect before the state is looked
        // at; without it the check could pass too early.
        QCoreApplication::processEvents();
        EXPECT_TRUE(std::holds_alternative<zt_app_shell::LogManagementUploading>(page->cubit()->state())) << c.why;
        EXPECT_TRUE(named("localLogsUploadCount")->isVisible()) << c.why << ": the progress stays on screen";
        enter(upload);
        QCoreApplication::processEvents();
        EXPECT_EQ(overlay("confirmDialog"), nullptr) << c.why << ": no second upload can be asked";
    }
    ASSERT_TRUE(spinUntil([&] { return snacked("Uploaded 2 file(s), failed 1"); }, 15000));
    ASSERT_TRUE(spinUntil([&] { return loadedFiles() > 0; }));
    // A second loop over the same files would have brought the count to 6, and an upload started
    // by one of the attempts would show here even if the screen had looked right.
    EXPECT_EQ(uploads().size(), 3u) << "each file sent once";
    EXPECT_TRUE(page->selection().empty());
}
