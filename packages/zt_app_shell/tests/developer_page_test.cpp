/*
 * Drives the developer page in a real window by keys and clicks, then checks what reached the
 * preferences, clipboard, log engine, dialogs and disk. The fixture starts a back-office
 * simulator, signs in against it, and puts in-memory recorders where sharing, link opening,
 * process exit and snack bars would act. A test writes the switches it needs, calls openPage,
 * finds widgets by object name and waits with spinUntil for work that ends later. Hooks, installed
 * services and singletons are process-wide, so TearDown clears them before the next test. Two
 * plain tests call the mail link and unsent-work functions directly, without a window.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "shell_test_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "zt_app_shell/src/desktop_share.h"
#include "zt_app_shell/src/developer/developer_page.h"
#include "zt_app_shell/src/developer/developer_switches.h"
#include "zt_app_shell/src/network_inspector/inspector_start.h"
#include "zt_app_shell/src/network_inspector/network_inspector_overlays.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_core/models/catalogue/category_response.h"
#include "zt_core/models/session/client_info.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/services/platform_files.h"
#include "zt_core/services/platform_share.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_sync/outbox/logout_guard.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/data/network/api_service.h"
#include "zt_widgets/tests/widgets_fixture.h"
#include "zt_widgets/widgets/vexal_alert.h"

using zt_app_shell::DeveloperPage;

namespace {

// Puts pictures beside the test program, whatever the working directory is. mkpath succeeds when
// the folder already exists; if it cannot be made, save() reports the failed write.
QString developerShot(const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Tells whether a label shows its text uncut. A null or hidden label counts as cut, so a lookup
// that found nothing fails the expectation instead of crashing.
bool developerLabelWhole(const QLabel* label) {
    if (!label || !label->isVisible()) return false;
    const QFontMetrics metrics = label->fontMetrics();
    // Without wrapping only the width can cut the text, so the advance of the whole string is held
    // against the inner width.
    if (!label->wordWrap()) return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width();
    // A wrapped label shows every line it needs.
    const QRect needed = metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 10000),
                                              Qt::TextWordWrap, label->text());
    // One pixel of slack for rounding: when the text needs 40 px, a label 39 px high still passes
    // and one 38 px high fails.
    return needed.height() <= label->contentsRect().height() + 1;
}

// What was offered for sharing; nothing opens.
class DeveloperRecordingShare : public zt_core::PlatformShare {
public:
    // Stores the pair as subject first and text second, the reverse of the parameter order. The
    // strings arrive by value, so moving them out touches nothing of the caller's.
    QCoro::Task<bool> shareText(QObject*, QString text, QString subject) override {
        texts.emplace_back(std::move(subject), std::move(text));
        co_return true;
    }
    // Fills File by position. All three members are strings, so a swapped order here or in the
    // struct would compile and mix up path, text and subject.
    QCoro::Task<bool> shareFile(QObject*, QString path, QString text, QString subject) override {
        files.push_back({std::move(path), std::move(text), std::move(subject)});
        co_return true;
    }
    struct File {
        QString path, text, subject;
    };
    std::vector<std::pair<QString, QString>> texts;
    std::vector<File> files;
};

// The links the page asked the system to open; nothing opens.
class DeveloperRecordingFiles : public zt_core::PlatformFiles {
public:
    // Answers true, so the caller sees an opened link and takes its success path.
    bool openUrl(const QUrl& url) override {
        urls.push_back(url);
        return true;
    }
    // Kept apart from urls so that a test can tell a mail link from an ordinary one.
    bool openContactLink(const QUrl& url) override {
        contactLinks.push_back(url);
        return true;
    }
    // Nothing is recorded for files; the answer is nullopt whatever the path.
    std::optional<QString> openFile(const QString&) override { return std::nullopt; }
    // All three folder questions get the system's temporary folder, so code asking here is never
    // sent to a person's real downloads or documents.
    QString downloadsFolder() const override { return QDir::tempPath(); }
    QString documentsFolder() const override { return QDir::tempPath(); }
    QString temporaryFolder() const override { return QDir::tempPath(); }
    std::vector<QUrl> urls;
    std::vector<QUrl> contactLinks;
};

// The part of a snack bar call the tests compare; the hook in SetUp drops the other arguments.
struct DeveloperSnack {
    QString title;
    int durationMs = 0;
};

}  // namespace

// A terminal signed in at the simulator (its token and client credentials
// in the secret file), the database file open with a queued order whose
// post the simulator drops, the log files of the shell's own set-up, and the
// page in a window with the router's navigator.
class DeveloperPageTest : public ShellTest {
protected:
    // The order matters: the simulator must be listening before its address goes into
    // backOfficeUrl, and that must be set before the base set-up runs. Recorders and hooks are in
    // place before a test can open the page.
    void SetUp() override {
        backoffice_sim::BackOfficeOptions options;
        // The fault matches only the POST on the order route, so the token grant in signIn and the
        // category call of the inspector test are still answered.
        options.faults = {QStringLiteral("POST v1/merchant/*/order=drop")};
        sim = std::make_unique<backoffice_sim::BackOffice>(options);
        QString error;
        // A fatal failure here makes the test framework skip the test body, yet TearDown still
        // runs.
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        backOfficeUrl = sim->baseUrl().toString();
        ShellTest::SetUp();
        // From here alert timers follow timers->advance() and not the clock, which lets the
        // stacking test check 299 ms and 300 ms exactly.
        zt_widgets::setUiTimersForTesting(timers);
        zt_testing::await(manager().initialize({"en"}, {}));
        // Tests write switches through this object before openPage and read the page's changes
        // back from it, so it has to be the registered one.
        prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        // The inspector is a singleton that outlives a test; without the reset it would start with
        // calls and an enabled state left by the test before.
        zt_core::NetworkInspector::instance().resetForTesting();
        zt_testing::await(zt_app_shell::initNetworkInspector());
        signIn();
        share = std::make_shared<DeveloperRecordingShare>();
        zt_core::PlatformShare::install(share);
        files = std::make_shared<DeveloperRecordingFiles>();
        zt_core::PlatformFiles::install(files);
        // Exit codes are collected in place of ending the process, so a test can check both that
        // an exit was asked for and that it was asked for once.
        zt_core::PlatformFiles::exitHook() = [this](int code) { exitCodes.push_back(code); };
        // The lambda holds this fixture's address, so TearDown must clear the hook before the
        // fixture is destroyed.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int durationMs) { snacks.push_back({title, durationMs}); };

        // Wide enough for the page to come up as a side sheet; the label test later narrows the
        // window to 800 by 600.
        window.resize(1280, 720);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new zt_core::Navigator(&window);
        auto* home = new QWidget;
        home->setObjectName("home");
        // A first page under the developer page, so that popping the latter leaves the navigator
        // with something to show.
        navigator->pushPage(home);
        layout->addWidget(navigator);
        manager().setNavigatorKey(navigator);
        window.show();
        // Visibility checks, focus moves and window grabs all need a shown window, so the test
        // body waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Undoes SetUp while the objects the hooks point to still exist: floating widgets go first,
    // then hooks and recorders, then the simulator, and the base fixture last.
    void TearDown() override {
        zt_app_shell::NetworkInspectorBubble::hide();
        // current() may be null when no peek is up; deleting a null pointer does nothing.
        delete zt_app_shell::NetworkInspectorPeek::current();
        zt_widgets::VexalAlertManager::removeAll();
        zt_core::snackBarAlertHook() = nullptr;
        zt_core::PlatformFiles::exitHook() = nullptr;
        zt_core::PlatformFiles::install(nullptr);
        zt_core::PlatformShare::install(nullptr);
        zt_core::databaseBrowserHook() = nullptr;
        // The openers are shared by all pages, and a test may have put in lambdas that refer to
        // its own local variables, which are gone by now.
        DeveloperPage::toolOpeners() = {};
        zt_widgets::setUiTimersForTesting(nullptr);
        zt_core::NetworkInspector::instance().resetForTesting();
        sim.reset();
        ShellTest::TearDown();
    }

    // The token grant of a new terminal, kept as the sign-in keeps it.
    void signIn() {
        // Asks the simulator for a real token, then hands the client credentials and the token to
        // the session manager. The wipe tests later look for these same values in the secret file.
        const auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
        zt_core::GenerateTokenRequest grant;
        grant.client_id = QStringLiteral("sellory-demo-client");
        grant.client_secret = QStringLiteral("sellory-demo-secret");
        const auto token = zt_testing::await(api->generateToken(grant));
        // Guards the read of token.data below. A fatal assertion in a helper returns from the
        // helper alone, not from its caller.
        ASSERT_TRUE(token.succeeded);
        zt_core::ClientInfo client;
        client.client_id = grant.client_id;
        client.client_secret = grant.client_secret;
        zt_auth::SessionManager::instance().setClientInfo(client);
        zt_auth::SessionManager::instance().setToken(token.data->access_token);
    }
    // A sale saved for sending later while the order route is down.
    void queueUnsentOrder() {
        // Leaves one task in the outbox. Because the simulator drops its post, it stays unsent and
        // the delete question counts 1.
        const auto outbox = zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>();
        zt_testing::await(outbox->enqueue(QStringLiteral("ORD-77"), false, zt_core::Json{{"orderID", "ORD-77"}}));
    }
    // Opens the page the way the application does and waits until it is visible. The value is
    // returned with EXPECT checks only, since ASSERT needs a void function; callers therefore
    // assert that it is not null.
    DeveloperPage* openPage() {
        DeveloperPage::navigate(navigator);
        auto* page = window.findChild<DeveloperPage*>();
        EXPECT_NE(page, nullptr);
        // The null test in the lambda lets a missing page run into the time limit and fail, with
        // no dereference.
        EXPECT_TRUE(zt_testing::spinUntil([page] { return page && page->isVisible(); }));
        // Lets events queued by the opening arrive before a test reads labels or sends keys.
        QCoreApplication::processEvents();
        return page;
    }
    // The shown widget of that name (a closed dialog waits for its deletion
    // beside the one open now), else the last one made.
    template <typename T = QWidget>
    T* named(const QString& name) const {
        // Walks from the last match to the first. With a closed "deleteDataDialog" awaiting
        // deletion and a new one open, the visible one wins; with none visible the last hidden
        // match comes back, and null only when the name is absent. A result is thus no proof that
        // something is shown; overlay() gives that.
        const QList<T*> all = window.findChildren<T*>(name);
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if ((*it)->isVisible()) return *it;
        }
        return all.isEmpty() ? nullptr : all.back();
    }
    QWidget* row(const QString& name) const { return named(name); }
    // A switch has two names built from its preference key: "developerRow_" plus the key for the
    // row, "developerSwitch_" plus the key for the check box.
    QCheckBox* knob(const QString& key) const { return named<QCheckBox>("developerSwitch_" + key); }
    // Needs an existing row that contains a subtitle label, as neither lookup is checked.
    QString subtitleOf(const QString& name) const {
        return row(name)->findChild<QLabel*>("developerRowSubtitle")->text();
    }
    // Enter on a row, as a keyboard sends it.
    void enter(QWidget* widget) {
        // keyClick delivers straight to the widget and moves no focus, so focus is set first, with
        // the reason a real Tab would give.
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_Return);
    }
    // Filters out the hidden match that named() may return, so a closed dialog not yet deleted
    // counts as gone.
    QWidget* overlay(const QString& name) const {
        QWidget* found = named(name);
        return found && found->isVisible() ? found : nullptr;
    }
    // Dialogs open over several turns of the event loop. The default suits a plain question; the
    // wipe tests pass 10000 ms because files are deleted before the second dialog appears.
    bool waitOverlay(const QString& name, int ms = 3000) {
        return zt_testing::spinUntil([&] { return overlay(name) != nullptr; }, ms);
    }
    // Titles in the order they came, for tests that demand an exact list; snacked() only asks
    // whether one title is among them.
    std::vector<QString> snackTitles() const {
        std::vector<QString> out;
        for (const auto& s : snacks) out.push_back(s.title);
        return out;
    }
    bool snacked(const QString& title) const {
        for (const auto& s : snacks) {
            if (s.title == title) return true;
        }
        return false;
    }
    // Fails the test when the picture cannot be written, for instance because the folder is
    // missing.
    void save(const QString& name) { ASSERT_TRUE(window.grab().save(developerShot(name))); }
    // A tap on the dimmed layer beside the dialog showing `content`.
    void tapBeside(QWidget* content) {
        // Climbs from the content to the ancestor sitting directly in the navigator, which is the
        // layer covering the page. The point (5, 5) lies in its corner, clear of the dialog. Null
        // means the content is not under the navigator.
        QWidget* layer = content;
        while (layer && layer->parentWidget() != navigator) layer = layer->parentWidget();
        ASSERT_NE(layer, nullptr);
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Space on a focused button, as the keyboard presses it.
    static void press(QWidget* button) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }

    std::unique_ptr<backoffice_sim::BackOffice> sim;
    std::shared_ptr<zt_core::AppPreference> prefs;
    std::shared_ptr<DeveloperRecordingShare> share;
    std::shared_ptr<DeveloperRecordingFiles> files;
    // Shared with the alert code through setUiTimersForTesting, while the test keeps its own
    // handle to move time on.
    std::shared_ptr<zt_widgets::testing::ManualUiTimers> timers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
    std::vector<int> exitCodes;
    std::vector<DeveloperSnack> snacks;
    // Members are destroyed in reverse order, so the window and the widgets in it go before the
    // recorders, the preferences and the simulator declared above.
    QWidget window;
    // Owned by the window as its child; this is only a handle.
    zt_core::Navigator* navigator = nullptr;
};

