// The file downloads of DownloadHelper: reports and invoices that the screens
// fetch into the user's folders.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include <qcoro/qcoronetworkreply.h>

#include "zt_core/services/download_helper.h"
#include "zt_core/services/platform_files.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

// The common start of downloadFile and downloadBytes; the latter replaces the redirect policy when
// only https is allowed.
QNetworkRequest plainRequest(const QUrl& url) {
    QNetworkRequest request(url);
    // Never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

QString downloadFolder() {
    const QString downloads = PlatformFiles::instance().downloadsFolder();
    return downloads.isEmpty() ? PlatformFiles::instance().documentsFolder() : downloads;
}

void printFailure(const QString& name, const QString& what) {
    DevLog::write(what, name);
    auto& log = zt_logging::LogEngine::instance();
    if (log.isInitialized()) log.error(what, name, zt_logging::LogContext::object(), what);
}

}  // namespace

DownloadResult DownloadHelper::downloadAndOpen(const QString& url) {
    // The && below keeps an address that is not http or https from reaching openUrl. A refused
    // address and a browser that did not open give the same default result, whose action is
    // failed.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(address) || !PlatformFiles::instance().openUrl(address)) return {};
    return {DownloadAction::openedInBrowser, std::nullopt, false};
}

// Prefers the extended form to the plain one wherever they stand in the header: attachment;
// filename="a.csv"; filename*=UTF-8''b%20c.csv gives "b c.csv". The result is the server's raw
// text, so it must pass through sanitizeFileName before it becomes part of a path.
std::optional<QString> DownloadHelper::fileNameFromDisposition(const QString& value) {
    if (value.isEmpty()) return std::nullopt;
    static const QRegularExpression extended(QStringLiteral("filename\\*=(?:[^']*'[^']*')?([^;]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = extended.match(value); m.hasMatch()) {
        // The charset label is skipped by the pattern and not consulted; the percent-decoded bytes
        // are read as UTF-8.
        const QString decoded = QUrl::fromPercentEncoding(m.captured(1).trimmed().toUtf8());
        if (!decoded.isEmpty()) return decoded;
    }
    static const QRegularExpression plain(QStringLiteral("filename=\"?([^\";]+)\"?"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = plain.match(value); m.hasMatch()) {
        const QString name = m.captured(1).trimmed();
        if (!name.isEmpty()) return name;
    }
    return std::nullopt;
}

QString DownloadHelper::extensionFromContentType(const QString& contentType) {
    // Parameters and letter case do not matter: "Text/CSV; charset=utf-8" becomes "text/csv" and
    // gives ".csv".
    const QString media = contentType.section(u';', 0, 0).trimmed().toLower();
    static const std::pair<const char*, const char*> table[] = {
        {"text/csv", ".csv"},
        {"application/csv", ".csv"},
        {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", ".xlsx"},
        {"application/vnd.ms-excel", ".xls"},
        {"application/pdf", ".pdf"},
        {"application/json", ".json"},
        {"application/zip", ".zip"},
        {"text/plain", ".txt"},
    };
    for (const auto& [type, extension] : table) {
        if (media == QLatin1String(type)) return QString::fromLatin1(extension);
    }
    // An unknown type gives an empty string, which resolveFileName can append without effect.
    return QString();
}

// Replacing both slashes keeps the result a single path component: "../a:b.pdf" becomes
// ".._a_b.pdf". Length is kept after trimming, so different names can fall together, as "a/b" and
// "a:b" both do.
QString DownloadHelper::sanitizeFileName(const QString& name) {
    QString out = name.trimmed();
    for (QChar& c : out) {
        if (QStringLiteral("\\/:*?\"<>|").contains(c)) c = u'_';
    }
    // "." and ".." name folders, not files.
    if (out.isEmpty() || out.count(u'.') == out.size()) return QStringLiteral("download");
    return out;
}

// The sources are tried in order: the Content-Disposition name, the last part of the address if it
// has an extension, the preferred name, that last part without one, and "export". With type
// text/csv and no preferred name, "/reports/42" gives "42.csv" and "/reports/" gives "export.csv";
// with the preferred name "July" both give "July.csv". Each return goes through sanitizeFileName.
QString DownloadHelper::resolveFileName(const QUrl& url, const QString& disposition, const QString& contentType,
                                        const QString& preferredName) {
    if (std::optional<QString> named = fileNameFromDisposition(disposition)) return sanitizeFileName(*named);
    QString name = url.path().section(u'/', -1);
    // An address that ends in a file name with an extension wins over the preferred name, and the
    // content type is not asked.
    if (!QFileInfo(name).suffix().isEmpty()) return sanitizeFileName(name);
    const QString extension = extensionFromContentType(contentType);
    if (!preferredName.trimmed().isEmpty()) {
        name = preferredName;
    } else if (name.isEmpty()) {
        name = QStringLiteral("export");
    }
    if (QFileInfo(name).suffix().isEmpty()) name += extension;
    return sanitizeFileName(name);
}

namespace {

// A file of its own in the folder: the name, else "name (2).ext" and on,
// made only when none of that name is there, so that a user's own file of
// that name is never written over.
bool openFreshFile(QFile& file, const QDir& folder, const QString& name) {
    // The whole suffix is kept behind the number: a second "data.tar.gz" becomes "data
    // (2).tar.gz", not "data.tar (2).gz".
    const QFileInfo parts(name);
    const QString suffix = parts.completeSuffix().isEmpty() ? QString() : QStringLiteral(".") + parts.completeSuffix();
    for (int n = 1; n <= 1000; ++n) {
        const QString candidate = n == 1 ? name : QStringLiteral("%1 (%2)%3").arg(parts.baseName()).arg(n).arg(suffix);
        file.setFileName(folder.filePath(candidate));
        // NewOnly makes the check and the creation one step, so a file that appears in between is
        // not overwritten.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
        // The open failed although the name is free, so the cause is something like a folder that
        // cannot be written, and another number would not help. The error stays in the file object
        // for the caller.
        if (!file.exists()) return false;
    }
    return false;
}

}  // namespace

// Adapts the fraction callback to the byte-counting overload: 50 of 200 bytes is reported as 0.25.
// With an unknown length the total is 0, and the callback is left out rather than dividing by
// zero. An empty callback leaves the wrapper empty too, so the other overload skips it.
QCoro::Task<QString> DownloadHelper::downloadFile(QString url, QString preferredName,
                                                  std::function<void(double)> progress) {
    std::function<void(const FileProgress&)> counted;
    if (progress) {
        counted = [progress = std::move(progress)](const FileProgress& p) {
            if (p.total > 0) progress(static_cast<double>(p.received) / static_cast<double>(p.total));
        };
    }
    // The declared type of the third argument selects the other overload; passing the original
    // callback on would call this one again.
    co_return co_await downloadFile(std::move(url), std::move(preferredName), std::move(counted));
}

// The body is written piece by piece from the readyRead handler while the coroutine is suspended,
// so it is not held in memory as a whole. The handler does not throw; it records what went wrong
// in refused and writeError, and the code after the wait turns the outcome into an exception or a
// path.
QCoro::Task<QString> DownloadHelper::downloadFile(QString url, QString preferredName,
                                                  std::function<void(const FileProgress&)> progress) {
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(address)) throw std::runtime_error("Only http and https addresses are downloaded");
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(plainRequest(address));
    std::unique_ptr<QNetworkReply> owner(reply);
    QFile file;
    qint64 received = 0;
    bool refused = false;
    QString writeError;
    // A function rather than a value, because the status is unknown until the headers have
    // arrived.
    auto status = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    // The captured references point into the coroutine's frame, which stays alive while it waits
    // for the reply.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (refused || !writeError.isEmpty()) return;
        // The body of an error answer must not land in the user's folder. No file is opened for
        // it, and the status check after the wait throws.
        if (status() != 200) {
            refused = true;
            return;
        }
        // Opened at the first chunk and not earlier, since the name depends on the answer's
        // headers. A request that fails before any body therefore leaves nothing to remove.
        if (!file.isOpen()) {
            const QString name = resolveFileName(address, QString::fromUtf8(reply->rawHeader("Content-Disposition")),
                                                 reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                                                 preferredName);
            const QString folder = downloadFolder();
            QDir().mkpath(folder);
            if (!openFreshFile(file, QDir(folder), name)) {
                writeError = file.errorString();
                // Aborting finishes the reply, which lets the waiting coroutine go on and report
                // writeError.
                reply->abort();
                return;
            }
        }
        const QByteArray chunk = reply->readAll();
        if (file.write(chunk) != chunk.size()) {
            writeError = file.errorString();
            reply->abort();
            return;
        }
        received += chunk.size();
        // A missing length header converts to 0, which is the value that stands for an unknown
        // total. Progress is reported after the write, so received counts bytes already handed to
        // the file.
        const qint64 expected = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (progress) progress(FileProgress{received, std::max<qint64>(expected, 0)});
    });
    co_await reply;
    const int code = status();
    // Checked before the reply's error, because a status such as 404 sets that as well and the
    // caller is promised the HTTP message. Code 0 means that no answer came and is left to the
    // transport error below.
    if (code != 200 && code != 0) {
        if (file.isOpen()) file.remove();
        throw std::runtime_error("Failed to download file (HTTP " + std::to_string(code) + ")");
    }
    if (!writeError.isEmpty() || reply->error() != QNetworkReply::NoError) {
        // The file's own error comes first: after an abort, the reply would only say that the
        // operation was cancelled.
        const QString why = writeError.isEmpty() ? reply->errorString() : writeError;
        // An open file is one that this download created, thanks to NewOnly, so removing it cannot
        // delete an earlier file of the user. QFile::remove closes it first.
        if (file.isOpen()) file.remove();
        throw std::runtime_error(why.toStdString());
    }
    if (!file.isOpen()) {
        // A 200 without a body still leaves a file, as the caller expects one.
        const QString name = resolveFileName(address, QString::fromUtf8(reply->rawHeader("Content-Disposition")),
                                             reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                                             preferredName);
        QDir().mkpath(downloadFolder());
        if (!openFreshFile(file, QDir(downloadFolder()), name)) throw std::runtime_error(file.errorString().toStdString());
    }
    file.close();
    // The name actually taken, which can differ from the resolved one, for example "report
    // (2).csv" where "report.csv" was there already.
    co_return file.fileName();
}

