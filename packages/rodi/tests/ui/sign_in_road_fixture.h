#pragma once

#include <memory>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "rodi_ui_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/services/network_guard.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_core/models/store/store_response.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_network/config/network_module.h"
#include "zt_websocket/config/web_socket_module.h"

// The application initialised on the test's machine with its REST clients
// and its realtime channel pointed at the back-office simulator on loopback,
// the repositories registered, the demo chain's retail store and device 7 as
// the session's, a live token, and a network the test switches on and off.
class SignInRoadTest : public RodiUiTest {
protected:
    void SetUp() override {
        // The simulator listens first: the shell is given the back office
        // its clients reach, as the program's configuration gives both one
        // address (the developer page, the API tester and the inspector's
        // replay ask the shell where the back office is).
        office = std::make_unique<backoffice_sim::BackOffice>(backOfficeOptions());
        QString error;
        ASSERT_TRUE(office->start(&error)) << error.toStdString();
        backOfficeUrl = office->baseUrl().toString();
        RodiUiTest::SetUp();
        reachBackOffice(office->baseUrl().toString(), office->wsPort(), backOfficeOptions().aggregatorAuthorization);
        useLiveSession(QStringLiteral("tok-sign-in-road"));
    }
    // What the program's start provides from its configuration, with the
    // back office's addresses: the REST clients (each service under
    // `baseUrl`, the aggregator's calls with the value the simulator was
    // started with, as scripts/run gives both sides), the realtime channel
    // "/ws" on its websocket port (a plain scheme, as in the "dev"
    // environment); then the repositories and the network guard over the
    // switchable connectivity.
    void reachBackOffice(const QString& baseUrl, int wsPort, const QByteArray& aggregatorAuthorization) {
        zt_network::NetworkModuleSettings network;
        network.baseUrl = baseUrl;
        network.pineLabsBaseUrl = network.baseUrl + QStringLiteral("terminal/");
        network.tavoroBaseUrl = network.baseUrl + QStringLiteral("tavoro/");
        network.postalBaseUrl = network.baseUrl + QStringLiteral("postal/api/");
        if (!aggregatorAuthorization.isEmpty()) network.aggregatorAuthorization = QString::fromLatin1(aggregatorAuthorization);
        network.deviceInfo = manager().deviceInfo();
        network.preferences = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        network.secrets = zt_auth::SessionSecretStore::shared();
        zt_testing::await(zt_network::NetworkModule(network).provide());
        zt_websocket::WebSocketModuleSettings socket;
        socket.scheme = QStringLiteral("ws");
        socket.host = QStringLiteral("127.0.0.1:%1").arg(wsPort);
        socket.path = QStringLiteral("/ws");
        socket.environment = QStringLiteral("dev");
        socket.accessToken = [] { return zt_auth::SessionManager::instance().token().value_or(QString()); };
        zt_testing::await(zt_websocket::WebSocketModule(socket).provide());
        zt_testing::await(zt_data_source::RepositoryModule(zt_core::CoreDependencyInjection::locator()).provide());
        auto online = this->online;
        connectivity = std::make_shared<zt_core::InterfaceWatcherSource>(
            [online] { return *online ? zt_core::ConnectivityKinds{zt_core::ConnectivityKind::ethernet}
                                      : zt_core::ConnectivityKinds{zt_core::ConnectivityKind::none}; },
            60000);
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::NetworkGuard>(
            std::make_shared<zt_core::NetworkGuard>(connectivity));
        zt_auth::GetShiftManagementSettingCubit::setDefaultWait([]() -> QCoro::Task<void> { co_return; });
    }
    // The demo chain's retail store and device 7 as the session's, under a
    // token the simulator knows for an hour.
    void useLiveSession(const QString& token) {
        office->state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        auto& session = zt_auth::SessionManager::instance();
        session.setToken(token);
        session.setChainID(3);
        session.setStoreID(11);
        session.setStoreName(QStringLiteral("Demo Retail"));
        session.setDeviceId(QStringLiteral("7"));
    }
    void TearDown() override {
        closeRoot();
        zt_auth::GetShiftManagementSettingCubit::setDefaultWait({});
        if (office) backoffice_sim::testing::expectNoFindings(*office);
        office.reset();
        RodiUiTest::TearDown();
    }

    // The simulator's options: ten demo products unless a fixture wants more.
    virtual backoffice_sim::BackOfficeOptions backOfficeOptions() const {
        backoffice_sim::BackOfficeOptions options;
        options.products = 10;
        return options;
    }

