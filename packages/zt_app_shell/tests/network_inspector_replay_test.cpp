// A recorded call sent again from the detail page's Replay tab, against the
// simulator on loopback, and its cURL command.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "shell_test_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "zt_app_shell/src/network_inspector/json_view.h"
#include "zt_app_shell/src/network_inspector/network_inspector_detail_page.h"
#include "zt_app_shell/src/network_inspector/network_inspector_replay.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_network/data/network/api_service.h"

using zt_app_shell::NetworkInspectorDetailPage;
using zt_app_shell::NetworkInspectorReplayTab;
using zt_core::NetworkCall;

namespace {

// Returns the path for a screenshot beside the test binary. The folder is created first because
// saving an image does not create missing folders; mkpath also succeeds when the folder is already
// there, so no set-up step is needed.
QString replayShot(const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Measures the text as one line in the label's own font and compares it with the room inside the
// label's margins. A null or hidden label gives false, so a failed findChild shows up as a failed
// expectation instead of a crash.
bool replayLabelWhole(const QLabel* label) {
    return label && label->isVisible() && label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
}

// Id and time are fixed, so two calls built here differ just in method and address. Body, headers,
// status and response time are left unset; a test adds what it needs.
NetworkCall callOf(const QString& method, const QString& base, const QString& path) {
    NetworkCall call;
    call.id = QStringLiteral("c1");
    call.method = method;
    call.baseUrl = base;
    call.path = path;
    call.requestTime = QDateTime(QDate(2026, 3, 1), QTime(10, 15, 42, 730));
    return call;
}

}  // namespace

// Compares strings only: no fixture, window or simulator is involved. The expected texts pin the
// layout, a backslash and a two-space indent between the parts and nothing after the last.
TEST(ReplayCurl, EachPartOnItsLineQuotedAndTheTokenHidden) {
    NetworkCall get = callOf("GET", "http://127.0.0.1:8081/", "v1/merchant/11/categories");
    EXPECT_EQ(zt_app_shell::buildCurlCommand(get),
              QStringLiteral("curl -X GET \\\n  'http://127.0.0.1:8081/v1/merchant/11/categories'"))
        << "two lines: no headers, no body";
    NetworkCall post = callOf("POST", "http://127.0.0.1:8081/", "v1/x");
    // The recorder's mask stands in for the token, and the command puts the scheme before it: a
    // recorded "***" is expected as "Bearer ***".
    post.requestHeaders = {{"regionID", "3"}, {"Authorization", "***"}};
    // A single-quoted shell word cannot hold an apostrophe, so the quote is closed, an escaped
    // apostrophe follows and the quote opens again: it's becomes 'it'\''s'.
    post.requestBody = QStringLiteral("it's");
    EXPECT_EQ(zt_app_shell::buildCurlCommand(post),
              QStringLiteral("curl -X POST \\\n  'http://127.0.0.1:8081/v1/x' \\\n  -H 'regionID: 3' \\\n"
                             "  -H 'Authorization: Bearer ***' \\\n  --data 'it'\\''s'"));
    // A shell keeps line breaks inside single quotes as they are, so a formatted body needs no
    // escaping of its own.
    post.requestBody = QStringLiteral("{\n  \"a\": 1\n}");
    EXPECT_TRUE(zt_app_shell::buildCurlCommand(post).endsWith("--data '{\n  \"a\": 1\n}'")) << "lines kept inside the quotes";
    // The optional now holds a value, an empty string. That differs from the GET above, whose body
    // was not set; both must leave out the data part.
    post.requestBody = QString();
    EXPECT_FALSE(zt_app_shell::buildCurlCommand(post).contains("--data")) << "an empty body";
}

// A terminal signed in at the simulator; the detail page of a hand-made
// recorded call in a window with the router's navigator.
class ReplayTest : public ShellTest {
protected:
    // The simulator starts before the base set-up, so that backOfficeUrl already holds its address
    // when ShellTest::SetUp runs. A fatal failure here makes the test framework skip the test
    // body, while TearDown still runs.
    void SetUp() override {
        backoffice_sim::BackOfficeOptions options;
        // The star stands for the merchant id. The test of the 404 answer depends on this fault;
        // the other paths used here answer normally.
        options.faults = {QStringLiteral("GET v1/merchant/*/discounts=status:404")};
        sim = std::make_unique<backoffice_sim::BackOffice>(options);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        backOfficeUrl = sim->baseUrl().toString();
        ShellTest::SetUp();
        zt_testing::await(manager().initialize({"en"}, {}));
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        // The same number is expected back as the storeID header of a replayed request, so a
        // change here must be made there too.
        prefs->putInt("store_id", 11);
        const auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
        zt_core::GenerateTokenRequest grant;
        grant.client_id = QStringLiteral("sellory-demo-client");
        grant.client_secret = QStringLiteral("sellory-demo-secret");
        // The token comes from a real grant by the simulator, and is kept so that a test can
        // compare the replayed Authorization header with it exactly.
        const auto granted = zt_testing::await(api->generateToken(grant));
        ASSERT_TRUE(granted.succeeded);
        token = granted.data->access_token;
        zt_auth::SessionManager::instance().setToken(token);
        // The grant above was a request too. Without this, a test that expects an empty request
        // list would find it there.
        sim->clearRequests();
        // Stores just the title of an alert. The lambda holds this fixture's address in a
        // process-wide hook, which is why TearDown has to clear it.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int) { snacks.push_back(title); };
        window.resize(1280, 720);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new zt_core::Navigator(&window);
        navigator->pushPage(new QWidget);
        layout->addWidget(navigator);
        manager().setNavigatorKey(navigator);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Also runs after a failed set-up or after a test that has already dropped the simulator;
    // resetting an empty unique_ptr does nothing.
    void TearDown() override {
        zt_core::snackBarAlertHook() = nullptr;
        sim.reset();
        ShellTest::TearDown();
    }
    // Reads the address from the running simulator, so it must be called before a test resets sim.
    NetworkCall backOfficeCall(const QString& method, const QString& path) const {
        return callOf(method, sim->baseUrl().toString(), path);
    }
    // Opens the call's detail page and returns its Replay tab, the one at index 3. A test may open
    // a second page while the first is still in the window, hence the last match; the result can
    // be null and callers check it.
    NetworkInspectorReplayTab* openReplay(const NetworkCall& call) {
        NetworkInspectorDetailPage::navigate(navigator, call);
        auto* detail = window.findChildren<NetworkInspectorDetailPage*>().last();
        detail->tabs()->setCurrentIndex(3);
        QCoreApplication::processEvents();
        return detail->findChild<NetworkInspectorReplayTab*>();
    }
    // Edits through key events rather than by setting the text, so the field's own key handling
    // takes part. Empty text leaves the field cleared.
    void setText(NetworkInspectorReplayTab* tab, const char* name, const QString& text) {
        auto* edit = tab->findChild<QPlainTextEdit*>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(edit, text);
    }
    // Send pressed from the keyboard, then its end.
    void sendFromKeyboard(NetworkInspectorReplayTab* tab) {
        auto* send = tab->findChild<QPushButton*>("replaySend");
        ASSERT_TRUE(send && send->isVisible());
        // Space presses a focused button when the key is released; keyClick sends both the press
        // and the release.
        send->setFocus();
        QTest::keyClick(send, Qt::Key_Space);
        // Both conditions matter: "not sending" also holds before a first send has begun, and a
        // visible result may be left from an earlier one. A failed assertion leaves this helper,
        // not the calling test.
        ASSERT_TRUE(zt_testing::spinUntil([tab] {
            return !tab->isSending() && tab->findChild<QWidget*>("replayResult")->isVisible();
        }));
    }
    QString status(NetworkInspectorReplayTab* tab) const { return tab->findChild<QLabel*>("replayStatus")->text(); }
    QString shownText(NetworkInspectorReplayTab* tab) const {
        // The answer is shown either as raw text or as a tree, and the tree's root node gives the
        // whole JSON back. Without a view the result is empty, which fails the tests that expect
        // some text.
        auto* view = tab->findChild<zt_app_shell::JsonView*>("replayResponse");
        if (!view) return {};
        if (view->isRaw()) return view->rawBlock()->toPlainText();
        return view->model()->nodeJson(view->model()->index(0, 0));
    }

    void save(const QString& name) { ASSERT_TRUE(window.grab().save(replayShot(name))); }

    // Held by pointer so that a test can destroy it midway and leave the address with nobody
    // listening.
    std::unique_ptr<backoffice_sim::BackOffice> sim;
    QString token;
    std::vector<QString> snacks;
    QWidget window;
    // Owned by the window as its Qt parent; this pointer must not be deleted.
    zt_core::Navigator* navigator = nullptr;
};

TEST_F(ReplayTest, TheRecordedSecretsAreNeverSentAndTheSessionsHeadersAre) {
    NetworkCall call = backOfficeCall("GET", "v1/merchant/11/categories");
    // Host and Content-Length describe the old connection and the token is a mask, so these three
    // must be replaced or dropped, while deviceID has to survive.
    call.requestHeaders = {{"Host", "elsewhere.example"}, {"Content-Length", "999"}, {"Authorization", "***"},
                           {"checkStore", "1"}, {"deviceID", "D-1"}};
    auto* tab = openReplay(call);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->findChild<QPlainTextEdit*>("replayUrl")->toPlainText(), call.uri());
    sendFromKeyboard(tab);
    EXPECT_EQ(status(tab), QStringLiteral("200"));
    EXPECT_TRUE(tab->findChild<QLabel*>("replayStatus")->styleSheet().contains("#15803d"));
    EXPECT_TRUE(tab->findChild<QLabel*>("replayElapsed")->text().endsWith(" ms"));
    EXPECT_TRUE(shownText(tab).contains("categoryList"));
    const auto sent = sim->requests("GET", QStringLiteral("v1/merchant/11/categories"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].header("Host"), "elsewhere.example");
    // A GET without a body may leave the length out or send 0. Both are accepted; the recorded 999
    // is not.
    EXPECT_TRUE(sent[0].header("Content-Length").isEmpty() || sent[0].header("Content-Length") == "0");
    EXPECT_EQ(sent[0].header("Authorization"), ("Bearer " + token).toUtf8()) << "the session's, not the masked one";
    EXPECT_EQ(sent[0].header("deviceID"), "D-1") << "a recorded header is kept";
    EXPECT_EQ(sent[0].header("apkName"), "Sellory") << "the session's headers added";
    EXPECT_EQ(sent[0].header("storeID"), "11");
    save("replay_1280.png");
    for (const char* label : {"replayTitle", "replayStatus", "replayElapsed"}) {
        EXPECT_TRUE(replayLabelWhole(tab->findChild<QLabel*>(label))) << label;
    }
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();

