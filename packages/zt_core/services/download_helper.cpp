/*
 * Keeps one logo file on disk and its path in the preferences in step with each other. saveImage
 * takes an address through refusal, download, size and image checks, an atomic write and, last,
 * the stored path; a step that fails ends the run there. clearImage goes the other way, key first
 * and then file. Both get the file's place from logoFilePath and turn a caught std::exception into
 * a report, so the caller sees no difference between success and failure.
 */
#include "zt_core/services/download_helper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <qcoro/qcoronetworkreply.h>

#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

const QString kPathKey = QStringLiteral("ChainReceiptImagePath");
const QString kSave = QStringLiteral("SAVE_IMAGE");
const QString kClear = QStringLiteral("CLEAR_IMAGE");

// A caught failure: to the console, and to the log once it runs.
void reportFailure(const QString& name, const QString& what) {
    DevLog::write(what, name);
    auto& log = zt_logging::LogEngine::instance();
    if (log.isInitialized()) log.error(what, name, zt_logging::LogContext::object(), what);
}

// A run in QStandardPaths' test mode never writes into the user's documents
// (test mode moves the data and settings folders, not this one): it gets a
// folder of its own under the temporary location, gone when the process ends.
QString defaultDocumentsFolder() {
    if (!QStandardPaths::isTestModeEnabled()) return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString temporary = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // Being static, the folder is made once, on the first call in test mode, so saving and
    // clearing agree on one path. If it cannot be made, the fixed name below is used instead.
    static const QTemporaryDir folder(QDir(temporary).filePath(QStringLiteral("sellory_test_documents_XXXXXX")));
    return folder.isValid() ? folder.path() : QDir(temporary).filePath(QStringLiteral("sellory_test_documents"));
}

}  // namespace

DownloadHelper::DownloadHelper(std::shared_ptr<AppPreference> prefs) : DownloadHelper(std::move(prefs), Options()) {}

DownloadHelper::DownloadHelper(std::shared_ptr<AppPreference> prefs, Options options)
    : prefs_(std::move(prefs)), options_(std::move(options)) {}

QString DownloadHelper::logoFilePath() const {
    const QString documents = options_.documentsFolder.isEmpty() ? defaultDocumentsFolder() : options_.documentsFolder;
    return QDir(documents).filePath(QStringLiteral("SELLORY/receipt_image.webp"));
}

QCoro::Task<void> DownloadHelper::saveImage(QString imageUrl) {
    // Copies: the coroutine may outlive the helper's caller frame.
    auto prefs = prefs_;
    const Options options = options_;
    const QString path = logoFilePath();
    try {
        // Strict parsing makes a malformed address invalid, where the tolerant mode would try to
        // repair it.
        const QUrl url(imageUrl.trimmed(), QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty()) {
            DevLog::write(QStringLiteral("Image download refused: only https addresses are accepted"), kSave);
            co_return;
        }
        QNetworkAccessManager network;
        QNetworkRequest request(url);
        // Never from https down to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(options.timeoutMs);
        if (options.tls) request.setSslConfiguration(*options.tls);
        QNetworkReply* reply = network.get(request);
        // Declared after the manager, so the reply is destroyed first. The manager is the reply's
        // parent and would otherwise delete it before this pointer does the same.
        std::unique_ptr<QNetworkReply> owner(reply);
        bool tooLarge = false;
        // An unknown length is announced as -1, so then the received count alone decides. With the
        // default limit of 5242880 bytes, an announced 6000000 is stopped at the first progress
        // signal.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, &tooLarge, &options](qint64 received, qint64 total) {
            if (received > options.maxBytes || total > options.maxBytes) {
                tooLarge = true;
                reply->abort();
            }
        });
        co_await reply;
        // Tested before the status and the transport error, because the abort leaves an error of
        // its own that would hide the real reason.
        if (tooLarge) {
            DevLog::write("Downloaded image is larger than " + QString::number(options.maxBytes) + " bytes", kSave);
            co_return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0 means that no HTTP answer came, for instance after a failed connection or a
        // timeout. This goes to the log as well, while an answer such as 404 is written with
        // DevLog alone.
        if (status == 0) {
            reportFailure(kSave, "Image download failed: " + reply->errorString());
            co_return;
        }
        if (status != 200) {
            DevLog::write("Image download failed. Status: " + QString::number(status), kSave);
            co_return;
        }
        const QByteArray body = reply->readAll();
        if (body.isEmpty()) {
            DevLog::write(QStringLiteral("Downloaded image is empty"), kSave);
            co_return;
        }
        if (body.size() > options.maxBytes) {
            DevLog::write("Downloaded image is larger than " + QString::number(options.maxBytes) + " bytes", kSave);
            co_return;
        }
        // The decoded picture is thrown away; it only proves that the bytes are an image. The
        // bytes are written as they came, so the content may be in another format than the .webp
        // name says.
        if (QImage image; !image.loadFromData(body)) {
            DevLog::write(QStringLiteral("Downloaded file is not an image"), kSave);
            co_return;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            reportFailure(kSave, "Cannot create the folder of " + path);
            co_return;
        }
        if (QFileInfo::exists(path)) DevLog::write(QStringLiteral("Brand Logo Already Exist. Replacing it."), kSave);
        // QSaveFile writes to a temporary file and puts it in place at commit. If opening or
        // writing fails, commit is not reached and the earlier logo stays.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
            reportFailure(kSave, "Cannot write " + path + ": " + file.errorString());
            co_return;
        }
        if (QFileInfo(path).size() == 0) {
            DevLog::write(QStringLiteral("Saved image file is empty"), kSave);
            co_return;
        }
        DevLog::write("Image downloaded at: " + path, kSave);
        // Stored last, so a new path is recorded only once the file is in place; each earlier
        // return leaves the preference as it was.
        prefs->putString(kPathKey, path);
    } catch (const std::exception& e) {
        reportFailure(kSave, QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DownloadHelper::clearImage() {
    const QString path = logoFilePath();
    try {
        // The key goes before the file, so a failed deletion does not leave the preference naming
        // a logo that was meant to go. A missing file counts as cleared, so calling this twice is
        // harmless.
        prefs_->removeKey(kPathKey);
        if (QFile::exists(path)) {
            if (!QFile::remove(path)) {
                reportFailure(kClear, "Cannot delete " + path);
                co_return;
            }
            DevLog::write("Cleared cached image at: " + path, kClear);
        }
    } catch (const std::exception& e) {
        reportFailure(kClear, QString::fromUtf8(e.what()));
    }
}

}  // namespace zt_core