TEST_F(DeveloperPageTest, TheSixSectionsInCapitalsEachSwitchSavedAtOnceAndTheRestartMessageForTheStartKeysOnly) {
    // Both parent switches are on before the page is built, because the rows under them are hidden
    // otherwise and the loop below demands that each row is visible.
    prefs->putBool("enable_manual_sync_debug_actions", true);
    prefs->putBool("enable_chucker", true);
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    std::vector<QString> sections;
    for (QLabel* label : page->findChildren<QLabel*>("developerSection")) sections.push_back(label->text());
    // Compares the whole list, so a missing, added or moved section fails as well as a changed
    // title.
    EXPECT_EQ(sections, (std::vector<QString>{"NAVIGATION & TOOLS", "SYNC DEBUGGING", "LOGGING & EXPORT", "NETWORK INSPECTOR",
                                              "APP SETTINGS & TESTS", "DEVICE & BUILD INFO"}));
    // Every switch by Space on its row: the value flips and is stored at
    // once; the keys read at start ask for a restart, 4 s long.
    for (const zt_app_shell::DeveloperSwitch& toggle : zt_app_shell::developerSwitches()) {
        SCOPED_TRACE(toggle.key.toStdString());
        QWidget* line = row("developerRow_" + toggle.key);
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(line->isVisible());
        // Reads through the switch's own rule, not getBool, since an absent key may count as on.
        // For "inspector_peek" with nothing stored, before is true and the first Space must store
        // false.
        const bool before = zt_app_shell::developerSwitchValue(*prefs, toggle);
        EXPECT_EQ(knob(toggle.key)->isChecked(), before);
        // Each switch starts with an empty list, so what follows belongs to this key alone.
        snacks.clear();
        line->setFocus(Qt::TabFocusReason);
        QTest::keyClick(line, Qt::Key_Space);
        // The key's presence proves that a value was written; the value by itself could also be
        // the default given for an absent key.
        EXPECT_TRUE(prefs->containKey(toggle.key));
        EXPECT_EQ(prefs->getBool(toggle.key), !before);
        EXPECT_EQ(knob(toggle.key)->isChecked(), !before);
        if (toggle.restartNeeded) {
            // Must be fatal, because the next two lines index the first element.
            ASSERT_EQ(snacks.size(), 1u);
            EXPECT_EQ(snacks[0].title, "Please restart the app for the changes to take effect.");
            EXPECT_EQ(snacks[0].durationMs, 4000);
        } else {
            // The text after << is evaluated only when the check fails, which means the list has
            // an element and front() is valid.
            EXPECT_TRUE(snacks.empty()) << snacks.front().title.toStdString();
        }
        // Back again, so the rows that depend on it stay shown.
        QTest::keyClick(line, Qt::Key_Space);
        // After two flips the original value is back, but now it is stored even where the key was
        // absent before.
        EXPECT_EQ(prefs->getBool(toggle.key), before);
    }
    // A click on the knob does the same.
    QTest::mouseClick(knob("promotion_target_cheapest_first"), Qt::LeftButton);
    // One click yields true because the loop above returned this switch to its off state.
    EXPECT_TRUE(prefs->getBool("promotion_target_cheapest_first"));
    EXPECT_TRUE(DeveloperPage::isManualSyncDebugActionsEnabled());
    EXPECT_TRUE(DeveloperPage::isChuckerEnabled());
    // Read before and after one click, so the static getter is shown to follow the stored value
    // while the page is open.
    EXPECT_FALSE(DeveloperPage::isPaymentRecoveryEnabled());
    QTest::mouseClick(knob("enable_payment_recovery"), Qt::LeftButton);
    EXPECT_TRUE(DeveloperPage::isPaymentRecoveryEnabled());
}

