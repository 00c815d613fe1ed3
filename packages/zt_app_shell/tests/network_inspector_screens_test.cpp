/*
 * Checks the network inspector's list, detail page, bubble, banner, database file and share, for
 * the most part with calls that really went to a simulator. The fixture gives some endpoints
 * planned faults, so that five calls of known outcome reach a SQLite file, and the tests then open
 * the screens in one window and find widgets by object name. The recorder, the share, the timers
 * and the overlays are process-wide, so set-up installs or resets them and TearDown clears them
 * again. Loading, storing and page changes finish later, hence the waits on a condition before the
 * checks.
 */
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "shell_test_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "zt_app_shell/src/desktop_share.h"
#include "zt_app_shell/src/network_inspector/inspector_start.h"
#include "zt_app_shell/src/network_inspector/json_view.h"
#include "zt_app_shell/src/network_inspector/network_inspector_detail_page.h"
#include "zt_app_shell/src/network_inspector/network_inspector_overlays.h"
#include "zt_app_shell/src/network_inspector/network_inspector_page.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_core/models/catalogue/brand_list_response.h"
#include "zt_core/models/catalogue/category_response.h"
#include "zt_core/models/catalogue/product_stats.h"
#include "zt_core/models/coupon/discount_response.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/services/platform_share.h"
#include "zt_network/data/network/api_service.h"
#include "zt_widgets/tests/widgets_fixture.h"

using zt_app_shell::NetworkInspectorDetailPage;
using zt_app_shell::NetworkInspectorPage;
using zt_core::NetworkCall;
using zt_core::NetworkInspector;

namespace {

// A picture saved under a name used before replaces the old one, so the loops below put the
// window's width or the variant into the name.
QString inspectorShot(const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// A label's text fits its width: nothing of it is cut.
bool inspectorLabelWhole(const QLabel* label) {
    return label && label->isVisible() && label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
}

// Milliseconds, the unit in which the manual timers are advanced and the banner's kShownMs is
// given.
struct NetworkInspectorPeekTiming {
    static constexpr int kSecond = 1000;
};

// Takes the place of the platform's share and reports success at once, so a test sees what would
// have been shared without a dialog.
class RecordingShare : public zt_core::PlatformShare {
public:
    QCoro::Task<bool> shareText(QObject*, QString text, QString subject) override {
        // The pair is stored subject first, the reverse of the parameter order: first is the
        // subject, second the text.
        shared.emplace_back(std::move(subject), std::move(text));
        co_return true;
    }
    std::vector<std::pair<QString, QString>> shared;
};

}  // namespace

// The program's own calls to the simulator, with its faults, recorded into
// a real file in the data folder; the screens offscreen in a window with the
// router's navigator.
class InspectorScreensTest : public ShellTest {
protected:
    void SetUp() override {
        backoffice_sim::BackOfficeOptions options;
        // The tests' counts rest on these outcomes: categories and discounts end as failures with
        // a status, brands as a failure without one, and the product count succeeds after more
        // than a second. The token grant has no fault.
        options.faults = {QStringLiteral("GET v1/merchant/*/categories=status:500"),
                          QStringLiteral("GET v1/merchant/*/brands=drop"),
                          QStringLiteral("GET v1/merchant/*/productCount=delay:1100"),
                          QStringLiteral("GET v1/merchant/*/discounts=status:404")};
        sim = std::make_unique<backoffice_sim::BackOffice>(options);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        // The address has to be in place before the base set-up runs, so the simulator is started
        // first.
        backOfficeUrl = sim->baseUrl().toString();
        ShellTest::SetUp();
        // From here on the interface's timers move only when a test advances them, so a banner
        // does not run out during a slow step.
        zt_widgets::setUiTimersForTesting(timers);
        zt_testing::await(manager().initialize({"en"}, {}));
        prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        prefs->putBool("enable_chucker", true);
        // The recorder is a singleton and may still hold calls or a store from the test before; it
        // is emptied before the inspector opens this test's file.
        NetworkInspector::instance().resetForTesting();
        zt_testing::await(zt_app_shell::initNetworkInspector());
        ASSERT_NE(NetworkInspector::instance().storage(), nullptr);
        share = std::make_shared<RecordingShare>();
        // The fixture keeps its own pointer to the share so that tests can read what arrived in
        // it.
        zt_core::PlatformShare::install(share);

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
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The overlays go first, while the window they stand in still exists. Deleting a null banner
    // does nothing, so this also works for tests that showed none. The recorder is reset before
    // the base fixture takes its own things down.
    void TearDown() override {
        zt_app_shell::NetworkInspectorBubble::hide();
        delete zt_app_shell::NetworkInspectorPeek::current();
        zt_core::PlatformShare::install(nullptr);
        zt_widgets::setUiTimersForTesting(nullptr);
        NetworkInspector::instance().resetForTesting();
        ShellTest::TearDown();
    }

    // A sign-in (the token grant: its secret masked), a categories download
    // answered 500, a brands download dropped, the product count answered
    // late, the discounts answered 404.
    void recordTheProgramsCalls() {
        const auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
        zt_core::GenerateTokenRequest grant;
        grant.client_id = QStringLiteral("sellory-demo-client");
        grant.client_secret = QStringLiteral("sellory-demo-secret");
        const auto token = zt_testing::await(api->generateToken(grant));
        ASSERT_TRUE(token.succeeded);
        zt_auth::SessionManager::instance().setToken(token.data->access_token);
        const auto signedIn = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
        // Awaited one after the other, which fixes the order in the list: newest first, the
        // discounts are row 0 and the product count is row 1. The keyboard test and the banner
        // test depend on that order.
        zt_testing::await(signedIn->getCategories(11));
        zt_testing::await(signedIn->getBrands(11));
        zt_testing::await(signedIn->getProductCount(11));
        zt_testing::await(signedIn->getDiscounts(11));
        // An answer can arrive before its record is counted, so the end of the last call is not
        // enough to go on.
        ASSERT_TRUE(zt_testing::spinUntil([] { return NetworkInspector::instance().callCount() >= 5; }));
    }
    // What the recorder never stores by itself (it records a call when it
    // ends): one without an answer or an error yet.
    void storePendingCall() {
        NetworkCall pending;
        pending.id = QStringLiteral("pending-1");
        pending.method = QStringLiteral("POST");
        pending.baseUrl = backOfficeUrl;
        pending.path = QStringLiteral("v1/merchant/11/order");
        // The present time makes this call newer than the recorded ones, so it heads the list.
        pending.requestTime = QDateTime::currentDateTime();
        // Written straight to the store, past the recorder, so it does not come in through
        // record() as the other calls do.
        zt_testing::await(NetworkInspector::instance().storage()->save(pending));
    }

    // Uses EXPECT because a function that returns a value cannot contain a fatal assertion. The
    // result may be null, and callers assert on it before they use it.
    NetworkInspectorPage* openList() {
        NetworkInspectorPage::navigate(navigator);
        auto* page = window.findChild<NetworkInspectorPage*>();
        EXPECT_NE(page, nullptr);
        if (page) EXPECT_TRUE(zt_testing::spinUntil([page] { return !page->isLoading(); }));
        return page;
    }
    // A missing chip gives an empty text, so the comparison fails with a readable message instead
    // of a crash.
    QString chipText(const char* name) {
        auto* chip = window.findChild<QPushButton*>(QString("inspectorChip_") + name);
        return chip ? chip->text() : QString();
    }
    // A hidden label counts as no message, because its old text may still be set.
    QString message() {
        auto* label = window.findChild<QLabel*>("inspectorMessage");
        return label && label->isVisible() ? label->text() : QString();
    }
    void search(NetworkInspectorPage* page, const QString& text) {
        auto* field = page->findChild<QLineEdit*>("inspectorSearch");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        // Created after the typing and before Enter: loads signalled during the typing are not
        // counted, and one signalled straight from the key press is not missed.
        QSignalSpy loaded(page, &NetworkInspectorPage::loaded);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded.count() > 0 && !page->isLoading(); }));
    }
    void save(const QString& name) { ASSERT_TRUE(window.grab().save(inspectorShot(name))); }

    // Destroyed with the fixture object, after TearDown has run.
    std::unique_ptr<backoffice_sim::BackOffice> sim;
    std::shared_ptr<zt_core::AppPreference> prefs;
    std::shared_ptr<RecordingShare> share;
    // Exists from construction, so SetUp can hand it over before the first widget is made.
    std::shared_ptr<zt_widgets::testing::ManualUiTimers> timers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
    QWidget window;
    zt_core::Navigator* navigator = nullptr;
};

