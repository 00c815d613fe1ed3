#pragma once

// The store's logo when the brand names a web address: fetched by the
// display window itself, once per address, over https only, at most 5 MiB,
// and read as a picture only (anything that does not decode is no logo).

#include <map>

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace rodi {

class CfdWebLogoFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 5 * 1024 * 1024;

    static CfdWebLogoFetcher& instance();

    // Whether an address may be fetched: https with a host.
    static bool allowedUrl(const QString& url);
    // A reply's body as a picture: null when it is too large or no image.
    static QImage decode(const QByteArray& body);

    // Starts the fetch once; an address that may not be fetched fails at once.
    void fetch(const QString& url);
    QImage image(const QString& url) const;
    bool failed(const QString& url) const;
    bool pending(const QString& url) const;

signals:
    // The fetch of `url` ended, with a picture or without.
    void finished(const QString& url);

private:
    CfdWebLogoFetcher();
    enum class Status { pending, done, failed };
    struct Entry {
        Status status = Status::pending;
        QByteArray body;
        QImage image;
    };
    void onReadyRead(QNetworkReply* reply, const QString& url);
    void onFinished(QNetworkReply* reply, const QString& url);
    void fail(const QString& url, const QString& why);

    QNetworkAccessManager* network_ = nullptr;
    std::map<QString, Entry> entries_;
};

}  // namespace rodi
