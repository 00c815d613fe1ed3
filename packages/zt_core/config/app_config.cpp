/*
 * Builds the AppConfig from two JSON documents, the branding from one and the endpoints, links and
 * socket settings from the other. The environment's name comes from the caller and not from the
 * JSON. supportDefaults and youtubeApiKey are not set here; the loader fills them in after
 * fromJson returns. The free functions at the end answer from the instance registered in the
 * service locator.
 */
#include "zt_core/config/app_config.h"

#include "zt_core/config/config_error.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/json/map_parse.h"
#include <QRegularExpression>

namespace zt_core {

using namespace config_read;

namespace {

// A number or a text of decimal digits; anything else counts as absent.
std::optional<qint64> portValue(const Json& env, std::string_view key) {
    const auto it = env.find(key);
    if (it == env.end() || it->is_null()) return std::nullopt;
    if (it->is_number_integer()) return it->get<qint64>();
    const QString text = QString::fromStdString(jsonTextForm(*it));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    // Text that passes the pattern can still be too large for 64 bits, such as twenty nines; ok is
    // then false and the port counts as absent.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

AppConfig AppConfig::fromJson(const Json& env, const Json& app, const QString& environmentName) {
    requireObject(env, "The environment configuration");
    AppConfig out;
    out.baseUrl = textOr(env, "BASE_URL", {});
    out.appInfo = AppInfoConfig::fromJson(app);
    out.pineLabsBaseUrl = textOr(env, "PINE_LABS_BASE_URL", {});
    out.socketScheme = textOr(env, "SOCKET_SCHEME", {});
    out.socketHost = textOr(env, "SOCKET_HOST", {});
    out.socketPath = textOr(env, "SOCKET_PATH", {});
    out.environment = environmentName;
    out.supportEmail = optionalText(env, "SUPPORT_EMAIL");
    out.supportPhone = optionalText(env, "SUPPORT_PHONE");
    out.userManualPdf = optionalText(env, "USER_MANUAL_PDF");
    out.youtubeChannelId = optionalText(env, "YOUTUBE_CHANNEL_ID");
    // Assigned only when the key is present, so that the address set in the struct survives an
    // environment without it.
    if (auto base = optionalText(env, "YOUTUBE_API_BASE_URL")) out.youtubeApiBaseUrl = *base;
    if (auto host = optionalText(env, "YOUTUBE_WATCH_HOST")) out.youtubeWatchHost = *host;
    // A value that is no array leaves the list empty, and elements that are not text are skipped:
    // ["a", 5, "b"] gives a and b.
    if (const auto it = env.find("YOUTUBE_PLAYLIST_IDS"); it != env.end() && it->is_array()) {
        for (const auto& id : *it) {
            if (id.is_string()) out.youtubePlaylistIds << QString::fromStdString(id.get<std::string>());
        }
    }
    out.defaultUserManualPdf = textOr(env, "DEFAULT_USER_MANUAL_PDF", {});
    out.facebookUrl = optionalText(env, "FACEBOOK_URL");
    out.twitterUrl = optionalText(env, "TWITTER_URL");
    out.youtubeUrl = optionalText(env, "YOUTUBE_URL");
    out.instagramUrl = optionalText(env, "INSTAGRAM_URL");
    out.tncUrl = optionalText(env, "TNC_URL");
    out.privacyPolicyUrl = optionalText(env, "PRIVACY_POLICY_URL");
    out.tavoroBaseUrl = optionalText(env, "TAVORO_BASE_URL");
    out.postalBaseUrl = optionalText(env, "POSTAL_BASE_URL");
    // Stays empty when the asset has no value, which is what tells the loader to look in the
    // process environment.
    out.aggregatorAuthorization = optionalText(env, "AGGREGATOR_AUTHORIZATION");
    out.customerBalanceMultiplier = optionalInteger(env, "CUSTOMER_BALANCE_MULTIPLIER").value_or(1);
    out.dedoDodiSocketHost = textOr(env, "ZEZA_ROVU_SOCKET_HOST", {});
    out.dedoDodiSocketPath = textOr(env, "ZEZA_ROVU_SOCKET_PATH", {});
    out.dedoDodiSocketScheme = textOr(env, "ZEZA_ROVU_SOCKET_SCHEME", {});
    out.dedoDodiSocketPort = portValue(env, "ZEZA_ROVU_SOCKET_PORT");
    // Read for their type only; nothing uses them.
    if (const auto it = env.find("GLITCHTIP_ENABLED"); it != env.end()) truthValue(*it);
    optionalText(env, "GLITCHTIP_DSN");
    optionalText(env, "SOCKET_URL");
    return out;
}

// These three look the configuration up on every call, so an AppConfig has to be registered before
// the first one.
bool isNetworkApp() { return CoreDependencyInjection::inject<AppConfig>()->isNetworkApp(); }
bool doDoreroRir() { return CoreDependencyInjection::inject<AppConfig>()->doDoreroRir(); }
bool isRodiApp() { return CoreDependencyInjection::inject<AppConfig>()->isRodiApp(); }

}  // namespace zt_core