QCoro::Task<std::optional<QByteArray>> DownloadHelper::downloadBytes(QString url) {
    co_return co_await downloadBytes(std::move(url), BytesOptions{});
}

// Every refusal, failed answer and caught std::exception ends as an empty result with a written
// message, so the caller tests the value and does not catch.
QCoro::Task<std::optional<QByteArray>> DownloadHelper::downloadBytes(QString url, BytesOptions options) {
    try {
        const QUrl address(url.trimmed(), QUrl::StrictMode);
        if (!isWebAddress(address)) {
            DevLog::write(QStringLiteral("Download refused: only http and https addresses are fetched"),
                          QStringLiteral("DOWNLOAD_BYTES"));
            co_return std::nullopt;
        }
        // An exact comparison of the host text: other loopback forms, such as the IPv6 one, do not
        // count.
        const bool loopback = address.host() == QLatin1String("127.0.0.1") || address.host() == QLatin1String("localhost");
        if (options.httpsOnly && address.scheme() != QLatin1String("https") && !(options.allowLoopbackHttp && loopback)) {
            DevLog::write(QStringLiteral("Download refused: only https addresses are fetched"),
                          QStringLiteral("DOWNLOAD_BYTES"));
            co_return std::nullopt;
        }
        QNetworkAccessManager network;
        QNetworkRequest request = plainRequest(address);
        if (options.timeoutMs > 0) request.setTransferTimeout(options.timeoutMs);
        // Where only https is fetched, a redirect is followed to https, or
        // over http to the very address that was let through, never on to
        // another http one.
        if (options.httpsOnly) request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        QNetworkReply* reply = network.get(request);
        std::unique_ptr<QNetworkReply> owner(reply);
        bool redirectRefused = false;
        if (options.httpsOnly) {
            // The comparison is with the first address, not with the previous hop. From a loopback
            // address on port 8080, a redirect to plain http on port 9090 is refused because the
            // ports differ, while one to https goes on.
            QObject::connect(reply, &QNetworkReply::redirected, reply, [&redirectRefused, reply, address](const QUrl& target) {
                const bool sameOrigin = target.scheme() == address.scheme() && target.host() == address.host() &&
                                        target.port() == address.port();
                if (target.scheme() == QLatin1String("https") || sameOrigin) {
                    emit reply->redirectAllowed();
                    return;
                }
                redirectRefused = true;
                reply->abort();
            });
        }
        bool tooLarge = false;
        if (options.maxBytes > 0) {
            // Connected only when there is a limit, so 0 really means none. An unknown total is -1
            // and never exceeds it.
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&tooLarge, reply, options](qint64 got, qint64 total) {
                if (got > options.maxBytes || total > options.maxBytes) {
                    tooLarge = true;
                    reply->abort();
                }
            });
        }
        co_await reply;
        // Both flags are looked at before the status, since an aborted reply would otherwise be
        // described only as a failed download.
        if (redirectRefused) {
            DevLog::write(QStringLiteral("Download refused: redirected to an address that is not https"),
                          QStringLiteral("DOWNLOAD_BYTES"));
            co_return std::nullopt;
        }
        if (tooLarge) {
            DevLog::write("Download refused: larger than " + QString::number(options.maxBytes) + " bytes",
                          QStringLiteral("DOWNLOAD_BYTES"));
            co_return std::nullopt;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        if (status == 200 && !body.isEmpty()) co_return body;
        DevLog::write("Download failed. status=" + QString::number(status) + " bytes=" + QString::number(body.size()),
                      QStringLiteral("DOWNLOAD_BYTES"));
    } catch (const std::exception& e) {
        printFailure(QStringLiteral("DOWNLOAD_BYTES"), QString::fromUtf8(e.what()));
    }
    // Reached after an unsuccessful or empty answer and after a caught exception.
    co_return std::nullopt;
}

