#pragma once

#include <QString>

namespace zt_app_shell {

// What the build says about itself; each text is empty when the build
// supplies none.
struct BuildMetadata {
    QString buildTimeUtc;  // ISO-8601, ending in "Z"
    QString commitHash;    // short hexadecimal
    QString flavor;
    QString buildNumber;
    QString version;  // the program's version, "0.1.0"

    // Gives the application its version, which the device information (and
    // so every request's and order's app version) reads.
    void applyToApplication() const;

    // This program's own.
    static BuildMetadata current();
    // A value that is empty after trimming reads "unknown".
    static QString shown(const QString& value);
    // "QA Version: <COMMIT>-<build number>", both by the "unknown" rule, the
    // commit in upper case.
    QString qaVersion() const;
};

}  // namespace zt_app_shell
