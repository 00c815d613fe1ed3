#pragma once

// The application update check and the download it leads to. The records carry
// the address and the file name only; nothing here fetches or starts a file.

#include <optional>

#include <QString>
#include <QUrl>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_CHECK_BUILD_UPDATE_REQUEST_FIELDS(F) \
    F(Text, flavor, "flavor")                   \
    F(Text, platform, "platform")               \
    F(Text, currentVersion, "currentVersion")

// The body of "v1/merchant/checkBuildUpdate".
struct CheckBuildUpdateRequest {
    ZT_CHECK_BUILD_UPDATE_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    // The check for this build: its own platform (buildPlatform), and
    // "1.1.0" when the running version is not known.
    static CheckBuildUpdateRequest forBuild(const QString& flavor, const QString& version);
    // "Windows" on Windows, "Linux" elsewhere: a build asks only for
    // installers it can run.
    static QString buildPlatform();
    Json toJson() const;
};

#define ZT_CHECK_BUILD_UPDATE_RESPONSE_FIELDS(F)  \
    F(RawFlag, updateAvailable, "updateAvailable") \
    F(RawText, latestVersion, "latestVersion")     \
    F(RawFlag, forceUpdate, "forceUpdate")         \
    F(RawText, releaseNotes, "releaseNotes")       \
    F(Text, downloadId, "downloadId")

// The answer of the check. Flags and texts must come as such; the download id
// is the text form of whatever came (a number gives its digits).
struct CheckBuildUpdateResponse {
    ZT_CHECK_BUILD_UPDATE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CheckBuildUpdateResponse fromJson(const Json& json);
};

#define ZT_DOWNLOAD_BUILD_UPDATE_REQUEST_FIELDS(F) F(Text, downloadId, "downloadId")

// The body of "v1/merchant/downloadBuildUpdate".
struct DownloadBuildUpdateRequest {
    ZT_DOWNLOAD_BUILD_UPDATE_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_DOWNLOAD_BUILD_UPDATE_RESPONSE_FIELDS(F) \
    F(RawText, version, "version")                  \
    F(RawText, fileName, "fileName")                \
    F(RawText, downloadUrl, "downloadUrl")          \
    F(RawText, sha256, "sha256")

// Where to fetch the update. The file name comes from outside and names a file
// on this machine, so it is read as a safe base name (see
// safeInstallerFileName); the address is used only when it is https. The
// digest is the hex SHA-256 of the file, which must match before anything
// opens it (empty when the back office sent none).
struct DownloadBuildUpdateResponse {
    ZT_DOWNLOAD_BUILD_UPDATE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static DownloadBuildUpdateResponse fromJson(const Json& json);
    // The address when it is an https address with a host; none otherwise.
    std::optional<QUrl> secureDownloadUrl() const;
};

// The last path piece of `name` with no folder separators, no leading dots or
// blanks and no characters a Windows file name cannot hold, ending in the
// installer extension ".exe" (added when missing). "update.exe" when nothing
// usable is left or the name is a reserved device name.
QString safeInstallerFileName(const QString& name);

}  // namespace zt_core
