/*
 * Runs two independent Qt network loaders for the help section. The playlist loader is a coroutine
 * that requests one playlist at a time, passes each answer or failure to a collector, and returns
 * what was collected when the list ends or the object is being destroyed. The thumbnail loader
 * works with callbacks: fetch checks an address and queues a job under its host, pump starts jobs
 * while that host has a free slot, and the finished handler frees the slot, delivers the bytes and
 * pumps again.
 */
#include "rodi/domain/help/video_guide_loader.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

#include <qcoro/qcoronetworkreply.h>

#include "zt_core/utils/dev_log.h"

namespace rodi {

namespace {

// Compares the host text exactly, so the IPv6 loopback does not count.
bool isLoopback(const QUrl& url) {
    return url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost");
}

}  // namespace

VideoGuideLoader::VideoGuideLoader(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), network_(new QNetworkAccessManager(this)) {}

VideoGuideLoader::~VideoGuideLoader() {
    // Set before the abort, because abort emits finished at once and can resume load inside this
    // destructor. The QPointer there is still non-null at that moment, so this flag is what ends
    // the loop.
    closing_ = true;
    if (QNetworkReply* reply = running_) {
        // The load's frame owns the reply: the client must not delete it too.
        reply->setParent(nullptr);
        reply->abort();
    }
}

// The list is taken by value so that the coroutine frame keeps the ids alive across each wait.
QCoro::Task<VideoGuideResult> VideoGuideLoader::load(VideoPlaylists playlists) {
    QPointer<VideoGuideLoader> self(this);
    VideoGuideCollector collector;
    for (const QString& id : playlists.ids) {
        if (!self || closing_) co_return collector.finish();
        QNetworkRequest request(playlistItemsUrl(options_.apiBaseUrl, id, options_.apiKey));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(options_.timeoutMs);
        std::unique_ptr<QNetworkReply> reply(network_->get(request));
        // Stored before the wait so that the destructor can reach the request in flight.
        running_ = reply.get();
        co_await reply.get();
        // Resumed from the destructor's abort (still this object) or after it
        // (gone): nothing more is read either way. The reply may be the one
        // emitting right now, so it goes later.
        if (!self || closing_) {
            reply.release()->deleteLater();
            co_return collector.finish();
        }
        running_ = nullptr;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status means that no HTTP answer arrived. An answer such as 404 has one and goes to
        // the collector with its body.
        if (!status.isValid()) {
            // The transport's text names the address, key included: only a fixed text is kept.
            zt_core::DevLog::write(QStringLiteral("Playlist ") + id + QStringLiteral(" failed: network error"),
                                   QStringLiteral("VIDEO_GUIDE"));
            collector.addFailure(id);
            continue;
        }
        collector.addReply(id, status.toInt(), reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
    }
    co_return collector.finish();
}

// ---- thumbnails ----

ThumbnailLoader::Options& ThumbnailLoader::defaults() {
    // One mutable instance for the process; a loader copies its options when built, so later
    // changes do not reach it.
    static Options options;
    return options;
}

ThumbnailLoader::ThumbnailLoader(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), network_(new QNetworkAccessManager(this)) {
    QString folder = options_.cacheFolder;
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    auto* cache = new QNetworkDiskCache(network_);
    cache->setCacheDirectory(QDir(folder).filePath(QStringLiteral("video_thumbnails")));
    cache->setMaximumCacheSize(options_.cacheBytes);
    network_->setCache(cache);
}

bool ThumbnailLoader::mayFetch(const QUrl& url) const {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    return options_.allowLoopbackHttp && url.scheme() == QLatin1String("http") && isLoopback(url);
}

int ThumbnailLoader::running(const QString& host) const {
    const auto it = running_.find(host);
    return it == running_.end() ? 0 : it->second;
}

void ThumbnailLoader::fetch(const QString& address, QObject* receiver, Done done) {
    // Strict parsing turns a malformed address into an invalid URL, which mayFetch then refuses.
    const QUrl url(address, QUrl::StrictMode);
    if (!mayFetch(url)) {
        // Queued, so that done does not run inside fetch even for a refused address.
        QMetaObject::invokeMethod(
            this, [guard = QPointer<QObject>(receiver), done] { if (guard) done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    waiting_[url.host()].push_back({url, receiver, std::move(done)});
    pump(url.host());
}

void ThumbnailLoader::pump(const QString& host) {
    auto& queue = waiting_[host];
    // With five jobs for one idle host, two start and three wait; each finish lets one more
    // through.
    while (running_[host] < perHost && !queue.empty()) {
        Job job = std::move(queue.front());
        queue.pop_front();
        if (!job.receiver) continue;  // its card is gone
        ++running_[host];
        start(std::move(job));
    }
}

void ThumbnailLoader::start(Job job) {
    QNetworkRequest request(job.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setTransferTimeout(15000);
    QNetworkReply* reply = network_->get(request);
    const QString host = job.url.host();
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 got, qint64 total) {
        // The total is -1 when the server gives no length, so the bytes received are checked too.
        // The flag is set before abort, which triggers the finished handler.
        if (got > maxBytes || total > maxBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, host, tooLarge, job = std::move(job)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        std::optional<QByteArray> bytes;
        if (!*tooLarge && reply->error() == QNetworkReply::NoError && status == 200) bytes = reply->readAll();
        // The slot is freed before done runs, so a fetch made from the callback can use it.
        --running_[host];
        if (job.receiver) job.done(bytes);
        pump(host);
    });
}

}  // namespace rodi
