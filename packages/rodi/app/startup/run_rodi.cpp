#include "rodi/app/startup/run_rodi.h"

#include <QPointer>

#include "rodi/app/ui/billing/e_way_form_page.h"
#include "rodi/app/ui/payment/refund_payment_hooks.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/cart/widgets/bundle_info_dialog.h"
#include "rodi/app/ui/cart/widgets/cart_tile.h"
#include "rodi/app/config/rodi_services_module.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/orders/credit_settlement/credit_settlement_posting.h"
#include "rodi/domain/orders/sales_order_posting.h"
#include "rodi/domain/sales_documents/sales_order/process_return_posting.h"
#include "rodi/domain/customers/add_balance_cubit.h"
#include "rodi/domain/print_helper/cash_declaration_printing.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/dedo_dodi_table_sync_cubit.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/app/secondary/customer_display_route_observer.h"
#include "rodi/app/secondary/second_monitor_host.h"
#include "rodi/app/secondary/secondary_windows.h"
#include "rodi/app/secondary/qt_tray_icon.h"
#include "rodi/app/ui/settings/hardware/hardware_setting_page.h"
#include "rodi/domain/daily_sales/dsr_desktop_host.h"
#include "rodi/domain/daily_sales/dsr_manager.h"
#include "rodi/domain/customer_display/customer_display_host.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/app/startup/rodi_theme.h"
#include "rodi/app/ui/master_logout/master_logout.h"
#include "rodi/app/ui/sign_in/tavoro_sign_in_flow.h"
#include "rodi/app/ui/splash/splash_picture.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/staff_login/shift_dialogs.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_auth/tavoro/tavoro_sign_in.h"
#include "zt_app_shell/src/api_tester/api_tester_page.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/app_switcher_page.h"
#include "zt_app_shell/src/developer/developer_page.h"
#include "rodi/app/utils/database_viewer.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_app_shell/src/sync_report/sync_report_page.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/network_guard_dialog.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_zone.h"
#include "rodi/app/ui/report/sales_summary/sales_summary_page.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_logging/engine/print_stacktrace.h"
#include "tillprint/ui/system_label_dialog.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/vexal_alert.h"

