// The tools support uses at a live till, walked from the real sign-in: the
// developer page reached by five taps on the login's logo and its access
// code, network capture switched on there, a sale whose call the inspector
// shows with the session's token masked, and a sale the back office refused
// that the sync report's "Retry now" books once the fault is gone; the API
// tester in its window, a support code set on the developer page and the
// support page opened by it; two log files sent from the settings. Results
// are read from the inspector's own records, the simulator's records and the
// outbox table. Pictures "retail_road_mgr7<step>.png".
//
// The one thing the road provides beyond the simulator's defaults is the
// installation's developer access code: a terminal is provisioned with it,
// and the program holds no code a test could type.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QListView>

#include "retail_road_fixture.h"
#include "rodi/app/secondary/secondary_windows.h"
#include "zt_app_shell/src/api_tester/api_tester_page.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/developer/developer_page.h"
#include "zt_app_shell/src/network_inspector/network_inspector_detail_page.h"
#include "rodi/app/ui/settings/hardware/hardware_setting_page.h"
#include "zt_app_shell/src/logs/local_logs_page.h"
#include "zt_app_shell/src/logs/log_management_cubit.h"
#include "zt_app_shell/src/network_inspector/inspector_start.h"
#include "zt_app_shell/src/network_inspector/network_inspector_page.h"
#include "zt_app_shell/src/support/support_page.h"
#include "zt_app_shell/src/sync_report/sync_report_page.h"
#include "zt_app_shell/src/sync_report/sync_task_card.h"
#include "zt_app_shell/src/sync_report/sync_task_list_model.h"
#include "zt_app_shell/src/sync_report/sync_task_rules.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/widgets/developer_access_code.h"
#include "tools/backoffice_sim/core/faults.h"

using namespace rodi;

namespace {
const QString kDeveloperCode = QStringLiteral("qa@2468");
}  // namespace

class ManagerRoadDeveloperTest : public RetailRoadTest {
protected:
    void SetUp() override {
        RetailRoadTest::SetUp();
        // The code as a developer sets it for the run, in the deployment's
        // setting (the terminal stores none of its own).
        qputenv(zt_core::DeveloperAccessCode::developerEnvironmentKey,
                zt_core::DeveloperAccessCode::hashCode(kDeveloperCode, QByteArray(16, '\x5a'),
                                                       zt_core::DeveloperAccessCode::iterations)
                    .toLatin1());
        zt_core::DeveloperAccessCode::resetSharedForTesting();
        zt_core::NetworkInspector::instance().resetForTesting();
        // As the program's start does at every launch.
        zt_testing::await(zt_app_shell::initNetworkInspector());
    }
    void TearDown() override {
        zt_testing::await(zt_app_shell::closeNetworkInspectorFile());
        zt_app_shell::AppManager::instance().setNavigatorKey(nullptr);
        rodi::apiTesterWindowProgram() = QString();
        qunsetenv(zt_core::DeveloperAccessCode::developerEnvironmentKey);
        zt_core::DeveloperAccessCode::resetSharedForTesting();
        RetailRoadTest::TearDown();
        zt_core::NetworkInspector::instance().resetForTesting();
    }
    // The access dialog shown: the code typed and Enter pressed.
    void enterCode(const QString& code) {
        QLineEdit* field = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return (field = roadShownNamed<QLineEdit>(QStringLiteral("developerPasswordField"))) != nullptr;
        })) << "no access dialog " << roadTrace();
        field->setFocus();
        // A person's keys, 200 ms apart: the billing page's scan collector
        // takes a burst for a scanner's.
        for (const QChar c : code) {
            scanNow += 200;
            QTest::keyClicks(field, QString(c));
        }
        scanNow += 500;
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The developer code given; the developer page then (its check is a slow hash by design).
    zt_app_shell::DeveloperPage* enterDeveloperCode() {
        enterCode(kDeveloperCode);
        auto* page = roadWaitFor<zt_app_shell::DeveloperPage>(30000);
        if (!page) {
            auto* error = roadShownNamed<QLabel>(QStringLiteral("developerPasswordError"));
            ADD_FAILURE() << "no developer page; error: " << (error ? error->text().toStdString() : std::string("none"));
        }
        return page;
    }
    // The developer shortcut (Control+Shift+0) on the focused page, then the code.
    zt_app_shell::DeveloperPage* openDeveloperPageByShortcut() {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(scope);
        QTest::keyClick(focus, Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier);
        return enterDeveloperCode();
    }
    // A row of the developer page, by the keyboard.
    void enterRow(zt_app_shell::DeveloperPage* page, const char* row) {
        auto* widget = page->findChild<QWidget*>(QString::fromLatin1(row));
        ASSERT_NE(widget, nullptr) << row;
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A cash sale of the grid's first priced product, to its success page or its refusal.
    void sellOne(BillingPage* billing) {
        BillingStateHolders& holders = billing->pageState().holders();
        qint64 id = 0;
        for (const zt_core::Product& product : *holders.products().products()) {
            if (product.price > 0 && id == 0) id = product.id;
        }
        ASSERT_NE(id, 0) << "no priced product on the grid";
        QTest::mouseClick(billing->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(id)), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return holders.calculateCart().state().amountDetail.total() > 0; }))
            << roadTrace();
        PaymentPage* payment = roadProceedToPayment(billing);
        ASSERT_NE(payment, nullptr) << roadTrace();
        ASSERT_NO_FATAL_FAILURE(roadPayCash(payment));
    }
    static qint64 unsent() { return roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"); }
};

