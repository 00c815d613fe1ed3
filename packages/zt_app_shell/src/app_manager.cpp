/*
 * Starts the shell, switches it to another environment, wipes its local data and renews its access
 * tokens. One manager serves the whole process, and its start runs in a strict order in which
 * later steps use what earlier ones loaded: configuration, session files, device, database folder,
 * modules, logging, session. A switch wipes the data, stores the new choice and runs the same
 * start again with the same locales and modules. The modules receive callbacks into the manager,
 * so a renewal wanted by the network layer comes back here, and a refusal goes on to the session
 * state of the visible pages.
 */
#include "zt_app_shell/src/app_manager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "zt_app_shell/src/developer/developer_page.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_app_shell/src/network_inspector/inspector_start.h"
#include "zt_auth/config/auth_use_case_module.h"
#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_auth/session/session_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/session/session_module.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_core/config/app_config_loader.h"
#include "zt_core/config/developer_defaults.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/database/database_environment.h"
#include "zt_database/database/db_helper.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/logging_setup.h"
#include "zt_network/config/network_module.h"
#include "zt_sync/config/sync_module.h"
#include "zt_websocket/config/web_socket_module.h"

namespace zt_app_shell {

namespace {

const QString kName = QStringLiteral("AppManager");

// Says which module is provided, then provides it, so the order is visible
// on the developer console.
class NamedModule : public zt_core::DIModule {
public:
    NamedModule(QString name, std::shared_ptr<zt_core::DIModule> inner)
        : name_(std::move(name)), inner_(std::move(inner)) {}
    QCoro::Task<void> provide() override {
        zt_core::DevLog::write(QStringLiteral("Providing ") + name_, kName);
        // A null module is announced and then skipped.
        if (inner_) {
            auto providing = inner_->provide();
            co_await std::move(providing);
        }
    }

private:
    QString name_;
    std::shared_ptr<zt_core::DIModule> inner_;
};

std::shared_ptr<zt_core::DIModule> named(const QString& name, std::shared_ptr<zt_core::DIModule> module) {
    return std::make_shared<NamedModule>(name, std::move(module));
}


}  // namespace

AppManager& AppManager::instance() {
    // Never deleted, so no destructor runs at process exit, when other static objects may already
    // be gone. The lambdas in this class that capture the manager rely on it living that long.
    static AppManager* manager = new AppManager();  // lives as long as the process
    return *manager;
}

// refreshToken and clearTokenCache use tokenRefresh_ without a check, so it must be filled before
// either can be called.
AppManager::AppManager() { rebuildTokenRefresh(); }

// The token holder is rebuilt because it received its clock when it was made. The other settings,
// such as the back office address and the database, are read during initialize and take effect at
// its next run.
void AppManager::setEnvironment(ShellEnvironment environment) {
    environment_ = std::move(environment);
    rebuildTokenRefresh();
}

// Puts back the choices and counters of the manager. The loaded configuration, device and build
// metadata keep their last values until initialize runs again, and the session and the service
// locator are not touched here.
void AppManager::resetForTesting() {
    restartCounter_ = 0;
    initialised_ = false;
    appOverride_.reset();
    environmentOverride_.reset();
    modules_.clear();
    supportedLocales_ = QStringList{QStringLiteral("en")};
    navigator_ = nullptr;
    environment_ = ShellEnvironment();
    rebuildTokenRefresh();
}

void AppManager::rebuildTokenRefresh() {
    // emplace destroys the former holder, so nothing it kept is carried over. The clock is read
    // from environment_ here, so environment_ has to be assigned before this runs.
    tokenRefresh_.emplace([this]() { return performTokenRefresh(); }, std::chrono::seconds(12),
                          environment_.tokenClock);
}

void AppManager::clearTokenCache() { tokenRefresh_->clear(); }

// Runs at the first start and again at each switch. Both arguments are taken by value:
// switchAppAndEnv passes the manager's own members, which are assigned below, and a coroutine's
// reference parameter could outlive its object across an await.
QCoro::Task<void> AppManager::initialize(QStringList supportedLocales,
                                         std::vector<std::shared_ptr<zt_core::DIModule>> modules) {
    using zt_core::CoreDependencyInjection;
    // Registrations of an earlier run go first, so that the modules below register theirs for the
    // environment now being loaded.
    auto resetting = CoreDependencyInjection::reset();
    co_await std::move(resetting);
    zt_auth::SessionManager::instance().reset();
    supportedLocales_ = std::move(supportedLocales);
    modules_ = std::move(modules);
    // The production back office unless the switcher chose another, or the
    // process was started for one (scripts/run starts "dev", the simulator on
    // this machine); an unknown name is refused by the loader.
    const QString started = qEnvironmentVariable("SELLORY_ENVIRONMENT");
    // The switcher's choice wins over the variable, and the variable over "prod": with
    // SELLORY_ENVIRONMENT at "dev" and an override of "staging" the result is "staging". A
    // variable that is set but empty counts as not set.
    const QString env = environmentOverride_.value_or(started.isEmpty() ? QStringLiteral("prod") : started);
    const QString app = appOverride_.value_or(QStringLiteral("rodi"));

    config_ = zt_core::AppConfigLoader::load(app, env);
    // Keeps the address from the loaded configuration, so it has to be taken before the next step
    // may replace config_.baseUrl.
    environmentBaseUrl_ = config_.baseUrl;
    // The back office given to the shell is the configuration's own: what
    // asks the configuration where the back office is (whether it is this
    // machine's, whether it answers) meets the one the requests go to.
    if (!environment_.backOfficeUrl.isEmpty()) config_.baseUrl = environment_.backOfficeUrl;

    // Needs config_ for the app name. It may also move an older set of files, so it has to finish
    // before the preferences and secrets are opened.
    const SessionFiles files = sessionFiles(app, env);
    auto opening = zt_core::SharedPrefImpl::init(files.preferences);
    co_await std::move(opening);
    zt_auth::SessionSecretStore::open(files.secrets);

    auto findingDevice = zt_core::DeviceHelper::findDeviceInfo(
        environment_.devicePlatform.value_or(zt_core::DevicePlatform::current()));
    // Kept as a member because the network settings, the logging setup and the session all read it
    // later in this run.
    deviceInfo_ = co_await std::move(findingDevice);
    buildMetadata_ = environment_.buildMetadata.value_or(BuildMetadata::current());

    // The database folder is named after the configuration just loaded; the
    // file opens at its first statement, after the modules below.
    if (environment_.databaseEnvironment) {
        // sessionFiles may already have called this factory for its documents folder, so it can
        // run twice in one start.
        CoreDependencyInjection::registerSingleton<zt_database::DatabaseEnvironment>(
            environment_.databaseEnvironment());
    } else {
        zt_database::registerDatabaseEnvironment();
    }
    zt_database::DbHelper::instance().init();

    auto injecting = injectDependencies();
    co_await std::move(injecting);

    // AppModule registers the preferences, so they can be injected only after injectDependencies.
    // The developer defaults are seeded before initializeLogging, which reads its console and file
    // switches from the same preferences.
    const auto prefs = CoreDependencyInjection::inject<zt_core::AppPreference>();
    zt_core::DeveloperDefaults::seed(*prefs, env);

    auto logging = initializeLogging();
    co_await std::move(logging);

    // The session was reset at the top of this run, so its serial numbers and its listener are set
    // again each time.
    auto& session = zt_auth::SessionManager::instance();
    session.setSerialNumber(deviceInfo_.serialNumber);
    session.setDeviceSerialNumber(deviceInfo_.deviceSerialNumber);
    // A token renewed for one session must not be handed to the next, so the end of a session
    // empties the cache.
    session.setSessionEndedListener([this] { clearTokenCache(); });

    zt_core::LocaleUtil::init(prefs, supportedLocales_);
    // The hook lets zt_core reach the developer page without depending on this package.
    zt_core::developerPageHook() = &DeveloperPage::navigate;
    initialised_ = true;
}

SessionFiles AppManager::sessionFiles(const QString& app, const QString& env) const {
    // One explicit path is enough to return both as given: the other may then be empty, and no
    // older set is looked for or moved.
    if (!environment_.preferencesFile.isEmpty() || !environment_.secretsFile.isEmpty()) {
        return {environment_.preferencesFile, environment_.secretsFile};
    }
    const QString folder = environment_.sessionFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : environment_.sessionFolder;
    // An older version's one set belongs to the environment whose database
    // it was last used with; a set that cannot be moved stays for the next
    // start and this one begins signed out.
    try {
        const QString appName = config_.appInfo.appName;
        // Found once and passed to each environment in lastUse, so that all of them are looked up
        // under the same documents folder.
        const QString documents = environment_.databaseEnvironment
                                      ? environment_.databaseEnvironment()->documentsFolder()
                                      : zt_database::FixedDatabaseEnvironment(appName, env).documentsFolder();
        // The last change of that environment's database file in milliseconds since 1970, or -1
        // when there is no such file, which keeps a missing database apart from an existing one.
        const auto lastUse = [&](const QString& environment) -> qint64 {
            const QFileInfo db(QDir(zt_database::DbHelper::dataFolder(
                                        zt_database::FixedDatabaseEnvironment(appName, environment, documents)))
                                   .filePath(QStringLiteral("db.sqlite")));
            return db.exists() ? db.lastModified().toMSecsSinceEpoch() : -1;
        };
        const QString moved = moveSingleSessionSet(
            folder, app, {QStringLiteral("dev"), QStringLiteral("staging"), QStringLiteral("prod")}, env, lastUse);
        if (!moved.isEmpty()) zt_core::DevLog::write(QStringLiteral("The session files moved to environment ") + moved, kName);
    } catch (const std::exception& e) {
        zt_core::DevLog::write(QStringLiteral("The single set of session files stays: ") + QString::fromUtf8(e.what()),
                               kName);
    }
    // Reached whether a set was moved, nothing was there to move or the move failed: the paths
    // depend only on folder, app and environment.
    return SessionFiles::in(folder, app, env);
}

// Fills the settings of the network and web socket modules from what initialize has loaded, then
// hands all modules over in one call. config_ and deviceInfo_ must therefore be complete before it
// runs.
QCoro::Task<void> AppManager::injectDependencies() {
    zt_network::NetworkModuleSettings network;
    network.takeAddressesFrom(config_);
    if (!environment_.backOfficeUrl.isEmpty()) network.baseUrl = environment_.backOfficeUrl;
    network.deviceInfo = deviceInfo_;
    // The network module gets callbacks, not a token. refreshToken goes through the shared
    // tokenRefresh_, while refreshTavoroToken has no such holder in between and sends a request on
    // each call once its use case is registered.
    network.refreshToken = [this]() { return refreshToken(); };
    network.refreshTavoroToken = [this]() { return refreshTavoroToken(); };
    network.secrets = zt_auth::SessionSecretStore::shared();

    zt_websocket::WebSocketModuleSettings webSocket;
    webSocket.takeFrom(config_);
    // Reads the session at the moment of the call, so a token renewed or signed in later is the
    // one returned. It is empty when the session has none.
    webSocket.accessToken = [] { return zt_auth::SessionManager::instance().token().value_or(QString()); };

    auto dataModules = std::make_shared<zt_core::ModuleList>();
    dataModules->append(named("SyncModule", std::make_shared<zt_sync::SyncModule>()));
    dataModules->append(
        named("RepositoryModule", std::make_shared<zt_data_source::RepositoryModule>(zt_core::CoreDependencyInjection::locator())));
    auto featureModules = std::make_shared<zt_core::ModuleList>();
    featureModules->append(named("DaoUseCaseModule", std::make_shared<zt_database::DaoUseCaseModule>()));
    featureModules->append(named(
        "AuthUseCaseModule", std::make_shared<zt_auth::AuthUseCaseModule>(zt_core::CoreDependencyInjection::locator())));
    // The app's own modules are appended after the DAO and sign-in use cases. Names count from 1,
    // so modules_[0] is "app module 1". The pointers are copied, which leaves modules_ whole for
    // the next switch.
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        featureModules->append(named(QStringLiteral("app module %1").arg(i + 1), modules_[i]));
    }
    auto providing = zt_core::CoreDependencyInjection::provideModules(
        named("AppModule", std::make_shared<AppModule>()), named("SessionModule", std::make_shared<zt_auth::SessionModule>()),
        named("NetworkModule", std::make_shared<zt_network::NetworkModule>(std::move(network))),
        named("WebSocketModule", std::make_shared<zt_websocket::WebSocketModule>(std::move(webSocket))), dataModules,
        featureModules);
    co_await std::move(providing);
}

