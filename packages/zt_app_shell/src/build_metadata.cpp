/*
 * Turns the build's preprocessor definitions into texts the program can show, and gives the
 * application its version.
 */
#include "zt_app_shell/src/build_metadata.h"

#ifndef ZT_BUILD_TIME_UTC
// A definition from the build wins over this fallback; it must be a quoted literal, as
// QStringLiteral needs one.
#define ZT_BUILD_TIME_UTC ""
#endif
#ifndef ZT_COMMIT_HASH
#define ZT_COMMIT_HASH ""
#endif
#ifndef ZT_FLAVOR
#define ZT_FLAVOR ""
#endif
#ifndef ZT_BUILD_NUMBER
#define ZT_BUILD_NUMBER ""
#endif
#ifndef ZT_APP_VERSION
#define ZT_APP_VERSION ""
#endif

#include <QCoreApplication>

namespace zt_app_shell {

BuildMetadata BuildMetadata::current() {
    return BuildMetadata{QStringLiteral(ZT_BUILD_TIME_UTC), QStringLiteral(ZT_COMMIT_HASH), QStringLiteral(ZT_FLAVOR),
                         QStringLiteral(ZT_BUILD_NUMBER), QStringLiteral(ZT_APP_VERSION)};
}

void BuildMetadata::applyToApplication() const { QCoreApplication::setApplicationVersion(version); }

QString BuildMetadata::shown(const QString& value) {
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("unknown") : trimmed;
}

QString BuildMetadata::qaVersion() const {
    // toUpper() follows shown(), so a blank commit reads "UNKNOWN" while a blank build number
    // stays "unknown".
    return QStringLiteral("QA Version: ") + shown(commitHash).toUpper() + QLatin1Char('-') + shown(buildNumber);
}

}  // namespace zt_app_shell
