/*
 * Carries JSON messages between the till and one child window over a local socket, each message
 * framed by its length. The server listens in a private folder under a fresh key, and holds each
 * new connection as pending until its first frame shows that key or its deadline passes. The first
 * to show it becomes the only client, the key is spent and the others are dropped; a new key takes
 * another listen. Signals are emitted from inside the read loops, so a handler may close the
 * server midway, and the loops check for that.
 */
#include "rodi/domain/secondary/secondary_window_channel.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include "zt_core/json/json_parse.h"

namespace rodi {

namespace {

// The first frame of a child is a key, not a state: a stranger gets no room.
constexpr qint64 kSecondaryHelloLimit = 4096;
// Client and server share this name; a first frame with any other method is refused.
const char* const kSecondaryHelloMethod = "hello";

// 32 random bytes become 64 hex digits, which pass unchanged through a JSON string and through a
// line of standard input.
QByteArray newSecondaryKey() {
    QByteArray raw(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(raw.data()),
                                         reinterpret_cast<quint32*>(raw.data() + raw.size()));
    return raw.toHex();
}

}  // namespace

// Four bytes of big-endian length, then the body. The length counts UTF-8 bytes, not characters:
// method "x" with a null argument has a 25-byte body, so the prefix is 00 00 00 19.
QByteArray secondaryFrame(const QString& method, const zt_core::Json& arg) {
    const std::string body = zt_core::Json{{"method", method.toStdString()}, {"arg", arg}}.dump();
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(static_cast<quint32>(body.size()), frame.data());
    frame.append(body.data(), static_cast<qsizetype>(body.size()));
    return frame;
}

// Takes at most one frame per call, so callers loop until needMore, which leaves the partial bytes
// buffered. After broken the stream cannot be relied on to be in step, and callers drop the
// connection.
SecondaryFrameReader::Result SecondaryFrameReader::next(QString* method, zt_core::Json* arg) {
    if (buffer_.size() < 4) return Result::needMore;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    // Checked before waiting for the body: with a limit of 4096, a prefix announcing 5000 is
    // refused as soon as its four bytes are in.
    if (static_cast<qint64>(length) > limit_) return Result::broken;
    if (buffer_.size() < 4 + static_cast<qsizetype>(length)) return Result::needMore;
    const zt_core::Json message =
        zt_core::parseJsonText(std::string_view(buffer_.constData() + 4, length));
    // The parser reads straight from the buffer, so the bytes may go only after parsing.
    buffer_.remove(0, 4 + static_cast<qsizetype>(length));
    if (message.is_discarded() || !message.is_object()) return Result::broken;
    const auto name = message.find("method");
    if (name == message.end() || !name->is_string()) return Result::broken;
    *method = QString::fromStdString(name->get<std::string>());
    const auto value = message.find("arg");
    *arg = value == message.end() ? zt_core::Json(nullptr) : *value;
    return Result::frame;
}

bool secondaryKeysEqual(const QByteArray& a, const QByteArray& b) {
    // An empty key matches nothing, not even another empty one, so a cleared key admits nobody.
    if (a.size() != b.size() || a.isEmpty()) return false;
    unsigned char difference = 0;
    // Runs over all bytes without stopping at the first difference, so the time taken does not
    // tell how much of the key matched.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

// A connection that has not shown the key yet.
struct SecondaryWindowServer::Pending {
    // Neither pointer is owned here: the timer is the socket's child, and whoever removes the
    // entry must also dispose of the socket.
    QLocalSocket* socket = nullptr;
    QTimer* deadline = nullptr;
    SecondaryFrameReader reader{kSecondaryHelloLimit};
};

SecondaryWindowServer::SecondaryWindowServer(QObject* parent) : QObject(parent) {}

SecondaryWindowServer::~SecondaryWindowServer() { close(); }

bool SecondaryWindowServer::listen(QString* error) {
    // Listening again starts afresh: the old client, folder and key go first.
    close();
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty() || !QDir(base).exists()) base = QDir::tempPath();
    // QTemporaryDir makes the folder for this user alone (0700).
    folder_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/sellory-window-XXXXXX"));
    if (!folder_->isValid()) {
        if (error) *error = QStringLiteral("no private folder for the window channel: ") + folder_->errorString();
        folder_.reset();
        return false;
    }
    QFile::setPermissions(folder_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    server_ = new QLocalServer(this);
    // Qt applies socket options when listening starts, so this must come before listen().
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(folder_->filePath(QStringLiteral("channel")))) {
        if (error) *error = server_->errorString();
        delete server_;
        server_ = nullptr;
        folder_.reset();
        return false;
    }
    key_ = newSecondaryKey();
    keyUsed_ = false;
    connect(server_, &QLocalServer::newConnection, this, &SecondaryWindowServer::acceptConnections);
    return true;
}

QString SecondaryWindowServer::channelPath() const { return server_ ? server_->fullServerName() : QString(); }

bool SecondaryWindowServer::hasClient() const {
    return client_ && client_->state() == QLocalSocket::ConnectedState;
}

void SecondaryWindowServer::send(const QString& method, const zt_core::Json& arg) {
    if (!hasClient()) return;
    client_->write(secondaryFrame(method, arg));
}

// May be called repeatedly. Sockets are disconnected from this object before abort(), which emits
// disconnected at once and would otherwise change pending_ during the loop; so closing does not
// emit clientDisconnected either.
void SecondaryWindowServer::close() {
    for (auto& pending : pending_) {
        pending->socket->disconnect(this);
        pending->socket->abort();
        pending->socket->deleteLater();
    }
    pending_.clear();
    if (client_) {
        QLocalSocket* socket = client_;
        client_ = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    clientReader_.reset();
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    // The socket lives in this folder, so the folder is removed only after the server has closed.
    folder_.reset();
    key_.clear();
}

void SecondaryWindowServer::acceptConnections() {
    // server_ is tested on every pass because reading a key can emit clientConnected, whose
    // handler may close the server.
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        // One child per key: once it has shown it, nobody else is heard.
        if (keyUsed_) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto pending = std::make_unique<Pending>();
        pending->socket = socket;
        pending->deadline = new QTimer(socket);
        pending->deadline->setSingleShot(true);
        connect(pending->deadline, &QTimer::timeout, this, [this, socket] { dropPending(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readPending(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { dropPending(socket); });
        pending->deadline->start(kSecondaryKeyDeadlineMs);
        pending_.push_back(std::move(pending));
        // Bytes that came before readyRead was connected raise no further signal, so they are read
        // now.
        if (socket->bytesAvailable() > 0) readPending(socket);
    }
}

void SecondaryWindowServer::dropPending(QLocalSocket* socket) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if ((*it)->socket != socket) continue;
        // Disconnecting first keeps abort() from re-entering this method, and deleteLater() is
        // needed because the caller may be one of the socket's own signals.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        pending_.erase(it);
        return;
    }
}

void SecondaryWindowServer::readPending(QLocalSocket* socket) {
    Pending* pending = nullptr;
    for (auto& candidate : pending_)
        if (candidate->socket == socket) pending = candidate.get();
    if (!pending) return;
    pending->reader.append(socket->readAll());
    QString method;
    zt_core::Json arg;
    const SecondaryFrameReader::Result result = pending->reader.next(&method, &arg);
    // The deadline keeps running while a key arrives in pieces; partial data does not extend it.
    if (result == SecondaryFrameReader::Result::needMore) return;
    const bool shown = result == SecondaryFrameReader::Result::frame && method == QLatin1String(kSecondaryHelloMethod) &&
                       arg.is_string() && !keyUsed_ &&
                       secondaryKeysEqual(QByteArray::fromStdString(arg.get<std::string>()), key_);
    if (!shown) {
        dropPending(socket);
        return;
    }
    // The key is spent; every other waiting connection goes.
    QTimer* deadline = pending->deadline;
    // What the child sent right behind its key is its first message.
    const QByteArray rest = pending->reader.takeRest();
    keyUsed_ = true;
    key_.clear();
    for (auto& other : pending_) {
        if (other->socket == socket) continue;
        other->socket->disconnect(this);
        other->socket->abort();
        other->socket->deleteLater();
    }
    // Destroys the entry `pending` points to, which is why the timer and the leftover bytes were
    // taken out beforehand.
    pending_.clear();
    // Removes the pending-stage handlers, so that the socket's signals reach only the client
    // handlers connected below.
    socket->disconnect(this);
    delete deadline;
    client_ = socket;
    clientReader_ = std::make_unique<SecondaryFrameReader>();
    clientReader_->append(rest);
    connect(socket, &QLocalSocket::readyRead, this, &SecondaryWindowServer::readClient);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        if (client_ != socket) return;
        // Cleared before the signal, so a handler already sees no client and may listen again.
        client_ = nullptr;
        clientReader_.reset();
        socket->deleteLater();
        emit clientDisconnected();
    });
    emit clientConnected();
    // The leftover bytes raise no readyRead, so they are read here, after clientConnected, and
    // handlers learn of the client before its first message.
    readClient();
}