TEST_F(DeveloperPageTest, TabReachesEverySwitchAndRowInOrder) {
    prefs->putBool("enable_manual_sync_debug_actions", true);
    prefs->putBool("enable_chucker", true);
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // The first stop of the tour; the loop ends when focus comes round to it again.
    row("developerQuickSwitch")->setFocus(Qt::TabFocusReason);
    std::vector<QString> reached{QApplication::focusWidget()->objectName()};
    // The limit of 60 keeps a focus chain that never returns to the start from looping for ever.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        if (name == reached.front()) break;
        reached.push_back(name);
    }
    // Gives the position of a name in the tour, or reached.size() when it was never met. With 30
    // stops a missing name gives 30, and the check "less than 30" fails.
    const auto at = [&](const QString& name) { return std::find(reached.begin(), reached.end(), name) - reached.begin(); };
    for (const zt_app_shell::DeveloperSwitch& toggle : zt_app_shell::developerSwitches()) {
        EXPECT_LT(at("developerRow_" + toggle.key), static_cast<long>(reached.size())) << toggle.key.toStdString();
    }
    // These pairs check the order across and within sections, where the loop above only checks
    // that each switch was reached.
    EXPECT_LT(at("developerSyncReport"), at("developerRow_enable_manual_sync_debug_actions"));
    EXPECT_LT(at("developerRow_enable_manual_sync_debug_actions"), at("developerRow_enable_view_table_button"));
    EXPECT_LT(at("developerTestFatal"), at("developerRow_enable_chucker"));
    EXPECT_LT(at("developerDeleteData"), at("developerSerialNumber"));
    // Neither a knob nor a copy button is a stop of its own.
    for (const QString& name : reached) EXPECT_FALSE(name.startsWith("developerSwitch_")) << name.toStdString();
}

TEST_F(DeveloperPageTest, TheSyncSubSwitchesShowOnlyUnderTheDebugActionsAndKeepTheirValues) {
    // Only a sub-switch is stored; its parent stays absent and so counts as off.
    prefs->putBool("enable_view_table_button", true);
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    const QStringList subs{"enable_view_table_button", "enable_view_api_response_button", "enable_individual_sync_button"};
    // The rows are built even while hidden: row() finds them and only their visibility is false.
    for (const QString& key : subs) EXPECT_FALSE(row("developerRow_" + key)->isVisible()) << key.toStdString();
    EXPECT_TRUE(prefs->getBool("enable_view_table_button"));
    EXPECT_FALSE(DeveloperPage::isManualSyncDebugActionsEnabled());
    // The getter answers for its own key, whatever the parent says. Code that wants both has to
    // ask both.
    EXPECT_TRUE(DeveloperPage::isViewTableButtonEnabled());

    enter(row("developerRow_enable_manual_sync_debug_actions"));
    // Checked straight after the key, with no wait, so the rows must appear within the handling of
    // the key itself.
    for (const QString& key : subs) EXPECT_TRUE(row("developerRow_" + key)->isVisible()) << key.toStdString();
    EXPECT_TRUE(knob("enable_view_table_button")->isChecked());
    EXPECT_FALSE(knob("enable_individual_sync_button")->isChecked());
    const auto* title = row("developerRow_enable_view_table_button")->findChild<QLabel*>("developerRowTitle");
    // Two leading spaces in title and subtitle set the sub-switches off from their parent, and
    // they belong to the compared text.
    EXPECT_EQ(title->text(), "  Enable View Table Button");
    EXPECT_EQ(subtitleOf("developerRow_enable_individual_sync_button"), "  Show specific Sync button for each sync item");
    // A row that has just been shown gets its final width in a later layout pass, hence the wait.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return developerLabelWhole(title); }));
    save("developer_sync_debugging.png");

    enter(row("developerRow_enable_manual_sync_debug_actions"));
    for (const QString& key : subs) EXPECT_FALSE(row("developerRow_" + key)->isVisible()) << key.toStdString();
    // Hiding a row neither clears its value nor, as the next check shows, writes one for a switch
    // nobody touched.
    EXPECT_TRUE(prefs->getBool("enable_view_table_button"));
    EXPECT_FALSE(prefs->containKey("enable_individual_sync_button"));
}

TEST_F(DeveloperPageTest, TheInspectorSwitchStopsRecordingAtOnceAndThePeekAndBubbleFollowTheirSwitches) {
    prefs->putBool("enable_chucker", true);
    // SetUp started the inspector before the preference was written, so recording is turned on by
    // hand to match the stored switch.
    zt_core::NetworkInspector::instance().setEnabled(true);
    // The check of the default below means something only while nothing is stored for the peek.
    ASSERT_FALSE(prefs->containKey("inspector_peek"));
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    for (const char* name : {"developerOpenInspector", "developerRow_inspector_peek", "developerRow_inspector_bubble"}) {
        EXPECT_TRUE(row(name)->isVisible()) << name;
    }
    // Absent, the peek counts as on.
    EXPECT_TRUE(knob("inspector_peek")->isChecked());
    EXPECT_NE(row("developerOpenInspector")->findChild<QWidget*>("developerInspectorButton"), nullptr);

    // The bubble shows and goes at once.
    enter(row("developerRow_inspector_bubble"));
    // current() is read with no wait, so the bubble must be created and removed inside the key
    // handling.
    EXPECT_NE(zt_app_shell::NetworkInspectorBubble::current(), nullptr);
    EXPECT_TRUE(prefs->getBool("inspector_bubble"));
    enter(row("developerRow_inspector_bubble"));
    EXPECT_EQ(zt_app_shell::NetworkInspectorBubble::current(), nullptr);

    // The exact list compared below must hold only what the inspector switch itself raises.
    snacks.clear();
    enter(row("developerRow_enable_chucker"));
    EXPECT_FALSE(zt_core::NetworkInspector::instance().enabled());
    EXPECT_FALSE(prefs->getBool("enable_chucker"));
    for (const char* name : {"developerOpenInspector", "developerRow_inspector_peek", "developerRow_inspector_bubble"}) {
        EXPECT_FALSE(row(name)->isVisible()) << name;
    }
    EXPECT_EQ(snackTitles(), std::vector<QString>{"Please restart the app for the changes to take effect."});
    // A call now is not recorded.
    const int before = zt_core::NetworkInspector::instance().callCount();
    const auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
    zt_testing::await(api->getCategories(11));
    // Gives a record that might have been queued the chance to arrive before the count is
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(zt_core::NetworkInspector::instance().callCount(), before);

    enter(row("developerRow_enable_chucker"));
    EXPECT_TRUE(zt_core::NetworkInspector::instance().enabled());
    // Turning the switch on again brings back the row that opens the inspector, so Enter can reach
    // it.
    enter(row("developerOpenInspector"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return overlay("networkInspectorPage") != nullptr; }));
}

