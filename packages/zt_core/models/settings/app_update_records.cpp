#include "zt_core/models/settings/app_update_records.h"

#include <algorithm>

#include <QStringList>

namespace zt_core {

namespace {

const QString kInstallerExtension = QStringLiteral(".exe");

bool isReservedDeviceName(const QString& stem) {
    static const QStringList reserved = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                         "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                         "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    return reserved.contains(stem.section(QLatin1Char('.'), 0, 0).trimmed(), Qt::CaseInsensitive);
}

}  // namespace

CheckBuildUpdateRequest CheckBuildUpdateRequest::forBuild(const QString& flavor, const QString& version) {
    CheckBuildUpdateRequest request;
    request.flavor = flavor;
    request.platform = buildPlatform();
    request.currentVersion = version.isEmpty() ? QStringLiteral("1.1.0") : version;
    return request;
}

QString CheckBuildUpdateRequest::buildPlatform() {
#ifdef Q_OS_WIN
    return QStringLiteral("Windows");
#else
    return QStringLiteral("Linux");
#endif
}

ZT_DEFINE_TO_JSON(CheckBuildUpdateRequest, ZT_CHECK_BUILD_UPDATE_REQUEST_FIELDS)

ZT_DEFINE_FROM_JSON(CheckBuildUpdateResponse, ZT_CHECK_BUILD_UPDATE_RESPONSE_FIELDS)

ZT_DEFINE_TO_JSON(DownloadBuildUpdateRequest, ZT_DOWNLOAD_BUILD_UPDATE_REQUEST_FIELDS)

DownloadBuildUpdateResponse DownloadBuildUpdateResponse::fromJson(const Json& json) {
    DownloadBuildUpdateResponse record;
    ZT_DOWNLOAD_BUILD_UPDATE_RESPONSE_FIELDS(ZT_FIELD_READ)
    record.fileName = safeInstallerFileName(record.fileName);
    return record;
}

std::optional<QUrl> DownloadBuildUpdateResponse::secureDownloadUrl() const {
    const QUrl url(downloadUrl.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

QString safeInstallerFileName(const QString& name) {
    QString base = name;
    const qsizetype cut = std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0) base = base.mid(cut + 1);
    QString kept;
    for (const QChar c : base) {
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"|?*").contains(c)) continue;
        kept += c;
    }
    // Leading dots and blanks would hide the file or climb folders; trailing
    // ones Windows drops itself.
    while (!kept.isEmpty() && (kept.front() == QLatin1Char('.') || kept.front().isSpace())) kept.remove(0, 1);
    while (!kept.isEmpty() && (kept.back() == QLatin1Char('.') || kept.back().isSpace())) kept.chop(1);
    if (kept.endsWith(kInstallerExtension, Qt::CaseInsensitive)) kept.chop(kInstallerExtension.size());
    while (!kept.isEmpty() && (kept.back() == QLatin1Char('.') || kept.back().isSpace())) kept.chop(1);
    if (kept.isEmpty() || isReservedDeviceName(kept)) return QStringLiteral("update") + kInstallerExtension;
    return kept + kInstallerExtension;
}

}  // namespace zt_core
