/*
 * Stores the starting values of the logging and inspection switches and reads two of them back
 * under the same keys.
 */
#include "zt_core/config/developer_defaults.h"

#include "zt_core/preference/app_preference.h"

namespace zt_core {

void DeveloperDefaults::seed(AppPreference& preferences, const QString& environment) {
    // The comparison is exact, so "staging" or "Dev" counts as neither "dev" nor "prod" and leaves
    // those switches off.
    const bool dev = environment == QLatin1String("dev");
    preferences.seedBool(QStringLiteral("log_request_body"), dev);
    preferences.seedBool(QStringLiteral("log_response_body"), dev);
    preferences.seedBool(QStringLiteral("log_header"), dev);
    preferences.seedBool(QStringLiteral("enable_chucker"), dev);
    preferences.seedBool(QStringLiteral("enable_console_logging"), false);
    preferences.seedBool(QStringLiteral("enable_file_logging"), true);
    preferences.seedBool(QStringLiteral("enable_crashlytics_logging"), environment == QLatin1String("prod"));
}

bool DeveloperDefaults::consoleLogging(const AppPreference& preferences) {
    // The key must stay spelled as in seed(), or the stored switch would no longer be the one
    // read.
    return preferences.getBool(QStringLiteral("enable_console_logging"));
}

bool DeveloperDefaults::fileLogging(const AppPreference& preferences) {
    return preferences.getBool(QStringLiteral("enable_file_logging"));
}

}  // namespace zt_core