TEST_F(ManagerRoadDeveloperTest, CaptureFromTheLoginLogoRecordsTheSaleMaskedAndTheSyncReportRetriesARefusedSale) {
    // 1. At the login, five taps on the logo ask for the developer code; the
    //    page it opens switches network capture on, by the keyboard.
    showProgramRoot(1280, 800);
    clock.advance(1000);  // the splash's session check
    ASSERT_TRUE(roadWaitRoute(QStringLiteral("/login"))) << roadTrace();
    auto* flow = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
    ASSERT_NE(flow, nullptr);
    if (!flow->loginPage()) flow->getStartedButton()->click();
    QWidget* logo = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (logo = roadShownNamed<QWidget>(QStringLiteral("loginDeveloperTrigger"))) != nullptr;
    })) << roadTrace();
    for (int tap = 0; tap < 4; ++tap) QTest::mouseClick(logo, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(roadShownNamed<QLineEdit>(QStringLiteral("developerPasswordField")), nullptr) << "four taps ask nothing";
    QTest::mouseClick(logo, Qt::LeftButton);
    zt_app_shell::DeveloperPage* developer = enterDeveloperCode();
    ASSERT_NE(developer, nullptr) << roadTrace();
    auto* capture = developer->findChild<QCheckBox*>(QStringLiteral("developerSwitch_enable_chucker"));
    ASSERT_NE(capture, nullptr);
    ASSERT_FALSE(capture->isChecked()) << "capture is off on a new terminal";
    capture->setFocus(Qt::TabFocusReason);
    QTest::keyClick(capture, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return zt_app_shell::DeveloperPage::isChuckerEnabled(); }));
    roadShot("mgr7a_developer_capture_on");
    zt_core::AppNavigator::pop(developer);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<zt_app_shell::DeveloperPage>() == nullptr; }));

    // 2. The day's start and a cash sale, booked.
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    // The program's window names its navigator to the app manager, whose
    // developer shortcut opens the dialog on its current page.
    zt_app_shell::AppManager::instance().setNavigatorKey(rodi::rodiRouter()->navigator());
    BillingPage* billing = openBillingThroughCounter();
    ASSERT_NE(billing, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(sellOne(billing));
    ASSERT_TRUE(roadWaitSaved(billing->pageState().holders().createOrder()))
        << roadSaveFailure(billing->pageState().holders().createOrder());
    ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 1u; }, 30000)) << roadTrace();
    const QString token = zt_auth::SessionManager::instance().token().value_or(QString());
    ASSERT_FALSE(token.isEmpty());

    // 3. Control+Shift+0 asks for the code again; the inspector lists the sale's
    //    post, and its detail shows the token masked.
    developer = openDeveloperPageByShortcut();
    ASSERT_NE(developer, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(enterRow(developer, "developerOpenInspector"));
    auto* inspector = roadWaitFor<zt_app_shell::NetworkInspectorPage>();
    ASSERT_NE(inspector, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !inspector->isLoading(); }));
    const std::vector<zt_core::NetworkCall> calls = inspector->visibleCalls();
    int orderRow = -1;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].method == u"POST" && calls[i].path.endsWith(u"/order") && orderRow < 0) orderRow = static_cast<int>(i);
    }
    ASSERT_GE(orderRow, 0) << "the sale's post was captured; calls: " << calls.size();
    const zt_core::NetworkCall& sale = calls[orderRow];
    EXPECT_EQ(sale.statusCode.value_or(0) / 100, 2);
    for (const auto& [name, value] : sale.requestHeaders) {
        EXPECT_FALSE(value.contains(token)) << name.toStdString() << " carries the token in the clear";
    }
    EXPECT_FALSE(sale.requestBody.value_or(QString()).contains(token));
    roadShot("mgr7b_inspector");
    auto* list = inspector->findChild<QListView*>(QStringLiteral("inspectorCalls"));
    ASSERT_NE(list, nullptr);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(orderRow, 0));
    QTest::keyClick(list, Qt::Key_Return);
    auto* detail = roadWaitFor<zt_app_shell::NetworkInspectorDetailPage>();
    ASSERT_NE(detail, nullptr) << roadTrace();
    QStringList headers;
    for (auto* line : detail->findChildren<QLabel*>(QStringLiteral("requestTab_header"))) headers << line->text();
    const QStringList authorization = headers.filter(QStringLiteral("Authorization"), Qt::CaseInsensitive);
    ASSERT_EQ(authorization.size(), 1) << headers.join(u'|').toStdString();
    EXPECT_TRUE(authorization[0].contains(QStringLiteral("***"))) << authorization[0].toStdString();
    for (auto* label : detail->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().contains(token)) << label->objectName().toStdString() << " shows the token";
    }
    roadShot("mgr7c_inspector_sale");
    zt_core::AppNavigator::pop(detail);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<zt_app_shell::NetworkInspectorDetailPage>() == nullptr; }));
    QTest::keyClick(inspector, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<zt_app_shell::NetworkInspectorPage>() == nullptr; }));
    zt_core::AppNavigator::pop(developer);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<zt_app_shell::DeveloperPage>() == nullptr; }));

    // 4. The next sale refused by the back office: kept, unsent.
    billing = nextSale(billing);
    ASSERT_NE(billing, nullptr) << roadTrace();
    office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
    ASSERT_NO_FATAL_FAILURE(sellOne(billing));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return roadShown<OrderCreationErrorDialog>() != nullptr || roadShown<OrderSuccessPage>() != nullptr;
    }, 30000)) << roadTrace();
    if (auto* failure = roadShown<OrderCreationErrorDialog>()) {
        QTest::keyClick(failure, Qt::Key_Escape);  // back: the sale is kept for the outbox
        ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<OrderCreationErrorDialog>() == nullptr; })) << roadTrace();
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return unsent() == 1; })) << unsent();
    EXPECT_EQ(office->state().orders.size(), 1u) << "the refused sale is not booked";

    // 5. The sync report shows it failed; the fault cleared, "Retry now" books it once.
    developer = openDeveloperPageByShortcut();
    ASSERT_NE(developer, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(enterRow(developer, "developerSyncReport"));
    auto* report = roadWaitFor<zt_app_shell::SyncReportPage>();
    ASSERT_NE(report, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->model()->hasDelivered(); })) << roadTrace();
    // The row of the first task of that status; -1 when none.
    const auto rowOf = [&](zt_app_shell::SyncTaskStatus status) {
        for (int row = 0; row < report->model()->rowCount(); ++row) {
            if (zt_app_shell::syncTaskStatusOf(report->model()->task(row)) == status) return row;
        }
        return -1;
    };
    int failed = -1;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (failed = rowOf(zt_app_shell::SyncTaskStatus::failed)) >= 0; }, 30000))
        << "the refused sale is not shown failed; rows: " << report->model()->rowCount();
    const QString key = report->model()->task(failed).idempotencyKey;
    // The list takes the keys: the row chosen, its card is the live one.
    report->list()->setFocus(Qt::TabFocusReason);
    report->list()->setCurrentIndex(report->model()->index(failed));
    QCoreApplication::processEvents();
    zt_app_shell::SyncTaskCard* card = nullptr;
    for (auto* live : report->findChildren<zt_app_shell::SyncTaskCard*>()) {
        if (live->isVisible() && live->idempotencyKey() == key) card = live;
    }
    ASSERT_NE(card, nullptr) << key.toStdString();
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("syncTaskBadge"))->text(), QStringLiteral("FAILED"));
    roadShot("mgr7d_sync_report_failed");
    office->clearFaults();
    ASSERT_TRUE(card->retryButton()->isEnabled());
    card->retryButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->retryButton(), Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return unsent() == 0; }, 30000)) << unsent();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 2u; }, 30000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rowOf(zt_app_shell::SyncTaskStatus::failed) < 0; }))
        << "no task is shown failed any more";
    roadShot("mgr7e_sync_report_synced");
    EXPECT_TRUE(office->findings().empty()) << office->findingsText().toStdString();
}