// One long path through the list, in which the steps build on each other: empty, filled, filtered,
// searched, a clear refused twice, then a clear confirmed.
TEST_F(InspectorScreensTest, TheListSearchesFiltersAndClearsOnlyWhenAsked) {
    {
        auto* empty = openList();
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(message(), "No network calls captured yet.");
        EXPECT_FALSE(window.findChild<QToolButton*>("inspectorClearAll")->isEnabled());
        zt_core::AppNavigator::pop(empty);
        // The closed page stays in the window until it is deleted. Waiting for that makes sure
        // that the later lookups by type and name find the new page's widgets.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !window.findChild<NetworkInspectorPage*>(); }));
    }
    recordTheProgramsCalls();
    storePendingCall();
    auto* page = openList();
    ASSERT_NE(page, nullptr);
    // Five recorded calls and the stored pending one make 6, and the other chips share them out
    // without overlap: 2 + 3 + 1.
    EXPECT_EQ(chipText("all"), "All  6");
    EXPECT_EQ(chipText("success"), "Success  2");  // the grant and the late count
    EXPECT_EQ(chipText("failed"), "Failed  3");    // 500, the drop, 404
    EXPECT_EQ(chipText("pending"), "Pending  1");
    EXPECT_EQ(page->loadedCalls().front().id, "pending-1");  // newest first
    // The grant is the single POST answered with 200; the pending call is a POST too but has no
    // status.
    const auto grant = std::find_if(page->loadedCalls().begin(), page->loadedCalls().end(),
                                    [](const NetworkCall& c) { return c.method == "POST" && c.statusCode == 200; });
    ASSERT_NE(grant, page->loadedCalls().end());
    ASSERT_TRUE(grant->requestBody.has_value());
    EXPECT_FALSE(grant->requestBody->contains("sellory-demo-secret"));  // masked before it was stored
    EXPECT_TRUE(grant->requestBody->contains("***"));
    // A button at least as wide as its size hint shows its whole text. The same check is repeated
    // below in the smaller window.
    for (const char* chip : {"all", "success", "failed", "pending"}) {
        auto* button = window.findChild<QPushButton*>(QString("inspectorChip_") + chip);
        EXPECT_GE(button->width(), button->sizeHint().width()) << chip;
    }
    EXPECT_TRUE(inspectorLabelWhole(window.findChild<QLabel*>("inspectorTitle")));
    save("inspector_list_1280.png");
    window.resize(800, 600);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->width() <= 500 && page->isVisible(); }));
    EXPECT_TRUE(inspectorLabelWhole(window.findChild<QLabel*>("inspectorTitle")));
    for (const char* chip : {"all", "success", "failed", "pending"}) {
        auto* button = window.findChild<QPushButton*>(QString("inspectorChip_") + chip);
        EXPECT_GE(button->width(), button->sizeHint().width()) << chip;
    }
    save("inspector_list_800.png");
    window.resize(1280, 720);

    // A chip filters the loaded list; the store is not asked again.
    QTest::mouseClick(window.findChild<QPushButton*>("inspectorChip_failed"), Qt::LeftButton);
    // The chip narrows visibleCalls, while loadedCalls keeps the result of the last query. The
    // view's row count must agree with the first.
    EXPECT_EQ(page->visibleCalls().size(), 3u);
    EXPECT_EQ(window.findChild<QListView*>("inspectorCalls")->model()->rowCount(), 3);

    // The search reads the address too: where the simulator's port holds
    // "500" every call matches.
    search(page, "500");
    if (backOfficeUrl.contains("500")) {
        EXPECT_EQ(page->loadedCalls().size(), 6u);
    } else {
        // With no 500 in the port, the single match is the categories call, which was answered
        // with status 500.
        ASSERT_EQ(page->loadedCalls().size(), 1u);
        EXPECT_TRUE(page->loadedCalls()[0].path.endsWith("categories"));
    }
    EXPECT_TRUE(window.findChild<QLineEdit*>("inspectorSearch")->actions().size() >= 2);
    // Separates two empty states. "token" finds the grant, which succeeded, so the failed chip has
    // nothing to show; the next search finds no call whatever the chip. The chip's count of 1
    // shows that the counts follow the search.
    search(page, "token");
    QTest::mouseClick(window.findChild<QPushButton*>("inspectorChip_failed"), Qt::LeftButton);
    EXPECT_EQ(message(), "No failed calls.");
    EXPECT_EQ(chipText("success"), "Success  1");
    search(page, "no call has this");
    EXPECT_EQ(message(), "No calls match the search.");
    search(page, "   ");  // blanks: no filter
    EXPECT_EQ(page->loadedCalls().size(), 6u);
    QTest::mouseClick(window.findChild<QPushButton*>("inspectorChip_all"), Qt::LeftButton);

    // Cancel, or a dismissed dialog, deletes nothing.
    auto* clear = window.findChild<QToolButton*>("inspectorClearAll");
    ASSERT_TRUE(clear->isEnabled());
    QTest::mouseClick(clear, Qt::LeftButton);
    auto* title = window.findChild<QLabel*>("confirmTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Clear all captured calls?");
    EXPECT_EQ(window.findChild<QLabel*>("confirmMessage")->text(), "This permanently deletes the local inspector log.");
    save("inspector_clear_confirm.png");
    QTest::mouseClick(window.findChild<QWidget*>("confirmCancel"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !window.findChild<QLabel*>("confirmTitle"); }));
    // The second refusal calls the page directly; what is under test here is Escape in the dialog,
    // not the button that opens it.
    page->confirmClear();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.findChild<QLabel*>("confirmTitle") != nullptr; }));
    // The key goes to whatever holds the focus, so this also needs the dialog to have taken it
    // from the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !window.findChild<QLabel*>("confirmTitle"); }));
    // Asked of the store and not of the page, so that rows which merely left the view, or a view
    // not yet updated, cannot hide a deletion.
    EXPECT_EQ(zt_testing::await(NetworkInspector::instance().storage()->count()), 6);
    ASSERT_NE(window.findChild<NetworkInspectorPage*>(), nullptr);  // Escape closed the dialog only

    page->confirmClear();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.findChild<QLabel*>("confirmTitle") != nullptr; }));
    QPushButton* confirm = nullptr;
    // The confirming button is recognised by a dynamic property, not by an object name like the
    // cancel button.
    for (auto* b : window.findChildren<QPushButton*>()) {
        if (b->property("ztRole") == "confirmConfirm") confirm = b;
    }
    ASSERT_NE(confirm, nullptr);
    // Connected before the click, so a reload that ends quickly is still seen.
    QSignalSpy loaded(page, &NetworkInspectorPage::loaded);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded.count() > 0 && !page->isLoading(); }));
    EXPECT_EQ(zt_testing::await(NetworkInspector::instance().storage()->count()), 0);
    // The recorder keeps a count of its own beside the stored rows; clearing has to bring both to
    // zero.
    EXPECT_EQ(NetworkInspector::instance().callCount(), 0);
    EXPECT_EQ(message(), "No network calls captured yet.");
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
}