namespace rodi {

namespace {

const QString kStartTag = QStringLiteral("runRODI");

QCoro::Task<void> enableTheCustomerDisplay() {
    auto enabling = CustomerDisplayService::instance().enable();
    co_await std::move(enabling);
    initializeCustomerDisplayBrand();
}

QCoro::Task<void> openSettingsHub(QPointer<QWidget> context) {
    if (!context) co_return;
    auto opening = HardwareSettingPage::navigate(context);
    co_await std::move(opening);
}

// The daily sales host's "Settings": the main window in front, the settings
// hub on its root navigator while that is still part of the window.
void openSettingsFromTheTray() {
    QWidget* root = zt_app_shell::AppManager::instance().navigatorKey();
    if (!root) return;
    QWidget* window = root->window();
    window->show();
    window->raise();
    window->activateWindow();
    zt_logging::runGuarded(openSettingsHub(QPointer<QWidget>(root)), QStringLiteral("DSR"));
}

// The tray host set up, then one refresh awaited.
QCoro::Task<void> startTheDailySales() {
    DsrDesktopHost::instance().openSettings = &openSettingsFromTheTray;
    auto starting = DsrManager::instance().init();
    co_await std::move(starting);
    auto refreshing = DsrManager::instance().updateDsr();
    co_await std::move(refreshing);
}

}  // namespace

std::vector<std::shared_ptr<zt_data_source::SyncTaskHandler>> programOutboxHandlers() {
    // A settlement whose payment was taken is sent from the outbox until the
    // back office has it, after a restart too.
    // So is a processed sales-order return whose refund was paid back, and a
    // new sales order whose payment was taken.
    std::vector<std::shared_ptr<zt_data_source::SyncTaskHandler>> handlers{
        std::make_shared<CreditSettlementSyncHandler>(), std::make_shared<ProcessReturnSyncHandler>(),
        std::make_shared<SalesOrderSyncHandler>()};
    for (auto& handler : customerOutboxHandlers()) handlers.push_back(std::move(handler));
    return handlers;
}

namespace {

// A preference that is missing or cannot be read counts as off.
bool customerDisplayWanted() {
    try {
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        return prefs->containKey(QStringLiteral("customerDisplayEnabled")) &&
               prefs->getBool(QStringLiteral("customerDisplayEnabled"));
    } catch (const std::exception&) {
        return false;
    }
}

RodiReadyServices withDefaults(RodiReadyServices services) {
    if (!services.cloud) services.cloud = std::make_shared<DisabledCloudServices>();
    if (!services.enableCustomerDisplay) services.enableCustomerDisplay = &enableTheCustomerDisplay;
    if (!services.startDailySalesWindow) services.startDailySalesWindow = &startTheDailySales;
    return services;
}

QCoro::Task<void> openManualSyncPage(QWidget* context) {
    const QString name = QStringLiteral("/manual-sync");
    QWidget* page = adaptiveRoute(name)->build(RouteMatch{name, name, {}});
    auto opening = rodiNavigate(context, name, page, /*adaptivePush=*/true);
    co_await std::move(opening);
}

// One background task; its arguments are its own, so the caller may drop
// the task function while it runs.
QCoro::Task<bool> runBackgroundTask(std::vector<std::shared_ptr<zt_core::DIModule>> modules,
                                    std::shared_ptr<RodiReadyServices> services) {
    // The task initialises the services of its own process: in the process of
    // a running window that would reset the service locator and the session
    // under live screens, so it is refused there.
    if (zt_app_shell::AppManager::instance().navigatorKey()) {
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("The background task is refused: the user interface runs in this process"),
            QStringLiteral("callbackDispatcher"));
        co_return false;
    }
    try {
        auto initialising =
            zt_app_shell::AppManager::instance().initialize(zt_core::LocaleUtil::defaultSupportedLocales(), modules);
        co_await std::move(initialising);
        registerOutboxHandlers(*services);
        const auto queue = zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>();
        auto flushing = queue->flush();
        co_await std::move(flushing);
    } catch (...) {
        zt_logging::printStacktrace(std::current_exception(), std::nullopt, QStringLiteral("callbackDispatcher"));
        co_return false;
    }
    co_return true;
}

}  // namespace

void registerOutboxHandlers(const RodiReadyServices& services) {
    // The program's own order and refund handlers come with the engine of the
    // service set (the sync module), so a rebuilt set sends again; the
    // handlers the program adds (the credit settlement's and the customers'
    // top-up) and those given here (tests) are added.
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_data_source::OutboxQueue>()) return;
    const auto queue = zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>();
    queue->registerHandlers(programOutboxHandlers());
    if (services.outboxHandlers) queue->registerHandlers(services.outboxHandlers());
}

std::vector<zt_app_shell::ReadyStep> rodiReadySteps(RodiReadyServices given) {
    auto services = std::make_shared<RodiReadyServices>(withDefaults(std::move(given)));
    // The inspector's recording switch ("enable_chucker") is set by the module
    // runner's inspector start just before these steps.
    return {
        {QStringLiteral("alerts"),
         []() -> QCoro::Task<void> {
             zt_widgets::installVexalAlerts();
             co_return;
         }},
        {QStringLiteral("cloud services"),
         [services]() -> QCoro::Task<void> {
             // Started, not awaited: nothing else depends on it.
             zt_logging::runGuarded(startCloudServices(services->cloud, services->cloudOptions),
                                    QStringLiteral("Firebase"));
             co_return;
         }},
        {QStringLiteral("outbox handlers"),
         [services]() -> QCoro::Task<void> {
             registerOutboxHandlers(*services);
             co_return;
         }},
        {QStringLiteral("customer display"),
         [services]() -> QCoro::Task<void> {
             if (!customerDisplayWanted()) co_return;
             auto enabling = services->enableCustomerDisplay();
             co_await std::move(enabling);
         }},
        {QStringLiteral("daily-sales window"),
         [services]() -> QCoro::Task<void> {
             auto starting = services->startDailySalesWindow();
             co_await std::move(starting);
         }},
    };
}

