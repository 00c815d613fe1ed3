#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "zt_core/config/app_config.h"

namespace zt_core {

// Reads the two configuration assets (app branding, environment endpoints)
// from the resources built into the program, with the core package's
// defaults as fallbacks, and builds the AppConfig.
class AppConfigLoader {
public:
    static QStringList knownApps();          // "rodi", "tavoro"
    static QStringList knownEnvironments();  // "dev", "staging", "prod"

    // An app name outside knownApps() reads the default assets (no path is
    // built from it) and keeps the requested environment name. Throws
    // ConfigError for an unknown environment name (refused before any path is
    // built from it), a missing default asset, a file that is not a JSON
    // object, a missing required key or a mistyped value.
    static AppConfig load(const QString& app = QStringLiteral("rodi"),
                          const QString& environment = QStringLiteral("prod"));

    // The bytes of one asset under the asset folder ("packages/zt_core/assets/..."),
    // none when it is missing or unreadable.
    static std::optional<QByteArray> readBuiltInAsset(const QString& relativePath);

    // The folder the asset paths are resolved in; the built-in resources
    // unless a test points it elsewhere. Returns the previous root.
    static QString setAssetRoot(const QString& root);
};

}  // namespace zt_core