// Unlike downloadFile, this replaces an earlier file of the same name. The order matters: the
// folder must exist before its canonical path can be compared, and the link and folder checks must
// come before the open, which truncates.
std::optional<QString> DownloadHelper::savePdf(const QByteArray& bytes, const QString& fileName) {
    const QString folder = QDir(PlatformFiles::instance().documentsFolder()).filePath(QStringLiteral("SELLORY"));
    if (!QDir().mkpath(folder)) {
        printFailure(QStringLiteral("SAVE_PDF"), "Cannot create " + folder);
        return std::nullopt;
    }
    const QString path = QDir(folder).filePath(sanitizeFileName(fileName));
    // The name comes from a server: a link left under that name (by anyone
    // who can write the folder) is replaced, not followed out of the folder.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        printFailure(QStringLiteral("SAVE_PDF"), "Cannot replace the link " + path);
        return std::nullopt;
    }
    // Both sides are resolved, so a documents folder that is itself reached through a link still
    // compares equal. The parent is resolved and not the file, because a file that does not exist
    // yet has an empty canonical path.
    if (QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() != QFileInfo(folder).canonicalFilePath()) {
        printFailure(QStringLiteral("SAVE_PDF"), "Refused a path outside " + folder);
        return std::nullopt;
    }
    QFile file(path);
    // The chain stops at the first failure. Flushing pushes buffered bytes out here, so that an
    // error in writing them is still noticed before success is reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        printFailure(QStringLiteral("SAVE_PDF"), "Cannot write " + path + ": " + file.errorString());
        return std::nullopt;
    }
    file.close();
    // Empty input passes the write check, as 0 equals 0, and is turned into an empty result here.
    if (QFileInfo(path).size() == 0) {
        DevLog::write("Saved PDF is empty: " + path, QStringLiteral("SAVE_PDF"));
        return std::nullopt;
    }
    DevLog::write("PDF saved at: " + path, QStringLiteral("SAVE_PDF"));
    return path;
}

}  // namespace zt_core
