#include "zt_core/config/developer_defaults.h"

#include "zt_core/preference/app_preference.h"

namespace zt_core {

namespace {
void putIfAbsent(AppPreference& preferences, const QString& key, bool value) {
    if (!preferences.containKey(key)) preferences.putBool(key, value);
}
}  // namespace

void DeveloperDefaults::seed(AppPreference& preferences, const QString& environment) {
    const bool dev = environment == QLatin1String("dev");
    putIfAbsent(preferences, QStringLiteral("log_request_body"), dev);
    putIfAbsent(preferences, QStringLiteral("log_response_body"), dev);
    putIfAbsent(preferences, QStringLiteral("log_header"), dev);
    putIfAbsent(preferences, QStringLiteral("enable_chucker"), dev);
    putIfAbsent(preferences, QStringLiteral("enable_console_logging"), false);
    putIfAbsent(preferences, QStringLiteral("enable_file_logging"), true);
    putIfAbsent(preferences, QStringLiteral("enable_crashlytics_logging"), environment == QLatin1String("prod"));
}

bool DeveloperDefaults::consoleLogging(const AppPreference& preferences) {
    return preferences.getBool(QStringLiteral("enable_console_logging"));
}

bool DeveloperDefaults::fileLogging(const AppPreference& preferences) {
    return preferences.getBool(QStringLiteral("enable_file_logging"));
}

}  // namespace zt_core
