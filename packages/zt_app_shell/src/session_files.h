#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace zt_app_shell {

// Where the session's files of one app and environment live: the preference
// file (with its last-good and counter companions) and the secret file, in
// "<folder>/<app>/<environment>/". Each back office keeps its own client
// credentials, token and first-sync flag, as each keeps its own database.
struct SessionFiles {
    QString preferences;
    QString secrets;

    static SessionFiles in(const QString& folder, const QString& app, const QString& environment);
    // The one set an older version kept in `folder` itself for whichever
    // environment it was started in.
    static SessionFiles single(const QString& folder);
};

// Moves an older version's single set to the environment it was made for, so
// an upgrade signs no one out: the environment whose local database was used
// last (`lastUse` gives a database's last change, invalid when there is none),
// or `current` when none of `environments` has one. A set whose target
// already has files stays where it is. Gives the environment the set went to,
// empty when nothing moved; a file that cannot be moved throws.
QString moveSingleSessionSet(const QString& folder, const QString& app, const QStringList& environments,
                             const QString& current, const std::function<qint64(const QString&)>& lastUse);

}  // namespace zt_app_shell
