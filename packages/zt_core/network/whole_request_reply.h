#pragma once

// A request whose body is too large for Qt's own client to send without a
// wait: that client writes the headers, then the body in 16 KB pieces, on a
// socket that batches small segments (no TCP_NODELAY, and no way to set it
// through QNetworkAccessManager), so the piece after the headers waits for
// the peer's delayed acknowledgement, some 40 ms on any network, loopback
// included. This reply sends the whole request in one write on a socket of
// its own with TCP_NODELAY, over TLS for https with the certificate checks
// left on, and reads the HTTP/1.1 answer (a length, chunks, or up to the
// close). It is a QNetworkReply, so the client watches and reads it as it
// does Qt's own: status and reason attributes, raw headers, readAll, the
// upload, download and finished signals, abort().
//
// One connection a request ("Connection: close"): the body is never sent
// twice on one connection, and no idle connection of an earlier request can
// have been closed under it. The cookies of `cookies` (the manager's jar)
// go out and come back as with Qt's client. A redirect is answered as it
// came: the client follows the ones that keep the body (http_client.cpp).

#include <QByteArray>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

class QAbstractSocket;

namespace zt_core {

// Bodies over this go through WholeRequestReply: up to it, Qt's client
// writes the headers and the body in one write.
inline constexpr qint64 kWholeRequestBodyBytes = 16 * 1024;

class WholeRequestReply final : public QNetworkReply {
public:
    // Starts at once: connects to the request's host and port, for an
    // http or https URL (any other scheme fails with ProtocolUnknownError).
    WholeRequestReply(const QNetworkRequest& request, const QByteArray& verb, QByteArray body,
                      QNetworkCookieJar* cookies = nullptr, QObject* parent = nullptr);
    ~WholeRequestReply() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum class Stage { connecting, statusLine, headers, body, chunkSize, chunkData, chunkEnd, trailers, done };

    void start(const QUrl& url);
    QByteArray requestBytes(const QUrl& url) const;
    void onSocketReady();
    void onBytesWritten(qint64 bytes);
    void onReadyRead();
    void onDisconnected();
    void onSocketError();
    // Parses what has come; false once the reply has finished.
    bool parse();
    bool parseHeaderLine(const QByteArray& line);
    void headersDone();
    void takeBody(qint64 bytes);
    void complete();
    void fail(NetworkError code, const QString& text);

    QPointer<QNetworkCookieJar> cookies_;
    QByteArray verb_;
    QByteArray body_;     // until it is in out_
    qint64 bodyBytes_ = 0;
    QPointer<QAbstractSocket> socket_;
    QByteArray out_;      // the whole request, kept until it is written
    qint64 written_ = 0;
    QByteArray in_;       // what came and is not parsed yet
    QByteArray content_;  // the answer's body, read by readData
    qint64 readAt_ = 0;
    Stage stage_ = Stage::connecting;
    int status_ = 0;
    qint64 remaining_ = -1;  // of the body or the chunk; -1: up to the close
    qint64 received_ = 0;
    qint64 announced_ = -1;
    bool chunked_ = false;
    std::vector<std::pair<QByteArray, QByteArray>> headers_;
};

}  // namespace zt_core
