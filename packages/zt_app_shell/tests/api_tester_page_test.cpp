// The API tester page offscreen, driven by keys and clicks, against the
// simulator on loopback: opened from the developer page of a signed-in
// terminal, an answer, a body posted, a fault's 500, no answer, the history
// sheet, the cURL copy, the refused origins, and the detached window's page.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "shell_test_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/core/faults.h"
#include "zt_app_shell/src/api_tester/api_tester_page.h"
#include "zt_app_shell/src/developer/developer_page.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_network/data/network/api_service.h"
#include "zt_widgets/common/widget_support.h"

using zt_app_shell::ApiTesterPage;

namespace {

// Screenshots go into a "screenshots" folder beside the test program, not into the working
// directory. mkpath succeeds when the folder is already there, so any test may save first.
// applicationDirPath needs the application object, so the path is built at call time and not in a
// static.
QString testerShot(const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Nothing of the label's text is cut: one line fits, a wrapped one has the
// height of its lines.
bool testerLabelWhole(const QLabel* label) {
    // A null or hidden label counts as cut. A caller can therefore pass the result of a failed
    // lookup straight in and get a failed expectation instead of a crash.
    if (!label || !label->isVisible()) return false;
    const QFontMetrics metrics = label->fontMetrics();
    if (!label->wordWrap()) return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width();
    // The wrapped text is laid out in a box as wide as the label and 10000 pixels high, so the
    // height found is what the text needs and not what the label allows. One pixel of slack is
    // allowed in the comparison that follows.
    const QRect needed = metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 10000), Qt::TextWordWrap,
                                              label->text());
    return needed.height() <= label->contentsRect().height() + 1;
}

}  // namespace