    // The command of the recorded call, the token hidden.
    auto* detail = window.findChildren<NetworkInspectorDetailPage*>().last();
    // The session holds the real token at this point, yet the command is expected to carry the
    // mask of the recorded call.
    detail->findChild<QPushButton*>("inspectorCopyCurl")->click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("-H 'Authorization: Bearer ***'"));
    EXPECT_EQ(snacks.back(), QStringLiteral("cURL copied"));
}

// Three bodies go through the same tab in turn: JSON, blanks and plain text. The request count
// grows from one to three, and the index picks out the body of one send.
TEST_F(ReplayTest, TheBodyIsJsonTextOrNoneAndA404IsShownWithItsBody) {
    NetworkCall post = backOfficeCall("POST", "v2/merchant/fetchLanguages");
    post.requestBody = QStringLiteral("{\"country\": \"IN\"}");
    window.resize(800, 720);
    auto* tab = openReplay(post);
    ASSERT_NE(tab, nullptr);
    sendFromKeyboard(tab);
    EXPECT_EQ(status(tab), QStringLiteral("200"));
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
    // The developer's own edits below are not what the back office wants
    // there (it wants a JSON object): they are sent as edited.
    setText(tab, "replayBody", "   ");
    sendFromKeyboard(tab);
    auto posted = sim->requests("POST", QStringLiteral("v2/merchant/fetchLanguages"));
    ASSERT_EQ(posted.size(), 2u);
    // Compared as parsed values, so the spacing of the sent text does not matter.
    EXPECT_EQ(zt_core::parseJsonText(posted[0].body.toStdString()), zt_core::Json({{"country", "IN"}})) << "decoded, sent as JSON";
    EXPECT_TRUE(posted[1].body.isEmpty()) << "blanks: no body";
    setText(tab, "replayBody", "a=1");
    sendFromKeyboard(tab);
    posted = sim->requests("POST", QStringLiteral("v2/merchant/fetchLanguages"));
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[2].body, "a=1") << "text that is not JSON goes as it is";
    // The two edited bodies were wrong on purpose. Clearing what the simulator noted about them
    // lets the last check speak for the 404 replay alone.
    sim->clearFindings();

    auto* notFound = openReplay(backOfficeCall("GET", "v1/merchant/11/discounts"));
    sendFromKeyboard(notFound);
    EXPECT_EQ(status(notFound), QStringLiteral("404"));
    EXPECT_TRUE(notFound->findChild<QLabel*>("replayStatus")->styleSheet().contains("#dc2626"));
    EXPECT_FALSE(shownText(notFound).isEmpty()) << "the answer's body";
    save("replay_800_404.png");
    EXPECT_TRUE(replayLabelWhole(notFound->findChild<QLabel*>("replayStatus")));
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
}