// A query that fails no longer leaves the spinner for good.
TEST_F(InspectorScreensTest, AFailingQuerySaysSoAndOffersRefresh) {
    auto* page = openList();
    ASSERT_NE(page, nullptr);
    // Closing is called on the concrete SQL type, so the stored interface pointer is cast to it
    // first.
    auto sql = std::dynamic_pointer_cast<zt_core::SqlNetworkInspectorStorage>(NetworkInspector::instance().storage());
    // With the store closed under an open page, the next query fails, and no damaged file is
    // needed for it.
    zt_testing::await(sql->close());
    QSignalSpy loaded(page, &NetworkInspectorPage::loaded);
    QTest::mouseClick(window.findChild<QToolButton*>("inspectorRefresh"), Qt::LeftButton);
    // The signal is expected after a failed query too. It is the only thing waited for here, so a
    // page that stayed silent on failure would time out.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded.count() > 0; }));
    // Only the beginning is compared, because the reason that follows is not fixed.
    EXPECT_TRUE(message().startsWith("Could not read the captured calls: ")) << message().toStdString();
    EXPECT_TRUE(window.findChild<QPushButton*>("inspectorRetry")->isVisible());
    EXPECT_FALSE(page->isLoading());
}

TEST_F(InspectorScreensTest, KeyboardAloneOpensACallFoldsItsTreeAndCloses) {
    recordTheProgramsCalls();
    auto* page = openList();
    ASSERT_NE(page, nullptr);
    auto* field = page->findChild<QLineEdit*>("inspectorSearch");
    // The search field takes the focus when the page opens; the Tab order below is counted from
    // it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return field->hasFocus(); }));
    QStringList reached;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached, (QStringList{"inspectorChip_all", "inspectorChip_success", "inspectorChip_failed",
                                    "inspectorChip_pending", "inspectorCalls"}));
    auto* list = window.findChild<QListView*>("inspectorCalls");
    // The second newest: the late product count, answered with JSON.
    QTest::keyClick(list, Qt::Key_Down);
    // A row number of the list is used as an index into visibleCalls, so the model and that vector
    // must stay in the same order.
    const NetworkCall chosen = page->visibleCalls().at(static_cast<std::size_t>(list->currentIndex().row()));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.findChild<NetworkInspectorDetailPage*>() != nullptr; }));
    auto* detail = window.findChild<NetworkInspectorDetailPage*>();
    EXPECT_EQ(detail->call().id, chosen.id);
    // The keys went with the page: a second Enter opens no second one.
    ASSERT_TRUE(detail->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Lets the event loop turn once, so that a second page opened through a queued event would be
    // there to be counted.
    QTest::qWait(0);
    EXPECT_EQ(window.findChildren<NetworkInspectorDetailPage*>().size(), 1);
    // Index 2 is the response tab. The product count was answered with JSON, which is why a tree
    // and not raw text is expected.
    detail->tabs()->setCurrentIndex(2);
    auto* body = detail->findChild<zt_app_shell::JsonView*>("responseTab_body");
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->isRaw());
    {
        QTreeView* tree = body->tree();
        tree->setFocus();
        const QModelIndex root = body->model()->index(0, 0);
        tree->setCurrentIndex(root);
        // The root starts open. The four keys then alternate between folding and unfolding, so
        // each of them has to change the state for the next check to pass.
        EXPECT_TRUE(tree->isExpanded(root));
        QTest::keyClick(tree, Qt::Key_Return);
        EXPECT_FALSE(tree->isExpanded(root));
        QTest::keyClick(tree, Qt::Key_Right);
        EXPECT_TRUE(tree->isExpanded(root));
        QTest::keyClick(tree, Qt::Key_Left);
        EXPECT_FALSE(tree->isExpanded(root));
        QTest::keyClick(tree, Qt::Key_Enter);
        EXPECT_TRUE(tree->isExpanded(root));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !window.findChild<NetworkInspectorDetailPage*>(); }));
    ASSERT_NE(window.findChild<NetworkInspectorPage*>(), nullptr);
    // The keys come back to the card that was opened, so Escape closes the list too.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == list; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
    // The list kept its place: row 1 is the card that was opened.
    EXPECT_EQ(list->currentIndex().row(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !window.findChild<NetworkInspectorPage*>(); }));
}

