/*
 * Drives the support page in a real window: the access gate before it, the identity rows and their
 * report, the capture switch, sharing and the tool tiles. The fixture starts a back-office
 * simulator and puts the test doubles in place, and the tests then find widgets by object name and
 * act through the keyboard. Snack bars and shares are diverted through process-wide hooks into
 * members of the fixture or the test, so TearDown removes the hooks before the base class resets
 * the services.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "shared_preference_viewer/src/shared_prefs_viewer.h"
#include "shell_test_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/core/demo_data.h"
#include "zt_app_shell/src/developer/developer_page.h"
#include "zt_app_shell/src/network_inspector/inspector_start.h"
#include "zt_app_shell/src/network_inspector/network_inspector_overlays.h"
#include "zt_app_shell/src/support/support_code_dialog.h"
#include "zt_app_shell/src/support/support_page.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/services/platform_share.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/tests/widgets_fixture.h"

using zt_app_shell::SupportPage;
using zt_core::DeveloperAccessCode;

namespace {

// What the page offered for sharing; nothing opens.
class SupportRecordingShare : public zt_core::PlatformShare {
public:
    // An empty path means that the text was shared without a file.
    struct Offer {
        QString path, text, subject;
    };
    QCoro::Task<bool> shareText(QObject*, QString text, QString subject) override {
        offers.push_back({QString(), std::move(text), std::move(subject)});
        // Finishes at once with success, so the page is free for the next share without further
        // steps; HeldShare below keeps the share open instead.
        co_return true;
    }
    QCoro::Task<bool> shareFile(QObject*, QString path, QString text, QString subject) override {
        offers.push_back({std::move(path), std::move(text), std::move(subject)});
        co_return true;
    }
    std::vector<Offer> offers;
};

// Tells whether a label's text fits without being cut. A single line compares the text's width
// with the contents width; a wrapped text is laid out at the contents width and its height
// compared, with one pixel of tolerance. A null or hidden label counts as not whole.
bool supportLabelWhole(const QLabel* label) {
    if (!label || !label->isVisible()) return false;
    const QFontMetrics metrics = label->fontMetrics();
    if (!label->wordWrap()) return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width();
    // The height of 10000 is just room enough that the layout is limited by the width alone.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 10000), Qt::TextWordWrap, label->text());
    return needed.height() <= label->contentsRect().height() + 1;
}

// At 13 characters it passes the minimum of 10 that supportCodeRefusal demands.
const QString kSupportCode = QStringLiteral("help@desk2026");
// With 7 characters it is too short for a support code, so the refusal for matching the developer
// code needs a longer one, stored in the test itself.
const QString kDeveloperCode = QStringLiteral("qa@2468");

}  // namespace

// A terminal of the test's machine, its token granted by the simulator, the
// database file open, the log files of the shell's own set-up, and the page
// in a window with the router's navigator.
class SupportPageTest : public ShellTest {
protected:
    void SetUp() override {
        // The simulator starts before the base set-up, because its address, known only once it
        // runs, has to be in backOfficeUrl when environment() copies it.
        sim = std::make_unique<backoffice_sim::BackOffice>(backoffice_sim::BackOfficeOptions{});
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        backOfficeUrl = sim->baseUrl().toString();
        ShellTest::SetUp();
        zt_testing::await(manager().initialize({"en"}, {}));
        prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        // The inspector is process-wide; the reset drops what an earlier test left before it is
        // set up for this one.
        zt_core::NetworkInspector::instance().resetForTesting();
        zt_testing::await(zt_app_shell::initNetworkInspector());
        share = std::make_shared<SupportRecordingShare>();
        zt_core::PlatformShare::install(share);
        // Keeps title and duration of each snack bar, which the tests search instead of looking
        // for a widget.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int durationMs) { snacks.emplace_back(title, durationMs); };
        // The shared gates live as long as the process and count failures, so an earlier test's
        // wrong codes could slow the first try here.
        DeveloperAccessCode::resetSharedForTesting();
        window.resize(1280, 800);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new zt_core::Navigator(&window);
        // A page under the support page, so popping the support page leaves the navigator with a
        // route.
        auto* home = new QWidget;
        home->setObjectName("home");
        navigator->pushPage(home);
        layout->addWidget(navigator);
        manager().setNavigatorKey(navigator);
        window.show();
        // The tests depend on visibility and keyboard focus, so they start only once the window is
        // on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        // The bubble and the peek are reached through static functions and not through the window,
        // so they are closed explicitly; deleting a null peek does nothing.
        zt_app_shell::NetworkInspectorBubble::hide();
        delete zt_app_shell::NetworkInspectorPeek::current();
        DeveloperAccessCode::resetSharedForTesting();
        // The variable belongs to the process: left set, it would give the gate a code in the test
        // that expects none.
        qunsetenv(DeveloperAccessCode::supportEnvironmentKey);
        // The hook captures this fixture and must not be called after it is gone.
        zt_core::snackBarAlertHook() = nullptr;
        zt_core::PlatformShare::install(nullptr);
        zt_core::NetworkInspector::instance().resetForTesting();
        sim.reset();
        ShellTest::TearDown();
    }
    // The session as the sign-in leaves it for the simulator's retail store.
    void chooseSimulatorStore(const QString& userName, const QString& userId) {
        auto& session = zt_auth::SessionManager::instance();
        // Takes the simulator's first store, so names and ids come from its data; the identity
        // test compares them with the DemoData constants.
        const auto store = sim->state().data.stores().at(0);
        session.setStoreName(QString::fromStdString(store.at("storeName").get<std::string>()));
        session.setStoreID(store.at("storeID").get<qint64>());
        session.setChainID(store.at("chainID").get<qint64>());
        session.setDeviceId(QStringLiteral("DEV-7"));
        // An empty name or id is not written, which leaves the session's own value in place.
        if (!userName.isEmpty()) session.setUserName(userName);
        if (!userId.isEmpty()) session.setUserId(userId);
    }
    template <typename T = QWidget>
    T* shown(const QString& name) const {
        // Searches from the last match to the first and skips hidden ones, so a widget that is
        // still present but no longer visible does not hide a newer one of the same name. Returns
        // null when none is visible.
        const QList<T*> all = window.findChildren<T*>(name);
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if ((*it)->isVisible()) return *it;
        }
        return nullptr;
    }
    bool waitShown(const QString& name, int ms = 3000) {
        return zt_testing::spinUntil([&] { return shown(name) != nullptr; }, ms);
    }
    SupportPage* openPage() {
        SupportPage::navigate(navigator);
        EXPECT_TRUE(waitShown("supportPage"));
        QCoreApplication::processEvents();
        // The expectation above does not stop the test, so this can be null when the page failed
        // to open.
        return window.findChild<SupportPage*>();
    }
    // The shown value of an identity row.
    QString value(const QString& label) const {
        for (QWidget* row : window.findChildren<QWidget*>("supportInfoRow")) {
            if (row->property("label").toString() == label) {
                return row->isVisible() ? row->findChild<QLabel*>("supportInfoValue")->property("value").toString()
                                        : QStringLiteral("<hidden>");
            }
        }
        return QStringLiteral("<none>");
    }
    // Unlike value(), returns the row itself, also when it is hidden, and null when there is none.
    QWidget* infoRow(const QString& label) const {
        for (QWidget* row : window.findChildren<QWidget*>("supportInfoRow")) {
            if (row->property("label").toString() == label) return row;
        }
        return nullptr;
    }
    // Activates a widget as a keyboard user would, by focus and then a key. Tests pass Space in
    // some places and keep Return in others, so both keys are covered.
    static void enter(QWidget* w, Qt::Key key = Qt::Key_Return) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, key);
    }
    bool snacked(const QString& title) const {
        return std::any_of(snacks.begin(), snacks.end(), [&](const auto& s) { return s.first == title; });
    }
    QLineEdit* askGate() {
        SupportPage::openWithGate(navigator);
        EXPECT_TRUE(waitShown("developerPasswordDialog"));
        // Null when the dialog did not come up, so the caller checks it before typing.
        return shown<QLineEdit>("developerPasswordField");
    }
    void tryCode(QLineEdit* field, const QString& code) {
        // A refused code keeps the dialog and the same field, so the text of the last try has to
        // go before the next one is typed.
        field->clear();
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void save(const QString& name) {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        ASSERT_TRUE(window.grab().save(folder + QLatin1Char('/') + name));
    }

    // Held by pointer so that TearDown can stop it before the base class takes the services down.
    std::unique_ptr<backoffice_sim::BackOffice> sim;
    std::shared_ptr<zt_core::AppPreference> prefs;
    std::shared_ptr<SupportRecordingShare> share;
    // Title and duration in milliseconds, in the order shown.
    std::vector<std::pair<QString, int>> snacks;
    QWidget window;
    zt_core::Navigator* navigator = nullptr;
};

// No code set: the gate says so and opens nothing. With one: a wrong code
// and the developer code keep the dialog, three failures slow the next try,
// and the support code opens the page.
TEST_F(SupportPageTest, TheGateOpensOnlyForTheSupportCode) {
    // No support code is stored and no variable is set yet, so the answer is a snack bar and the
    // dialog never appears.
    SupportPage::openWithGate(navigator);
    QCoreApplication::processEvents();
    EXPECT_TRUE(snacked("Support access is not set up on this terminal."));
    EXPECT_EQ(shown("developerPasswordDialog"), nullptr);

    DeveloperAccessCode::storeCode(*prefs, kDeveloperCode);
    DeveloperAccessCode::storeCode(*prefs, kSupportCode, DeveloperAccessCode::Gate::support);
    EXPECT_FALSE(prefs->getString("support_access_code_hash")->contains(kSupportCode)) << "only the hash is kept";
    qint64 now = 0;
    // Replaces the shared support gate by one that reads the local clock, so the waiting time can
    // be passed by adding to now instead of sleeping. It is installed after the codes are stored
    // and before the dialog opens.
    DeveloperAccessCode::resetSharedForTesting(
        std::make_shared<DeveloperAccessCode>(prefs, [&] { return now; }, DeveloperAccessCode::Gate::support));
    QLineEdit* field = askGate();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(shown<QLabel>("developerPasswordTitle")->text(), "Support Access");
    EXPECT_NE(shown("developerPasswordDialog")->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    // The text is searched among all labels of the dialog, because it is identified by its wording
    // and not by an object name.
    bool messageShown = false;
    for (QLabel* l : shown("developerPasswordDialog")->findChildren<QLabel*>()) {
        messageShown = messageShown || l->text() == "Enter the support password to open device diagnostics.";
    }
    EXPECT_TRUE(messageShown);
    save("support_gate_1280.png");
    tryCode(field, "wrong-code-1");
    EXPECT_EQ(shown<QLabel>("developerPasswordError")->text(), "Invalid Password");
    // The second failure of three: the developer code counts as a wrong one here.
    tryCode(field, kDeveloperCode);
    EXPECT_NE(shown("developerPasswordDialog"), nullptr) << "the developer code does not open support";
    window.resize(800, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(supportLabelWhole(shown<QLabel>("developerPasswordTitle")));
    save("support_gate_800.png");
    EXPECT_EQ(window.findChild<SupportPage*>(), nullptr);
    // The third failure starts the waiting time, so the correct code that follows is turned away
    // without opening the page.
    tryCode(field, "wrong-code-2");
    tryCode(field, kSupportCode);
    EXPECT_TRUE(shown<QLabel>("developerPasswordError")->text().startsWith("Too many tries")) << "even the right code waits";
    EXPECT_EQ(window.findChild<SupportPage*>(), nullptr);
    // The support gate has seen three failures by now, yet the developer gate still stands at 0.
    EXPECT_EQ(DeveloperAccessCode::shared().failures(), 0) << "the developer gate counts its own tries";
    // Two seconds on the test's clock are enough to end the wait after three failures, and the try
    // made during the wait has not pushed the end beyond that.
    now += 2000;
    tryCode(field, kSupportCode);
    EXPECT_TRUE(waitShown("supportPage", 10000));
    EXPECT_EQ(shown("developerPasswordDialog"), nullptr);
}

// The deployment's hash serves where the terminal has none; a hash that the
// developer code matches never opens support, and such a code is refused
// when it is set.
TEST_F(SupportPageTest, TheDeploymentsHashAndTheDevelopersCodeNeverDoubling) {
    DeveloperAccessCode::storeCode(*prefs, kDeveloperCode);
    // A fixed salt gives the same hash on each run.
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    // The preferences hold only the developer code here, so the support gate has to take its hash
    // from the environment variable.
    qputenv(DeveloperAccessCode::supportEnvironmentKey, DeveloperAccessCode::hashCode(kSupportCode, salt, 1000).toLatin1());
    DeveloperAccessCode gate(prefs, [] { return qint64(0); }, DeveloperAccessCode::Gate::support);
    EXPECT_TRUE(gate.isSetUp());
    EXPECT_EQ(gate.check(kSupportCode), DeveloperAccessCode::Check::granted);
    // Now the deployment's hash belongs to the developer code. The typed code matches it and is
    // still denied, because a code that opens the developer page must not open support too.
    qputenv(DeveloperAccessCode::supportEnvironmentKey, DeveloperAccessCode::hashCode(kDeveloperCode, salt, 1000).toLatin1());
    EXPECT_EQ(gate.check(kDeveloperCode), DeveloperAccessCode::Check::denied);

    // The rows follow the order of the checks. The first is too short; the second is long enough
    // but the entries differ; the third is the stored developer code, yet it is refused for its
    // length, so the length is judged before the match; the last passes, which an empty string
    // says.
    const struct {
        const char* code;
        const char* repeated;
        const char* refusal;
    } rows[] = {{"short@1", "short@1", "The support code needs at least 10 characters."},
                {"help@desk2026", "help@desk2027", "The two entries differ."},
                {"qa@2468", "qa@2468", "The support code needs at least 10 characters."},
                {"help@desk2026", "help@desk2026", ""}};
    for (const auto& row : rows) {
        EXPECT_EQ(zt_app_shell::supportCodeRefusal(row.code, row.repeated), row.refusal) << row.code;
    }
    // At 16 characters this developer code gets past the length check, so the refusal for matching
    // it can be reached.
    DeveloperAccessCode::storeCode(*prefs, "developer-long-1");
    DeveloperAccessCode::resetSharedForTesting();
    EXPECT_EQ(zt_app_shell::supportCodeRefusal("developer-long-1", "developer-long-1"),
              "This code opens the developer page; choose another.");
}

// The developer page's row sets the code, typed twice; then the gate opens.
TEST_F(SupportPageTest, TheDeveloperPageSetsTheSupportCode) {
    zt_app_shell::DeveloperPage::navigate(navigator);
    ASSERT_TRUE(waitShown("developerPage"));
    enter(shown("developerSupportCode"));
    ASSERT_TRUE(waitShown("supportCodeDialog"));
    // The dialog has to focus its first field by itself; keys sent before that would not show
    // whether it does.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == shown("supportCodeField"); }));
    QTest::keyClicks(shown("supportCodeField"), kSupportCode);
    // Typing goes on in whichever widget Tab reaches, so the test also proves that the repeat
    // field comes next.
    QTest::keyClick(shown("supportCodeField"), Qt::Key_Tab);
    // The last four characters are left out, so the entries differ and the dialog has to stay
    // open.
    QTest::keyClicks(QApplication::focusWidget(), "help@desk");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(shown<QLabel>("supportCodeError")->text(), "The two entries differ.");
    // A refused pair stores nothing, not even the first entry.
    EXPECT_FALSE(prefs->containKey("support_access_code_hash"));
    // Only the missing characters are typed, so the repeat is complete just if the field kept its
    // text after the refusal.
    QTest::keyClicks(shown("supportCodeRepeat"), "2026");
    QTest::keyClick(shown("supportCodeRepeat"), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown("supportCodeDialog") == nullptr; }, 10000));
    EXPECT_TRUE(snacked("Support access code saved"));
    // The shared support gate accepts the new code at once, without a restart of the program.
    EXPECT_TRUE(DeveloperAccessCode::shared(DeveloperAccessCode::Gate::support).opens(kSupportCode));
}

// Name and id together read "name (id)", one alone stands by itself, and with neither the row
// shows a dash.
TEST_F(SupportPageTest, TheUserLabel) {
    const struct {
        const char* name;
        const char* id;
        const char* shown;
    } rows[] = {{"", "", "-"}, {"", "2", "2"}, {"Anna", "", "Anna"}, {"Anna", "2", "Anna (2)"}};
    for (const auto& row : rows) EXPECT_EQ(zt_app_shell::supportUserLabel(row.name, row.id), row.shown);
}

// The "App" row's environment: the name while the back office is the one
// the environment names, else the address that is really in force.
TEST_F(SupportPageTest, TheEnvironmentNamesTheBackOfficeInForce) {
    // Equal addresses, a trailing slash aside, or an empty one in force give the environment's
    // name. Otherwise the address in force is shown, cut down to scheme, host, port and path: a
    // path of /api/ with a query behind it ends as /api, and a user part or a fragment disappears,
    // since these can carry credentials. The last row shows that a user part goes even where no
    // scheme marks the text as an address.
    const struct {
        const char* why;
        const char* environmentUrl;
        const char* inForce;
        const char* shown;
    } rows[] = {
        {"the environment's own", "http://127.0.0.1:8080/", "http://127.0.0.1:8080/", "dev"},
        {"only a trailing slash apart", "http://127.0.0.1:8080/", "http://127.0.0.1:8080", "dev"},
        {"nothing in force", "http://127.0.0.1:8080/", "", "dev"},
        {"the simulator in place of prod", "https://api.example.invalid/", "http://127.0.0.1:46353/",
         "http://127.0.0.1:46353"},
        {"another port of this machine", "http://127.0.0.1:8080/", "http://127.0.0.1:8090/", "http://127.0.0.1:8090"},
        {"a user part is never shown", "https://api.example.invalid/", "http://ops:pw@127.0.0.1:9000/",
         "http://127.0.0.1:9000"},
        {"a token in the query is never shown", "https://api.example.invalid/",
         "http://127.0.0.1:9000/api/?token=s3cr3t&x=1", "http://127.0.0.1:9000/api"},
        {"nor one after a hash", "https://api.example.invalid/", "https://127.0.0.1:9443/#key=s3cr3t",
         "https://127.0.0.1:9443"},
        {"nor a user part without a scheme", "https://api.example.invalid/", "ops:pw@127.0.0.1", "127.0.0.1"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(zt_app_shell::supportEnvironmentLabel("dev", row.environmentUrl, row.inForce).toStdString(), row.shown)
            << row.why;
    }
}

// Before any store, the store rows read "-"; signed in they name the
// simulator's store; the technical rows show only after "Technical details",
// and "Copy all" copies them whether shown or not.
TEST_F(SupportPageTest, TheIdentityBeforeAndAfterAStoreAndTheReport) {
    // No store has been chosen in this session yet, so the rows exist and show a dash instead of
    // being left out.
    openPage();
    for (const char* label : {"Store", "Store ID", "Chain ID", "Device ID", "Logged-in User"}) EXPECT_EQ(value(label), "-") << label;
    const zt_core::AppConfig& config = manager().appConfig();
    // The test machine starts the default app in "prod", its back office
    // replaced by the simulator: the row names the simulator, not "prod".
    EXPECT_EQ(config.environment, "prod");
    // The simulator's port is known only at run time, so the expected text is built from its
    // address.
    EXPECT_EQ(value("App"), QStringLiteral("rodi (http://127.0.0.1:%1)").arg(sim->baseUrl().port()));
    EXPECT_EQ(value("App Version"), "1.2.3");
    EXPECT_EQ(value("DB Version"), "<hidden>");
    save("support_page_collapsed_1280.png");
    window.resize(800, 800);
    QCoreApplication::processEvents();
    save("support_page_collapsed_800.png");
    window.resize(1280, 800);
    zt_core::AppNavigator::pop(window.findChild<SupportPage*>());
    // The old page must be gone before the next one opens, or value() could find its rows first
    // and read the dashes again.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.findChild<SupportPage*>() == nullptr; }));

    chooseSimulatorStore("Anna", "2");
    openPage();
    EXPECT_EQ(value("Store"), "Demo Retail");
    EXPECT_EQ(infoRow("Store")->findChild<QLabel*>("supportInfoValue")->textFormat(), Qt::PlainText)
        << "the back office's name is plain text";
    EXPECT_EQ(value("Store ID"), QString::number(backoffice_sim::DemoData::kRetailStore));
    EXPECT_EQ(value("Chain ID"), QString::number(backoffice_sim::DemoData::kChainId));
    EXPECT_EQ(value("Device ID"), "DEV-7");
    EXPECT_EQ(value("Logged-in User"), "Anna (2)");

    // Copied while the technical rows are still collapsed, which is what shows that the report
    // does not depend on them being visible.
    enter(shown("supportCopyAll"), Qt::Key_Space);
    EXPECT_TRUE(snacked("Support info copied"));
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_GE(lines.size(), 16);
    EXPECT_EQ(lines[0], "Sellory Support Information");
    EXPECT_TRUE(QRegularExpression("^Generated: \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d+$").match(lines[1]).hasMatch())
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QString(32, '='));
    EXPECT_EQ(lines[3], "Store: Demo Retail");
    EXPECT_EQ(lines[8], "Logged-in User: Anna (2)");
    EXPECT_EQ(lines[11], "DB Version: " + QString::number(zt_database::AppDatabase::schemaVersion));
    EXPECT_EQ(lines[12], "Build Time (UTC): 2026-01-02T03:04:05Z");
    EXPECT_EQ(lines[15], "Flavor: rodi");
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("Flavor: rodi\n"));
    const QString token = zt_auth::SessionManager::instance().token().value_or(QString());
    // Tested only when there is a token, because every text contains the empty string and the
    // check would then fail for no reason.
    if (!token.isEmpty()) EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(token));

    EXPECT_GE(infoRow("Store ID")->height(), 30);
    EXPECT_EQ(infoRow("Store ID")->findChild<QWidget*>("supportInfoCopy")->height(), 22) << "the copy button whole";
    enter(infoRow("Store ID")->findChild<QWidget*>("supportInfoCopy"));
    // A row's button copies the bare value, without the label that the full report puts before it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "11");
    EXPECT_TRUE(snacked("Store ID copied"));

    enter(shown("supportTechnicalToggle"));
    EXPECT_EQ(value("Commit Hash"), "ab12cd");
    EXPECT_EQ(value("Build Number"), "77");
    // The labels have to fit at both widths with the technical rows open, when the page is at its
    // fullest.
    for (const int width : {1280, 800}) {
        window.resize(width, 800);
        QCoreApplication::processEvents();
        for (QLabel* label : window.findChildren<QLabel*>()) {
            const QString name = label->objectName();
            // Limited to row labels, card titles and tile titles; the values are not checked for
            // fitting.
            if (label->isVisible() && (name == "supportInfoLabel" || name == "supportCardTitle" || name == "supportTileTitle"))
                EXPECT_TRUE(supportLabelWhole(label)) << label->text().toStdString() << " at " << width;
        }
        save(QStringLiteral("support_page_expanded_%1.png").arg(width));
    }
    auto* scroll = shown<QScrollArea>("supportScroll");
    scroll->ensureWidgetVisible(shown("supportViewPreferences"));
    QCoreApplication::processEvents();
    save("support_page_tools_800.png");
    // The same control closes the rows again, and they turn hidden instead of being removed.
    enter(shown("supportTechnicalToggle"));
    EXPECT_EQ(value("Commit Hash"), "<hidden>");
}

// Capture on writes both keys, records and shows the bubble and the
// inspector tile at once; off takes all of it back.
TEST_F(SupportPageTest, CaptureSwitchesTheRecorderTheBubbleAndTheTile) {
    // Preference and recorder are both switched off first, so the first key press on the row can
    // only mean "on", whatever the set-up left.
    prefs->putBool("enable_chucker", false);
    zt_core::NetworkInspector::instance().setEnabled(false);
    openPage();
    EXPECT_EQ(shown("supportOpenInspector"), nullptr);
    enter(shown("supportCaptureRow"), Qt::Key_Space);
    EXPECT_TRUE(prefs->getBool("enable_chucker"));
    EXPECT_TRUE(prefs->getBool("inspector_bubble"));
    EXPECT_TRUE(zt_core::NetworkInspector::instance().enabled());
    // The bubble is waited for, while the preferences and the recorder are checked directly after
    // the key press.
    EXPECT_TRUE(zt_testing::spinUntil([] { return zt_app_shell::NetworkInspectorBubble::current() != nullptr; }));
    EXPECT_TRUE(waitShown("supportOpenInspector"));
    ASSERT_FALSE(snacks.empty());
    EXPECT_EQ(snacks.back().first, "Please restart the app so all network traffic is captured.");
    // The second half of the recorded pair is the duration, so the restart notice stays for 4000
    // ms.
    EXPECT_EQ(snacks.back().second, 4000);
    enter(shown("supportOpenInspector"));
    EXPECT_TRUE(waitShown("networkInspectorPage"));
    // The inspector page is closed and gone before the capture row below it is used again.
    zt_core::AppNavigator::pop(shown("networkInspectorPage"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown("networkInspectorPage") == nullptr; }));

    enter(shown("supportCaptureRow"));
    // With true as the default, a missing key would read as true and fail: switching off has to
    // write false, not just remove the key.
    EXPECT_FALSE(prefs->getBool("enable_chucker", true));
    EXPECT_FALSE(prefs->getBool("inspector_bubble", true));
    EXPECT_FALSE(zt_core::NetworkInspector::instance().enabled());
    EXPECT_TRUE(zt_testing::spinUntil([] { return zt_app_shell::NetworkInspectorBubble::current() == nullptr; }));
    EXPECT_EQ(shown("supportOpenInspector"), nullptr);
}

// With a log file the report goes with it, the logs go by themselves; with
// none the report goes alone and the mail says there is nothing.
TEST_F(SupportPageTest, TheReportAndTheLogsGoToTheShare) {
    // The page can attach a log only when a file exists, so one line is logged and the wait lasts
    // until the engine lists a file.
    zt_logging::LogEngine::instance().error(QStringLiteral("A line for support"), QStringLiteral("SupportPageTest"));
    ASSERT_TRUE(zt_testing::spinUntil([] { return !zt_testing::await(zt_logging::LogEngine::instance().getLogFiles()).isEmpty(); }));
    openPage();
    enter(shown("supportShareReport"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return share->offers.size() == 1; }));
    // The offer carries both parts, the exported log as the file and the identity report as the
    // text.
    EXPECT_TRUE(share->offers[0].path.endsWith("zt_diagnostic_logs.txt")) << share->offers[0].path.toStdString();
    EXPECT_TRUE(share->offers[0].text.startsWith("Sellory Support Information\nGenerated: "));
    EXPECT_EQ(share->offers[0].subject, "ZT Diagnostic Report - Sellory POS");
    enter(shown("supportEmailLogs"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return share->offers.size() == 2; }));
    EXPECT_TRUE(share->offers[1].path.endsWith("zt_email_logs.txt"));
    EXPECT_EQ(share->offers[1].text, "Please find the attached Sellory logs.");
    EXPECT_EQ(share->offers[1].subject, "ZT Logs - Sellory POS");
    QFile file(share->offers[1].path);
    // Opens the attached file and looks for the logged line, so an empty attachment would not
    // pass.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("A line for support"));

    zt_logging::LogEngine::instance().resetForTesting();  // no strategy, so no file
    enter(shown("supportShareReport"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return share->offers.size() == 3; }));
    // The report still goes out, as text alone, which the recorder stores with an empty path.
    EXPECT_TRUE(share->offers[2].path.isEmpty()) << "the report alone";
    EXPECT_TRUE(share->offers[2].text.startsWith("Sellory Support Information"));
    enter(shown("supportEmailLogs"));
    // The mail has nothing to send without a log: it answers with a snack bar, and the number of
    // offers stays at 3.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacked("No log file available"); }));
    EXPECT_EQ(share->offers.size(), 3u);
}

namespace {
// A share sheet that stays open until the test lets it go.
class HeldShare : public zt_core::PlatformShare {
public:
    QCoro::Task<bool> shareText(QObject*, QString text, QString) override {
        offers.push_back(std::move(text));
        // The offer is recorded before the wait, so a test can see that the sheet is open. The
        // coroutine then sleeps until the gate's object name changes.
        co_await qCoro(&gate, &QObject::objectNameChanged);
        co_return true;
    }
    QCoro::Task<bool> shareFile(QObject*, QString, QString text, QString) override {
        offers.push_back(std::move(text));
        co_await qCoro(&gate, &QObject::objectNameChanged);
        co_return true;
    }
    // Qt emits objectNameChanged only when the name really changes, so each call appends a
    // character; setting the same name twice would leave the share waiting.
    void letGo() { gate.setObjectName(gate.objectName() + QLatin1Char('x')); }
    QObject gate;
    QStringList offers;
};
}  // namespace

// While a share sheet is open, more taps on either tile share nothing more;
// the page closed under the open sheet leaves nothing to run on it.
TEST_F(SupportPageTest, ASecondShareWaitsAndAClosedPageIsLeftAlone) {
    // Replaces the recording share of the fixture; TearDown uninstalls it like the other one.
    auto held = std::make_shared<HeldShare>();
    zt_core::PlatformShare::install(held);
    zt_logging::LogEngine::instance().resetForTesting();  // the report alone, no file
    openPage();
    enter(shown("supportShareReport"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return held->offers.size() == 1; }));
    // Three more taps while the first sheet is open, two on the report by different keys and one
    // on the mail. The count must stay at 1, so both tiles have to observe the same open share.
    enter(shown("supportShareReport"));
    enter(shown("supportShareReport"), Qt::Key_Space);
    enter(shown("supportEmailLogs"));
    QCoreApplication::processEvents();
    EXPECT_EQ(held->offers.size(), 1);
    EXPECT_FALSE(snacked("No log file available")) << "the mail waits for the open sheet";
    held->letGo();
    // Once the sheet is closed, the next tap shares again.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Tapped again on each round, because the page is free only after the released share has
        // resumed and earlier taps are ignored. Once a tap gets through, the new sheet blocks the
        // next, so the count cannot run past 2.
        enter(shown("supportShareReport"));
        return held->offers.size() == 2;
    }));
    // Taken before the page closes, so that any snack bar shown afterwards counts as a difference.
    const size_t before = snacks.size();
    zt_core::AppNavigator::pop(window.findChild<SupportPage*>());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.findChild<SupportPage*>() == nullptr; }));
    // The second share is still waiting when its page is deleted. Letting it go resumes the call,
    // which must neither use the page nor announce anything.
    held->letGo();
    QCoreApplication::processEvents();
    EXPECT_EQ(held->offers.size(), 2);
    EXPECT_EQ(snacks.size(), before);
}

// The tools: the preferences viewer, the database browser, the sync report.
TEST_F(SupportPageTest, TheToolTilesOpenTheirPages) {
    // Collects the openings in order, so one comparison proves that each tile called its own
    // opener exactly once.
    std::vector<QString> opened;
    zt_core::databaseBrowserHook() = [&](QWidget*) { opened.push_back("database"); };
    zt_app_shell::DeveloperPage::toolOpeners().syncReport = [&](QWidget*) { opened.push_back("sync"); };
    openPage();
    enter(shown("supportViewDatabase"));
    enter(shown("supportSyncReport"), Qt::Key_Space);
    EXPECT_EQ(opened, (std::vector<QString>{"database", "sync"}));
    // This tile has no hook in the test: the real viewer page opens and is looked for in the
    // window.
    enter(shown("supportViewPreferences"));
    EXPECT_TRUE(waitShown("sharedPrefsViewer"));
    // Both openers refer to the local vector, so they are removed before the test ends.
    zt_core::databaseBrowserHook() = nullptr;
    zt_app_shell::DeveloperPage::toolOpeners() = {};
}

// Tab from the first tile reaches every tile, row copy button and the toggle.
TEST_F(SupportPageTest, TabReachesEveryRowAndButton) {
    openPage();
    QWidget* first = shown("supportShareReport");
    first->setFocus(Qt::TabFocusReason);
    QStringList reached{first->objectName()};
    // Follows the focus as Tab moves it and stops on coming back to the first tile or when nothing
    // has focus; the limit of 60 ends the loop if the focus never returns.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused == first) break;
        reached.push_back(focused->objectName());
    }
    for (const char* name : {"supportEmailLogs", "supportCopyAll", "supportTechnicalToggle", "supportCaptureRow",
                             "supportSyncReport", "supportViewDatabase", "supportViewPreferences"}) {
        EXPECT_TRUE(reached.contains(name)) << name;
    }
    // The technical rows are collapsed, so their copy buttons must not take focus: only the eight
    // visible rows count.
    EXPECT_EQ(reached.count("supportInfoCopy"), 8) << "one per shown identity row";
}
