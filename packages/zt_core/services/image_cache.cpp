/*
 * Answers picture requests from memory, then from the disk folder, then from the network, and
 * fills the earlier levels on the way back. Requests for one address that overlap share a single
 * download through waiting_, and finish hands its outcome to all who still exist. Bytes from disk
 * and network alike pass through decode, which limits their size and dimensions. Failures are not
 * remembered, so a later fetch tries again.
 */
#include "zt_core/services/image_cache.h"

#include <memory>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include "zt_core/services/platform_files.h"

namespace zt_core {

namespace {

std::unique_ptr<ImageCache>& processCache() {
    static std::unique_ptr<ImageCache> cache;
    return cache;
}

}  // namespace

ImageCache::ImageCache(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), network_(new QNetworkAccessManager(this)) {
    QString base = options_.cacheFolder;
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    folder_ = QDir(base).filePath(QStringLiteral("images"));
    // Costs are counted in KiB, here and in keep. The lower bound of 1 keeps a tiny setting from
    // rounding down to 0.
    memory_.setMaxCost(std::max<qint64>(1, options_.memoryBytes / 1024));
}

ImageCache::~ImageCache() = default;

ImageCache& ImageCache::instance() {
    auto& cache = processCache();
    if (!cache) cache = std::make_unique<ImageCache>(ImageCache::defaultOptions());
    return *cache;
}

// The previous cache is destroyed, so a reference taken from instance() earlier must not be used
// after this.
void ImageCache::resetInstance(Options options) { processCache() = std::make_unique<ImageCache>(std::move(options)); }

bool ImageCache::mayFetch(const QUrl& url) { return url.isValid() && isWebAddress(url); }

QString ImageCache::fileOf(const QString& address) const {
    // The digest turns an address of whatever length and characters into a 64-character name that
    // is valid in a file system.
    const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(folder_).filePath(QString::fromLatin1(digest));
}

std::optional<QImage> ImageCache::decode(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > kMaxBytes) return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header's size is read before any pixel: a small file that claims
    // a huge picture is refused before its memory is taken.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide) return std::nullopt;
    if (size.width() > kMaxKeptSide || size.height() > kMaxKeptSide)
        reader.setScaledSize(size.scaled(kMaxKeptSide, kMaxKeptSide, Qt::KeepAspectRatio));
    QImage picture = reader.read();
    if (picture.isNull()) return std::nullopt;
    return picture;
}

void ImageCache::keep(const QString& address, const QImage& picture) {
    // The cache takes ownership of the new image and may delete it at once if it costs more than
    // the whole limit, so keep does not promise that cached finds it. A picture of 40000 bytes
    // costs 39; one below 1024 bytes still costs 1.
    memory_.insert(address, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes() / 1024));
}

std::optional<QImage> ImageCache::cached(const QString& address) const {
    // Returns a copy, so the caller's image outlives an eviction.
    if (const QImage* picture = memory_.object(address)) return *picture;
    return std::nullopt;
}

// A receiver is required: with a null one, or one destroyed meanwhile, done is not called.
void ImageCache::fetch(const QString& address, QObject* receiver, Done done) {
    const QPointer<QObject> guard(receiver);
    // Queued even when the answer is known, so done does not run before fetch returns. The
    // receiver is tested again when the call is delivered.
    const auto answerLater = [this, guard, done](std::optional<QImage> picture) {
        QMetaObject::invokeMethod(
            this, [guard, done, picture] { if (guard) done(picture); }, Qt::QueuedConnection);
    };
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !mayFetch(url)) return answerLater(std::nullopt);
    if (auto picture = cached(address)) return answerLater(std::move(picture));
    QFile kept(fileOf(address));
    // A missing file has size 0 and fails to open, so it falls through to the network. So does a
    // kept file that no longer decodes, and a successful download then replaces it.
    if (kept.size() <= kMaxBytes && kept.open(QIODevice::ReadOnly)) {
        if (auto picture = decode(kept.readAll())) {
            keep(address, *picture);
            return answerLater(std::move(picture));
        }
    }
    // The first waiter starts the request and later ones only join: three calls during one
    // download make one request and get three answers.
    auto& waiters = waiting_[address];
    waiters.push_back({guard, std::move(done)});
    if (waiters.size() > 1) return;  // its fetch runs already

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(15000);
    QNetworkReply* reply = network_->get(request);
    // Shared ownership, because fetch has returned by the time the handlers run and a local flag
    // would be gone.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 got, qint64 total) {
        if (got > kMaxBytes || total > kMaxBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, address, tooLarge] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        std::optional<QImage> picture;
        if (!*tooLarge && reply->error() == QNetworkReply::NoError && status == 200) {
            // One byte more than the limit is read, so that an oversized body is refused by decode
            // instead of being cut to a length that looks acceptable.
            const QByteArray bytes = reply->read(kMaxBytes + 1);
            picture = decode(bytes);
            if (picture && QDir().mkpath(folder_)) {
                // The original bytes are kept, not the scaled picture. A failed write costs only a
                // later download; the picture is still delivered.
                QSaveFile file(fileOf(address));
                if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) file.commit();
            }
        }
        if (picture) keep(address, *picture);
        // Called on failure as well. An entry left in waiting_ would make later fetches of this
        // address join a download that has already ended.
        finish(address, std::move(picture));
    });
}

void ImageCache::finish(const QString& address, std::optional<QImage> picture) {
    auto found = waiting_.find(address);
    if (found == waiting_.end()) return;
    // The list is taken out and its entry erased before any callback runs, since a callback may
    // call fetch for the same address and change waiting_.
    std::vector<Waiter> waiters = std::move(found->second);
    waiting_.erase(found);
    for (const Waiter& w : waiters) {
        if (w.receiver) w.done(picture);
    }
}

}  // namespace zt_core

#include "moc_image_cache.cpp"