namespace {

// Builds a call at a fixed time, answered 87 ms later, with its token already masked. The id comes
// from the method alone, so two calls of one method share it and a test that stores several must
// set its own. The response time is set even without a status.
NetworkCall screensCall(const QString& method, std::optional<int> status, std::optional<QString> body) {
    NetworkCall c;
    c.id = QStringLiteral("c-") + method;
    c.method = method;
    c.baseUrl = QStringLiteral("http://127.0.0.1:8080/");
    c.path = QStringLiteral("v1/merchant/11/order");
    c.requestTime = QDateTime(QDate(2026, 3, 1), QTime(10, 15, 42, 730));
    c.responseTime = c.requestTime.addMSecs(87);
    c.statusCode = status;
    c.requestHeaders = {{"Authorization", "***"}, {"Content-Type", "application/json"}};
    c.responseBody = std::move(body);
    return c;
}

}  // namespace

TEST_F(InspectorScreensTest, TheDetailPageTabsAndJsonTrees) {
    NetworkCall call = screensCall("POST", 201,
                                   QStringLiteral(R"({"orderID": "ORD-1", "ok": true, "total": 118.5, "note": null,)"
                                                  R"( "lines": [{"sku": "A1", "tax": {"rate": 18, "name": "GST"}}], "empty": []})"));
    call.requestBody = QStringLiteral(R"({"otp": "***", "qty": 2})");
    // Three entries but two names, so the tab's heading counts 2 and Set-Cookie shows both of its
    // values on one line.
    call.responseHeaders = {{"Content-Type", "application/json"}, {"Set-Cookie", "***"}, {"Set-Cookie", "***"}};
    NetworkInspectorDetailPage::navigate(navigator, call);
    auto* detail = window.findChild<NetworkInspectorDetailPage*>();
    ASSERT_NE(detail, nullptr);
    auto* title = detail->findChild<QLabel*>("inspectorDetailTitle");
    EXPECT_EQ(title->text(), "POST 201");
    EXPECT_TRUE(inspectorLabelWhole(title));
    EXPECT_EQ(detail->findChild<QLabel*>("overview_Status")->text(), "201");
    // The request is at 10:15:42.730 and the helper sets the answer 87 ms after it, so these texts
    // are exact and do not depend on the clock.
    EXPECT_EQ(detail->findChild<QLabel*>("overview_Duration")->text(), "87 ms");
    EXPECT_EQ(detail->findChild<QLabel*>("overview_Request_time")->text(), "2026-03-01 10:15:42.730");
    for (const char* metric : {"inspectorMetricTime", "inspectorMetricSize", "inspectorMetricAt"}) {
        EXPECT_TRUE(inspectorLabelWhole(detail->findChild<QLabel*>(metric))) << metric;
    }
    EXPECT_EQ(detail->findChild<QLabel*>("inspectorMetricAt")->text(), "10:15:42.730");
    EXPECT_EQ(detail->tabs()->count(), 4);
    EXPECT_EQ(detail->tabs()->tabText(3), "Replay");
    EXPECT_EQ(detail->tabs()->tabText(0), "Overview");
    save("inspector_detail_overview_1280.png");

    detail->tabs()->setCurrentIndex(1);
    EXPECT_EQ(detail->findChild<QLabel*>("requestTab_headersLabel")->text(), "HEADERS \u00B7 2");
    EXPECT_EQ(detail->findChild<QLabel*>("requestTab_bodyLabel")->text(), "BODY");
    detail->tabs()->setCurrentIndex(2);
    // An answer's header sent twice is one header with its values.
    EXPECT_EQ(detail->findChild<QLabel*>("responseTab_headersLabel")->text(), "HEADERS \u00B7 2");
    QStringList headerLines;
    // Every header line has the same object name, so they are collected together, in the order of
    // the tab.
    for (auto* line : detail->findChildren<QLabel*>("responseTab_header")) headerLines << line->text();
    EXPECT_EQ(headerLines, (QStringList{"Content-Type: [application/json]", "Set-Cookie: [***, ***]"}));
    auto* view = detail->findChild<zt_app_shell::JsonView*>("responseTab_body");
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->isRaw());
    const auto* model = view->model();
    const QModelIndex root = model->index(0, 0);
    EXPECT_EQ(view->lineText(root), "{");
    // An open container shows its opening bracket alone; a closed one shows how many entries it
    // has. The first line holds sku and tax, hence "{ 2 }".
    const QModelIndex lines = model->index(4, 0, root);
    EXPECT_EQ(view->lineText(lines), "lines: [");               // depth 1: open
    const QModelIndex firstLine = model->index(0, 0, lines);
    EXPECT_EQ(view->lineText(firstLine), "[0]: { 2 }");          // depth 2: closed
    EXPECT_EQ(view->lineText(model->index(0, 0, root)), "orderID: \"ORD-1\"");
    EXPECT_EQ(view->lineText(model->index(1, 0, root)), "ok: true");
    EXPECT_EQ(view->lineText(model->index(3, 0, root)), "note: null");
    // Row 0 is a string, shown in green; row 2, the number 118.5, is red.
    EXPECT_EQ(model->valueColor(model->index(0, 0, root)), QColor(0x15, 0x80, 0x3D));
    EXPECT_EQ(model->valueColor(model->index(2, 0, root)), QColor(0xDC, 0x26, 0x26));
    const QModelIndex empty = model->index(5, 0, root);
    EXPECT_EQ(view->lineText(empty), "empty: [");
    // The closing bracket is a row of its own below its container, so an empty array still has one
    // child, and the root's bracket follows its six fields.
    ASSERT_EQ(model->rowCount(empty), 1);
    EXPECT_EQ(view->lineText(model->index(0, 0, empty)), "]");
    EXPECT_EQ(view->lineText(model->index(6, 0, root)), "}");
    // The node is folded in the view, yet the copy holds its whole content, indented by two spaces
    // and without the "[0]:" in front.
    view->copyNode(firstLine);
    EXPECT_EQ(QApplication::clipboard()->text(), "{\n  \"sku\": \"A1\",\n  \"tax\": {\n    \"rate\": 18,\n    \"name\": \"GST\"\n  }\n}");
    save("inspector_detail_response_1280.png");

    // Copy and Share give the full text; Share's subject names the address.
    QTest::mouseClick(detail->findChild<QPushButton*>("inspectorCopy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), zt_app_shell::callFullText(call));
    QTest::mouseClick(detail->findChild<QPushButton*>("inspectorShare"), Qt::LeftButton);
    // Sharing goes through a coroutine, so the test waits for the entry before it reads it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !share->shared.empty(); }));
    EXPECT_EQ(share->shared[0].first, "Network call http://127.0.0.1:8080/v1/merchant/11/order");
    EXPECT_EQ(share->shared[0].second, zt_app_shell::callFullText(call));
    // The full text shows the header as it was recorded, a bare mask; the word Bearer belongs to
    // the cURL command.
    EXPECT_FALSE(share->shared[0].second.contains("Bearer"));

    // The same page at 800 px.
    window.resize(800, 600);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return detail->width() <= 500; }));
    EXPECT_TRUE(inspectorLabelWhole(title));
    save("inspector_detail_response_800.png");
}

