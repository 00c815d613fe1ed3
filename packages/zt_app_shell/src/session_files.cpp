/*
 * Builds the paths of a session's files and moves a set lying directly in the folder into the
 * subfolder of one environment. moveSingleSessionSet takes the old paths from single and the new
 * ones from in, and asks lastUse about each environment to choose the target. setMembers then
 * expands both sets in the same order, so entry i of one list is renamed to entry i of the other.
 * Nothing is kept between calls: the outcome follows from the files found on disk.
 */
#include "zt_app_shell/src/session_files.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zt_app_shell {

namespace {

const QString kPreferencesName = QStringLiteral("preferences.json");
const QString kSecretsName = QStringLiteral("session_secrets.json");

// The preference file's companions go with it.
QStringList setMembers(const SessionFiles& files) {
    return {files.preferences, files.preferences + QStringLiteral(".last-good"),
            files.preferences + QStringLiteral(".counters"), files.secrets};
}

}  // namespace

SessionFiles SessionFiles::in(const QString& folder, const QString& app, const QString& environment) {
    // Both parts are lowered, so "Shop" and "PROD" lead to "<folder>/shop/prod".
    const QDir dir(QDir(QDir(folder).filePath(app.toLower())).filePath(environment.toLower()));
    return {dir.filePath(kPreferencesName), dir.filePath(kSecretsName)};
}

SessionFiles SessionFiles::single(const QString& folder) {
    const QDir dir(folder);
    return {dir.filePath(kPreferencesName), dir.filePath(kSecretsName)};
}

QString moveSingleSessionSet(const QString& folder, const QString& app, const QStringList& environments,
                             const QString& current, const std::function<qint64(const QString&)>& lastUse) {
    const SessionFiles old = SessionFiles::single(folder);
    if (!QFileInfo::exists(old.preferences) && !QFileInfo::exists(old.secrets)) return {};
    QString target = current;
    qint64 newest = -1;
    for (const QString& environment : environments) {
        const qint64 used = lastUse ? lastUse(environment) : -1;
        // Strictly greater: times 5, 9, 9 pick the second environment, and when all give -1 the
        // target stays `current`.
        if (used > newest) {
            newest = used;
            target = environment;
        }
    }
    const SessionFiles to = SessionFiles::in(folder, app, target);
    if (QFileInfo::exists(to.preferences) || QFileInfo::exists(to.secrets)) return {};
    // A rename creates no folders, so the target's must exist first.
    if (!QDir().mkpath(QFileInfo(to.preferences).absolutePath())) {
        throw std::runtime_error("Cannot create the session folder of " + target.toStdString());
    }
    const QStringList from = setMembers(old);
    const QStringList into = setMembers(to);
    for (qsizetype i = 0; i < from.size(); ++i) {
        // A companion may never have been written; a missing member is passed over.
        if (!QFileInfo::exists(from[i])) continue;
        if (!QFile::rename(from[i], into[i])) {
            throw std::runtime_error("Cannot move " + from[i].toStdString() + " to " + into[i].toStdString());
        }
    }
    return target;
}

}  // namespace zt_app_shell