// Reads the configuration, device, build metadata and preferences, so it has to come after all
// four are in place.
QCoro::Task<void> AppManager::initializeLogging() {
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    zt_logging::LoggingSetup setup;
    setup.appName = config_.appInfo.appName;
    setup.environment = config_.environment;
    setup.device.serialNumber = deviceInfo_.serialNumber;
    setup.device.deviceSerialNumber = deviceInfo_.deviceSerialNumber;
    setup.device.manufacturer = deviceInfo_.manufacturer;
    setup.device.modelNumber = deviceInfo_.modelNumber;
    setup.device.appVersion = deviceInfo_.appVersion;
    setup.device.buildTimeUtc = BuildMetadata::shown(buildMetadata_.buildTimeUtc);
    setup.consoleLogging = zt_core::DeveloperDefaults::consoleLogging(*prefs);
    setup.fileLogging = zt_core::DeveloperDefaults::fileLogging(*prefs);
    setup.files = environment_.logFiles;
    auto settingUp = zt_logging::setUpLogging(std::move(setup));
    co_await std::move(settingUp);
}

// Signs out, then clears the database, the preferences, the secrets and the cached token. Each
// step has its own try block, and its failure becomes one text in the result: if the database and
// the secrets both fail, the list has two entries. An empty list means that no step threw.
QCoro::Task<QStringList> AppManager::clearLocalData() {
    // Every step runs: a session left signed in, an old database or old
    // preferences must not outlive the wipe because a step before them
    // failed.
    QStringList failures;
    // Takes an exception_ptr so that the catch-all blocks can also pass on what does not derive
    // from std::exception. An empty description gets a text of its own, so that the log line of
    // the failure still says something.
    const auto failed = [&failures](const std::exception_ptr& failure) {
        QString what = zt_logging::describeException(failure);
        failures << (what.isEmpty() ? QStringLiteral("unknown error") : what);
    };
    try {
        auto signingOut = zt_auth::SessionManager::instance().masterLogout();
        co_await std::move(signingOut);
    } catch (...) {
        failed(std::current_exception());
    }
    // The inspector's file lives in the folder that goes: closed first.
    try {
        auto closingInspector = closeNetworkInspectorFile();
        co_await std::move(closingInspector);
    } catch (...) {
        failed(std::current_exception());
    }
    try {
        auto clearing = zt_database::DbHelper::instance().clearDatabase();
        co_await std::move(clearing);
    } catch (...) {
        failed(std::current_exception());
    }
    try {
        // Does not ask the service locator, so the preferences can be cleared even when no module
        // has registered them.
        zt_core::SharedPrefImpl().clear();
    } catch (...) {
        failed(std::current_exception());
    }
    try {
        zt_auth::SessionSecretStore::shared()->clear();
    } catch (...) {
        failed(std::current_exception());
    }
    // Comes last, so that a token renewed while the steps above were waiting is dropped too.
    clearTokenCache();
    co_return failures;
}