void setRodiHooks() {
    // A master logout lets go of the old store, after the wipe succeeded: its
    // daily sales window and tray icon, its sale on the customer's screen,
    // its app-wide holders and printers, its fine-dining socket.
    masterLogoutStoreRelease() = [](QWidget* context) -> QCoro::Task<void> {
        QPointer<QWidget> page(context);
        // Signed out: the daily sales window closes and its tray icon goes.
        auto hiding = DsrDesktopHost::instance().updateVisibility();
        co_await std::move(hiding);
        // The display's switch went with the preferences: off now, and back
        // at the welcome screen without the old customer for the next store.
        CustomerDisplayService& display = CustomerDisplayService::instance();
        auto switching = display.disable();
        co_await std::move(switching);
        display.setCustomer(std::nullopt);
        display.enterWelcome();
        if (page) {
            resetMasterLogoutHolders(page);
            if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(page)) {
                if (auto* printers = scope->holder<GetPrinterCubit>()) printers->reset();
            }
        }
        if (zt_core::CoreDependencyInjection::isRegistered<DedoDodiSocketListener>()) {
            auto stopping = zt_core::CoreDependencyInjection::inject<DedoDodiSocketListener>()->stop();
            co_await std::move(stopping);
        }
    };
    // A staff sign-in without an open shift opens one through the business
    // day's shift dialog, with the name typed at sign-in.
    zt_core::openShiftDialogHook() = [](QWidget* context, QString userName) {
        return ShiftOpenCloseDialog::navigate(context, QString(), QStringLiteral("open"), std::move(userName));
    };
    zt_core::manualSyncPageHook() = &openManualSyncPage;
    zt_core::apiTesterWindowHook() = &openApiTesterWindow;
    // The developer page's tools: the database browser, the sync report and
    // the API tester.
    zt_core::databaseBrowserHook() = &openDatabaseBrowser;
    zt_app_shell::DeveloperPage::toolOpeners() = {&zt_app_shell::SyncReportPage::navigateBehindCode,
                                                  &zt_app_shell::ApiTesterPage::navigate};
    zt_widgets::sessionCurrencyHook() = [] { return zt_auth::SessionManager::instance().currencyCode(); };
    // A bundle line's info button on the cart tile opens the bundle dialog.
    cart::CartTile::bundleInfoOpener() = &cart::showBundleInfoDialog;
    // The shift dialogs print their declarations on the store's printers.
    cashDeclarationPrinter() = sessionCashDeclarationPrinter();
    TavoroSignInFlow::install();
    EWAyFormPage::installOrderDetailHook();
    installRefundPageHooks();
    // The switch wipes the local data: it refuses where the master logout does.
    zt_app_shell::AppSwitcherPage::logoutGuards() = &masterLogoutGuards;
    // An online-only action refused for want of a network says so; without
    // the dialog the refusal would only be logged and the tap seem lost.
    zt_core::installNetworkGuardDialog();
}

std::vector<std::shared_ptr<zt_core::DIModule>> rodiAppModules() {
    return {std::make_shared<RodiServicesModule>(),
            std::make_shared<RodiUseCaseModule>(zt_core::CoreDependencyInjection::locator()),
            std::make_shared<zt_auth::TavoroAuthUseCaseModule>(zt_core::CoreDependencyInjection::locator())};
}

void maximizeWindow(QWidget& window, const std::function<void(QWidget&)>& windowManager) {
    try {
        windowManager(window);
    } catch (...) {
        zt_logging::debugConsolePrint(QStringLiteral("Window maximize failed: ") +
                                      zt_logging::describeException(std::current_exception()));
    }
    // Start-up goes on with the window as it is.
    if (!window.isVisible()) window.show();
}

void maximizeDesktopWindow(zt_app_shell::ZtModuleWindow& window) {
    maximizeWindow(window, [](QWidget& w) {
        w.showMaximized();
        w.raise();
        w.activateWindow();
    });
}

static DedoDodiSocketOperationsBloc* appDedoDodiSocketOperations() {
    using zt_core::CoreDependencyInjection;
    if (!CoreDependencyInjection::isRegistered<DedoDodiSocketListener>() ||
        !CoreDependencyInjection::isRegistered<DedoDodiSocketSyncService>() ||
        !CoreDependencyInjection::isRegistered<DedoDodiOrderUseCase>()) {
        return nullptr;
    }
    return new DedoDodiSocketOperationsBloc(CoreDependencyInjection::inject<DedoDodiSocketListener>());
}