// Each test gets its own simulated back office, a signed-in till and a bare window holding a
// navigator with an empty home page. Tests open the tester on that navigator, find its widgets by
// object name, drive them with key events and then compare three things: what the page shows, what
// the simulator recorded and what the preferences hold.
class ApiTesterPageTest : public ShellTest {
protected:
    void SetUp() override {
        // Both faults are set before the simulator starts. The star matches the store id in the
        // path, so a GET of v1/merchant/11/brands is answered with 500, while productCount gets
        // its connection dropped and has no status at all.
        backoffice_sim::BackOfficeOptions options;
        options.faults = {QStringLiteral("GET v1/merchant/*/brands=status:500"),
                          QStringLiteral("GET v1/merchant/*/productCount=drop")};
        sim = std::make_unique<backoffice_sim::BackOffice>(options);
        QString error;
        // A fatal failure here ends SetUp, and the test body is then skipped, so no test runs
        // against a simulator that did not start.
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        // The simulator must be running before this line, because its address is handed to the
        // base fixture ahead of the till's own setup. The page later shows this address as its
        // base URL and refuses to call a different origin.
        backOfficeUrl = sim->baseUrl().toString();
        ShellTest::SetUp();
        zt_testing::await(manager().initialize({"en"}, {}));
        prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        // The store id replaces {storeId} in endpoints, which is why the tests look for
        // v1/merchant/11/... in the simulator's records. The counter id comes back as the
        // counterID header.
        prefs->putInt("store_id", 11);
        prefs->putString("counterID", "C1");
        const auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
        zt_core::GenerateTokenRequest grant;
        grant.client_id = QStringLiteral("sellory-demo-client");
        grant.client_secret = QStringLiteral("sellory-demo-secret");
        // The token is one the simulator itself granted, so the tester's requests carry an
        // Authorization header it accepts. The same text is what the tests later search for in the
        // console and in the cURL command.
        const auto granted = zt_testing::await(api->generateToken(grant));
        ASSERT_TRUE(granted.succeeded);
        token = granted.data->access_token;
        zt_auth::SessionManager::instance().setToken(token);
        // The token grant was a request too. Dropping it here lets the tests compare request
        // counts from zero and lets the refusal test demand an empty list.
        sim->clearRequests();
        // Snack bars are recorded by title instead of being looked for on screen. The lambda holds
        // this fixture's pointer while the hook lives on between tests, so TearDown has to clear
        // it.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int) { snacks.push_back(title); };
        window.resize(1280, 720);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new zt_core::Navigator(&window);
        auto* home = new QWidget;
        home->setObjectName("home");
        navigator->pushPage(home);
        layout->addWidget(navigator);
        manager().setNavigatorKey(navigator);
        window.show();
        // The tests rely on isVisible, focus and grabbed pixels, which need the window to be
        // really shown before the first page is opened.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The hooks and tool openers are shared by the whole test program and would carry over into
    // the next test. They go first, while the fixture they may point to still exists, then the
    // simulator, then the base fixture.
    void TearDown() override {
        zt_core::snackBarAlertHook() = nullptr;
        zt_core::apiTesterWindowHook() = nullptr;
        zt_app_shell::DeveloperPage::toolOpeners() = {};
        sim.reset();
        ShellTest::TearDown();
    }
    // Several pages or sheets can hold widgets of the same object name, so the search runs from
    // the last match back and takes the first visible one. With no visible match it returns the
    // last hidden one, which lets a test ask whether a widget is hidden. Null means that no widget
    // of that name and type exists, so a caller expecting one should check before using it.
    template <typename T = QWidget>
    T* named(const QString& name) const {
        const QList<T*> all = window.findChildren<T*>(name);
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if ((*it)->isVisible()) return *it;
        }
        return all.isEmpty() ? nullptr : all.back();
    }
    // This finds a tester page whether or not it is visible, and gives null once the page is
    // destroyed. That is why the waits check both the pointer and isVisible. A test that puts two
    // testers on the navigator keeps its own pointers instead.
    ApiTesterPage* page() const { return window.findChild<ApiTesterPage*>(); }
    // Pending events are handled after the press, so the next line sees its results. Tests that
    // need the state right after a press, or two presses with nothing in between, call
    // QTest::keyClick themselves.
    void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(target, k, mods);
        QCoreApplication::processEvents();
    }
    // The old text is selected and deleted by key, then the new text is typed, so the field sees
    // the same edits a user would make. An empty text just leaves the field cleared. The fatal
    // check leaves this helper but not the calling test.
    void typeInto(const QString& name, const QString& text) {
        auto* edit = named<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Enter in the endpoint field, then the end of the request.
    void sendByEnter() {
        auto* endpoint = named<QLineEdit>("apiTesterEndpoint");
        endpoint->setFocus();
        key(endpoint, Qt::Key_Return);
        // The press starts the loading before it returns, so on a second send the status left from
        // the first cannot end the wait early. A refused request ends the wait as well, since its
        // reason is shown in the same status label.
        ASSERT_TRUE(zt_testing::spinUntil([this] { return !page()->isLoading() && named<QLabel>("apiTesterStatus")->isVisible(); }));
    }
    // The status label is read without a null check, here and for the colour, so a tester page has
    // to be open when these are called.
    QString statusText() const { return named<QLabel>("apiTesterStatus")->text(); }
    QString statusColour() const { return named<QLabel>("apiTesterStatus")->styleSheet(); }
    void save(const QString& name) { ASSERT_TRUE(window.grab().save(testerShot(name))); }

    std::unique_ptr<backoffice_sim::BackOffice> sim;
    std::shared_ptr<zt_core::AppPreference> prefs;
    QString token;
    // Titles are kept in the order they were raised, so comparing the whole list also proves that
    // no other snack bar appeared.
    std::vector<QString> snacks;
    QWidget window;
    // The window is the navigator's Qt parent and deletes it, so this pointer must not be deleted
    // here. It stays valid until the fixture itself goes.
    zt_core::Navigator* navigator = nullptr;
};

