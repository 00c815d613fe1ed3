#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/app/startup/cloud_services.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_core/json/json.h"

namespace zt_data_source {
class SyncTaskHandler;
}

namespace rodi {

// What the ready hook starts beside the application. Every member has the
// program's own default; tests play others.
struct RodiReadyServices {
    std::shared_ptr<CloudServices> cloud = std::make_shared<DisabledCloudServices>();
    CloudProjectOptions cloudOptions = CloudProjectOptions::fromEnvironment(QProcessEnvironment::systemEnvironment());
    // Outbox handlers to add (tests) after the program's own (programOutboxHandlers);
    // none by default, since the engine of the service set comes with the
    // program's order and refund handlers.
    std::function<std::vector<std::shared_ptr<zt_data_source::SyncTaskHandler>>()> outboxHandlers;
    // The customer display, when its preference is on.
    std::function<QCoro::Task<void>()> enableCustomerDisplay;
    // The daily-sales window's set-up and first refresh.
    std::function<QCoro::Task<void>()> startDailySalesWindow;
};

// The ready hook, one step each: the shared alert, the cloud start-up (not
// awaited), the outbox handlers, the customer display and the daily-sales
// window. The module runner runs them once per process, catches and logs a
// step that throws and shows the user interface after the last.
std::vector<zt_app_shell::ReadyStep> rodiReadySteps(RodiReadyServices services);

// The handlers the program adds to the engine's own: the credit settlement's
// and the customers' top-up.
std::vector<std::shared_ptr<zt_data_source::SyncTaskHandler>> programOutboxHandlers();

// Registers the program's handlers and the given ones with the outbox engine
// of the service locator (nothing without one).
void registerOutboxHandlers(const RodiReadyServices& services);

// Sets the process-wide hooks through which the packages below open the
// application's screens (shift dialog, manual sync page, API tester window),
// read the session's currency, run the login page's sibling-product
// sign-in and show the network guard's offline dialog.
void setRodiHooks();

// The application's own dependency modules, registered after the shell's.
std::vector<std::shared_ptr<zt_core::DIModule>> rodiAppModules();

// Maximises, shows and focuses the main window; a failure is printed as
// "Window maximize failed: " and the window keeps its size.
void maximizeDesktopWindow(zt_app_shell::ZtModuleWindow& window);
// The same over a given window manager (what maximises, shows and focuses).
void maximizeWindow(QWidget& window, const std::function<void(QWidget&)>& windowManager);

struct RodiStartOptions {
    RodiReadyServices services;
    // How the window appears; maximised by default.
    std::function<void(zt_app_shell::ZtModuleWindow&)> showWindow = &maximizeDesktopWindow;
    std::function<void(const QString&)> onStartFailure;  // the runner's error window by default
    std::vector<std::shared_ptr<zt_core::DIModule>> modules = rodiAppModules();
};

// What runRODI hands to the module runner, after it has set the hooks and
// built the router.
zt_app_shell::ZtModuleOptions rodiModuleOptions(RodiStartOptions options);

// The start of the main window: hooks, router, modules, theme and ready hook
// handed to the module runner; completes when the runner has.
QCoro::Task<void> runRODI(RodiStartOptions options = {});

// The entry of a background task scheduler: initialises the services without
// a screen, registers the outbox handlers and flushes the outbox once. The
// task function reports true when all of that succeeded; its name and data
// are not read. The program itself registers no task.
using BackgroundTask = std::function<QCoro::Task<bool>(QString taskName, zt_core::Json inputData)>;
BackgroundTask callbackDispatcher(std::vector<std::shared_ptr<zt_core::DIModule>> modules = rodiAppModules(),
                                  RodiReadyServices services = {});

}  // namespace rodi