// The wipe has to run first, while the database and files of the old environment are still the
// open ones; initialize then opens those of the new one. Failures of the wipe are logged and do
// not stop the switch.
QCoro::Task<void> AppManager::switchAppAndEnv(QString app, QString environment) {
    auto clearing = clearLocalData();
    const QStringList failures = co_await std::move(clearing);
    for (const QString& failure : failures) {
        zt_core::DevLog::write(QStringLiteral("Pre-switch cleanup warning: ") + failure, kName);
    }

    // Both overrides stay set, so a later initialize in this process chooses the same pair again.
    // They are held in memory only.
    appOverride_ = app;
    environmentOverride_ = environment;
    auto initialising = initialize(supportedLocales_, modules_);
    co_await std::move(initialising);
    // clearLocalData closed this file. It is opened again only after initialize has registered the
    // new database environment.
    auto reopening = reopenNetworkInspectorFile();
    co_await std::move(reopening);
    // Raised and announced last, so listeners meet a manager that is fully initialised. The first
    // switch after a count of 0 emits 1; if initialize throws, nothing is emitted.
    ++restartCounter_;
    emit restartCounterChanged(restartCounter_);
}

// Asks the holder and does not call performTokenRefresh directly, so that the clock and
// clearTokenCache apply to each renewal.
QCoro::Task<QString> AppManager::refreshToken() {
    auto refreshing = tokenRefresh_->refresh();
    co_return co_await std::move(refreshing);
}