// One long walk in which later steps depend on earlier ones. Four requests are sent in a fixed
// order: GET categories, POST fetchLanguages, GET brands and GET productCount. The history indices
// further down come from that order, so adding or moving a request shifts them.
TEST_F(ApiTesterPageTest, ADeveloperSendsFromTheDeveloperPageAndReadsEachEnd) {
    // The developer page opens its tools through these openers, so the tester's has to be
    // registered before the row is pressed.
    zt_app_shell::DeveloperPage::toolOpeners().apiTester = &ApiTesterPage::navigate;
    zt_app_shell::DeveloperPage::navigate(navigator);
    auto* row = named("developerApiTester");
    ASSERT_NE(row, nullptr);
    row->setFocus();
    key(row, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page() && page()->isVisible(); }));
    QCoreApplication::processEvents();

    // The till's values, the token hidden.
    EXPECT_EQ(named<QLineEdit>("apiTesterBaseUrl")->text(), sim->baseUrl().toString());
    EXPECT_EQ(named<QLineEdit>("apiTesterStoreId")->text(), QStringLiteral("11"));
    auto* tokenField = named<QLineEdit>("apiTesterToken");
    EXPECT_EQ(tokenField->echoMode(), QLineEdit::Password);
    EXPECT_EQ(named<QLineEdit>("apiTesterEndpoint")->text(), QStringLiteral("/v1/merchant/{storeId}/categories"));
    // The body field exists but is hidden, so named returns it and isVisible can be asked. The
    // window button is another case: with no window hook set it is not created at all, and the
    // lookup gives null.
    EXPECT_FALSE(named("apiTesterBody")->isVisible()) << "a GET has no body";
    EXPECT_FALSE(named("apiTesterOpenWindow")) << "no window opener in this program";
    save("api_tester_1280_before.png");
    for (const char* label : {"apiTesterTitle", "apiTesterPlaceholders"}) {
        EXPECT_TRUE(testerLabelWhole(named<QLabel>(label))) << label;
    }

    // Tab walks the fields in order; the token cannot be copied.
    QApplication::clipboard()->setText("before");
    tokenField->setFocus();
    key(tokenField, Qt::Key_A, Qt::ControlModifier);
    key(tokenField, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before")) << "the token is never copied";
    // The walk starts on the base URL field, so the list holds just the fields that follow it.
    // Each round presses Tab on whatever has the focus and compares the name of the widget that
    // receives it.
    named("apiTesterBaseUrl")->setFocus();
    const char* order[] = {"apiTesterStoreId", "apiTesterChainId", "apiTesterToken", "apiTesterMethod", "apiTesterEndpoint"};
    for (const char* next : order) {
        key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }

    // GET: the categories, indented, green.
    sendByEnter();
    EXPECT_EQ(statusText(), QStringLiteral("Status: 200 OK"));
    EXPECT_TRUE(statusColour().contains("#15803d")) << statusColour().toStdString();
    EXPECT_TRUE(named<QLabel>("apiTesterElapsed")->text().endsWith(" ms"));
    auto* response = named<QPlainTextEdit>("apiTesterResponse");
    EXPECT_TRUE(response->isReadOnly());
    // An opening brace, a line break, two spaces and a quote show that the JSON was laid out again
    // with an indent of two.
    EXPECT_TRUE(response->toPlainText().startsWith("{\n  \"")) << response->toPlainText().left(80).toStdString();
    const auto categories = sim->requests("GET", QStringLiteral("v1/merchant/11/categories"));
    // The endpoint field still reads {storeId}, while the simulator got 11 in its place. Its
    // records hold the path without the leading slash.
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].header("Authorization"), ("Bearer " + token).toUtf8());
    EXPECT_EQ(categories[0].header("apkName"), "Sellory");
    EXPECT_EQ(categories[0].header("counterID"), "C1");
    save("api_tester_1280_after.png");
    EXPECT_TRUE(testerLabelWhole(named<QLabel>("apiTesterStatus")));
    EXPECT_TRUE(testerLabelWhole(named<QLabel>("apiTesterElapsed")));

    // The method list takes the arrows: POST, with a body.
    auto* method = named<QComboBox>("apiTesterMethod");
    method->setFocus();
    // GET is the first item in the list and POST the second, so one press of Down selects POST and
    // setCurrentIndex(0) later brings GET back. The body field appears with the change.
    key(method, Qt::Key_Down);
    EXPECT_EQ(method->currentText(), QStringLiteral("POST"));
    ASSERT_TRUE(named("apiTesterBody")->isVisible());
    typeInto("apiTesterEndpoint", "v2/merchant/fetchLanguages");
    auto* body = named<QPlainTextEdit>("apiTesterBody");
    body->setFocus();
    // Selecting everything first makes the typed JSON replace whatever the field held, so the body
    // posted is exactly this text.
    body->selectAll();
    QTest::keyClicks(body, "{\"country\": \"IN\"}");
    sendByEnter();
    EXPECT_TRUE(statusText().startsWith("Status: 200")) << statusText().toStdString();
    const auto posted = sim->requests("POST", QStringLiteral("v2/merchant/fetchLanguages"));
    ASSERT_EQ(posted.size(), 1u);
    // Both sides are compared as parsed JSON, so the spacing of the body sent does not matter.
    EXPECT_EQ(zt_core::parseJsonText(posted[0].body.toStdString()), zt_core::Json({{"country", "IN"}}));

    // A fault's 500 in red; no answer at all.
    method->setCurrentIndex(0);
    typeInto("apiTesterEndpoint", "v1/merchant/{storeId}/brands");
    sendByEnter();
    EXPECT_TRUE(statusText().startsWith("Error Status: 500 The server answered ")) << statusText().toStdString();
    EXPECT_TRUE(statusColour().contains("#dc2626"));
    typeInto("apiTesterEndpoint", "v1/merchant/{storeId}/productCount");
    sendByEnter();
    EXPECT_TRUE(statusText().startsWith("Error Status: Unknown ")) << statusText().toStdString();

    // The history: newest first, the 500 in red.
    ASSERT_EQ(page()->history().size(), 4u);
    EXPECT_EQ(page()->history()[1].statusCode, 500);
    EXPECT_FALSE(page()->history()[0].statusCode);
    // Escape closes the page; opened again, it reads its history back.
    key(page(), Qt::Key_Escape);
    // A page that is destroyed and one that is merely hidden both count as closed here.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !page() || !page()->isVisible(); }));
    ApiTesterPage::navigate(navigator);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page() && page()->isVisible(); }));
    EXPECT_EQ(page()->history().size(), 4u) << "kept in the preferences";
    named<QPushButton>("apiTesterHistoryButton")->click();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return named("apiTesterHistorySheet") && named("apiTesterHistorySheet")->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(named<QLabel>("apiTesterHistoryTitle")->text(), QStringLiteral("History (4)"));
    // The sheet's rows stand in the history's order, so row 0 is the request without an answer,
    // row 1 the 500 and row 3 the first GET of the categories.
    const QList<QLabel*> statuses = named("apiTesterHistorySheet")->findChildren<QLabel*>("apiTesterHistoryStatus");
    ASSERT_EQ(statuses.size(), 4);
    EXPECT_EQ(statuses[0]->text(), QStringLiteral("No response"));
    EXPECT_EQ(statuses[1]->text(), QStringLiteral("Status 500"));
    EXPECT_TRUE(statuses[1]->styleSheet().contains("#dc2626"));
    EXPECT_EQ(statuses[3]->text(), QStringLiteral("Status 200"));
    EXPECT_TRUE(statuses[3]->styleSheet().contains("#15803d"));
    save("api_tester_1280_history.png");
    EXPECT_TRUE(testerLabelWhole(named<QLabel>("apiTesterHistoryTitle")));

    // Load & send the categories again: one entry, now first.
    const QList<QPushButton*> loadSend = named("apiTesterHistorySheet")->findChildren<QPushButton*>("apiTesterHistoryLoadSend");
    sim->clearRequests();
    // Button 3 belongs to the row of the first GET. Sending it again does not add a fifth entry:
    // the old one moves from index 3 to index 0 and the count stays at four.
    loadSend[3]->setFocus();
    key(loadSend[3], Qt::Key_Space);
    // The last status shown before this was an error, so a text starting with "Status: 200" can
    // come only from this send.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !page()->isLoading() && statusText().startsWith("Status: 200"); }));
    EXPECT_EQ(sim->requests("GET", QStringLiteral("v1/merchant/11/categories")).size(), 1u);
    ASSERT_EQ(page()->history().size(), 4u);
    EXPECT_EQ(page()->history()[0].endpoint, QStringLiteral("/v1/merchant/{storeId}/categories"));

    // cURL and the answer copied.
    named<QPushButton>("apiTesterCopyCurl")->click();
    const QString curl = QApplication::clipboard()->text();
    QString origin = sim->baseUrl().toString();
    if (origin.endsWith(u'/')) origin.chop(1);  // the field keeps the slash, the command loses it
    EXPECT_TRUE(curl.startsWith("curl --location --request GET '" + origin + "/v1/merchant/11/categories' \\\n"))
        << curl.left(200).toStdString();
    EXPECT_TRUE(curl.contains("'Authorization: Bearer ***'"));
    EXPECT_FALSE(curl.contains(token));
    named<QPushButton>("apiTesterCopyResponse")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), named<QPlainTextEdit>("apiTesterResponse")->toPlainText());
    // The full list is compared, so the two copies are the only snack bars raised since the test
    // began, and they came in this order.
    EXPECT_EQ(snacks, (std::vector<QString>{"cURL command copied to clipboard", "Copied to clipboard."}));

    // Clear empties the open sheet.
    named<QPushButton>("apiTesterHistoryButton")->click();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return named("apiTesterHistorySheet") && named("apiTesterHistorySheet")->isVisible(); }));
    named<QPushButton>("apiTesterHistoryClear")->click();
    QCoreApplication::processEvents();
    ASSERT_NE(named<QLabel>("apiTesterHistoryEmpty"), nullptr);
    EXPECT_TRUE(named<QLabel>("apiTesterHistoryEmpty")->isVisible());
    EXPECT_EQ(named<QLabel>("apiTesterHistoryEmpty")->text(), QStringLiteral("No requests yet"));
    // Clearing writes an empty list to the preferences and does not remove the key.
    EXPECT_EQ(prefs->getString("api_tester_history"), QStringLiteral("[]"));

    // The whole test has run by now, so this covers each request, the history and the cURL copy:
    // the token must not stand in a single console line.
    for (const QString& line : console) EXPECT_FALSE(line.contains(token)) << line.toStdString();
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
}

