/*
 * Holds one shared hook per screen, created empty on first call; the returned reference lets
 * start-up assign it and pages read it.
 */
#include "zt_core/widgets/app_screen_hooks.h"

namespace zt_core {

OpenShiftDialogHook& openShiftDialogHook() {
    static OpenShiftDialogHook hook;
    return hook;
}

ManualSyncPageHook& manualSyncPageHook() {
    static ManualSyncPageHook hook;
    return hook;
}

ApiTesterWindowHook& apiTesterWindowHook() {
    static ApiTesterWindowHook hook;
    return hook;
}

DatabaseBrowserHook& databaseBrowserHook() {
    static DatabaseBrowserHook hook;
    return hook;
}

}  // namespace zt_core