// Covers a call that has an error and a body but no status, and then JsonView alone with texts at
// the border of what it shows as a tree.
TEST_F(InspectorScreensTest, BodiesThatAreNotJsonAndACallWithoutAStatus) {
    NetworkCall call = screensCall("GET", std::nullopt, QStringLiteral("<html><body>Bad gateway</body></html>"));
    call.error = QStringLiteral("Connection closed");
    // The helper has set a response time; it is taken away to get the dash in the overview.
    call.responseTime.reset();
    NetworkInspectorDetailPage::navigate(navigator, call);
    auto* detail = window.findChild<NetworkInspectorDetailPage*>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->findChild<QLabel*>("inspectorDetailTitle")->text(), "GET");
    EXPECT_EQ(detail->findChild<QLabel*>("overview_Status")->text(), "\u2014");
    EXPECT_EQ(detail->findChild<QLabel*>("overview_Response_time")->text(), "\u2014");
    EXPECT_TRUE(detail->findChild<QLabel*>("inspectorErrorBox")->text().contains("Connection closed"));
    // The tab is not the current one. Its labels can be read all the same, because findChild does
    // not look at visibility.
    EXPECT_EQ(detail->findChild<QLabel*>("responseTab_headersLabel")->text(), "HEADERS \u00B7 0");
    auto* view = detail->findChild<zt_app_shell::JsonView*>("responseTab_body");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isRaw());
    EXPECT_EQ(view->rawBlock()->toPlainText(), "<html><body>Bad gateway</body></html>");
    ASSERT_NE(detail->findChild<QLabel*>("requestTab_noBody"), nullptr);
    EXPECT_EQ(detail->findChild<QLabel*>("requestTab_noBody")->text(), "(none)");
    detail->tabs()->setCurrentIndex(2);
    save("inspector_detail_error_1280.png");
    // The keys in the raw text: Escape still closes the page.
    view->rawBlock()->setFocus();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return view->rawBlock()->hasFocus(); }));
    QTest::keyClick(view->rawBlock(), Qt::Key_Escape);
    // The page may be hidden some time before it is deleted, so either state counts as closed.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !window.findChild<NetworkInspectorDetailPage*>() || !window.findChild<NetworkInspectorDetailPage*>()->isVisible(); }));

    // Built without a parent or a window: the choice between raw text and tree is made without
    // being shown.
    zt_app_shell::JsonView ok(QStringLiteral("OK"));
    EXPECT_TRUE(ok.isRaw());
    // An empty array is valid JSON and gets a tree: the opening bracket, and the closing one as
    // its child.
    zt_app_shell::JsonView list(QStringLiteral("[]"));
    ASSERT_FALSE(list.isRaw());
    EXPECT_EQ(list.lineText(list.model()->index(0, 0)), "[");
    EXPECT_EQ(list.lineText(list.model()->index(0, 0, list.model()->index(0, 0))), "]");
    // A text with line breaks stays on its one line, the breaks written as
    // JSON writes them (a row painted them over one another, cut).
    zt_app_shell::JsonView lines(QStringLiteral(R"({"trace": "first\nsecond\tthird\r\u2028end", "a\nb": 1})"));
    const QModelIndex linesRoot = lines.model()->index(0, 0);
    EXPECT_EQ(lines.lineText(lines.model()->index(0, 0, linesRoot)), R"(trace: "first\nsecond\tthird\r\u2028end")");
    EXPECT_EQ(lines.lineText(lines.model()->index(1, 0, linesRoot)), R"(a\nb: 1)");
    // Deeper than the reader allows: raw text, no deep walk.
    zt_app_shell::JsonView deep(QString(300, QLatin1Char('[')) + QString(300, QLatin1Char(']')));
    EXPECT_TRUE(deep.isRaw());
}

TEST_F(InspectorScreensTest, TheBubbleAndTheButtonCountAndOpenTheList) {
    // Asked for twice on purpose: the second request must leave the existing bubble as the only
    // one.
    zt_app_shell::NetworkInspectorBubble::show();
    zt_app_shell::NetworkInspectorBubble::show();
    EXPECT_EQ(window.findChildren<zt_app_shell::NetworkInspectorBubble*>().size(), 1);
    auto* bubble = zt_app_shell::NetworkInspectorBubble::current();
    ASSERT_NE(bubble, nullptr);
    const QPoint start = bubble->circlePosition();
    // The circle is 52 wide and starts 16 from the right edge and 120 above the bottom one: 1280 -
    // 52 - 16 = 1212 and 720 - 52 - 120 = 548.
    EXPECT_EQ(start, QPoint(1280 - 52 - 16, 720 - 52 - 120));
    recordTheProgramsCalls();

    // Dragged past the right and the top edges: it stops at them.
    const QPoint grip = bubble->rect().center();
    QTest::mousePress(bubble, Qt::LeftButton, {}, grip);
    // The move is built by hand with the left button held down, so the bubble takes it as a drag.
    // It asks for x 1612 and y -1452, and the result must be the corner, 1228 and 0.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(400, -2000)), bubble->mapToGlobal(QPointF(grip + QPoint(400, -2000))),
                     Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(bubble, &move);
    QTest::mouseRelease(bubble, Qt::LeftButton, {}, grip + QPoint(400, -2000));
    EXPECT_EQ(bubble->circlePosition(), QPoint(1280 - 52, 0));
    // From 10, 10 the offset leads to -40 and 910. The first is raised to 0, the second lowered to
    // 600 - 52 = 548.
    EXPECT_EQ(zt_app_shell::NetworkInspectorBubble::clamped({10, 10}, {-50, 900}, {800, 600}), QPoint(0, 548));
    // A smaller window puts it back inside.
    window.resize(800, 600);
    // The bubble stood at x 1228; in a window 800 wide the furthest place is 748.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bubble->circlePosition().x() == 800 - 52; }));
    window.grab().save(inspectorShot("inspector_bubble.png"));

    // A tap opens the list.
    QTest::mouseClick(bubble, Qt::LeftButton, {}, bubble->rect().center());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.findChild<NetworkInspectorPage*>() != nullptr; }));
    QTest::mouseClick(bubble, Qt::LeftButton, {}, bubble->rect().center());  // twice is once
    EXPECT_EQ(window.findChildren<NetworkInspectorPage*>().size(), 1);
    // Closed, then tapped again before the closed list is deleted: it opens.
    QTest::keyClick(window.findChild<NetworkInspectorPage*>(), Qt::Key_Escape);
    QTest::mouseClick(bubble, Qt::LeftButton, {}, bubble->rect().center());
    // Counts visible lists only, because the closed one may still be a child of the window until
    // it is deleted.
    const auto shownLists = [&] {
        int shown = 0;
        for (auto* list : window.findChildren<NetworkInspectorPage*>()) shown += list->isVisible() ? 1 : 0;
        return shown;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownLists() == 1; }));
    zt_app_shell::NetworkInspectorBubble::hide();
    EXPECT_EQ(zt_app_shell::NetworkInspectorBubble::current(), nullptr);

    // The toolbar variant is made without a window and checked for its tooltip alone.
    zt_app_shell::NetworkInspectorButton button;
    EXPECT_EQ(button.toolTip(), "Open Network Inspector");
}