// The tester's own buttons are the house's outlined ones at both widths
// (the primary colour's edge and label on white) and show the keyboard's
// focus as a dark edge; their labels are whole.
TEST_F(ApiTesterPageTest, ItsButtonsAreTheHousesWithTheFocusShown) {
    // The page is opened and closed once per width, so each round lays out a fresh page in a
    // window already at its size.
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        window.resize(width, 720);
        ApiTesterPage::navigate(navigator);
        ASSERT_TRUE(zt_testing::spinUntil([this] { return page() && page()->isVisible(); }));
        // An answer is fetched first, so the response's copy button is checked with something to
        // copy.
        sendByEnter();
        // Qt gives a widget the keyboard focus only in the active window, so without this the
        // focused look might not be drawn.
        QApplication::setActiveWindow(&window);
        const QColor primary = zt_widgets::themePrimary();
        for (const char* name : {"apiTesterHistoryButton", "apiTesterCopyCurl", "apiTesterCopyResponse"}) {
            auto* button = named<QPushButton>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(button->isVisible()) << name;
            // The focus is moved to another field first, otherwise the button could be grabbed
            // with its focus edge from an earlier step and the idle colours would not match.
            named<QWidget>("apiTesterEndpoint")->setFocus(Qt::ShortcutFocusReason);
            QCoreApplication::processEvents();
            const QImage idle = button->grab().toImage();
            // The sample is taken at half the width in the top row of pixels, which is the edge.
            // Row 4 lies inside the edge and above the label, so it shows the background. Sampling
            // the middle of the row also keeps clear of rounded corners.
            EXPECT_EQ(QColor(idle.pixel(idle.width() / 2, 0)), primary) << name << ": the primary edge";
            EXPECT_EQ(QColor(idle.pixel(idle.width() / 2, 4)), QColor(Qt::white)) << name << ": on white";
            button->setFocus(Qt::ShortcutFocusReason);
            QCoreApplication::processEvents();
            const QImage focused = button->grab().toImage();
            EXPECT_EQ(QColor(focused.pixel(focused.width() / 2, 0)), QColor(0xFF161747u)) << name << ": focused";
            const QFontMetrics metrics(button->font());
            EXPECT_LE(metrics.horizontalAdvance(button->text()), button->contentsRect().width()) << name << ": whole";
        }
        // "SEND REQUEST" and "COPY cURL" share a row: they stand equally tall.
        auto* send = named<QPushButton>("apiTesterSend");
        auto* curl = named<QPushButton>("apiTesterCopyCurl");
        ASSERT_TRUE(send && curl);
        EXPECT_EQ(send->height(), curl->height()) << "one row, one height";
        EXPECT_EQ(send->geometry().top(), curl->geometry().top());
        save(width == 1280 ? "api_tester_buttons_1280.png" : "api_tester_buttons_800.png");
        // The wait is for the page to be destroyed, not just hidden. Otherwise page() could return
        // this round's page in the next one.
        zt_core::AppNavigator::pop(page());
        ASSERT_TRUE(zt_testing::spinUntil([this] { return page() == nullptr; }));
    }
}