TEST_F(DeveloperPageTest, TheLogsAreCopiedExportedSharedAndMailed) {
    // Writes one line with known text, which is searched for in the exported file below.
    zt_logging::LogEngine::instance().error(QStringLiteral("A line for the file"), QStringLiteral("DeveloperPageTest"));
    // The log file appears some time after the call, so its existence is polled; an export before
    // that would find nothing.
    ASSERT_TRUE(zt_testing::spinUntil([] { return !zt_testing::await(zt_logging::LogEngine::instance().getLogFiles()).isEmpty(); }));
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);

    const auto directory = zt_testing::await(zt_logging::LogEngine::instance().getLogDirectoryPath());
    ASSERT_TRUE(directory.has_value());
    enter(row("developerCopyLogDirectory"));
    // The row's work finishes after the key returns. The snack bar marks its end, so the clipboard
    // is read only after it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacked("Log directory copied to clipboard"); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), *directory);

    enter(row("developerExportLogs"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacked("Exported logs copied to clipboard"); }));
    // The clipboard holds the path of the export, not its text, which is why the test opens it as
    // a file.
    const QString exported = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(exported.endsWith("shared_logs.txt")) << exported.toStdString();
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("A line for the file"));

    enter(row("developerShareLogs"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return share->files.size() == 1; }));
    // Sharing writes to the same path as the plain export, so the two actions produce one file,
    // not two.
    EXPECT_EQ(share->files[0].path, exported);
    EXPECT_EQ(share->files[0].text, "ZT exported logs");
    EXPECT_EQ(share->files[0].subject, "ZT exported logs");

    // With a log file at hand the mail goes through the share service with an attachment. Its text
    // repeats the path for systems that cannot attach, and no mail link is opened.
    enter(row("developerEmailLogs"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return share->files.size() == 2; }));
    EXPECT_TRUE(share->files[1].path.endsWith("zt_email_logs.txt"));
    EXPECT_EQ(share->files[1].subject, "ZT Logs - Sellory POS");
    EXPECT_EQ(share->files[1].text,
              "Please find the exported ZT logs attached. If attachment is not supported on this platform, the file path is:\n" +
                  share->files[1].path);
    EXPECT_TRUE(files->contactLinks.empty());
}

TEST_F(DeveloperPageTest, WithoutALogFileTheExportSaysSoAndTheMailGoesWithoutAttachment) {
    // No log strategy, so no file.
    zt_logging::LogEngine::instance().resetForTesting();
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // A marker: if it is still there at the end, none of the rows below touched the clipboard.
    QGuiApplication::clipboard()->setText("before");
    // With no directory to copy there is no message to wait for. The waits for the export and
    // share messages give this row time to finish before the clipboard is checked.
    enter(row("developerCopyLogDirectory"));
    enter(row("developerExportLogs"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacked("No log file available"); }));
    // Export and share raise the same message, so the list is emptied to make the second wait look
    // for a new one.
    snacks.clear();
    enter(row("developerShareLogs"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacked("No log file available"); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_TRUE(share->files.empty());

    // To the configured support address (the empty recipient without one:
    // DeveloperLogsMail below).
    const QString configured = manager().appConfig().supportEmail.value_or(QString()).trimmed();
    enter(row("developerEmailLogs"));
    // Without an attachment the page opens a mail link through the files service; nothing goes to
    // the share recorder.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return files->contactLinks.size() == 1; }));
    const QUrl link = files->contactLinks[0];
    EXPECT_EQ(link.scheme(), "mailto");
    // The expectation follows the configuration: an address from which mailLink makes no link
    // gives an empty recipient, any other appears as it is.
    EXPECT_EQ(link.path(), zt_core::mailLink(configured).isEmpty() ? QString() : configured);
    const QUrlQuery query(link);
    // The spaces in the subject and body are percent-encoded in the link, so they are decoded in
    // full before comparing.
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "ZT Logs - Sellory POS");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
              "Attached logs could not be generated. Please collect logs manually.");
    EXPECT_TRUE(share->files.empty());
}

TEST(DeveloperLogsMail, TheConfiguredAddressTrimmedAndNoRecipientForNoneOrOneThatIsNotPlain) {
    struct Case {
        const char* configured;
        const char* recipient;
    };
    // Four inputs: none, blanks only, one with blanks around it, and one that carries a query of
    // its own. The last gives no recipient at all; it is not cut at the question mark.
    for (const Case& c : {Case{"", ""}, Case{"   ", ""}, Case{" help@sellory.example ", "help@sellory.example"},
                          Case{"help@sellory.example?cc=evil@x.example", ""}}) {
        const QUrl link = zt_app_shell::logsMailLink(QString::fromLatin1(c.configured), QStringLiteral("Sellory POS"));
        EXPECT_EQ(link.scheme(), "mailto") << c.configured;
        EXPECT_EQ(link.path(), c.recipient) << c.configured;
        const QUrlQuery query(link);
        // Exactly subject and body. Had the "?cc=" part of the last case slipped in, there would
        // be a third item.
        EXPECT_EQ(query.queryItems().size(), 2) << c.configured;
        EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "ZT Logs - Sellory POS");
    }
}