// Follows the banner through its whole life: shown for a recorded call, replaced by the next,
// timed out, switched off in two ways, and tapped.
TEST_F(InspectorScreensTest, APeekFollowsEachRecordedCallUnlessSwitchedOff) {
    recordTheProgramsCalls();  // the last: the 404
    auto* peek = zt_app_shell::NetworkInspectorPeek::current();
    ASSERT_NE(peek, nullptr);
    EXPECT_TRUE(peek->text().startsWith("404  GET  v1/merchant/11/discounts")) << peek->text().toStdString();
    const auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
    // The connection is dropped before any answer, so the banner shows ERR where a status would
    // stand, with the red dot of a failure.
    zt_testing::await(api->getBrands(11));  // dropped: no status
    ASSERT_TRUE(zt_testing::spinUntil([&] { return zt_app_shell::NetworkInspectorPeek::current() != peek; }));
    auto* second = zt_app_shell::NetworkInspectorPeek::current();
    EXPECT_TRUE(second->text().startsWith("ERR  GET  v1/merchant/11/brands")) << second->text().toStdString();
    EXPECT_EQ(second->dotColor(), QColor(0xDC, 0x26, 0x26));
    EXPECT_EQ(window.findChildren<zt_app_shell::NetworkInspectorPeek*>().size(), 1);
    // The banner fades in; the picture is taken when it is practically opaque.
    ASSERT_TRUE(zt_testing::spinUntil([second] { return second->shownOpacity() > 0.99; }));
    save("inspector_peek.png");
    // Two banners a second apart: the second replaces the first, and the
    // first's time running out leaves the second where it is.
    timers->advance(NetworkInspectorPeekTiming::kSecond);
    NetworkCall later = screensCall("GET", 200, QStringLiteral("{}"));
    zt_app_shell::NetworkInspectorPeek::show(later);
    auto* third = zt_app_shell::NetworkInspectorPeek::current();
    // Together with the second before, this reaches kShownMs counted from the earlier banner,
    // while the newer one still has a second left.
    timers->advance(zt_app_shell::NetworkInspectorPeek::kShownMs - NetworkInspectorPeekTiming::kSecond);
    // The fade is waited out in real time, twice its length, so a banner wrongly told to leave
    // would be gone by the check.
    QTest::qWait(zt_app_shell::NetworkInspectorPeek::kFadeMs * 2);
    EXPECT_EQ(zt_app_shell::NetworkInspectorPeek::current(), third);
    // The missing second: now the newer banner's own time is up, and it may fade out and
    // disappear.
    timers->advance(NetworkInspectorPeekTiming::kSecond);
    ASSERT_TRUE(zt_testing::spinUntil([] { return zt_app_shell::NetworkInspectorPeek::current() == nullptr; }, 5000));

    prefs->putBool("inspector_peek", false);
    zt_testing::await(api->getCategories(11));
    // The preference silences the banner but not the recording. Waiting until the call is the
    // recorder's last makes the absence of a banner mean something.
    ASSERT_TRUE(zt_testing::spinUntil([] { return NetworkInspector::instance().lastCall()->path.endsWith("categories"); }));
    EXPECT_EQ(zt_app_shell::NetworkInspectorPeek::current(), nullptr);

    // Recording off: nothing shows.
    prefs->removeKey("inspector_peek");
    NetworkInspector::instance().setEnabled(false);
    zt_testing::await(api->getCategories(11));
    // The banner is asked for directly, with a call recorded earlier, so the refusal has to come
    // from the banner's side and not from a missing record.
    zt_app_shell::NetworkInspectorPeek::show(NetworkInspector::instance().lastCall().value());
    EXPECT_EQ(zt_app_shell::NetworkInspectorPeek::current(), nullptr);
    NetworkInspector::instance().setEnabled(true);

    // A tap opens the call.
    NetworkCall created = screensCall("POST", 201, QStringLiteral("{}"));
    // This call was not recorded or stored, so the detail page must take it from the banner
    // itself.
    zt_app_shell::NetworkInspectorPeek::show(created);
    auto* tapped = zt_app_shell::NetworkInspectorPeek::current();
    ASSERT_NE(tapped, nullptr);
    EXPECT_TRUE(tapped->text().startsWith("201  POST"));
    EXPECT_EQ(tapped->dotColor(), QColor(0x15, 0x80, 0x3D));
    QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->rect().center());
    // A double tap: the banner is still there until the loop turns, and the
    // second tap opens no second page.
    QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->rect().center());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.findChild<NetworkInspectorDetailPage*>() != nullptr; }));
    EXPECT_EQ(window.findChild<NetworkInspectorDetailPage*>()->call().id, created.id);
    // Gives a page opened by the second tap the chance to appear before the pages are counted.
    QTest::qWait(0);
    EXPECT_EQ(window.findChildren<NetworkInspectorDetailPage*>().size(), 1);
}

