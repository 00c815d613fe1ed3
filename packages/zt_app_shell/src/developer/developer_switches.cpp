/*
 * Keeps one fixed table of the developer switches and answers what a switch reads now. A lookup by
 * key alone goes from the check for a registered store to the table row and then to the stored
 * bool, with the row's own absent value as fallback. Nothing here writes a preference; the table
 * is shared by its callers and does not change after it is built.
 */
#include "zt_app_shell/src/developer/developer_switches.h"

#include <stdexcept>

#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace zt_app_shell {

// The keys are read elsewhere by these texts (the manual sync page, the
// logging set-up, the HTTP clients, the cart calculation, the payment flow).
const std::vector<DeveloperSwitch>& developerSwitches() {
    // Built at the first call and kept until the program ends, so references to its rows stay
    // valid for callers. The fields are filled by position: the fourth value is restartNeeded, the
    // fifth absentValue, and both are false when left out. That is why "inspector_peek" spells out
    // false before its true.
    static const std::vector<DeveloperSwitch> switches{
        {QStringLiteral("enable_manual_sync_debug_actions"), QStringLiteral("Enable Manual Sync Debug Actions"),
         QStringLiteral("Show debug actions for sync use cases")},
        {QStringLiteral("enable_view_table_button"), QStringLiteral("  Enable View Table Button"),
         QStringLiteral("  Show View Table button for each sync item")},
        {QStringLiteral("enable_view_api_response_button"), QStringLiteral("  Enable View API Response Button"),
         QStringLiteral("  Show API Response button for each sync item")},
        {QStringLiteral("enable_individual_sync_button"), QStringLiteral("  Enable Individual Sync Button"),
         QStringLiteral("  Show specific Sync button for each sync item")},
        {QStringLiteral("enable_crashlytics_logging"), QStringLiteral("Enable Crashlytics Logging"),
         QStringLiteral("Send error and fatal logs to Firebase Crashlytics when configured"), true},
        {QStringLiteral("enable_console_logging"), QStringLiteral("Enable Console Logging"),
         QStringLiteral("Write structured logs to console output"), true},
        {QStringLiteral("enable_file_logging"), QStringLiteral("Enable File Logging"),
         QStringLiteral("Store logs locally for later export and sharing"), true},
        {QStringLiteral("enable_chucker"), QStringLiteral("Enable Network Inspector"),
         QStringLiteral("Capture API traffic for debugging"), true},
        {QStringLiteral("inspector_peek"), QStringLiteral("Show capture peek"),
         QStringLiteral("Subtle tap-to-open banner after each captured call"), false, true},
        {QStringLiteral("inspector_bubble"), QStringLiteral("Floating bubble"),
         QStringLiteral("Draggable button to open the inspector from anywhere")},
        {QStringLiteral("log_request_body"), QStringLiteral("Log Request Body"),
         QStringLiteral("Log Request Body for Network debugging"), true},
        {QStringLiteral("log_response_body"), QStringLiteral("Log Response Body"),
         QStringLiteral("Log Response Body for Network debugging"), true},
        {QStringLiteral("log_header"), QStringLiteral("Log Header"), QStringLiteral("Log Header for Network debugging"),
         true},
        {QStringLiteral("promotion_target_cheapest_first"), QStringLiteral("Promotion on Cheapest Item"),
         QStringLiteral("BOGO/promotional discount targets the cheapest eligible item. Off (default) targets the "
                        "costliest. Reopen the cart to apply.")},
        {QStringLiteral("enable_payment_recovery"), QStringLiteral("Enable Payment Recovery"),
         QStringLiteral("Track pending payment transactions for crash recovery")},
    };
    return switches;
}

// The match is exact and case-sensitive, and the result refers into the shared table, not to a
// copy.
const DeveloperSwitch& developerSwitch(const QString& key) {
    for (const DeveloperSwitch& toggle : developerSwitches()) {
        if (toggle.key == key) return toggle;
    }
    // A mistyped key ends here as an error instead of reading like a switch that is off.
    throw std::out_of_range(("No developer switch " + key).toStdString());
}

bool developerSwitchValue(const zt_core::AppPreference& preferences, const DeveloperSwitch& toggle) {
    // With nothing stored, "inspector_peek" reads true and "enable_chucker" false. Once a value is
    // stored, the absent value no longer decides: a stored false keeps the peek off.
    if (!preferences.containKey(toggle.key)) return toggle.absentValue;
    return preferences.getBool(toggle.key, toggle.absentValue);
}

bool developerSwitchValue(const QString& key) {
    using zt_core::CoreDependencyInjection;
    // Stands before the key lookup, so without a store even an unknown key gives false and does
    // not throw. The absent value is not asked either: "inspector_peek" also reads false here.
    if (!CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) return false;
    return developerSwitchValue(*CoreDependencyInjection::inject<zt_core::AppPreference>(), developerSwitch(key));
}

}  // namespace zt_app_shell
