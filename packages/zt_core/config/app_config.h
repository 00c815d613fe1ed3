#pragma once

#include <map>
#include <optional>

#include <QString>
#include <QStringList>

#include "zt_core/config/app_info_config.h"
#include "zt_core/json/json.h"

namespace zt_core {

// The app and environment configuration: endpoints, support links and the
// branding. Immutable once built; looked up through the service locator.
struct AppConfig {
    QString baseUrl;
    AppInfoConfig appInfo;
    QString pineLabsBaseUrl;
    QString socketScheme;
    QString socketHost;
    QString socketPath;
    QString environment;
    std::optional<QString> supportEmail;
    std::optional<QString> supportPhone;
    std::optional<QString> userManualPdf;
    std::optional<QString> youtubeChannelId;
    // The video guides: the data API's base address ("YOUTUBE_API_BASE_URL"),
    // the watch page's host ("YOUTUBE_WATCH_HOST"), the two built-in playlist
    // ids ("YOUTUBE_PLAYLIST_IDS") and the address of the user manual when
    // "USER_MANUAL_PDF" names none ("DEFAULT_USER_MANUAL_PDF").
    QString youtubeApiBaseUrl = QStringLiteral("https://www.googleapis.com/");
    QString youtubeWatchHost = QStringLiteral("www.youtube.com");
    QStringList youtubePlaylistIds;
    QString defaultUserManualPdf;
    // The data API's key ("YOUTUBE_API_KEY"): from the deployment's process
    // environment only, never from the assets; kept out of logs.
    std::optional<QString> youtubeApiKey;
    std::optional<QString> facebookUrl;
    std::optional<QString> twitterUrl;
    std::optional<QString> youtubeUrl;
    std::optional<QString> instagramUrl;
    std::optional<QString> tncUrl;
    std::optional<QString> privacyPolicyUrl;
    // What the help page uses when the environment names no support contact
    // or link, by the environment's key ("SUPPORT_PHONE", "FACEBOOK_URL", ...):
    // the "support_defaults" of the shipped default app configuration, so a
    // changed number or address is a change of that file alone.
    std::map<QString, QString> supportDefaults;
    std::optional<QString> tavoroBaseUrl;
    // The postal PIN-code service ("POSTAL_BASE_URL").
    std::optional<QString> postalBaseUrl;
    // The fixed authorisation of the aggregator status updates
    // ("AGGREGATOR_AUTHORIZATION"): supplied by the deployment, never shipped
    // in the assets; the loader takes it from the process environment when the
    // asset has none.
    std::optional<QString> aggregatorAuthorization;
    qint64 customerBalanceMultiplier = 1;
    QString dedoDodiSocketHost;
    QString dedoDodiSocketPath;
    QString dedoDodiSocketScheme;
    std::optional<qint64> dedoDodiSocketPort;

    // Throws ConfigError for a missing required key or a value of the wrong type.
    static AppConfig fromJson(const Json& environmentJson, const Json& appJson, const QString& environmentName);

    // Flavour tests.
    bool isNetworkApp() const { return appInfo.flavor.toLower() == "network"; }
    bool doDoreroRir() const { return appInfo.appName.toLower() == "tavoro"; }
    bool isRodiApp() const { return appInfo.appName == "rodi"; }
};

// The flavour tests over the configuration registered in the service locator.
bool isNetworkApp();
bool doDoreroRir();
bool isRodiApp();

}  // namespace zt_core