TEST_F(ApiTesterPageTest, AnotherOriginIsRefusedAndNothingIsSent) {
    window.resize(800, 720);
    ApiTesterPage::navigate(navigator);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page() && page()->isVisible(); }));
    // The refusal names the origin without a closing slash. The port is read from the running
    // simulator, so the expected text follows it.
    const QString refusal = QStringLiteral("Only the configured back office can be called: http://127.0.0.1:%1")
                                .arg(sim->baseUrl().port());
    // The scheme and port are the right ones and just the host differs, so a check that looked at
    // the port alone would let this through.
    typeInto("apiTesterBaseUrl", "http://127.0.0.2:" + QString::number(sim->baseUrl().port()));
    sendByEnter();
    EXPECT_EQ(statusText(), refusal);
    typeInto("apiTesterBaseUrl", sim->baseUrl().toString());
    // An address starting with two slashes names a new host when it is resolved against a base
    // URL. The base is correct again at this point, so the refusal can come only from the
    // endpoint.
    typeInto("apiTesterEndpoint", "//elsewhere/x");
    sendByEnter();
    EXPECT_EQ(statusText(), refusal);
    EXPECT_TRUE(page()->history().empty()) << "nothing sent, nothing kept";
    EXPECT_TRUE(sim->requests().empty());
    save("api_tester_800_refused.png");
    EXPECT_TRUE(testerLabelWhole(named<QLabel>("apiTesterStatus")));
    // An empty endpoint goes to "/" and is not kept.
    typeInto("apiTesterEndpoint", "");
    sendByEnter();
    const auto root = sim->requests("GET");
    ASSERT_EQ(root.size(), 1u);
    // The path is recorded without its leading slash, so a request for "/" shows up with an empty
    // path.
    EXPECT_EQ(root[0].path, QString()) << "sent to /";
    EXPECT_TRUE(page()->history().empty());
    // The root is no route of the back office: the one finding is that.
    ASSERT_EQ(sim->findings().size(), 1u) << sim->findingsText().toStdString();
    // The finding about the root is dropped, so the check at the end speaks for the categories
    // request alone.
    sim->clearFindings();
    typeInto("apiTesterEndpoint", "v1/merchant/{storeId}/categories");
    sendByEnter();
    EXPECT_EQ(statusText(), QStringLiteral("Status: 200 OK"));
    save("api_tester_800_after.png");
    EXPECT_TRUE(testerLabelWhole(named<QLabel>("apiTesterStatus")));
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
}

