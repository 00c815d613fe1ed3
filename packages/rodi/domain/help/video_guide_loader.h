#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include "rodi/domain/help/video_guide.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace rodi {

// Reads the guide playlists from the video platform's data API, one request
// after another, on a plain network client of its own: the request carries
// the API key in its address, so it never goes through the back office's
// client, whose log lines and inspector record addresses.
class VideoGuideLoader : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString apiBaseUrl;
        QString apiKey;
        int timeoutMs = 15000;
    };
    explicit VideoGuideLoader(Options options, QObject* parent = nullptr);
    // Aborts the request in flight, so that a load still waiting on it ends
    // (with what it had) instead of waiting for ever on a reply its network
    // client takes down with it.
    ~VideoGuideLoader() override;

    QCoro::Task<VideoGuideResult> load(VideoPlaylists playlists);

private:
    Options options_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> running_;
    bool closing_ = false;
};

// Fetches the cards' thumbnails: https only (a test may allow its loopback
// http), at most 2 MB each, two at a time per host, through a disk cache so a
// second opening draws them without the network. `done` gets the bytes, or
// nothing when the picture cannot be had.
class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 maxBytes = 2 * 1024 * 1024;
    static constexpr int perHost = 2;

    struct Options {
        QString cacheFolder;          // empty: the platform's cache folder
        bool allowLoopbackHttp = false;
        qint64 cacheBytes = 50 * 1024 * 1024;
    };
    using Done = std::function<void(std::optional<QByteArray>)>;

    explicit ThumbnailLoader(Options options, QObject* parent = nullptr);
    // The process's options, which tests set.
    static Options& defaults();

    // `done` runs later on the UI thread, unless `receiver` is gone by then.
    void fetch(const QString& address, QObject* receiver, Done done);
    bool mayFetch(const QUrl& url) const;
    int running(const QString& host) const;

private:
    struct Job {
        QUrl url;
        QPointer<QObject> receiver;
        Done done;
    };
    void pump(const QString& host);
    void start(Job job);

    Options options_;
    QNetworkAccessManager* network_;
    std::map<QString, std::deque<Job>> waiting_;
    std::map<QString, int> running_;
};

}  // namespace rodi
