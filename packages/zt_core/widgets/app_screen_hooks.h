#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace zt_core {

// The screens of the application that pages below it open: nullable
// functions the main window's start-up sets once (secondary windows and the
// background entry never do). While one is unset its reader keeps its own
// behaviour. The shared alert's hook is snackBarAlertHook (snack_bar.h).

// Opens the shift dialog for the staff member; true only when a shift was opened.
using OpenShiftDialogHook = std::function<QCoro::Task<bool>(QWidget* context, QString userName)>;
OpenShiftDialogHook& openShiftDialogHook();

// Opens the manual sync page.
using ManualSyncPageHook = std::function<QCoro::Task<void>(QWidget* context)>;
ManualSyncPageHook& manualSyncPageHook();

// Opens the API tester in a window of its own.
using ApiTesterWindowHook = std::function<QCoro::Task<void>()>;
ApiTesterWindowHook& apiTesterWindowHook();

// Opens the browser of the open local database's tables (from the developer
// page, which only the developer access code opens, so it asks for no code
// again).
using DatabaseBrowserHook = std::function<void(QWidget* context)>;
DatabaseBrowserHook& databaseBrowserHook();

}  // namespace zt_core