zt_app_shell::ZtModuleOptions rodiModuleOptions(RodiStartOptions options) {
    setRodiHooks();
    registerSalesSummaryReport();
    // Shipping labels print through the desktop's print dialog; without it
    // every label print would answer false.
    tillprint::installSystemLabelFacilities();
    buildRodiRouter({&customerDisplayRouteObserver(), &homeRouteObserver()});
    // The customer display opens on a monitor of this desktop, as a window
    // process of this program.
    CustomerDisplayService::hostMaker() = [] { return std::make_unique<SecondMonitorHost>(); };
    // The daily sales icon sits in the desktop's tray.
    DsrDesktopHost::trayMaker() = [] { return std::make_unique<QtTrayIcon>(); };
    DsrManager::refreshTrigger() = [] { DsrManager::instance().startUpdate(); };
    zt_app_shell::ZtModuleOptions module;
    // The app-wide state holders join here as their screens are built.
    module.onReady = rodiReadySteps(std::move(options.services));
    // The open shift the staff logout reads and closes.
    module.blocFactories.push_back(zt_app_shell::ztBlocFactory<zt_auth::OpenShiftCubit>(
        [] { return new zt_auth::OpenShiftCubit(); }));
    // The business day the home screen and the drawer entries read.
    module.blocFactories.push_back(zt_app_shell::ztBlocFactory<DayInfoCubit>([] { return new DayInfoCubit(); }));
    module.blocFactories.push_back(zt_app_shell::ztBlocFactory<OpenDayCubit>([] { return new OpenDayCubit(); }));
    // The fine-dining socket every restaurant screen tells its changes to,
    // and the printers their tickets and bills print on.
    // Which tables still have fine-dining events waiting to be sent; the floor
    // screen keeps one of its own besides.
    module.blocFactories.push_back(zt_app_shell::ztBlocFactory<DedoDodiTableSyncCubit>([]() -> DedoDodiTableSyncCubit* {
        using zt_core::CoreDependencyInjection;
        if (!CoreDependencyInjection::isRegistered<ObserveDedoDodiTableSyncStatusUseCase>()) return nullptr;
        return new DedoDodiTableSyncCubit(CoreDependencyInjection::inject<ObserveDedoDodiTableSyncStatusUseCase>());
    }));
    module.blocFactories.push_back(zt_app_shell::ztBlocFactory<DedoDodiSocketOperationsBloc>(
        []() -> DedoDodiSocketOperationsBloc* { return appDedoDodiSocketOperations(); }));
    module.blocFactories.push_back(zt_app_shell::ztBlocFactory<GetPrinterCubit>([]() -> GetPrinterCubit* {
        using zt_core::CoreDependencyInjection;
        if (!CoreDependencyInjection::isRegistered<PrinterUseCase>()) return nullptr;
        return new GetPrinterCubit(CoreDependencyInjection::inject<PrinterUseCase>(),
                                   CoreDependencyInjection::inject<ReceiptSettingUseCase>());
    }));
    module.router = [](zt_app_shell::AppScope& scope) -> QWidget* {
        // The manager is the core's current one from the first root on, so the
        // developer shortcut and the dialogs see the stored bindings.
        rodiShortcutManager();
        RodiRouter* router = rodiRouter();
        return router ? router->buildRootNavigator(scope) : nullptr;
    };
    module.themeBuilder = &applyRodiTheme;
    module.modules = std::move(options.modules);
    module.showWindow = std::move(options.showWindow);
    module.onStartFailure = std::move(options.onStartFailure);
    return module;
}

QCoro::Task<void> runRODI(RodiStartOptions options) {
    // Decoded on a worker while the start-up below runs: the splash's first
    // frame then waits on it no longer.
    preloadProgramSplashPicture();
    auto running = zt_app_shell::runZtModule(rodiModuleOptions(std::move(options)));
    co_await std::move(running);
}

BackgroundTask callbackDispatcher(std::vector<std::shared_ptr<zt_core::DIModule>> modules, RodiReadyServices services) {
    auto shared = std::make_shared<RodiReadyServices>(withDefaults(std::move(services)));
    return [modules = std::move(modules), shared](QString, zt_core::Json) { return runBackgroundTask(modules, shared); };
}

}  // namespace rodi