TEST_F(DeveloperPageTest, TheTestLogsGoOutAtErrorAndFatalWithTheirContextAndTheProgramGoesOn) {
    auto collector = std::make_shared<zt_testing::CollectingStrategy>();
    // Starts the engine with the collector as the only strategy given, so the events can be read
    // from memory.
    zt_testing::await(zt_logging::LogEngine::instance().initialize("Sellory POS", "prod", zt_logging::LogContext::object(),
                                                                   {collector}));
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    enter(row("developerTestNonFatal"));
    enter(row("developerTestFatal"));
    // Events reach the collector later than the key press; two are expected, one from each row.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return collector->withTag("DeveloperTest").size() == 2; }));
    const auto events = collector->withTag("DeveloperTest");
    struct Expected {
        zt_logging::LogLevel level;
        const char* message;
        const char* type;
    };
    // In the order of the key presses: the events are compared by index, so the non-fatal one must
    // come first.
    const Expected expected[] = {{zt_logging::LogLevel::error, "Developer test non-fatal log", "non_fatal"},
                                 {zt_logging::LogLevel::fatal, "Developer test fatal log", "fatal"}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(events[i].level, expected[i].level);
        EXPECT_EQ(events[i].message, expected[i].message);
        // The error text is the message with a fixed prefix, for example "Bad state: Developer
        // test fatal log".
        EXPECT_EQ(events[i].error.value_or(QString()), QString("Bad state: ") + expected[i].message);
        EXPECT_TRUE(events[i].stackTrace.has_value());
        EXPECT_EQ(events[i].context.value("source", ""), "developer_page");
        EXPECT_EQ(events[i].context.value("test_type", ""), expected[i].type);
        // No secret of the session rides along.
        const QString line = events[i].toLine();
        // An empty string is contained in any string, so the fallback used without a token must be
        // a text that does not occur in the line.
        EXPECT_FALSE(line.contains(zt_auth::SessionManager::instance().token().value_or("no token")));
        EXPECT_FALSE(line.contains("sellory-demo-secret"));
    }
    EXPECT_EQ(snackTitles(), (std::vector<QString>{"Test non-fatal log sent. Check configured logging targets.",
                                                   "Test fatal log sent. Check Crashlytics and GlitchTip dashboards."}));
    EXPECT_TRUE(page->isVisible());
    // Logging at fatal level must not end the program; an exit would have left a code here.
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(DeveloperPageTest, TheDeviceAndBuildIdentityWithTheTokenMaskedAndTheCopyRows) {
    // Ten letters, so the masked row below must show ten asterisks: the length is kept and the
    // letters are not.
    zt_auth::SessionManager::instance().setToken(QStringLiteral("abcdefghij"));
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    const auto& device = manager().deviceInfo();
    struct Case {
        const char* row;
        QString value;
    };
    // The serial number and the schema version are taken from the program itself, so they may
    // change without breaking the table; the other values are fixed text.
    for (const Case& c : {Case{"developerSerialNumber", device.serialNumber},
                          Case{"developerDeviceSerialNumber", "machine-42"},
                          Case{"developerApiToken", "**********"},
                          Case{"developerBaseUrl", backOfficeUrl},
                          Case{"developerModel", "Debian"},
                          Case{"developerDevice", "till-1"},
                          Case{"developerAppName", "Sellory POS"},
                          Case{"developerApkVersion", "1.2.3"},
                          Case{"developerDbVersion", QString::number(zt_database::AppDatabase::schemaVersion)},
                          Case{"developerBuildTime", "2026-01-02T03:04:05Z"},
                          Case{"developerCommit", "ab12cd"},
                          Case{"developerFlavor", "rodi"},
                          Case{"developerBuildNumber", "77"}}) {
        EXPECT_EQ(subtitleOf(c.row), c.value) << c.row;
    }
    // Without this the serial number row would also pass with both sides empty.
    EXPECT_FALSE(device.serialNumber.isEmpty());
    // Built from two values of the table: the commit "ab12cd" in capitals, a hyphen, and the build
    // number 77.
    EXPECT_EQ(named<QLabel>("developerQaVersion")->text(), "QA Version: AB12CD-77");
    // The token is never shown nor copied in clear.
    for (QLabel* label : page->findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains("abcdefghij"));
    // The marker proves that Enter on the token row copies nothing, not even the asterisks.
    QGuiApplication::clipboard()->setText("before");
    enter(row("developerApiToken"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    struct Copy {
        const char* row;
        const char* snack;
        QString copied;
    };
    for (const Copy& c : {Copy{"developerSerialNumber", "Serial Number copied to clipboard", device.serialNumber},
                          Copy{"developerDeviceSerialNumber", "Device Serial Number copied to clipboard", "machine-42"},
                          Copy{"developerBuildTime", "QA Build Time copied to clipboard", "2026-01-02T03:04:05Z"},
                          Copy{"developerCommit", "QA Commit SHA copied to clipboard", "ab12cd"}}) {
        // Emptied for each row, so the exact comparison also catches a second message from the
        // same key.
        snacks.clear();
        enter(row(c.row));
        EXPECT_EQ(snackTitles(), std::vector<QString>{c.snack}) << c.row;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied) << c.row;
    }
    // The mouse's copy button does the same.
    snacks.clear();
    // The button's name is its row's name with "Copy" added. It exists for the mouse; the keyboard
    // copies with Enter on the row.
    QTest::mouseClick(named<QPushButton>("developerSerialNumberCopy"), Qt::LeftButton);
    EXPECT_EQ(snackTitles(), std::vector<QString>{"Serial Number copied to clipboard"});
}

TEST_F(DeveloperPageTest, AnEmptyTokenShowsAnEmptySubtitle) {
    zt_auth::SessionManager::instance().setToken(QString());
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // The mask has one asterisk for each letter, so no letters give an empty text and no
    // placeholder.
    EXPECT_EQ(subtitleOf("developerApiToken"), "");
}

TEST_F(DeveloperPageTest, ThePageAtBothWidthsWithItsLabelsWhole) {
    prefs->putBool("enable_manual_sync_debug_actions", true);
    prefs->putBool("enable_chucker", true);
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // Section titles are all required to be visible, since developerLabelWhole refuses hidden
    // ones; row titles are skipped while their row is hidden. The lambda runs once for each window
    // size.
    const auto checkWhole = [&] {
        for (QLabel* label : page->findChildren<QLabel*>("developerSection")) {
            EXPECT_TRUE(developerLabelWhole(label)) << label->text().toStdString();
        }
        for (QLabel* label : page->findChildren<QLabel*>("developerRowTitle")) {
            if (label->isVisible()) EXPECT_TRUE(developerLabelWhole(label)) << label->text().toStdString();
        }
    };
    EXPECT_LE(page->width(), 500);  // a side sheet on a wide window
    checkWhole();
    save("developer_page_1280.png");
    window.resize(800, 600);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isVisible() && page->width() <= 500; }));
    // The width condition above already held before the resize, so this lets the layout settle
    // before labels are measured again.
    QCoreApplication::processEvents();
    checkWhole();
    save("developer_page_800.png");
    // Lower down: the device and build identity.
    auto* scroll = page->findChild<QScrollArea*>("developerScroll");
    // The identity rows start below the visible part. Scrolling and one more turn of the event
    // loop bring them into the picture.
    scroll->ensureWidgetVisible(named("developerQaVersion"));
    QCoreApplication::processEvents();
    save("developer_page_800_identity.png");
}

TEST_F(DeveloperPageTest, TheToolRowsOpenTheSwitcherTheBrowserAndTheNotBuiltPages) {
    std::vector<QString> opened;
    // Both openers write to a local list, so they are valid only during this test; TearDown
    // removes them.
    zt_core::databaseBrowserHook() = [&](QWidget*) { opened.push_back("database"); };
    DeveloperPage::toolOpeners().apiTester = [&](QWidget*) { opened.push_back("api"); };
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    enter(row("developerViewDatabase"));
    enter(row("developerApiTester"));
    // One entry each, in the order of the keys: a row opens its tool once and does not touch the
    // other's.
    EXPECT_EQ(opened, (std::vector<QString>{"database", "api"}));
    // Neither asked for the access code again.
    EXPECT_EQ(window.findChild<QWidget*>("developerPasswordDialog"), nullptr);
    enter(row("developerSyncReport"));
    EXPECT_EQ(snackTitles(), std::vector<QString>{"The sync report is not available in this build."});
    enter(row("developerQuickSwitch"));
    // The switcher opens inside the same window, where overlay() can find it.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return overlay("appSwitcherPage") != nullptr; }));
}

TEST_F(DeveloperPageTest, TheHookOpensThePageOnlyAfterTheRightAccessCode) {
    zt_core::DeveloperAccessCode::storeCode(*prefs, "qa@2468");
    // The shared access code object may have been made with an earlier code. After the reset it
    // has to be set up anew, now with the stored one.
    zt_core::DeveloperAccessCode::resetSharedForTesting();
    // The hook is an empty function until the shell installs it, and calling an empty one would
    // throw.
    ASSERT_TRUE(static_cast<bool>(zt_core::developerPageHook()));
    // Shows the password dialog with the page's hook as its success action, so the page can appear
    // only if the dialog accepts the code. Returns the input field for typing.
    const auto ask = [&] {
        zt_core::DeveloperPasswordDialog::show(navigator, [this] { zt_core::developerPageHook()(navigator); });
        EXPECT_TRUE(zt_testing::spinUntil([&] { return overlay("developerPasswordDialog") != nullptr; }));
        return named<QLineEdit>("developerPasswordField");
    };
    QLineEdit* field = ask();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "wrong");
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Checks for any page in the window, shown or not: a wrong code must not even build one.
    EXPECT_EQ(window.findChild<DeveloperPage*>(), nullptr);
    // keyClicks adds to what is in the field, so the wrong entry has to go first.
    field->clear();
    QTest::keyClicks(field, "qa@2468");
    QTest::keyClick(field, Qt::Key_Return);
    // Allows 10 s, more than for a plain dialog, for the check of the code.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return window.findChild<DeveloperPage*>() != nullptr; }, 10000));
    // Leaves no shared object with this test's code behind for the next test.
    zt_core::DeveloperAccessCode::resetSharedForTesting();
}