void SecondaryWindowServer::readClient() {
    if (!client_ || !clientReader_) return;
    clientReader_->append(client_->readAll());
    for (;;) {
        QString method;
        zt_core::Json arg;
        const SecondaryFrameReader::Result result = clientReader_->next(&method, &arg);
        if (result == SecondaryFrameReader::Result::needMore) return;
        if (result == SecondaryFrameReader::Result::broken) {
            client_->abort();  // told through disconnected
            return;
        }
        emit received(method, arg);
        // The handler may have closed the server, which destroys the reader this loop uses.
        if (!client_ || !clientReader_) return;
    }
}

SecondaryWindowClient::SecondaryWindowClient(QObject* parent) : QObject(parent), socket_(new QLocalSocket(this)) {
    connect(socket_, &QLocalSocket::readyRead, this, &SecondaryWindowClient::readFrames);
    connect(socket_, &QLocalSocket::disconnected, this, &SecondaryWindowClient::disconnected);
}

// The child socket is destroyed after this body, and its closing must not signal into a
// half-destroyed object.
SecondaryWindowClient::~SecondaryWindowClient() { socket_->disconnect(this); }

// Blocks for up to timeoutMs. True means connected with the key queued, not that the key was
// accepted; a refusal shows later as disconnected.
bool SecondaryWindowClient::connectTo(const QString& path, const QByteArray& key, int timeoutMs) {
    socket_->connectToServer(path);
    if (!socket_->waitForConnected(timeoutMs)) return false;
    socket_->write(secondaryFrame(QString::fromLatin1(kSecondaryHelloMethod), zt_core::Json(key.toStdString())));
    return true;
}

bool SecondaryWindowClient::isConnected() const { return socket_->state() == QLocalSocket::ConnectedState; }

void SecondaryWindowClient::send(const QString& method, const zt_core::Json& arg) {
    if (isConnected()) socket_->write(secondaryFrame(method, arg));
}

void SecondaryWindowClient::readFrames() {
    reader_.append(socket_->readAll());
    for (;;) {
        QString method;
        zt_core::Json arg;
        const SecondaryFrameReader::Result result = reader_.next(&method, &arg);
        if (result == SecondaryFrameReader::Result::needMore) return;
        if (result == SecondaryFrameReader::Result::broken) {
            socket_->abort();
            return;
        }
        emit received(method, arg);
    }
}

// Returns an empty key when standard input cannot be opened or holds nothing, and the server never
// accepts an empty key.
QByteArray readSecondaryKeyFromStdin() {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return {};
    // Up to the line's end: the till closes its end right after the key.
    return input.readLine(1024).trimmed();
}

}  // namespace rodi