// Does the renewal itself. It throws when the session has no client credentials and returns an
// empty text when the answer is an error, which has then already been reported.
QCoro::Task<QString> AppManager::performTokenRefresh() {
    const auto& clientInfo = zt_auth::SessionManager::instance().clientInfo();
    if (!clientInfo) throw std::runtime_error("The session holds no client credentials to renew the token with");
    // Copied before the await: clientInfo refers into the session manager, whose contents may
    // change while the request is under way.
    const QString clientId = clientInfo->client_id;
    const QString clientSecret = clientInfo->client_secret;
    const auto useCase = zt_core::CoreDependencyInjection::inject<zt_auth::GenerateAccessTokenUseCase>();
    auto asking = useCase->call(clientId, clientSecret);
    const zt_core::Resource<QString> answer = co_await std::move(asking);
    if (const auto* token = std::get_if<zt_core::Result<QString>>(&answer)) {
        // Stored in the session before it is returned, so that readers of the session, such as the
        // web socket's token callback, see the new one too.
        zt_auth::SessionManager::instance().setToken(token->data);
        co_return QString(token->data);
    }
    const auto& failed = std::get<zt_core::Error<QString>>(answer);
    reportTokenError(failed.message, failed.code);
    co_return QString();
}

// Returns an empty text when the use case is not registered or the answer is an error. A missing
// user id or refresh token is sent as an empty text.
QCoro::Task<QString> AppManager::refreshTavoroToken() {
    using zt_core::CoreDependencyInjection;
    if (!CoreDependencyInjection::isRegistered<zt_auth::TavoroTokenAuthUseCase>()) co_return QString();
    const auto prefs = CoreDependencyInjection::inject<zt_core::AppPreference>();
    const auto secrets = zt_auth::SessionSecretStore::shared();
    zt_auth::TavoroTokenRequest request;
    request.grantType = QStringLiteral("refresh_token");
    request.deviceId = deviceInfo_.deviceSerialNumber;
    request.userId = prefs->getString(QStringLiteral("tavoro_user_id")).value_or(QString());
    request.refreshToken = secrets->tavoroRefreshToken().value_or(QString());
    const auto useCase = CoreDependencyInjection::inject<zt_auth::TavoroTokenAuthUseCase>();
    auto asking = useCase->getTavoroToken(std::move(request));
    const auto answer = co_await std::move(asking);
    if (const auto* pair = std::get_if<zt_core::Result<zt_auth::TavoroTokenResponse>>(&answer)) {
        // Both halves of the pair are stored, because the next renewal takes its refresh token
        // from this store.
        secrets->put(QString::fromLatin1(zt_auth::SessionSecretStore::tavoroTokenKey), pair->data.token);
        secrets->put(QString::fromLatin1(zt_auth::SessionSecretStore::refreshTokenKey), pair->data.refreshToken);
        co_return QString(pair->data.token);
    }
    const auto& failed = std::get<zt_core::Error<zt_auth::TavoroTokenResponse>>(answer);
    reportTokenError(failed.message, failed.code);
    co_return QString();
}