TEST_F(DeveloperPageTest, CancelOrATapBesideTheQuestionDeletesNothing) {
    queueUnsentOrder();
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    const QString dbFile = QDir(zt_database::DbHelper::dataFolder()).filePath("db.sqlite");
    // The file must exist beforehand, or its existence at the end would prove nothing.
    ASSERT_TRUE(QFile::exists(dbFile));
    enter(row("developerDeleteData"));
    ASSERT_TRUE(waitOverlay("deleteDataDialog"));
    EXPECT_EQ(named<QLabel>("deleteDataTitle")->text(), "Delete Data");
    EXPECT_EQ(named<QLabel>("deleteDataMessage")->text(),
              "Are you sure you want to delete all database and preference data? This will close the app.");
    // With one order the sentence is in the singular; DeveloperWipeQuestion covers the plural.
    EXPECT_EQ(named<QLabel>("deleteDataUnsent")->text(),
              "1 pending offline order hasn't been synced yet and will be deleted.");
    EXPECT_TRUE(developerLabelWhole(named<QLabel>("deleteDataUnsent")));
    save("developer_delete_confirm.png");
    QTest::mouseClick(named<QPushButton>("deleteDataCancel"), Qt::LeftButton);
    // The closing must be complete before the next Enter, or waitOverlay would be satisfied by the
    // dialog already on its way out.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return overlay("deleteDataDialog") == nullptr; }));

    enter(row("developerDeleteData"));
    ASSERT_TRUE(waitOverlay("deleteDataDialog"));
    // A tap on the barrier beside the dialog.
    tapBeside(named("deleteDataDialog"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return overlay("deleteDataDialog") == nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(dbFile));
    EXPECT_TRUE(zt_auth::SessionManager::instance().token().has_value());
    // A count of 1 means the queued order is still there. The optional separates that from a count
    // that could not be taken.
    EXPECT_EQ(zt_testing::await(zt_sync::LogoutGuard::countOfLocator()), std::optional<int>(1));
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_TRUE(page->isVisible());
}

// The wipe deletes the card recovery's rows with everything else: an open
// refund (its sale's task already sent) or an unanswered card start (no task
// at all) is money only those rows tie to its sale, so the question names
// them beside the unsent tasks; a queued loyalty revert is no terminal's
// money. Cancel keeps the rows.
TEST_F(DeveloperPageTest, TheDeleteQuestionNamesOpenCardPaymentsBesideUnsentTasks) {
    using zt_database::PendingPaymentEntityCompanion;
    // The full sentence for exactly one open payment; each case below that expects it stores one
    // such row.
    const QString paymentsLine =
        QStringLiteral("1 card or UPI payment on this till is not settled yet (a payment or a refund the terminal has "
                       "not ended). Deleting the data deletes its record, so that money can no longer be matched to "
                       "its sale.");
    const QString ordersLine = QStringLiteral("1 pending offline order hasn't been synced yet and will be deleted.");
    // The order of the cases matters. The one without a warning comes first, because named() could
    // otherwise return a hidden label of a closed dialog. The one with an unsent order comes last,
    // because that order stays queued and would be counted in later cases.
    const struct {
        const char* what;
        bool orderUnsent;
        std::vector<PendingPaymentEntityCompanion> open;
        QString line;  // empty: no warning line at all
    } cases[] = {
        {"a loyalty revert only", false,
         {PendingPaymentEntityCompanion::insert("LR-1", "loyalty", "nector", 10, "OR-LOYALTY-1", "{\"orderId\":\"OR-LOYALTY-1\"}")},
         QString()},
        {"an open refund", false, {PendingPaymentEntityCompanion::insert("RF-1", "card", "OpenRefund", 150, "OR-REFUND-1")},
         paymentsLine},
        {"an unanswered card start beside an unsent order", true,
         {PendingPaymentEntityCompanion::insert("TX-7", "card", "network", 99.5, "OR-CARD-7")},
         ordersLine + QLatin1Char(' ') + paymentsLine},
    };
    ASSERT_TRUE(zt_core::CoreDependencyInjection::isRegistered<zt_database::PendingPaymentDao>());
    const auto pending = zt_core::CoreDependencyInjection::inject<zt_database::PendingPaymentDao>();
    const QString dbFile = QDir(zt_database::DbHelper::dataFolder()).filePath("db.sqlite");
    // One page serves all cases, so the question must read the rows anew each time it is asked.
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cancel keeps the rows of the case before, so they are removed here to leave only those
        // of the present case.
        for (const auto& kept : zt_testing::await(pending->getAllPendingPayments())) {
            zt_testing::await(pending->deletePendingPayment(kept.id));
        }
        for (const auto& entry : c.open) zt_testing::await(pending->insertPendingPayment(entry));
        if (c.orderUnsent) queueUnsentOrder();
        enter(row("developerDeleteData"));
        ASSERT_TRUE(waitOverlay("deleteDataDialog"));
        auto* line = named<QLabel>("deleteDataUnsent");
        if (c.line.isEmpty()) {
            // Null and not merely hidden: with nothing to warn of, the dialog is built without the
            // label. The text is printed only if one was found.
            EXPECT_EQ(line, nullptr) << (line ? line->text().toStdString() : std::string());
        } else {
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), c.line);
            EXPECT_TRUE(developerLabelWhole(line));
            if (c.orderUnsent) save("developer_delete_confirm_open_payment.png");
        }
        QTest::mouseClick(named<QPushButton>("deleteDataCancel"), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return overlay("deleteDataDialog") == nullptr; }));
        // The rows are counted again after Cancel; the table's own size is the expected number.
        EXPECT_EQ(zt_testing::await(pending->getAllPendingPayments()).size(), c.open.size()) << "Cancel keeps them";
        EXPECT_TRUE(QFile::exists(dbFile));
    }
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(DeveloperPageTest, DeleteWipesTheDatabaseFolderEveryPreferenceAndTheSecretsThenOkEndsWithZero) {
    queueUnsentOrder();
    prefs->putBool("enable_payment_recovery", true);
    const QString folder = zt_database::DbHelper::dataFolder();
    // The inspector keeps its file inside the data folder, as asserted below, so removing the
    // folder has to take it along.
    const QString inspectorFile = zt_app_shell::networkInspectorFilePath();
    ASSERT_TRUE(QFile::exists(QDir(folder).filePath("db.sqlite")));
    ASSERT_TRUE(QFile::exists(inspectorFile));
    ASSERT_TRUE(inspectorFile.startsWith(folder));
    const QString secrets = zt_auth::SessionSecretStore::shared()->filePath();
    // False for a missing file as well as for one without the text, so the checks after the wipe
    // accept either. That is why the same calls must be true before it.
    const auto fileHas = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    };
    const QByteArray token = zt_auth::SessionManager::instance().token().value_or(QString()).toUtf8();
    ASSERT_FALSE(token.isEmpty());
    ASSERT_TRUE(fileHas(secrets, token));
    ASSERT_TRUE(fileHas(secrets, "sellory-demo-secret"));

    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    enter(row("developerDeleteData"));
    ASSERT_TRUE(waitOverlay("deleteDataDialog"));
    press(named("deleteDataConfirm"));
    ASSERT_TRUE(waitOverlay("dataDeletedDialog", 10000));
    EXPECT_EQ(named<QLabel>("dataDeletedTitle")->text(), "Data Deleted");
    EXPECT_EQ(named<QLabel>("dataDeletedMessage")->text(),
              "All database and preference data have been cleared. The app will now exit. Please open the app again.");
    // A clean run shows no failure label; the test with a failing step relies on this same name.
    EXPECT_EQ(named("dataDeletedFailure"), nullptr);
    save("developer_data_deleted.png");

    // The folder itself is gone, not just the files in it.
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_FALSE(QFile::exists(inspectorFile));
    EXPECT_FALSE(prefs->containKey("enable_payment_recovery"));
    EXPECT_FALSE(prefs->containKey("enable_file_logging"));
    EXPECT_FALSE(fileHas(secrets, token));
    EXPECT_FALSE(fileHas(secrets, "sellory-demo-secret"));
    EXPECT_FALSE(zt_auth::SessionManager::instance().token().has_value());
    EXPECT_FALSE(zt_auth::SessionManager::instance().clientInfo().has_value());
    // The wipe alone asks for no exit; the message stays up until it is answered.
    EXPECT_TRUE(exitCodes.empty());

    // A tap beside it does not close it; only "OK", which ends the process.
    tapBeside(named("dataDeletedDialog"));
    QCoreApplication::processEvents();
    ASSERT_NE(overlay("dataDeletedDialog"), nullptr);
    EXPECT_TRUE(exitCodes.empty());
    QTest::mouseClick(named<QPushButton>("dataDeletedOk"), Qt::LeftButton);
    // One code, zero: "OK" asks for the exit once and reports success.
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// The copies a start keeps beside the stores (the preferences' last-good
// copy, an unreadable file set aside) go with the wipe: the next start would
// otherwise bring the wiped preferences back from one, and the other keeps the
// token and client secret in the clear.
TEST_F(DeveloperPageTest, TheWipeLeavesNoCopyOfThePreferencesOrTheSecretsBesideTheirFiles) {
    prefs->putBool("enable_payment_recovery", true);
    const QString prefsFile = folder.file("preferences.json");
    // The next start reads the file and keeps it as its last-good copy.
    zt_core::SharedPrefImpl::initSync(prefsFile);
    ASSERT_TRUE(prefs->getBool("enable_payment_recovery"));
    ASSERT_TRUE(QFile::exists(prefsFile + ".last-good"));
    // A start before found the secret file cut short and set it aside.
    const QString secrets = zt_auth::SessionSecretStore::shared()->filePath();
    const QByteArray token = zt_auth::SessionManager::instance().token().value_or(QString()).toUtf8();
    {
        // The block closes the file at its end, so its content is on disk before the wipe looks
        // for it. The text breaks off in the middle, as a file cut short would.
        QFile aside(secrets + ".corrupt");
        ASSERT_TRUE(aside.open(QIODevice::WriteOnly));
        aside.write(R"({"client_secret": "sellory-demo-secret", "token": ")" + token);
    }

    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    enter(row("developerDeleteData"));
    ASSERT_TRUE(waitOverlay("deleteDataDialog"));
    press(named("deleteDataConfirm"));
    ASSERT_TRUE(waitOverlay("dataDeletedDialog", 10000));
    EXPECT_FALSE(QFile::exists(secrets + ".corrupt"));
    EXPECT_FALSE(QFile::exists(prefsFile + ".last-good"));

    // A next start whose file is unreadable starts empty.
    {
        // Again closed by the block before it is read. The broken text makes the start look for a
        // fallback copy, and a leftover one would bring the switch back.
        QFile cut(prefsFile);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(R"({"trunc)");
    }
    // Repeats the loading done by a start. The existing prefs object then reads from the reloaded
    // store, which the check on the next line depends on.
    zt_core::SharedPrefImpl::initSync(prefsFile);
    EXPECT_FALSE(prefs->containKey("enable_payment_recovery"));
}