// The file moves with the data folder: closed before the switch deletes it,
// opened again in the new one, the owner's only with its journal files.
TEST_F(InspectorScreensTest, TheFileLivesInTheDataFolderAndFollowsASwitch) {
    const QString prodFile = zt_app_shell::networkInspectorFilePath();
    EXPECT_EQ(prodFile, documentsFolder() + "/.rodi/prod/network_inspector.sqlite");
    recordTheProgramsCalls();
    // The mask keeps the rights of owner, group and others and drops Qt's separate bits for the
    // current user, which would otherwise spoil an exact comparison.
    const auto rights = [](const QString& file) { return QFile::permissions(file) & QFileDevice::Permissions(0x7077); };
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // SQLite's write-ahead log and its shared-memory file stand beside the database and the log
    // can hold the recorded data, so they need the same narrow rights.
    for (const QString& part : {prodFile, prodFile + "-wal", prodFile + "-shm"}) {
        ASSERT_TRUE(QFileInfo::exists(part)) << part.toStdString();
        EXPECT_EQ(rights(part), ownerOnly) << part.toStdString();
    }
    // Calls still being saved when the switch starts: they go with the old
    // folder, none reaches the new file, nothing of the old folder comes back.
    for (int i = 0; i < 20; ++i) {
        NetworkCall late = NetworkInspector::instance().lastCall().value();
        late.id = QStringLiteral("late-%1").arg(i);
        NetworkInspector::instance().record(late);
    }
    zt_testing::await(manager().switchAppAndEnv("rodi", "staging"));
    // Time for a late write to show itself, before the checks that the old folder stayed away and
    // the new store is empty.
    QTest::qWait(50);
    EXPECT_FALSE(QFileInfo::exists(prodFile));
    // The folder is checked as well as the file, since a late write could bring the folder back.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(prodFile).absolutePath()));
    const QString stagingFile = zt_app_shell::networkInspectorFilePath();
    EXPECT_EQ(stagingFile, documentsFolder() + "/.rodi/staging/network_inspector.sqlite");
    ASSERT_NE(NetworkInspector::instance().storage(), nullptr);
    EXPECT_EQ(zt_testing::await(NetworkInspector::instance().storage()->count()), 0);
    EXPECT_EQ(NetworkInspector::instance().callCount(), 0);
    EXPECT_FALSE(NetworkInspector::instance().enabled());  // seeded off outside dev
    EXPECT_TRUE(QFileInfo::exists(stagingFile));
    EXPECT_EQ(rights(stagingFile), ownerOnly);
}

// A file that is no database left the inspector without its store; the
// switch deletes it with its folder, and the new folder's file is opened.
TEST_F(InspectorScreensTest, ASwitchAwayFromABrokenFileOpensTheNewOne) {
    auto sql = std::dynamic_pointer_cast<zt_core::SqlNetworkInspectorStorage>(NetworkInspector::instance().storage());
    // The database is closed before its files are removed and replaced, and the reset drops the
    // recorder's hold on it so that the next start opens the path anew.
    zt_testing::await(sql->close());
    NetworkInspector::instance().resetForTesting();
    const QString prodFile = zt_app_shell::networkInspectorFilePath();
    // The journal files go too, so that nothing of the former database lies beside the broken one.
    for (const QString& part : {prodFile, prodFile + "-wal", prodFile + "-shm"}) QFile::remove(part);
    {
        // The inner scope closes the file, which puts its content on the disk before the inspector
        // tries to open it.
        QFile broken(prodFile);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // A SQLite file begins with a fixed header; a run of one letter has none and is refused as
        // a database.
        broken.write(QByteArray(8192, 'x'));
    }
    zt_testing::await(zt_app_shell::initNetworkInspector());
    // A file that cannot be opened leaves the recorder without a store, and the start still
    // returns normally.
    ASSERT_EQ(NetworkInspector::instance().storage(), nullptr);

    zt_testing::await(manager().switchAppAndEnv("rodi", "staging"));
    ASSERT_NE(NetworkInspector::instance().storage(), nullptr);
    EXPECT_EQ(zt_testing::await(NetworkInspector::instance().storage()->count()), 0);
    EXPECT_TRUE(QFileInfo::exists(documentsFolder() + "/.rodi/staging/network_inspector.sqlite"));
}

// The desktop's share: a save dialog, and the file its owner's only.
TEST_F(InspectorScreensTest, TheDesktopShareSavesTheTextOwnerOnly) {
    EXPECT_EQ(zt_app_shell::DesktopShare::suggestedFileName("Network call http://127.0.0.1:8080/v1/a?b=1"),
              "Network call http___127.0.0.1_8080_v1_a_b_1.txt");
    zt_app_shell::DesktopShare desktop;
    const QString path = folder.file("shared/call.txt");
    QDir().mkpath(QFileInfo(path).absolutePath());
    bool done = false;
    bool shared = false;
    // The captures live in the lambda object, not in the coroutine, so run must stay in scope
    // until the task has finished.
    auto run = [&]() -> QCoro::Task<void> {
        shared = co_await desktop.shareText(&window, QStringLiteral("GET http://x/\nStatus: 200\n"),
                                            QStringLiteral("Network call http://x/"));
        done = true;
    };
    // The task starts at once and stops at the dialog. It is awaited only after the dialog has
    // been answered, because awaiting it here would leave nobody to answer.
    auto task = run();
    QFileDialog* dialog = nullptr;
    // The dialog is looked for as the active modal window, then as a named child, then among the
    // visible top-level windows, since where it is found can depend on the platform.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        dialog = QApplication::activeModalWidget() ? qobject_cast<QFileDialog*>(QApplication::activeModalWidget())
                                                   : window.window()->findChild<QFileDialog*>("shareSaveDialog");
        if (!dialog) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
            }
        }
        return dialog != nullptr;
    }));
    dialog->selectFile(path);
    // accept is protected in QFileDialog, so it is called by name through the meta-object, and
    // directly, without a queued event.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    zt_testing::await(std::move(task));
    ASSERT_TRUE(done);
    EXPECT_TRUE(shared);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "GET http://x/\nStatus: 200\n");
    // Reading and writing for the owner, nothing for group and others; the mask leaves out the
    // bits for the current user.
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A full store: the chips carry three-digit counts and stay whole in the
// 500-wide sheet.
TEST_F(InspectorScreensTest, AFullStoreKeepsTheChipsWhole) {
    const auto storage = NetworkInspector::instance().storage();
    for (int i = 0; i < NetworkInspector::kDefaultLimit; ++i) {
        // Odd numbers succeed, which makes 100 of 200. Multiples of four get an error, 50. The
        // other even numbers have neither status nor error and count as pending, 50.
        NetworkCall c = screensCall("GET", i % 2 ? std::optional<int>(200) : std::optional<int>(), QStringLiteral("{}"));
        // Replaces the helper's id, which would be the same for all of these calls.
        c.id = QStringLiteral("full-%1").arg(i);
        if (i % 4 == 0) c.error = QStringLiteral("Connection closed");
        // The times are a second apart, which gives the list a clear order; the response time is
        // set again because the helper derived it from the old request time.
        c.requestTime = c.requestTime.addSecs(i);
        c.responseTime = c.requestTime.addMSecs(87);
        zt_testing::await(storage->save(c));
    }
    auto* page = openList();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(chipText("all"), "All  200");
    EXPECT_EQ(chipText("success"), "Success  100");
    EXPECT_EQ(chipText("failed"), "Failed  50");
    EXPECT_EQ(chipText("pending"), "Pending  50");
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        window.resize(size);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isVisible() && page->width() <= 500; }));
        // Lets the layout settle at the new size before the chips are measured.
        QApplication::processEvents();
        for (const char* chip : {"all", "success", "failed", "pending"}) {
            auto* button = window.findChild<QPushButton*>(QString("inspectorChip_") + chip);
            EXPECT_GE(button->width(), button->sizeHint().width()) << chip << " at " << size.width();
            // A chip can be wide enough and still stick out of the sheet, so its right edge is
            // checked as well.
            EXPECT_LE(button->geometry().right(), page->width()) << chip << " at " << size.width();
        }
    }
    save("inspector_list_full_800.png");
}

