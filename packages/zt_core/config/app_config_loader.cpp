#include "zt_core/config/app_config_loader.h"

#include <QFile>

#include "zt_core/config/config_error.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/utils/dev_log.h"

// Resources of a static library are registered by hand, once; this has to sit
// outside any namespace.
static void initConfigResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(zt_core_assets);
        return true;
    }();
    (void)done;
}

namespace zt_core {

namespace {

const QString kDefaultAppAsset = QStringLiteral("packages/zt_core/assets/configs/app/default.json");

QString& assetRoot() {
    static QString root = QStringLiteral(":/");
    return root;
}

std::optional<QByteArray> readAsset(const QString& relativePath) {
    if (relativePath.isEmpty()) return std::nullopt;
    QFile file(assetRoot() + relativePath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

Json decodeObject(const QByteArray& bytes, const QString& path) {
    Json json = parseJsonText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (json.is_discarded() || !json.is_object()) {
        throw ConfigError("Configuration asset " + path.toStdString() + " is not a JSON object");
    }
    return json;
}

// The asset, or the fallback with a line saying so; a missing fallback fails.
Json readWithFallback(const QString& path, const QString& fallbackPath, const QString& notFoundLine) {
    if (auto bytes = readAsset(path)) return decodeObject(*bytes, path);
    DevLog::write(notFoundLine, QStringLiteral("AppManager"));
    if (auto bytes = readAsset(fallbackPath)) return decodeObject(*bytes, fallbackPath);
    throw ConfigError("Default configuration asset " + fallbackPath.toStdString() + " is missing");
}

// Text members only; an asset without the object (or unreadable) gives none,
// and the page then has nothing to fall back on for that key.
std::map<QString, QString> supportDefaultsOf(const std::optional<QByteArray>& bytes) {
    std::map<QString, QString> out;
    if (!bytes) return out;
    const Json json = parseJsonText(std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())));
    if (json.is_discarded() || !json.is_object()) return out;
    const auto it = json.find("support_defaults");
    if (it == json.end() || !it->is_object()) return out;
    for (const auto& [key, value] : it->items()) {
        if (value.is_string()) out[QString::fromStdString(key)] = QString::fromStdString(value.get<std::string>());
    }
    return out;
}

}  // namespace

std::optional<QByteArray> AppConfigLoader::readBuiltInAsset(const QString& relativePath) {
    initConfigResources();
    return readAsset(relativePath);
}

QStringList AppConfigLoader::knownApps() { return {QStringLiteral("rodi"), QStringLiteral("tavoro")}; }

QStringList AppConfigLoader::knownEnvironments() {
    return {QStringLiteral("dev"), QStringLiteral("staging"), QStringLiteral("prod")};
}

AppConfig AppConfigLoader::load(const QString& app, const QString& environment) {
    initConfigResources();
    // The names become parts of a path: only names from the fixed lists get that
    // far. An app without assets of its own takes the defaults; an unknown
    // environment is refused, since its name also names the data folder.
    if (!knownEnvironments().contains(environment)) {
        throw ConfigError("Unknown environment name \"" + environment.toStdString() + "\"");
    }
    const bool knownApp = knownApps().contains(app);
    const QString appPath = knownApp ? "assets/configs/app/" + app + ".json" : QString();
    const QString envPath = knownApp ? "assets/configs/env/" + app + "/" + environment + ".json" : QString();
    const Json appJson = readWithFallback(appPath, kDefaultAppAsset,
                                          "App config not found for " + app + ", falling back to default");
    const Json envJson = readWithFallback(
        envPath, "packages/zt_core/assets/configs/env/default/dev.json",
        "Environment config not found for " + app + "/" + environment + ", falling back to default");
    AppConfig config = AppConfig::fromJson(envJson, appJson, environment);
    config.supportDefaults = supportDefaultsOf(readAsset(kDefaultAppAsset));
    if (!config.aggregatorAuthorization) {
        const QString supplied = qEnvironmentVariable("AGGREGATOR_AUTHORIZATION");
        if (!supplied.isEmpty()) config.aggregatorAuthorization = supplied;
    }
    // The video platform's key is the deployment's, like the authorisation above.
    if (const QString key = qEnvironmentVariable("YOUTUBE_API_KEY"); !key.isEmpty()) config.youtubeApiKey = key;
    DevLog::write("APP: " + config.appInfo.appName, QStringLiteral("APP_NAME"));
    return config;
}

QString AppConfigLoader::setAssetRoot(const QString& root) {
    QString previous = assetRoot();
    assetRoot() = root.endsWith('/') ? root : root + '/';
    return previous;
}

}  // namespace zt_core
