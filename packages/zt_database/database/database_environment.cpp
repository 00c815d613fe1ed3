/*
 * Supplies the names and folders that the database location is built from, either as fixed values
 * or out of the registered application config. The config-backed variant looks the config up at
 * each call and refuses names that the config loader does not list.
 */
#include "zt_database/database/database_environment.h"

#include <QDir>
#include <QStandardPaths>

#include "zt_core/config/app_config.h"
#include "zt_core/config/app_config_loader.h"
#include "zt_core/config/config_error.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace zt_database {

QString DatabaseEnvironment::documentsFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString DatabaseEnvironment::temporaryFolder() const { return QDir::tempPath(); }

// Names are stored as given, without the check that the config-backed variant makes.
FixedDatabaseEnvironment::FixedDatabaseEnvironment(QString appName, QString environment, QString documentsFolder,
                                                   QString temporaryFolder)
    : appName_(std::move(appName)),
      environment_(std::move(environment)),
      documents_(std::move(documentsFolder)),
      temporary_(std::move(temporaryFolder)) {}

// An empty folder counts as not given and falls back to the platform's documents location.
QString FixedDatabaseEnvironment::documentsFolder() const {
    return documents_.isEmpty() ? DatabaseEnvironment::documentsFolder() : documents_;
}

QString FixedDatabaseEnvironment::temporaryFolder() const {
    return temporary_.isEmpty() ? DatabaseEnvironment::temporaryFolder() : temporary_;
}

namespace {

// Only the lookup ignores case: with "demo" in `known`, "Demo" passes and comes back as "Demo".
// Entries in `known` must be lower case to match at all.
QString checkedName(const QString& name, const QStringList& known, const char* what) {
    if (!known.contains(name.toLower())) {
        throw zt_core::ConfigError(std::string("Unknown ") + what + " name \"" + name.toStdString() +
                                   "\" for the database folder");
    }
    return name;
}

}  // namespace

QString AppConfigDatabaseEnvironment::appName() const {
    const auto config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
    return checkedName(config->appInfo.appName, zt_core::AppConfigLoader::knownApps(), "app");
}

QString AppConfigDatabaseEnvironment::environment() const {
    const auto config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
    return checkedName(config->environment, zt_core::AppConfigLoader::knownEnvironments(), "environment");
}

void registerDatabaseEnvironment() {
    // An environment registered earlier stays in place, so a replacement has to be registered
    // before this call.
    if (zt_core::CoreDependencyInjection::isRegistered<DatabaseEnvironment>()) return;
    zt_core::CoreDependencyInjection::registerSingleton<DatabaseEnvironment>(
        std::make_shared<AppConfigDatabaseEnvironment>());
}

}  // namespace zt_database