// The banner never stands over a control: on a page whose bottom holds its
// buttons (the billing page's "Proforma Invoice", "More" and "Done") it goes
// up the middle to the nearest free place; on a page with a free bottom it
// keeps its place 24 above the edge. A resize places it again.
TEST_F(InspectorScreensTest, APeekNeverCoversTheButtonsAtThePagesFoot) {
    // Both window widths with and without buttons at the foot; the rows without them show that the
    // banner moves only where it has to.
    const struct {
        QSize window;
        bool buttonsAtFoot;
    } rows[] = {{{1280, 720}, true}, {{800, 720}, true}, {{1280, 720}, false}, {{800, 720}, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.window.width()) + (row.buttonsAtFoot ? " with buttons" : " free foot"));
        window.resize(row.window);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        // The stretch takes the free height and pushes whatever follows to the bottom of the page.
        column->addStretch(1);
        std::vector<QPushButton*> buttons;
        if (row.buttonsAtFoot) {
            auto* foot = new QHBoxLayout;
            for (const char* text : {"Proforma Invoice", "More", "Done"}) {
                auto* button = new QPushButton(QString::fromLatin1(text), page);
                // High enough to reach into the banner's usual place, 24 above the edge, so that
                // staying there would cover a button.
                button->setMinimumHeight(56);
                foot->addWidget(button, 1);
                buttons.push_back(button);
            }
            column->addLayout(foot);
        }
        navigator->pushPage(page);
        QApplication::processEvents();
        zt_app_shell::NetworkInspectorPeek::show(screensCall("POST", 201, QStringLiteral("{}")));
        auto* peek = zt_app_shell::NetworkInspectorPeek::current();
        ASSERT_NE(peek, nullptr);
        ASSERT_TRUE(zt_testing::spinUntil([peek] { return peek->shownOpacity() > 0.99; }));
        const QRect shown = peek->geometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(shown));
        // Equal margins left and right, written without a division: a banner 400 wide would stand
        // at 440 in a window of 1280.
        EXPECT_EQ(shown.x() * 2 + shown.width(), window.width()) << "centred";
        for (QPushButton* button : buttons) {
            // A button's own geometry is relative to its page, so it is mapped to the window,
            // where the banner's geometry is measured.
            const QRect control(button->mapTo(&window, QPoint(0, 0)), button->size());
            EXPECT_FALSE(control.intersects(shown)) << button->text().toStdString();
        }
        // QRect::bottom() is the last row inside the rectangle, one less than the edge, hence the
        // + 1: in a window 720 high the edge lies at 696.
        if (!row.buttonsAtFoot) EXPECT_EQ(shown.bottom() + 1, window.height() - 24) << "its own place";
        save(QStringLiteral("inspector_peek_foot_%1_%2.png")
                 .arg(row.window.width())
                 .arg(row.buttonsAtFoot ? "buttons" : "free"));
        if (row.buttonsAtFoot) {
            // Taller: the buttons move down and the banner follows them.
            window.resize(row.window + QSize(0, 80));
            QApplication::processEvents();
            for (QPushButton* button : buttons) {
                const QRect control(button->mapTo(&window, QPoint(0, 0)), button->size());
                EXPECT_FALSE(control.intersects(peek->geometry())) << "after a resize";
            }
        }
        // The timers stand still, so the banner would not leave by itself; it is deleted and the
        // page popped so that the next row starts clean.
        delete peek;
        navigator->pop();
        QApplication::processEvents();
    }
}

// A page opened while the banner shows (a sale's call, then the next page
// with its buttons at the foot) finds the banner clear of those buttons too,
// and a click where it stood before it moved reaches the button beneath.
TEST_F(InspectorScreensTest, APageOpenedUnderThePeekFindsItsFootClear) {
    const QSize windows[] = {{1280, 720}, {800, 720}};
    for (const QSize& size : windows) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        // A page without controls, so that the banner first takes its usual place and there is a
        // known position to move away from.
        auto* free = new QWidget;
        navigator->pushPage(free);
        QApplication::processEvents();
        zt_app_shell::NetworkInspectorPeek::show(screensCall("POST", 201, QStringLiteral("{}")));
        auto* peek = zt_app_shell::NetworkInspectorPeek::current();
        ASSERT_NE(peek, nullptr);
        ASSERT_TRUE(zt_testing::spinUntil([peek] { return peek->shownOpacity() > 0.99; }));
        // Remembered before the new page opens; the click further down aims at the middle of this
        // old place.
        const QRect before = peek->geometry();
        ASSERT_EQ(before.bottom() + 1, window.height() - 24) << "its own place over a free foot";

        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addStretch(1);
        auto* foot = new QHBoxLayout;
        std::vector<QPushButton*> buttons;
        for (const char* text : {"Proforma Invoice", "More", "Done"}) {
            auto* button = new QPushButton(QString::fromLatin1(text), page);
            button->setMinimumHeight(56);
            foot->addWidget(button, 1);
            buttons.push_back(button);
        }
        column->addLayout(foot);
        navigator->pushPage(page);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return buttons.front()->isVisible(); }));
        // Works out both rectangles anew when called, since the buttons and the banner may still
        // be moving while the wait polls it.
        const auto covered = [&] {
            for (QPushButton* button : buttons) {
                if (QRect(button->mapTo(&window, QPoint(0, 0)), button->size()).intersects(peek->geometry())) return true;
            }
            return false;
        };
        EXPECT_TRUE(zt_testing::spinUntil([&] { return !covered(); })) << "the banner stays over the new page's buttons";
        // "More" sits under the middle, where the banner stood.
        QPushButton* more = buttons[1];
        const QPoint where = more->mapFrom(&window, before.center());
        // The click is tried only when the old place lies over "More" at this size; elsewhere
        // there is no button there to reach.
        if (more->rect().contains(where)) {
            QSignalSpy pressed(more, &QPushButton::clicked);
            // childAt gives the topmost widget at the point, so a banner still in the way would
            // get the click and the button's count would stay 0.
            QTest::mouseClick(window.childAt(before.center()), Qt::LeftButton, {},
                              window.childAt(before.center())->mapFrom(&window, before.center()));
            EXPECT_EQ(pressed.count(), 1) << "the click went to the banner";
        }
        save(QStringLiteral("inspector_peek_page_opened_%1.png").arg(size.width()));
        delete peek;
        // Two pages were pushed in this round, so two are popped and the next size starts from the
        // home page again.
        navigator->pop();
        navigator->pop();
        QApplication::processEvents();
    }
}