// The detached window's page: its seed's values, its history in memory
// only; without a seed it says where to open it and sends nothing.
TEST_F(ApiTesterPageTest, TheWindowsPageKeepsItsHistoryToItselfAndWithoutASeedSendsNothing) {
    // The seed is read from the signed-in till. The token is checked first, because the 200
    // expected below depends on it.
    zt_app_shell::ApiTesterSeed seed = zt_app_shell::ApiTesterSeed::fromEnvironment();
    ASSERT_EQ(seed.token, token);
    auto* seeded = new ApiTesterPage(seed);
    navigator->pushPage(seeded);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seeded->isVisible(); }));
    EXPECT_TRUE(seeded->hasOwnSeed());
    sendByEnter();
    EXPECT_EQ(statusText(), QStringLiteral("Status: 200 OK"));
    EXPECT_EQ(seeded->history().size(), 1u);
    EXPECT_FALSE(prefs->containKey("api_tester_history")) << "the window's history is not the till's";

    auto* unseeded = ApiTesterPage::withoutSeed();
    navigator->pushPage(unseeded, QString(), true);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return unseeded->isVisible(); }));
    QCoreApplication::processEvents();
    // Both testers use the same object names. The lookups from here on mean the page pushed last,
    // because named prefers the latest visible match.
    auto* note = named<QLabel>("apiTesterNoSeedNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Open the API tester from the till to fill these values."));
    EXPECT_TRUE(testerLabelWhole(note));
    EXPECT_TRUE(named<QLineEdit>("apiTesterBaseUrl")->text().isEmpty());
    EXPECT_TRUE(named<QLineEdit>("apiTesterToken")->text().isEmpty());
    EXPECT_FALSE(named<QPushButton>("apiTesterSend")->isEnabled());
    sim->clearRequests();
    // Typing a correct base URL by hand is not enough, as the allowed origin comes from the seed
    // and this page has none. Enter in the endpoint field is tried because it is a way to send
    // that does not go through the disabled button.
    typeInto("apiTesterBaseUrl", sim->baseUrl().toString());
    key(named("apiTesterEndpoint"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sim->requests().empty()) << "no seed, nothing sent";
}

