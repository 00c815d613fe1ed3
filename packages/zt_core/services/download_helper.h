#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QUrl>

#include <QSslConfiguration>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/preference/app_preference.h"

namespace zt_core {

enum class DownloadAction { saved, openedInBrowser, failed };

// What a download did: the screen says "Opening download in your browser…",
// "We couldn't download this file." or where the file was saved.
struct DownloadResult {
    DownloadAction action = DownloadAction::failed;
    std::optional<QString> path;
    bool opened = false;
};

// Keeps the chain's receipt logo as a local file for the printers:
// "SELLORY/receipt_image.webp" in the documents folder, its path stored under
// "ChainReceiptImagePath". The address comes from the back office, so only an
// https download of a bounded size that decodes as an image replaces the file,
// and the replacement is atomic: a failed download keeps the earlier logo.
class DownloadHelper {
public:
    struct Options {
        QString documentsFolder;                 // empty: the platform's documents folder (in test mode
                                                 // a temporary one of the process)
        qint64 maxBytes = 5 * 1024 * 1024;       // a receipt logo is small; anything larger is refused
        int timeoutMs = 30000;
        std::optional<QSslConfiguration> tls;    // extra trusted authorities (tests); checks stay on
    };

    explicit DownloadHelper(std::shared_ptr<AppPreference> prefs);
    DownloadHelper(std::shared_ptr<AppPreference> prefs, Options options);

    // Never fails to the caller; failures are reported to the log.
    QCoro::Task<void> saveImage(QString imageUrl);
    QCoro::Task<void> clearImage();

    QString logoFilePath() const;

    // ---- files the screens fetch (reports, invoices) ----
    // Only http and https addresses are fetched or opened; a name that comes
    // from the server or the address is reduced to a safe base name.

    // Opens the address in the default browser (PlatformFiles).
    static DownloadResult downloadAndOpen(const QString& url);
    // Streams the body into the user's downloads folder (the documents
    // folder when there is none), calling `progress` with 0..1 when the
    // length is known; the written file's path. A file already of that name
    // is never written over: the download takes "name (2).ext" and on. Throws "Failed to download
    // file (HTTP <status>)" for any status but 200, and the transport's error
    // (the partial file removed) when streaming fails.
    static QCoro::Task<QString> downloadFile(QString url, QString preferredName,
                                             std::function<void(double)> progress = {});
    // The same, told the bytes received after every chunk and the announced
    // length (0 when the reply announces none).
    struct FileProgress {
        qint64 received = 0;
        qint64 total = 0;
    };
    static QCoro::Task<QString> downloadFile(QString url, QString preferredName,
                                             std::function<void(const FileProgress&)> progress);
    // The body of a 200 answer that is not empty; none otherwise (logged
    // under "DOWNLOAD_BYTES").
    static QCoro::Task<std::optional<QByteArray>> downloadBytes(QString url);
    // The same with limits, for a document fetched from a configured address
    // (the user manual): only https unless `allowLoopbackHttp` lets a test's
    // http://127.0.0.1 through, a body of at most `maxBytes` (0: no cap; the
    // transfer is cut off as soon as it is larger), and a time limit.
    struct BytesOptions {
        bool httpsOnly = false;
        bool allowLoopbackHttp = false;
        qint64 maxBytes = 0;
        int timeoutMs = 0;
    };
    static QCoro::Task<std::optional<QByteArray>> downloadBytes(QString url, BytesOptions options);
    // Into the documents folder's "SELLORY"; none when nothing was written.
    static std::optional<QString> savePdf(const QByteArray& bytes, const QString& fileName);

    // The naming rules of a download.
    static std::optional<QString> fileNameFromDisposition(const QString& value);
    static QString extensionFromContentType(const QString& contentType);
    // Trimmed; reserved characters (\ / : * ? " < > |) become "_"; empty, or
    // dots alone, becomes "download".
    static QString sanitizeFileName(const QString& name);
    static QString resolveFileName(const QUrl& url, const QString& disposition, const QString& contentType,
                                   const QString& preferredName);

private:
    std::shared_ptr<AppPreference> prefs_;
    Options options_;
};

}  // namespace zt_core