TEST_F(ManagerRoadDeveloperTest, TheApiTesterOpensInItsWindowAndASupportCodeSetThereOpensTheSupportPageWhoseCopyAllIsRead) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    zt_app_shell::AppManager::instance().setNavigatorKey(rodi::rodiRouter()->navigator());
    const QString token = zt_auth::SessionManager::instance().token().value_or(QString());
    ASSERT_FALSE(token.isEmpty());

    // 1. The API tester from the developer page, the categories' endpoint
    //    offered and the token hidden; its GET by the keyboard reaches the
    //    back office the shell is configured with, under the session's token.
    zt_app_shell::DeveloperPage* developer = openDeveloperPageByShortcut();
    ASSERT_NE(developer, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(enterRow(developer, "developerApiTester"));
    auto* tester = roadWaitFor<zt_app_shell::ApiTesterPage>();
    ASSERT_NE(tester, nullptr) << roadTrace();
    auto* endpoint = tester->findChild<QLineEdit*>(QStringLiteral("apiTesterEndpoint"));
    ASSERT_NE(endpoint, nullptr);
    EXPECT_EQ(endpoint->text(), QStringLiteral("/v1/merchant/{storeId}/categories"));
    EXPECT_EQ(tester->findChild<QLineEdit*>(QStringLiteral("apiTesterToken"))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(tester->findChild<QLineEdit*>(QStringLiteral("apiTesterBaseUrl"))->text(), office->baseUrl().toString());
    const std::size_t asked = office->requests("GET", QStringLiteral("v1/merchant/*/categories")).size();
    endpoint->setFocus();
    QTest::keyClick(endpoint, Qt::Key_Return);
    QLabel* status = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        status = tester->findChild<QLabel*>(QStringLiteral("apiTesterStatus"));
        return status && status->isVisible() && !status->text().isEmpty();
    }, 15000)) << roadTrace();
    EXPECT_EQ(status->text(), QStringLiteral("Status: 200 OK"));
    const auto sent = office->requests("GET", QStringLiteral("v1/merchant/*/categories"));
    ASSERT_EQ(sent.size(), asked + 1) << "one request for one Enter";
    EXPECT_TRUE(sent.back().path.endsWith(QLatin1String("merchant/11/categories"))) << sent.back().path.toStdString();
    EXPECT_EQ(sent.back().header("Authorization"), QByteArray("Bearer ") + token.toUtf8());
    EXPECT_NE(tester->findChild<QPlainTextEdit*>(QStringLiteral("apiTesterResponse"))->toPlainText().indexOf(u'['), -1)
        << "the categories shown";
    roadShot("mgr7f_api_tester");
    expectLabelsWhole(tester, "the tester's answer");
    // "Open in window": this build's program as the window's own process,
    // handed the session's values.
    rodi::apiTesterWindowProgram() = QStringLiteral(CFD_WINDOW_PROGRAM);
    auto* inWindow = tester->findChild<QAbstractButton*>(QStringLiteral("apiTesterOpenWindow"));
    ASSERT_NE(inWindow, nullptr) << "the program opens the tester in a window of its own";
    inWindow->setFocus();
    QTest::keyClick(inWindow, Qt::Key_Space);
    EXPECT_TRUE(zt_testing::spinUntil([] { return rodi::openApiTesterWindowCount() == 1; }, 60000))
        << "the tester's window did not come up";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<zt_app_shell::ApiTesterPage>() == nullptr; }));

    // 2. A support code set on the developer page, typed twice.
    developer = roadWaitFor<zt_app_shell::DeveloperPage>();
    ASSERT_NE(developer, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(enterRow(developer, "developerSupportCode"));
    const QString supportCode = QStringLiteral("help@desk2026");
    QLineEdit* first = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (first = roadShownNamed<QLineEdit>(QStringLiteral("supportCodeField"))) != nullptr;
    })) << roadTrace();
    first->setFocus();
    QTest::keyClicks(first, supportCode);
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), supportCode);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<QWidget>(QStringLiteral("supportCodeDialog")) == nullptr; },
                                      30000))
        << roadTrace();
    EXPECT_TRUE(zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->containKey("support_access_code_hash"));
    zt_core::AppNavigator::pop(developer);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<zt_app_shell::DeveloperPage>() == nullptr; }));

    // 3. The home's account pop-up: "Support" asks for the support code; the
    //    developer's code does not open it, the support code does.
    const auto openSupportEntry = [&] {
        QWidget* chip = roadWaitNamed("homeStoreChip");
        ASSERT_NE(chip, nullptr) << roadTrace();
        QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(chip->width() / 2, chip->height() / 2));
        QWidget* popup = roadWaitNamed("optionDropdownHome");
        ASSERT_NE(popup, nullptr) << roadTrace();
        QPushButton* entry = nullptr;
        for (auto* button : popup->findChildren<QPushButton*>()) {
            if (button->property("entry").toString() == u"Support") entry = button;
        }
        ASSERT_NE(entry, nullptr);
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_Space);
    };
    ASSERT_NO_FATAL_FAILURE(openSupportEntry());
    ASSERT_NO_FATAL_FAILURE(enterCode(kDeveloperCode));
    auto* refusal = roadShownNamed<QLabel>(QStringLiteral("developerPasswordError"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (refusal = roadShownNamed<QLabel>(QStringLiteral("developerPasswordError"))) != nullptr;
    }, 30000)) << roadTrace();
    EXPECT_EQ(refusal->text(), QStringLiteral("Invalid Password"));
    EXPECT_EQ(roadShown<zt_app_shell::SupportPage>(), nullptr) << "the developer code never opens the support page";
    ASSERT_NO_FATAL_FAILURE(enterCode(supportCode));
    auto* support = roadWaitFor<zt_app_shell::SupportPage>(30000);
    ASSERT_NE(support, nullptr) << roadTrace();
    roadShot("mgr7g_support_page");

    // 4. "Copy all": the report read back from the clipboard, the token not in it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    auto* copyAll = support->findChild<QWidget*>(QStringLiteral("supportCopyAll"));
    ASSERT_NE(copyAll, nullptr);
    copyAll->setFocus();
    QTest::keyClick(copyAll, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([] { return QApplication::clipboard()->text() != u"before"; }));
    const QString report = QApplication::clipboard()->text();
    EXPECT_TRUE(report.startsWith(QStringLiteral("Sellory Support Information\n"))) << report.left(80).toStdString();
    for (const char* line : {"\nStore: Demo Retail\n", "\nStore ID: 11\n", "\nDB Version: "}) {
        EXPECT_TRUE(report.contains(QString::fromLatin1(line))) << line << " in\n" << report.toStdString();
    }
    EXPECT_FALSE(report.contains(token)) << "the report names no token";
    EXPECT_TRUE(office->findings().empty()) << office->findingsText().toStdString();
}

