#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_app_shell/src/build_metadata.h"
#include "zt_app_shell/src/session_files.h"
#include "zt_app_shell/src/shell_environment.h"
#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/di_module.h"
#include "zt_core/services/device_info.h"
#include "zt_network/data/network/shared_token_refresh.h"

namespace zt_app_shell {

// The process-wide app manager: loads the app and environment configuration,
// opens the preferences, the session's secret file and the local database,
// registers every dependency module in the fixed order, sets up logging,
// renews the back-office token for every REST client, and switches to
// another app or environment at run time (the restart counter then rebuilds
// the whole user interface).
// Whether a failed token renewal was the back office refusing it (an answer
// of 400 to 499: unknown client, wrong secret, revoked): only that ends the
// session. A renewal without an answer (no network, a time-out, code -1) or
// with a server fault (500 and up) is tried again at the next request, and
// the local data is never offered for wiping over it.
bool isTokenRefusal(int errorCode);

class AppManager : public QObject {
    Q_OBJECT
public:
    static AppManager& instance();

    // Every start step in its order; the first failure ends it with that
    // failure.
    QCoro::Task<void> initialize(QStringList supportedLocales,
                                 std::vector<std::shared_ptr<zt_core::DIModule>> modules);
    // Signs out, deletes the local data folder and every preference, then
    // initialises for the new app and environment and raises the restart
    // counter. Every clean-up step runs even when one before it failed (each
    // failure is a "Pre-switch cleanup warning" line); a failing
    // initialisation ends the switch and the counter stays.
    QCoro::Task<void> switchAppAndEnv(QString app, QString environment);
    // The local data of the running app and environment wiped, as a switch
    // and the developer page's wipe do it: sign-out, the inspector's file
    // closed, the database folder deleted (the inspector's file with it),
    // every preference and the session's secrets (token, client credentials)
    // cleared, the renewed token forgotten. Every step runs even when one
    // before it failed; what failed comes back, one description per step.
    QCoro::Task<QStringList> clearLocalData();

    // The main back-office token renewal (one request for every caller that
    // comes while it runs; a token younger than 12 s handed out again; a
    // failure gives the empty text, is reported to the session's state holder
    // and is not remembered).
    QCoro::Task<QString> refreshToken();
    // The sibling product's token pair renewal; the empty text when that
    // sign-in is not registered or the renewal fails.
    QCoro::Task<QString> refreshTavoroToken();
    // Forgets the renewed token (a sign-out or a switch ends its session).
    void clearTokenCache();

    int restartCounter() const { return restartCounter_; }
    const zt_core::AppConfig& appConfig() const { return config_; }
    // The back office that the environment's own configuration names, before
    // the shell's `backOfficeUrl` (if any) took its place in appConfig().
    const QString& environmentBaseUrl() const { return environmentBaseUrl_; }
    const zt_core::DeviceInfo& deviceInfo() const { return deviceInfo_; }
    const BuildMetadata& buildMetadata() const { return buildMetadata_; }
    const QStringList& supportedLocales() const { return supportedLocales_; }
    bool isInitialised() const { return initialised_; }

    // The root navigator of the current user interface: dialogs of the shell
    // and token failures appear there.
    QWidget* navigatorKey() const { return navigator_; }
    void setNavigatorKey(QWidget* navigator) { navigator_ = navigator; }

    // What the next initialisations run against (tests play another machine).
    void setEnvironment(ShellEnvironment environment);
    const ShellEnvironment& environment() const { return environment_; }
    // Back to a new process: no overrides, counter 0, token cache empty.
    void resetForTesting();

signals:
    void restartCounterChanged(int value);

private:
    AppManager();
    QCoro::Task<void> injectDependencies();
    // The session's files of this app and environment, an older version's
    // single set moved there first.
    SessionFiles sessionFiles(const QString& app, const QString& env) const;
    QCoro::Task<void> initializeLogging();
    QCoro::Task<QString> performTokenRefresh();
    void reportTokenError(const QString& message, int errorCode);
    void rebuildTokenRefresh();

    ShellEnvironment environment_;
    int restartCounter_ = 0;
    bool initialised_ = false;
    zt_core::AppConfig config_;
    QString environmentBaseUrl_;
    zt_core::DeviceInfo deviceInfo_;
    BuildMetadata buildMetadata_;
    QStringList supportedLocales_{QStringLiteral("en")};
    std::vector<std::shared_ptr<zt_core::DIModule>> modules_;
    std::optional<QString> appOverride_;
    std::optional<QString> environmentOverride_;
    QPointer<QWidget> navigator_;
    std::optional<zt_network::SharedTokenRefresh> tokenRefresh_;
};

// The shell's own module: the current configuration and the preference store
// as lazy singletons.
class AppModule : public zt_core::DIModule {
public:
    QCoro::Task<void> provide() override;
};

}  // namespace zt_app_shell