// Keyboard alone: a second Enter on the row in the same turn asks once;
// Escape and Enter on the focused "Cancel" delete nothing; Tab to "Delete"
// and Enter wipes; Enter on "OK" ends the process.
TEST_F(DeveloperPageTest, TheWipeByKeyboardAsksOnceAndEnterPressesTheFocusedAnswer) {
    queueUnsentOrder();
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    const QString dbFile = QDir(zt_database::DbHelper::dataFolder()).filePath("db.sqlite");
    // Counts the dialogs that are visible now. named() gives a single widget and would hide a
    // second question lying under the first.
    const auto shownQuestions = [&] {
        int shown = 0;
        for (QWidget* w : window.findChildren<QWidget*>("deleteDataDialog")) shown += w->isVisible() ? 1 : 0;
        return shown;
    };
    QWidget* deleteRow = row("developerDeleteData");
    deleteRow->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 2; ++i) {
        // Posted, not sent: both key pairs are queued before either is handled, so the second
        // Enter is on its way to the row before the first can show a dialog. The event loop takes
        // ownership of the events and deletes them.
        QCoreApplication::postEvent(deleteRow, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(deleteRow, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    }
    ASSERT_TRUE(waitOverlay("deleteDataDialog"));
    // Focus moves after the dialog appears, so it is awaited. "Cancel" has it at first, which
    // makes a hasty Enter harmless.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == named("deleteDataCancel"); }));
    EXPECT_EQ(shownQuestions(), 1);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownQuestions() == 0; }));
    // Escape closes only the question, not the page under it.
    EXPECT_TRUE(page->isVisible());

    enter(row("developerDeleteData"));
    ASSERT_TRUE(waitOverlay("deleteDataDialog"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == named("deleteDataCancel"); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownQuestions() == 0; }));
    EXPECT_TRUE(QFile::exists(dbFile));
    EXPECT_TRUE(zt_auth::SessionManager::instance().token().has_value());

    enter(row("developerDeleteData"));
    ASSERT_TRUE(waitOverlay("deleteDataDialog"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == named("deleteDataCancel"); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Fatal on purpose: if Tab had not reached "Delete", the Enter below would press some other
    // widget and the wait after it would mislead.
    ASSERT_EQ(QApplication::focusWidget(), named("deleteDataConfirm"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitOverlay("dataDeletedDialog", 10000));
    EXPECT_FALSE(QFile::exists(dbFile));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == named("dataDeletedOk"); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Escape on the final message asks for no exit; Enter on the focused button does.
    EXPECT_TRUE(exitCodes.empty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_F(DeveloperPageTest, AFailingStepStillRunsTheOthersIsNamedAndTheProcessStillEnds) {
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // The database folder cannot be found any more.
    *failFolders = true;
    // Restores the flag at the end of the test, also when an assertion returns early. A shared_ptr
    // runs its deleter even for a null pointer, which a unique_ptr would not do.
    const std::shared_ptr<void> found(nullptr, [this](void*) { *failFolders = false; });
    prefs->putBool("enable_payment_recovery", true);
    enter(row("developerDeleteData"));
    ASSERT_TRUE(waitOverlay("deleteDataDialog"));
    press(named("deleteDataConfirm"));
    ASSERT_TRUE(waitOverlay("dataDeletedDialog", 10000));
    // A failing folder may trouble more than one step, so the number of labels is left open and
    // only the first is read closely.
    const auto failures = window.findChildren<QLabel*>("dataDeletedFailure");
    ASSERT_FALSE(failures.isEmpty());
    EXPECT_TRUE(failures[0]->text().startsWith("Failed to delete data: ")) << failures[0]->text().toStdString();
    EXPECT_TRUE(failures[0]->text().contains("documents folder unavailable")) << failures[0]->text().toStdString();
    const auto logged = consoleStartingWith("DeveloperPage: Error deleting data: ");
    // Ties screen and log together: each failure shown has its own line in the console.
    EXPECT_EQ(logged.size(), static_cast<size_t>(failures.size()));
    save("developer_data_partly_deleted.png");
    // The steps after it ran.
    EXPECT_FALSE(prefs->containKey("enable_payment_recovery"));
    EXPECT_FALSE(zt_auth::SessionManager::instance().token().has_value());
    QTest::mouseClick(named<QPushButton>("dataDeletedOk"), Qt::LeftButton);
    // The exit code stays zero after a partial failure; the failure is told in the dialog only.
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_F(DeveloperPageTest, APageClosedDuringTheWipeStillEndsTheProcess) {
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    enter(row("developerDeleteData"));
    ASSERT_TRUE(waitOverlay("deleteDataDialog"));
    QPointer<DeveloperPage> guard(page);
    // Confirmed, and the page goes before the wipe has ended.
    named<QPushButton>("deleteDataConfirm")->click();
    // Runs right after the click with no wait between, so the page is popped while the wipe is
    // still under way.
    zt_core::AppNavigator::pop(page);
    // With no page there is nobody to press "OK", so the exit must come by itself once the wipe
    // has ended.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !exitCodes.empty(); }, 10000));
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(overlay("dataDeletedDialog"), nullptr);
}

TEST_F(DeveloperPageTest, TheAlertTestShowsEachEntryAndStacksThreeOnlyWhileThePageIsShown) {
    // Swaps the recorder for the real alert cards, so this test reads the cards on screen and not
    // the snacks list.
    zt_core::snackBarAlertHook() = nullptr;
    zt_widgets::installVexalAlerts();
    DeveloperPage* page = openPage();
    ASSERT_NE(page, nullptr);
    const auto openDialog = [&] {
        enter(row("developerTestAlerts"));
        EXPECT_TRUE(waitOverlay("testAlertsDialog"));
    };
    openDialog();
    EXPECT_EQ(named<QLabel>("testAlertsTitle")->text(), "Test Vexal Alert System");
    std::vector<QString> entries;
    for (int i = 0; i < 6; ++i) {
        entries.push_back(named(QStringLiteral("testAlertEntry%1").arg(i))->findChild<QLabel*>()->text());
    }
    EXPECT_EQ(entries, (std::vector<QString>{"Success Alert (Floating)", "Success Alert (Mobile Banner)", "Warning Alert",
                                             "Error Alert", "Alert with Action", "Multiple Alerts (Stacking)"}));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == named("testAlertEntry0"); }));
    save("developer_alert_test.png");
    // Reads the titles from the cards that the manager holds, in its order; a card without a title
    // label is left out.
    const auto titles = [] {
        std::vector<QString> out;
        for (QWidget* entry : zt_widgets::VexalAlertManager::entries()) {
            if (auto* title = entry->findChild<QLabel*>("alertTitle")) out.push_back(title->text());
        }
        return out;
    };

    // "Close" shows nothing.
    press(named("testAlertsClose"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return overlay("testAlertsDialog") == nullptr; }));
    // Closing the dialog by its button must not trigger any of the entries.
    EXPECT_TRUE(titles().empty());

    // Each entry closes the dialog first.
    struct Case {
        int entry;
        const char* title;
    };
    // Entry 1, the mobile banner, is not run here, and entry 5 has its own part below.
    for (const Case& c : {Case{0, "Success"}, Case{2, "Warning"}, Case{3, "Error"}, Case{4, "Update Available"}}) {
        // Leaves no earlier card, so exactly one title is expected for each entry.
        zt_widgets::VexalAlertManager::removeAll();
        openDialog();
        enter(named(QStringLiteral("testAlertEntry%1").arg(c.entry)));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return overlay("testAlertsDialog") == nullptr; }));
        ASSERT_EQ(titles().size(), 1u) << c.title;
        EXPECT_EQ(titles()[0], c.title);
    }
    // The action of "Update Available".
    QPushButton* update = nullptr;
    // The card of the last case is still up, so front() is valid. Buttons share one object name,
    // so the right one is picked by its text.
    for (QPushButton* button : zt_widgets::VexalAlertManager::entries().front()->findChildren<QPushButton*>("alertAction")) {
        if (button->text() == "UPDATE") update = button;
    }
    ASSERT_NE(update, nullptr);
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return consoleHas("DeveloperPage: Update action clicked!"); }));

    // The stack: one now, one at 300 ms, one at 600 ms.
    zt_widgets::VexalAlertManager::removeAll();
    openDialog();
    enter(named("testAlertEntry5"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return overlay("testAlertsDialog") == nullptr; }));
    EXPECT_EQ(titles(), std::vector<QString>{"Success Notification"});
    // Walks to both sides of the limit: at 299 ms there is one card, at 300 ms two, and a further
    // 300 ms, at 600 ms in all, brings the third.
    timers->advance(299);
    EXPECT_EQ(titles().size(), 1u);
    timers->advance(1);
    EXPECT_EQ(titles(), (std::vector<QString>{"Success Notification", "Warning Notification"}));
    timers->advance(300);
    EXPECT_EQ(titles(), (std::vector<QString>{"Success Notification", "Warning Notification", "Error Notification"}));
    // The picture once the cards stand still.
    std::vector<QRect> last;
    int still = 0;
    zt_testing::spinUntil(
        [&] {
            std::vector<QRect> now;
            for (QWidget* entry : zt_widgets::VexalAlertManager::entries()) now.push_back(entry->geometry());
            // Counts samples in a row with unchanged positions. Ten of them, 20 ms apart, mean
            // about 200 ms of rest; any movement starts again from zero. The result is ignored, so
            // after 3 s the picture is taken anyway.
            still = now == last ? still + 1 : 0;
            last = now;
            QTest::qWait(20);
            return still >= 10;
        },
        3000);
    save("developer_alert_stack.png");

    // Closed after the first: the later two never come.
    zt_widgets::VexalAlertManager::removeAll();
    openDialog();
    enter(named("testAlertEntry5"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return overlay("testAlertsDialog") == nullptr; }));
    zt_core::AppNavigator::pop(page);
    // The order of the two tests matters: once the page has been deleted the first is true, and
    // the dangling pointer in the second is not touched.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.findChild<DeveloperPage*>() == nullptr || !page->isVisible(); }));
    // Goes well past 600 ms, the time of the last card, so a timer that was still alive would have
    // fired.
    timers->advance(1000);
    EXPECT_EQ(titles(), std::vector<QString>{"Success Notification"});
}