TEST_F(ManagerRoadDeveloperTest, TwoLogFilesAreSentFromTheSettingsOneRequestEach) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    BillingPage* billing = openBillingThroughCounter();
    ASSERT_NE(billing, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(roadDrawerEntry("billingDrawerButton", "Settings", QStringLiteral("General Settings")));
    auto* hub = roadWaitFor<HardwareSettingPage>();
    ASSERT_NE(hub, nullptr) << roadTrace();
    QWidget* entry = nullptr;
    for (auto* row : hub->findChildren<QWidget*>(QStringLiteral("hardwareEntry"))) {
        if (row->property("entryTitle").toString() == u"Manage & Send Logs to Server") entry = row;
    }
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton);
    auto* logs = roadWaitFor<zt_app_shell::LocalLogsPage>();
    ASSERT_NE(logs, nullptr) << roadTrace();
    const auto listed = [&] {
        const auto* loaded = std::get_if<zt_app_shell::LogManagementLoaded>(&logs->cubit()->state());
        return loaded ? static_cast<int>(loaded->files.size()) : -1;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return listed() >= 0; })) << roadTrace();
    // The day's log is there; a snapshot of the database makes a second file.
    const int before = listed();
    auto* snapshot = logs->findChild<QPushButton*>(QStringLiteral("localLogsExportSnapshot"));
    ASSERT_NE(snapshot, nullptr);
    snapshot->setFocus();
    QTest::keyClick(snapshot, Qt::Key_Space);
    QWidget* tables = roadWaitNamed("snapshotTablesDialog");
    ASSERT_NE(tables, nullptr) << roadTrace();
    auto* exportData = tables->findChild<QPushButton*>(QStringLiteral("snapshotTablesExport"));
    ASSERT_NE(exportData, nullptr);
    exportData->setFocus();
    QTest::keyClick(exportData, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return listed() == before + 1; }, 30000)) << listed() << " after " << before;
    ASSERT_GE(listed(), 2) << "the day's log file and the snapshot";

    // Two ticked by Space, sent after the question: one request each.
    QStringList ticked;
    for (auto* box : logs->findChildren<QCheckBox*>(QStringLiteral("logFileCheck"))) {
        if (box->isVisible() && ticked.size() < 2) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            ticked << box->accessibleName();
        }
    }
    ASSERT_EQ(ticked.size(), 2);
    auto* upload = logs->findChild<QPushButton*>(QStringLiteral("localLogsUpload"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return upload->isVisible(); }));
    EXPECT_EQ(upload->text(), QStringLiteral("Upload (2)"));
    roadShot("mgr7h_logs_ticked");
    office->clearRequests();
    upload->setFocus();
    QTest::keyClick(upload, Qt::Key_Return);
    QAbstractButton* confirm = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (auto* b : scope->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && b->property("ztRole").toString() == u"confirmConfirm") confirm = b;
        }
        return confirm != nullptr;
    })) << roadTrace();
    QTest::mouseClick(confirm, Qt::LeftButton);
    const QString endpoint = QStringLiteral("v1/merchant/*/createDeviceLogs");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("Successfully uploaded 2 file(s)")); }, 30000))
        << snackBars().join(u'|').toStdString();
    const auto sent = office->requests("POST", endpoint);
    ASSERT_EQ(sent.size(), 2u) << "one request per file";
    // Each file goes as a copy of its own ("temp_upload_<time>.<its ending>").
    QStringList sentEndings;
    QStringList tickedEndings;
    for (const auto& request : sent) {
        const QByteArray marker = "filename=\"";
        const qsizetype at = request.body.indexOf(marker);
        ASSERT_GE(at, 0);
        const QByteArray name = request.body.mid(at + marker.size(), request.body.indexOf('"', at + marker.size()) - at - marker.size());
        sentEndings << QString::fromUtf8(name).section(u'.', -1);
    }
    for (const QString& name : ticked) tickedEndings << name.section(u'.', -1);
    sentEndings.sort();
    tickedEndings.sort();
    EXPECT_EQ(sentEndings, tickedEndings) << "each ticked file sent once";
    roadShot("mgr7i_logs_sent");
    EXPECT_TRUE(office->findings().empty()) << office->findingsText().toStdString();
}