TEST_F(ReplayTest, OnlyTheBackOfficeIsReplayedAndAnUnreachableOneSaysWhy) {
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(sim->baseUrl().port());
    auto* foreign = openReplay(callOf("GET", "http://127.0.0.2:9/", "v1/x"));
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(foreign->findChild<QPushButton*>("replaySend")->isVisible()) << "no replay to another host";
    EXPECT_EQ(foreign->findChild<QLabel*>("replayNotOffered")->text(),
              QStringLiteral("Only the configured back office can be called: ") + origin);

    auto* tab = openReplay(backOfficeCall("GET", "v1/merchant/11/categories"));
    // The edited address differs from the back office in its host alone, with the same port and
    // path, so comparing the port would not be enough to refuse it.
    setText(tab, "replayUrl", "http://127.0.0.2:" + QString::number(sim->baseUrl().port()) + "/v1/merchant/11/categories");
    sendFromKeyboard(tab);
    EXPECT_EQ(shownText(tab), QStringLiteral("Only the configured back office can be called: ") + origin);
    EXPECT_TRUE(status(tab).isEmpty());
    EXPECT_TRUE(sim->requests().empty());

    // The address is read while the simulator still exists; the next line destroys it.
    setText(tab, "replayUrl", backOfficeCall("GET", "v1/merchant/11/categories").uri());
    sim.reset();  // the back office gone
    sendFromKeyboard(tab);
    EXPECT_TRUE(status(tab).isEmpty()) << "no status without an answer";
    EXPECT_FALSE(shownText(tab).isEmpty()) << "the failure's text";
}

// Enter on the focused "Send" replays once, however long it is held.
TEST_F(ReplayTest, EnterOnSendReplaysOnceHeldOrNot) {
    auto* tab = openReplay(backOfficeCall("GET", "v1/merchant/11/categories"));
    ASSERT_NE(tab, nullptr);
    auto* send = tab->findChild<QPushButton*>("replaySend");
    send->setFocus();
    QTest::keyClick(send, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([tab] { return !tab->isSending() && tab->findChild<QWidget*>("replayResult")->isVisible(); }));
    EXPECT_EQ(status(tab), QStringLiteral("200"));
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the press as an auto-repeat, which is what a held key produces.
        // Three of them must add nothing to the single request of the first press.
        QTest::simulateEvent(send, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        // Waits after the press, so that a replay it had started would be finished and counted
        // below.
        ASSERT_TRUE(zt_testing::spinUntil([tab] { return !tab->isSending(); }));
    }
    EXPECT_EQ(sim->requests("GET", QStringLiteral("v1/merchant/11/categories")).size(), 1u);
}