TEST(DeveloperWipeQuestion, TheUnsentWorkLine) {
    // With nothing unsent there is no line at all, as opposed to a line saying zero.
    EXPECT_EQ(zt_app_shell::unsentWorkLine(0), std::nullopt);
    EXPECT_EQ(zt_app_shell::unsentWorkLine(3).value_or(""),
              "3 pending offline orders haven't been synced yet and will be deleted.");
    // An unknown count is not treated as zero: the person is still warned before deleting.
    EXPECT_TRUE(zt_app_shell::unsentWorkLine(std::nullopt).value_or("").contains("could not be counted"));
}

// "Share Logs" on the desktop: a copy where the person picks, its owner's only.
TEST_F(DeveloperPageTest, TheDesktopShareSavesACopyOfTheFileOwnerOnly) {
    // Works on real files with the real desktop share; the recorder from SetUp plays no part here.
    const QString source = folder.file("logs/export.txt");
    QDir().mkpath(QFileInfo(source).absolutePath());
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A line another program wrote in Latin-1: the copy keeps its bytes.
        file.write("===== app.log =====\nA line\nCaf\xe9 au lait\n");
    }
    zt_app_shell::DesktopShare desktop;
    const QString target = folder.file("picked/copy.txt");
    QDir().mkpath(QFileInfo(target).absolutePath());
    bool shared = false;
    // The coroutine reaches its captured variables through the lambda object, so the lambda is
    // kept in a named variable that outlives the task. A temporary would be gone by the time the
    // dialog closes.
    auto run = [&]() -> QCoro::Task<void> {
        shared = co_await desktop.shareFile(&window, source, QStringLiteral("ZT exported logs"),
                                            QStringLiteral("ZT exported logs"));
    };
    auto task = run();
    QFileDialog* dialog = nullptr;
    // The save dialog appears while the task is suspended. It is looked for first among the
    // visible top-level windows, then by name under the window, since it may be either.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
        }
        if (!dialog) dialog = window.findChild<QFileDialog*>("shareSaveDialog");
        return dialog != nullptr;
    }));
    // The dialog proposes the source's own file name before the test picks another.
    EXPECT_TRUE(dialog->selectedFiles().value(0).endsWith("export.txt"));
    dialog->selectFile(target);
    // accept() is protected in QFileDialog, so it is called by name through the meta-object; the
    // direct connection runs it before the line returns.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    // The file is written after the dialog closes, so the task must finish before the result and
    // the copy are read.
    zt_testing::await(std::move(task));
    EXPECT_TRUE(shared);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // Compared as bytes: decoding and re-encoding as UTF-8 would have changed the single byte
    // 0xE9.
    EXPECT_EQ(copy.readAll(), QByteArray("===== app.log =====\nA line\nCaf\xe9 au lait\n"));
    // The mask keeps the owner, group and other bits and leaves out the 0x0700 ones, which
    // describe the current user and so may repeat the owner's. What remains must be read and write
    // for the owner, mode 0600.
    EXPECT_EQ(QFile::permissions(target) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
