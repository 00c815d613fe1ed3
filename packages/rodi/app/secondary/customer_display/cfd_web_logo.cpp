/*
 * Downloads pictures from web addresses and keeps the outcome of each in entries_, keyed by the
 * address as given. fetch() adds a pending entry and starts the request, onReadyRead() gathers the
 * body, and onFinished() either stores the decoded image or hands over to fail(). Both outcomes
 * emit finished(url), after which image() and failed() answer from the entry. An address is tried
 * once per process, since a failed entry stays in the map as well.
 */
#include "rodi/app/secondary/customer_display/cfd_web_logo.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "zt_logging/console/developer_console.h"

namespace rodi {

CfdWebLogoFetcher& CfdWebLogoFetcher::instance() {
    static CfdWebLogoFetcher* fetcher = new CfdWebLogoFetcher;  // lives with the window's process
    return *fetcher;
}

CfdWebLogoFetcher::CfdWebLogoFetcher() : network_(new QNetworkAccessManager(this)) {
    // A redirect may not go from https to http.
    network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // In milliseconds: a transfer that moves no data for 20 seconds is aborted and reaches
    // onFinished() as an error.
    network_->setTransferTimeout(20000);
}

bool CfdWebLogoFetcher::allowedUrl(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    // A web address only (never a file or another scheme); the body is decoded
    // as a picture and nothing else, so plain http is as safe as the picture.
    const QString scheme = parsed.scheme();
    return parsed.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
           !parsed.host().isEmpty();
}

QImage CfdWebLogoFetcher::decode(const QByteArray& body) {
    if (body.isEmpty() || body.size() > kMaxBytes) return {};
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit is a static setting in Qt, so it then applies to other readers in the process too.
    // At 4 bytes a pixel, 10000 x 10000 needs about 381 MiB and comes back null.
    reader.setAllocationLimit(256);  // MiB of pixels: a small file cannot ask for a huge picture
    return reader.read();
}

void CfdWebLogoFetcher::fetch(const QString& url) {
    // An entry in whatever state blocks a second request. A refused address emits finished()
    // before fetch() returns, so connect to the signal first.
    if (entries_.count(url)) return;
    entries_[url] = Entry{};
    if (!allowedUrl(url)) {
        fail(url, QStringLiteral("only http and https addresses are fetched"));
        return;
    }
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Accept", "image/*");
    QNetworkReply* reply = network_->get(request);
    // Qt buffers about 64 KiB at most, so the size check in onReadyRead() runs while the body is
    // still arriving.
    reply->setReadBufferSize(64 * 1024);
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaxBytes) reply->abort();
    });
    connect(reply, &QIODevice::readyRead, this, [this, reply, url] { onReadyRead(reply, url); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { onFinished(reply, url); });
}

void CfdWebLogoFetcher::onReadyRead(QNetworkReply* reply, const QString& url) {
    Entry& entry = entries_[url];
    entry.body += reply->readAll();
    if (entry.body.size() > kMaxBytes) reply->abort();
}

void CfdWebLogoFetcher::onFinished(QNetworkReply* reply, const QString& url) {
    reply->deleteLater();
    Entry& entry = entries_[url];
    if (entry.status != Status::pending) return;
    if (reply->error() == QNetworkReply::NoError) entry.body += reply->readAll();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // Checked before the error, because an abort() for size also ends in an error and the log
    // would then name a cancelled request instead of the size. A body of exactly 5242880 bytes
    // still passes.
    if (entry.body.size() > kMaxBytes || (length.isValid() && length.toLongLong() > kMaxBytes)) {
        fail(url, QStringLiteral("larger than 5 MiB"));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(url, reply->errorString());
        return;
    }
    QImage image = decode(entry.body);
    entry.body.clear();
    if (image.isNull()) {
        fail(url, QStringLiteral("not a picture"));
        return;
    }
    entry.status = Status::done;
    entry.image = std::move(image);
    emit finished(url);
}

void CfdWebLogoFetcher::fail(const QString& url, const QString& why) {
    Entry& entry = entries_[url];
    entry.status = Status::failed;
    entry.body.clear();
    // The address may carry a key of the store's: only its host is printed.
    zt_logging::debugConsolePrint(QStringLiteral("CFD: web logo from ") + QUrl(url).host() +
                                  QStringLiteral(" not shown: ") + why);
    emit finished(url);
}

// find() rather than [] keeps a query from adding an entry, which would make fetch() skip that
// address.
QImage CfdWebLogoFetcher::image(const QString& url) const {
    const auto found = entries_.find(url);
    return found != entries_.end() && found->second.status == Status::done ? found->second.image : QImage();
}

bool CfdWebLogoFetcher::failed(const QString& url) const {
    const auto found = entries_.find(url);
    return found != entries_.end() && found->second.status == Status::failed;
}

bool CfdWebLogoFetcher::pending(const QString& url) const {
    const auto found = entries_.find(url);
    return found != entries_.end() && found->second.status == Status::pending;
}

}  // namespace rodi