// Only while a user interface is up: the session's state holder tells the
// pages, which say "Your session has expired." and sign out.
bool isTokenRefusal(int errorCode) { return errorCode >= 400 && errorCode < 500; }

// Separates a refusal from a failure that may pass. Code 401 goes on to the pages, while 500 or 0
// is only printed on the console and the session stays.
void AppManager::reportTokenError(const QString& message, int errorCode) {
    if (!isTokenRefusal(errorCode)) {
        zt_logging::debugConsolePrint(QStringLiteral("AppManager: token renewal failed without a refusal, the session stays: ") +
                                      message);
        return;
    }
    // Without a visible navigator, or without a scope around it, the message is dropped.
    if (!navigator_ || !navigator_->isVisible()) return;
    if (AppScope* scope = AppScope::of(navigator_)) scope->sessionCubit().setTokenError(message);
}

QCoro::Task<void> AppModule::provide() {
    using zt_core::CoreDependencyInjection;
    // The factory runs at the first request and copies the configuration as it is then. A later
    // change of config_ does not reach that copy; the next initialize resets the locator and
    // registers anew.
    CoreDependencyInjection::registerLazySingleton<zt_core::AppConfig>(
        [] { return std::make_shared<zt_core::AppConfig>(AppManager::instance().appConfig()); });
    CoreDependencyInjection::registerLazySingleton<zt_core::AppPreference>(
        [] { return std::make_shared<zt_core::SharedPrefImpl>(); });
    // Nothing is awaited here; this statement makes the function a coroutine, which its task
    // return type needs.
    co_return;
}

}  // namespace zt_app_shell

#include "moc_app_manager.cpp"