// A long answer is masked and indented off the screen's thread and shown
// whole, read-only.
TEST_F(ApiTesterPageTest, ALongAnswerIsShownWholeAndMasked) {
    std::string big = "[";
    for (int i = 0; i < 20000; ++i) {
        if (i) big += ',';
        // For i = 7 this adds {"categoryID":7,"name":"Category number 7","password":"p7",...}. The
        // 20000 objects come to roughly 2.3 million bytes, well above the lower bound checked
        // after the loop.
        big += R"({"categoryID":)" + std::to_string(i) + R"(,"name":"Category number )" + std::to_string(i) +
               R"(","password":"p)" + std::to_string(i) + R"(","description":"a fairly long description text"})";
    }
    big += "]";
    ASSERT_GT(big.size(), 2u * 1000 * 1000 - 400000);
    // The long text replaces the simulator's own categories answer, with status 200. It has to be
    // set before the page sends.
    sim->addFault(backoffice_sim::Fault::answer("GET", QStringLiteral("v1/merchant/*/categories"), 200,
                                                QByteArray::fromStdString(big)));
    ApiTesterPage::navigate(navigator);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page() && page()->isVisible(); }));
    sendByEnter();
    EXPECT_EQ(statusText(), QStringLiteral("Status: 200 OK"));
    const QString shown = named<QPlainTextEdit>("apiTesterResponse")->toPlainText();
    // 19999 is the id of the last object, so finding it shows that the text was not cut. The space
    // after the colon is not in the answer sent, so this is the indented text.
    EXPECT_TRUE(shown.contains("\"categoryID\": 19999"));
    EXPECT_FALSE(shown.contains("\"p19999\"")) << "a secret key's value is masked";
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
}

// Enter pressed twice in one turn sends once; "Open in new window" runs the
// window opener and closes the till's page.
TEST_F(ApiTesterPageTest, TwiceIsOnceAndTheWindowOpenerTakesThePageAway) {
    int opened = 0;
    // The hook counts its calls and finishes at once. It is set before the page is opened, since a
    // page opened without a hook has no window button. It holds a reference to a local of this
    // test, which is why TearDown must clear it.
    zt_core::apiTesterWindowHook() = [&opened]() -> QCoro::Task<void> {
        ++opened;
        co_return;
    };
    ApiTesterPage::navigate(navigator);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page() && page()->isVisible(); }));
    auto* endpoint = named<QLineEdit>("apiTesterEndpoint");
    endpoint->setFocus();
    // QTest::keyClick is used directly because key() would handle events between the two presses.
    // This way the second Enter arrives while the first request is still running.
    QTest::keyClick(endpoint, Qt::Key_Return);
    QTest::keyClick(endpoint, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !page()->isLoading() && named<QLabel>("apiTesterStatus")->isVisible(); }));
    EXPECT_EQ(sim->requests("GET", QStringLiteral("v1/merchant/11/categories")).size(), 1u);

    auto* open = named<QPushButton>("apiTesterOpenWindow");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isVisible());
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !page() || !page()->isVisible(); }));
    EXPECT_EQ(opened, 1);
}

// The page closed while its request runs: the answer still reaches the
// till's history.
TEST_F(ApiTesterPageTest, APageClosedMidRequestStillKeepsItInTheHistory) {
    // The answer is held back, which leaves time to close the page before it arrives.
    ASSERT_TRUE(sim->addFault(QStringLiteral("GET v1/merchant/*/categories=delay:400")));
    ApiTesterPage::navigate(navigator);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page() && page()->isVisible(); }));
    // A QPointer turns null when its object is destroyed, so the wait below proves that the page
    // is gone and not just hidden.
    QPointer<ApiTesterPage> shown = page();
    auto* endpoint = named<QLineEdit>("apiTesterEndpoint");
    endpoint->setFocus();
    QTest::keyClick(endpoint, Qt::Key_Return);
    ASSERT_TRUE(shown->isLoading());
    QTest::keyClick(shown, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown.isNull(); }));
    // Nothing was saved before this request, so the key appearing marks the moment its end is
    // written. The list is then read through a store of the test's own, since the page no longer
    // exists.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return prefs->containKey("api_tester_history"); }));
    const auto kept = zt_app_shell::PrefApiTesterHistoryStore(prefs).load();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].endpoint, QStringLiteral("/v1/merchant/{storeId}/categories"));
    EXPECT_EQ(kept[0].statusCode, 200);
}