    // A root whose app-wide holders include the open shift, as the program's.
    zt_app_shell::AppScope& showSignInRoot(int width = 1280, int height = 800) {
        rodi::RodiRouter* router = rodi::rodiRouter();
        return showScope({zt_app_shell::ztBlocFactory<zt_auth::OpenShiftCubit>([] { return new zt_auth::OpenShiftCubit(); })},
                         [router](zt_app_shell::AppScope& s) { return router->buildRootNavigator(s); }, width, height);
    }

    // A stand-in sale page on the signed-in root, for opening the pages a
    // sale opens: "/dashboard" first, then the page pushed as "/billing".
    QWidget* saleHostPage(int width = 1280, int height = 800) {
        showSignInRoot(width, height);
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("saleHost"));
        navigator().pushPage(page, QStringLiteral("/billing"));
        QCoreApplication::processEvents();
        return page;
    }
    // The last visible widget of that name under the root, waited for; a
    // widget hidden again meanwhile does not count. A wait of a second or more
    // stretches to the patient guard, so a check that something stays hidden
    // passes a window below a second.
    template <typename W>
    W* shown(const char* name, int ms = 5000) {
        W* found = nullptr;
        zt_testing::spinUntil([&] {
            found = nullptr;
            for (W* w : scope->findChildren<W*>(QString::fromLatin1(name))) {
                if (w->isVisible()) found = w;
            }
            return found != nullptr;
        }, ms);
        return found;
    }

    // The store's staff as the staff download stores them (Admin "1234",
    // Anna "2468", Meera inactive), and the store's own row.
    static void downloadStaff() {
        const auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
        const zt_core::UserResponse staff = zt_testing::await(users->getEmployeeFromNetwork(11));
        zt_testing::await(users->insetUsers(staff.employeesList));
        const auto stores = zt_core::CoreDependencyInjection::inject<zt_data_source::StoreRepository>();
        const zt_core::StoreResponse store = zt_testing::await(stores->getStoreFromNetwork(11));
        for (const auto& row : store.data) zt_testing::await(stores->insertStore(row));
    }
    // The permission `name` under `id`, its own flag off, so the staff's
    // grants decide who holds it (Admin holds 1-4, the others 1 alone).
    static void storeGrantedPermission(qint64 id, const QString& name) {
        zt_core::PermissionDTO permission;
        permission.permissionID = id;
        permission.permissionName = name;
        permission.displayName = name;
        permission.permissionForOrg = QStringLiteral("store");
        permission.isActive = 0;
        const auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
        zt_testing::await(users->insertPermissions({permission}));
    }
    qint64 loginStatusOf(const QString& userName) {
        const auto employees = zt_core::CoreDependencyInjection::inject<zt_database::EmployeeDao>();
        for (const auto& row : zt_testing::await(employees->getAll())) {
            if (row.userName == userName) return row.loginStatus;
        }
        return -1;
    }

    // The first visible widget of that name under `in`, now.
    template <typename W = QPushButton>
    W* child(QWidget* in, const QString& name) {
        for (W* w : in->findChildren<W*>(name)) {
            if (w->isVisible()) return w;
        }
        return nullptr;
    }
    // Clicks the first visible widget of that name under `in`, waited for: a
    // pane filled after its list (the selected row's detail) comes a moment later.
    void click(QWidget* in, const QString& name) {
        QWidget* w = nullptr;
        zt_testing::spinUntil([&] { return (w = child<QWidget>(in, name)) != nullptr; });
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The root, settled, as a screenshot of that name.
    void shoot(const char* name, int settleMs = 80) {
        settle(settleMs);
        scope->grab().save(screenshotPath(QString::fromLatin1(name)));
    }

    // The texts of the snack bars shown in the root now.
    QStringList snackBars() const {
        QStringList texts;
        for (QLabel* bar : scope->findChildren<QLabel*>(QStringLiteral("snackBar"))) texts << bar->text();
        return texts;
    }
    QWidget* visibleOverlay(const char* name) const {
        for (QWidget* overlay : scope->findChildren<QWidget*>(QString::fromLatin1(name))) {
            if (overlay->isVisible()) return overlay;
        }
        return nullptr;
    }
    void setOnline(bool value) {
        *online = value;
        connectivity->poll();
    }
    static void settle(int ms = 50) { zt_testing::spinFor(ms); }

    std::unique_ptr<backoffice_sim::BackOffice> office;
    std::shared_ptr<bool> online = std::make_shared<bool>(true);
    std::shared_ptr<zt_core::InterfaceWatcherSource> connectivity;
};
