/*
 * Runs widget tests against a started back-office simulator: it signs a terminal in over the API
 * service, then shows a window whose navigator holds an empty home page. Tests built on it open
 * pages through that navigator, find widgets by object name, drive them by key or mouse, and spin
 * the event loop until the expected state appears. The clock and the snack bar hook are
 * process-wide and hold a pointer to the fixture, so TearDown must clear them before the fixture
 * goes.
 */
#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "shell_test_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/core/demo_data.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/session/client_info.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_network/data/network/api_service.h"
#include "zt_widgets/tests/widgets_fixture.h"
#include "zt_widgets/widgets/vexal_alert.h"

// A terminal of the demo chain signed in at the simulator, the program's
// database file and outbox (the sync module's engine with its order
// handler), the system clock set by the test, and a window with the router's
// navigator. Snack bars are collected.
class SyncReportFixture : public ShellTest {
protected:
    void SetUp() override {
        sim = std::make_unique<backoffice_sim::BackOffice>();
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        // The address exists only once the simulator has started, and it must be stored before the
        // base SetUp runs.
        backOfficeUrl = sim->baseUrl().toString();
        ShellTest::SetUp();
        zt_widgets::setUiTimersForTesting(timers);
        zt_testing::await(manager().initialize({"en"}, {}));
        prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        signIn();
        clockOffsetSecs = 0;
        // The offset is read at each call, so a test moves time just by assigning it: 120 puts
        // now() two minutes ahead, and the clock keeps ticking from there.
        zt_core::DateTimeUtils::setClock([this] { return QDateTime::currentDateTime().addSecs(clockOffsetSecs); });
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType type,
                                              bool, bool, int) { snacks.push_back({title, type}); };
        window.resize(1280, 720);
        auto* layout = new QVBoxLayout(&window);
        // Without margins the navigator fills the window, so a page gets the full width a test
        // asks for.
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
    // The window and its pages are still alive here; they go later, with the fixture's members.
    void TearDown() override {
        zt_widgets::VexalAlertManager::removeAll();
        zt_core::snackBarAlertHook() = nullptr;
        zt_core::DateTimeUtils::setClock(nullptr);
        zt_core::DeveloperAccessCode::resetSharedForTesting();
        zt_widgets::setUiTimersForTesting(nullptr);
        sim.reset();
        ShellTest::TearDown();
    }

    // The terminal's token, and its chain and store unless told otherwise.
    void signIn(bool withChain = true, bool withStore = true) {
        const auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
        zt_core::GenerateTokenRequest grant;
        grant.client_id = QStringLiteral("sellory-demo-client");
        grant.client_secret = QStringLiteral("sellory-demo-secret");
        const auto token = zt_testing::await(api->generateToken(grant));
        ASSERT_TRUE(token.succeeded);
        zt_core::ClientInfo client;
        client.client_id = grant.client_id;
        client.client_secret = grant.client_secret;
        auto& session = zt_auth::SessionManager::instance();
        session.setClientInfo(client);
        session.setToken(token.data->access_token);
        // False only skips the setter, so a chain or store the session already holds is left as it
        // is.
        if (withChain) session.setChainID(backoffice_sim::DemoData::kChainId);
        if (withStore) session.setStoreID(kStore);
    }

    // The shown widget of that name, else the last one made.
    template <typename T = QWidget>
    T* named(const QString& name) const {
        // Several widgets can share a name, so the list is walked from its end. The hidden
        // fallback lets a test inspect a widget that is not shown; null means there is none.
        const QList<T*> all = window.findChildren<T*>(name);
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if ((*it)->isVisible()) return *it;
        }
        return all.isEmpty() ? nullptr : all.back();
    }
    // named() may fall back to a hidden widget, so visibility is checked again. Null therefore
    // also means closed, which tests use to wait for a dialog to go.
    QWidget* overlay(const QString& name) const {
        QWidget* found = named(name);
        return found && found->isVisible() ? found : nullptr;
    }
    bool waitOverlay(const QString& name, int ms = 5000) {
        return zt_testing::spinUntil([&] { return overlay(name) != nullptr; }, ms);
    }
    // The confirmation's confirming button.
    QAbstractButton* confirmButton() const {
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
            if (b->isVisible() && b->property("ztRole").toString() == QLatin1String("confirmConfirm")) return b;
        }
        return nullptr;
    }
    QString labelText(const QString& name) const {
        // A missing label reads as empty text, the same as a label that has none.
        auto* label = named<QLabel>(name);
        return label ? label->text() : QString();
    }
    static bool labelWhole(const QLabel* label) {
        if (!label || !label->isVisible()) return false;
        const QFontMetrics metrics = label->fontMetrics();
        if (!label->wordWrap()) return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width();
        // Wrapped text is laid out in the label's own width with ample height, and only the height
        // is compared, with one pixel to spare: text needing 48 fits a label 47 high, but not one
        // 46 high.
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 10000), Qt::TextWordWrap,
                                                  label->text());
        return needed.height() <= label->contentsRect().height() + 1;
    }
    bool snacked(const QString& title) const {
        for (const auto& s : snacks) {
            if (s.title == title) return true;
        }
        return false;
    }
    static QString shotPath(const QString& name) {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + name;
    }
    void save(const QString& name) {
        // Pending layout and paint events run first, so the picture shows the settled state.
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.grab().save(shotPath(name)));
    }
    void resizeTo(int width, int height = 720) {
        window.resize(width, height);
        zt_testing::spinUntil([&] { return window.width() == width; }, 2000);
        QCoreApplication::processEvents();
    }
    // Space on a widget, as the keyboard presses it.
    static void press(QWidget* button) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }
    static void enter(QWidget* button) {
        // Kept apart from press() because Qt buttons do not treat Return and Space alike.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
    }
    // Tabs from `from` until `target` has the focus; false after `limit` steps.
    bool tabTo(QWidget* from, QWidget* target, int limit = 60) {
        from->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < limit; ++i) {
            if (QApplication::focusWidget() == target) return true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Checks where the last Tab landed: with a limit of 2, a target two steps away is found
        // here, not in the loop.
        return QApplication::focusWidget() == target;
    }

    static constexpr int kStore = 11;
    struct Snack {
        QString title;
        zt_core::AlertType type;
    };
    std::unique_ptr<backoffice_sim::BackOffice> sim;
    std::shared_ptr<zt_core::AppPreference> prefs;
    std::shared_ptr<zt_widgets::testing::ManualUiTimers> timers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
    // Grows in order of arrival through the whole test, so snacked() also matches earlier ones
    // unless the test clears it.
    std::vector<Snack> snacks;
    qint64 clockOffsetSecs = 0;
    QWidget window;
    // Owned by the window, its Qt parent.
    zt_core::Navigator* navigator = nullptr;
};
