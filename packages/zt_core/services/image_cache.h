#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;

namespace zt_core {

// The pictures that the back office names by address (product images):
// fetched once, kept in memory and on disk, drawn from there afterwards.
// The address comes from outside, so it is held to: http or https with a
// host (isWebAddress), at most 2 MB read, a picture of at most 4096 x 4096
// decoded (the reader refuses a larger one before allocating it) and kept
// at most kMaxKeptSide on its long side (no box shows more; a photo of
// 4096 x 4096 would hold 64 MB), the memory copies weighed in bytes, and a
// file named by the SHA-256 of the address in the application's cache folder,
// never by a part of the address. Anything else answers no picture.
class ImageCache : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxKeptSide = 640;

    struct Options {
        QString cacheFolder;  // empty: the platform's cache folder
        qint64 memoryBytes = 32 * 1024 * 1024;  // the decoded pictures kept in memory
    };
    static Options defaultOptions() { return {}; }
    using Done = std::function<void(std::optional<QImage>)>;

    explicit ImageCache(Options options, QObject* parent = nullptr);
    ~ImageCache() override;
    // The process's cache; tests set its options before the first use, or
    // replace it.
    static ImageCache& instance();
    static void resetInstance(Options options);

    // `done` runs later on the UI thread with the picture, or none, unless
    // `receiver` is gone by then. Callers of one address share one fetch.
    void fetch(const QString& address, QObject* receiver, Done done);
    // The picture when it is in memory already (a repaint draws at once).
    std::optional<QImage> cached(const QString& address) const;
    // The file a fetched address is kept in.
    QString fileOf(const QString& address) const;
    static bool mayFetch(const QUrl& url);
    // Decodes at most kMaxSide on each side, scaled down to at most
    // kMaxKeptSide on its long side; none for anything else.
    static std::optional<QImage> decode(const QByteArray& bytes);

private:
    struct Waiter {
        QPointer<QObject> receiver;
        Done done;
    };
    void finish(const QString& address, std::optional<QImage> picture);

    Options options_;
    QString folder_;
    QNetworkAccessManager* network_ = nullptr;
    void keep(const QString& address, const QImage& picture);

    QCache<QString, QImage> memory_;  // cost: kilobytes
    std::map<QString, std::vector<Waiter>> waiting_;
};

}  // namespace zt_core