// A cash sale the back office refuses for a reason no resend changes (inside
// a 200): kept, then stopped by the outbox with the reason. The sync report
// shows it "FAILED", "refused, not retried", and its "Retry now" stays on;
// once the back office is mended the cashier's "Retry now" books it once.
TEST_F(ManagerRoadDeveloperTest, ASaleRefusedForGoodIsBookedOnceByTheSyncReportsRetryOnceTheBackOfficeIsMended) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    zt_app_shell::AppManager::instance().setNavigatorKey(rodi::rodiRouter()->navigator());
    BillingPage* billing = openBillingThroughCounter();
    ASSERT_NE(billing, nullptr) << roadTrace();
    const QString reason = QStringLiteral("The store is closed for billing");
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/order"), 200,
                                                   QByteArray(R"({"status":false,"message":")") + reason.toUtf8() +
                                                       QByteArray(R"("})")));
    ASSERT_NO_FATAL_FAILURE(sellOne(billing));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return roadShown<OrderCreationErrorDialog>() != nullptr || roadShown<OrderSuccessPage>() != nullptr;
    }, 30000)) << roadTrace();
    if (auto* failure = roadShown<OrderCreationErrorDialog>()) {
        QTest::keyClick(failure, Qt::Key_Escape);  // back: the sale is kept for the outbox
        ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<OrderCreationErrorDialog>() == nullptr; })) << roadTrace();
    }
    const auto stopped = [] {
        return roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0 AND retry_count < 0");
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return stopped() == 1; }, 30000)) << unsent();
    EXPECT_TRUE(office->state().orders.empty()) << "the refused sale is not booked";

    zt_app_shell::DeveloperPage* developer = openDeveloperPageByShortcut();
    ASSERT_NE(developer, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(enterRow(developer, "developerSyncReport"));
    auto* report = roadWaitFor<zt_app_shell::SyncReportPage>();
    ASSERT_NE(report, nullptr) << roadTrace();
    int row = -1;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (int r = 0; report->model()->hasDelivered() && r < report->model()->rowCount(); ++r) {
            if (zt_app_shell::isSyncTaskRefusedForGood(report->model()->task(r))) row = r;
        }
        return row >= 0;
    }, 30000)) << roadTrace();
    const QString key = report->model()->task(row).idempotencyKey;
    report->list()->setFocus(Qt::TabFocusReason);
    report->list()->setCurrentIndex(report->model()->index(row));
    QCoreApplication::processEvents();
    zt_app_shell::SyncTaskCard* card = nullptr;
    for (auto* live : report->findChildren<zt_app_shell::SyncTaskCard*>()) {
        if (live->isVisible() && live->idempotencyKey() == key) card = live;
    }
    ASSERT_NE(card, nullptr) << key.toStdString();
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("syncTaskBadge"))->text(), QStringLiteral("FAILED"));
    EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("syncTaskFacts"))->text().contains(QStringLiteral("refused, not retried")));
    EXPECT_TRUE(card->retryButton()->isEnabled()) << "a stopped sale offers its retry";
    roadShot("mgr7s_sync_report_stopped");

    office->clearFaults();
    card->retryButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->retryButton(), Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return unsent() == 0; }, 30000)) << unsent();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 1u; }, 30000));
    settle(500);
    EXPECT_EQ(office->state().orders.size(), 1u) << "booked once";
    EXPECT_EQ(office->state().orders.count(key), 1u) << "under the sale's own id";
    roadShot("mgr7t_sync_report_stopped_booked");
    EXPECT_TRUE(office->findings().empty()) << office->findingsText().toStdString();
}