// The keyboard beside the fields: Enter held down sends once; Enter on a
// focused button does what the button says; Escape closes the history
// sheet and leaves the page.
TEST_F(ApiTesterPageTest, EnterHeldSendsOnceAndEnterOnAButtonPressesIt) {
    ApiTesterPage::navigate(navigator);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page() && page()->isVisible(); }));
    auto* endpoint = named<QLineEdit>("apiTesterEndpoint");
    endpoint->setFocus();
    key(endpoint, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !page()->isLoading() && named<QLabel>("apiTesterStatus")->isVisible(); }));
    // The key's repeats, as a held Enter gives them after the answer came.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the press as an automatic repeat, which an ordinary keyClick
        // cannot do. The release after the loop ends the hold.
        QTest::simulateEvent(endpoint, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QCoreApplication::processEvents();
        // If a repeat did send something, it would be finished here and so be counted by the check
        // below.
        ASSERT_TRUE(zt_testing::spinUntil([this] { return !page()->isLoading(); }));
    }
    QTest::simulateEvent(endpoint, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
    EXPECT_EQ(sim->requests("GET", QStringLiteral("v1/merchant/11/categories")).size(), 1u) << "a held Enter is one press";

    sim->clearRequests();
    QApplication::clipboard()->setText("before");
    auto* copy = named<QPushButton>("apiTesterCopyCurl");
    copy->setFocus();
    key(copy, Qt::Key_Return);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("curl --location")) << QApplication::clipboard()->text().toStdString();
    EXPECT_FALSE(page()->isLoading());
    // One more round of events gives a wrongly started request the chance to reach the simulator
    // before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sim->requests().empty()) << "Enter on COPY cURL copies, it does not send";

    auto* history = named<QPushButton>("apiTesterHistoryButton");
    history->setFocus();
    key(history, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return named("apiTesterHistorySheet") && named("apiTesterHistorySheet")->isVisible(); }));
    EXPECT_TRUE(sim->requests().empty());
    QPointer<QWidget> sheet = named("apiTesterHistorySheet");
    // Escape goes to whatever has the focus, as it would from a real keyboard, and not to the
    // sheet directly.
    key(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet.isNull(); }));
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(page()->isVisible()) << "Escape closed the sheet only";

    // With POST, Tab walks on from the endpoint through the body to both buttons.
    auto* method = named<QComboBox>("apiTesterMethod");
    method->setFocus();
    key(method, Qt::Key_Down);
    ASSERT_EQ(method->currentText(), QStringLiteral("POST"));
    // The walk starts on the method list, with the body now visible and part of the order. It also
    // shows that Tab leaves the multi-line body field and is not typed into it.
    for (const char* next : {"apiTesterEndpoint", "apiTesterBody", "apiTesterSend", "apiTesterCopyCurl"}) {
        key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    method->setCurrentIndex(0);

    // Enter on the sheet's "Load & send" sends the entry once.
    history->setFocus();
    key(history, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return named("apiTesterHistorySheet") && named("apiTesterHistorySheet")->isVisible(); }));
    // The history holds one entry at this point, so there is a single such button. The simulator's
    // records were cleared after the first send, so the count of one below belongs to this press.
    auto* loadSend = named<QPushButton>("apiTesterHistoryLoadSend");
    ASSERT_NE(loadSend, nullptr);
    loadSend->setFocus();
    key(loadSend, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !page()->isLoading() && named<QLabel>("apiTesterStatus")->isVisible(); }));
    EXPECT_EQ(sim->requests("GET", QStringLiteral("v1/merchant/11/categories")).size(), 1u);
    EXPECT_TRUE(!named("apiTesterHistorySheet") || !named("apiTesterHistorySheet")->isVisible());
}

// The page closed while a long answer is on its way and being indented: the
// end still reaches the till's history, and nothing of the page is touched.
TEST_F(ApiTesterPageTest, APageClosedWhileALongAnswerIsReadKeepsItsEnd) {
    std::string big = "[";
    for (int i = 0; i < 20000; ++i) {
        if (i) big += ',';
        big += R"({"categoryID":)" + std::to_string(i) + R"(,"name":"Category number )" + std::to_string(i) +
               R"(","description":"a fairly long description text for the size"})";
    }
    big += "]";
    sim->addFault(backoffice_sim::Fault::answer("GET", QStringLiteral("v1/merchant/*/categories"), 200,
                                                QByteArray::fromStdString(big)));
    ApiTesterPage::navigate(navigator);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page() && page()->isVisible(); }));
    QPointer<ApiTesterPage> shown = page();
    auto* endpoint = named<QLineEdit>("apiTesterEndpoint");
    endpoint->setFocus();
    QTest::keyClick(endpoint, Qt::Key_Return);
    // Waiting until the simulator has the request makes sure it is really out before Escape is
    // pressed. The page is then closed while the long answer is being sent or read, a later moment
    // than in the delayed test.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !sim->requests("GET").empty(); }));
    QTest::keyClick(shown, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown.isNull(); }));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return prefs->containKey("api_tester_history"); }));
    const auto kept = zt_app_shell::PrefApiTesterHistoryStore(prefs).load();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].statusCode, 200);
}
