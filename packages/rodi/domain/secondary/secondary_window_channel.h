#pragma once

// The channel between the till and a secondary window (the customer display,
// the daily sales window, the API tester), each a child process of this
// program. The till listens on a local socket in a folder only this user can
// read and hands the child a one-time key over its standard input; the
// child's first frame must carry that key within two seconds. A frame is a
// 4-byte big-endian length and a JSON object {"method", "arg"}, at most
// 8 MiB. Nothing of what travels here is logged.

#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include "zt_core/json/json.h"

class QLocalServer;
class QLocalSocket;
class QTemporaryDir;
class QTimer;

namespace rodi {

inline constexpr qint64 kSecondaryFrameLimit = 8 * 1024 * 1024;
// How long a connected child has to show its key.
inline constexpr int kSecondaryKeyDeadlineMs = 2000;

// One frame: the length, then {"method": method, "arg": arg}.
QByteArray secondaryFrame(const QString& method, const zt_core::Json& arg);

// Cuts frames out of a byte stream.
class SecondaryFrameReader {
public:
    enum class Result { needMore, frame, broken };
    explicit SecondaryFrameReader(qint64 limit = kSecondaryFrameLimit) : limit_(limit) {}
    void append(const QByteArray& bytes) { buffer_.append(bytes); }
    // The next whole frame; broken for a frame over the limit or one that is
    // not a JSON object with a text "method" (the stream cannot go on).
    Result next(QString* method, zt_core::Json* arg);
    // The bytes after the frames read so far (what the next reader goes on with).
    QByteArray takeRest() { return std::exchange(buffer_, {}); }

private:
    QByteArray buffer_;
    qint64 limit_;
};

// Two byte strings compared in a time that does not depend on where they differ.
bool secondaryKeysEqual(const QByteArray& a, const QByteArray& b);

// The till's end: one child, the first to show the key; every other
// connection is closed.
class SecondaryWindowServer : public QObject {
    Q_OBJECT
public:
    explicit SecondaryWindowServer(QObject* parent = nullptr);
    ~SecondaryWindowServer() override;

    // Listens on a new path with a new random key; false with the reason
    // when no private folder or socket could be made.
    bool listen(QString* error = nullptr);
    QString channelPath() const;
    // For the child's standard input only: never logged, never on a command line.
    QByteArray key() const { return key_; }
    bool hasClient() const;
    // Dropped while no child has shown its key.
    void send(const QString& method, const zt_core::Json& arg);
    // Closes the child's connection and stops listening.
    void close();

signals:
    void clientConnected();
    void received(const QString& method, const zt_core::Json& arg);
    void clientDisconnected();

private:
    struct Pending;
    void acceptConnections();
    void readPending(QLocalSocket* socket);
    void dropPending(QLocalSocket* socket);
    void readClient();

    std::unique_ptr<QTemporaryDir> folder_;
    QLocalServer* server_ = nullptr;
    QByteArray key_;
    bool keyUsed_ = false;
    std::vector<std::unique_ptr<Pending>> pending_;
    QPointer<QLocalSocket> client_;
    std::unique_ptr<SecondaryFrameReader> clientReader_;
};

// The child's end.
class SecondaryWindowClient : public QObject {
    Q_OBJECT
public:
    explicit SecondaryWindowClient(QObject* parent = nullptr);
    ~SecondaryWindowClient() override;

    // Connects and shows the key as the first frame; false when the till
    // cannot be reached.
    bool connectTo(const QString& path, const QByteArray& key, int timeoutMs = kSecondaryKeyDeadlineMs);
    bool isConnected() const;
    void send(const QString& method, const zt_core::Json& arg);

signals:
    void received(const QString& method, const zt_core::Json& arg);
    void disconnected();

private:
    void readFrames();

    QLocalSocket* socket_ = nullptr;
    SecondaryFrameReader reader_;
};

// The one-time key a child reads from its standard input (up to its end),
// without the line break; empty when there is none.
QByteArray readSecondaryKeyFromStdin();

}  // namespace rodi
