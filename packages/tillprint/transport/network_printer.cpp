/*
 * Opens a raw TCP connection to a printer, sends it bytes, asks its status and ends the stream so
 * that the printer's own close can be observed. An address text goes through
 * PrinterEndpoint::parse first; connect then makes a fresh QTcpSocket, and printBytes,
 * requestStatus and finishAndAwaitClose work on that socket in this order. The waits for a
 * connection, an answer or a close go through waitUntilSettled. Since socket_ can be dropped or
 * replaced while a coroutine waits, the methods keep the pointer they started with and compare it
 * with socket_ before they use the socket again.
 */
#include "tillprint/transport/network_printer.h"

#include <stdexcept>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#include <QHostAddress>
#include <QUrl>

#include <qcoro/qcoroabstractsocket.h>
#include <qcoro/qcoroiodevice.h>

#include "tillprint/render/esc_pos_generator.h"
#include "tillprint/transport/pause.h"
#include "zt_core/utils/ipv4_address.h"

namespace tillprint {

// Splits the text by its colons: brackets mark an IPv6 host, one colon separates host and port,
// and with none or several the whole text is the host. So "::1" is a host on the default port,
// while "[::1]:9101" gives "::1" and 9101.
std::optional<PrinterEndpoint> PrinterEndpoint::parse(const QString& address, quint16 defaultPort) {
    const QString text = address.trimmed();
    if (text.isEmpty()) return std::nullopt;
    QString host = text;
    QString portText;
    if (text.startsWith(QLatin1Char('['))) {
        const auto close = text.indexOf(QLatin1Char(']'));
        if (close < 0) return std::nullopt;
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            // After the closing bracket only a port may follow: "[::1]9101" gives none.
            if (!rest.startsWith(QLatin1Char(':'))) return std::nullopt;
            portText = rest.mid(1);
        }
    } else if (text.count(QLatin1Char(':')) == 1) {
        host = text.section(QLatin1Char(':'), 0, 0);
        portText = text.section(QLatin1Char(':'), 1);
    }
    // Reached by texts such as ":9100" or "[]", which name no host.
    if (host.isEmpty()) return std::nullopt;
    // The socket reads a numeric host as inet_aton does: "010" as octal 8,
    // "1.2.3" as 1.2.0.3. A dotted address is connected to as it reads in
    // decimal; any other numeric form would reach another host, so it is none.
    // The resolver reads the host's ASCII form, where wide digits and the
    // ideographic stops are "0"-"9" and ".", so that form is the one checked.
    const QString ascii = QString::fromLatin1(QUrl::toAce(host));
    // When no ASCII form comes out, the text itself is checked.
    const QString numeric = ascii.isEmpty() ? host : ascii;
    if (const auto decimal = zt_core::normalizedIpv4Address(numeric)) {
        host = *decimal;
    } else if (QHostAddress(numeric).protocol() == QAbstractSocket::IPv4Protocol) {
        return std::nullopt;
    }
    PrinterEndpoint endpoint{host, defaultPort};
    // A null portText means that no port was written, so the default stays.
    if (!portText.isNull()) {
        bool ok = false;
        const int port = portText.toInt(&ok);
        if (!ok || port < 1 || port > 65535) return std::nullopt;
        endpoint.port = static_cast<quint16>(port);
    }
    return endpoint;
}

// Works on the caller's socket by reference, so that socket has to live until the task is done.
QCoro::Task<bool> connectWithin(QTcpSocket& socket, QString host, quint16 port, std::chrono::milliseconds timeout,
                                std::shared_ptr<zt_core::TimerFactory> timers) {
    socket.connectToHost(host, port);
    QTcpSocket* waitingOn = &socket;
    // A connection the system refuses as it starts (no route, a broadcast
    // address) has failed inside connectToHost, its signal already gone: the
    // socket is back to unconnected, and that is the answer.
    auto waiting = waitUntilSettled(
        [waitingOn] {
            // Only meaningful after connectToHost: a fresh socket is unconnected too, and asked
            // earlier this would end the wait before the attempt began.
            const auto state = waitingOn->state();
            return state == QAbstractSocket::ConnectedState || state == QAbstractSocket::UnconnectedState;
        },
        [waitingOn](std::function<void()> settle) {
            return std::vector<QMetaObject::Connection>{QObject::connect(waitingOn, &QTcpSocket::connected, settle),
                                                        QObject::connect(waitingOn, &QTcpSocket::errorOccurred, settle)};
        },
        std::move(timers), timeout);
    co_await std::move(waiting);
    // The state decides, not what ended the wait: a signal and the time-out both arrive here.
    // After a time-out the attempt may still be running, and abort ends it.
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    if (!connected) socket.abort();
    co_return connected;
}

NetworkPrinter::NetworkPrinter(std::shared_ptr<zt_core::TimerFactory> timers, std::chrono::milliseconds connectTimeout)
    : timers_(std::move(timers)), connectTimeout_(connectTimeout) {}

NetworkPrinter::~NetworkPrinter() { disconnect(); }

bool NetworkPrinter::isConnected() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

// Each call starts from a new socket, so a connection still open from before is dropped first,
// with any bytes it had not sent.
QCoro::Task<bool> NetworkPrinter::connect(QString host, quint16 port) {
    disconnect();
    socket_ = std::make_unique<QTcpSocket>();
    QTcpSocket* socket = socket_.get();
    auto connecting = connectWithin(*socket, host, port, connectTimeout_, timers_);
    const bool connected = co_await std::move(connecting);
    if (!connected || socket_.get() != socket) {
        // Drops only the socket this call made; one that a later connect put in its place stays.
        if (socket_.get() == socket) disconnect();
        co_return false;
    }
    // This only queues the reset in Qt's buffer. The loop in printBytes waits for these bytes too,
    // as bytesToWrite counts them.
    socket->write(EscPosGenerator::reset());
    co_return true;
}

// Done means that the bytes have left Qt's buffer for the system, not that the printer has read
// them; finishAndAwaitClose is what tells that.
QCoro::Task<void> NetworkPrinter::printBytes(QByteArray bytes, int pauseMs) {
    if (!isConnected()) throw std::runtime_error("The printer closed the connection before the document was printed");
    QTcpSocket* socket = socket_.get();
    if (socket->write(bytes) != bytes.size()) throw std::runtime_error(socket->errorString().toStdString());
    // One wait may cover only part of the buffer, so it repeats until nothing is left. The 10
    // seconds count anew for each step, so a long document may take longer in all as long as bytes
    // keep moving.
    while (socket_.get() == socket && socket->bytesToWrite() > 0) {
        auto wrapped = qCoro(socket);
        auto flushing = wrapped.waitForBytesWritten(std::chrono::milliseconds(10000));
        const auto written = co_await std::move(flushing);
        if (!written) throw std::runtime_error("The printer did not take the document");
    }
    // The loop also ends when the socket was replaced, so an empty buffer alone does not count as
    // success.
    if (socket_.get() != socket || socket->state() != QAbstractSocket::ConnectedState) {
        throw std::runtime_error("The printer closed the connection before the document was printed");
    }
    if (pauseMs > 0) {
        auto pausing = pauseFor(timers_, std::chrono::milliseconds(pauseMs));
        co_await std::move(pausing);
    }
}

QCoro::Task<std::optional<quint8>> NetworkPrinter::requestStatus(QByteArray request, std::chrono::milliseconds timeout,
                                                                  std::shared_ptr<zt_core::TimerFactory> timers) {
    if (!isConnected()) co_return std::nullopt;
    QTcpSocket* socket = socket_.get();
    socket->readAll();
    // A request that could not be queued is reported as no answer, not thrown.
    if (socket->write(request) != request.size()) co_return std::nullopt;
    auto waiting = waitUntilSettled(
        [socket] { return socket->bytesAvailable() > 0 || socket->state() != QAbstractSocket::ConnectedState; },
        [socket](std::function<void()> settle) {
            return std::vector<QMetaObject::Connection>{QObject::connect(socket, &QTcpSocket::readyRead, settle),
                                                        QObject::connect(socket, &QTcpSocket::disconnected, settle),
                                                        QObject::connect(socket, &QTcpSocket::errorOccurred, settle)};
        },
        std::move(timers), timeout);
    co_await std::move(waiting);
    // Only the bytes count here: an answer that arrived just before the connection ended is still
    // returned.
    if (socket_.get() != socket || socket->bytesAvailable() <= 0) co_return std::nullopt;
    const QByteArray answer = socket->readAll();
    // Of several bytes the last one is the answer: 0x12 then 0x72 gives 0x72. The check above
    // ensures there is at least one.
    co_return static_cast<quint8>(answer.back());
}

QCoro::Task<bool> NetworkPrinter::finishAndAwaitClose(std::chrono::milliseconds timeout,
                                                      std::shared_ptr<zt_core::TimerFactory> timers) {
    if (!socket_) co_return false;
    QTcpSocket* socket = socket_.get();
    if (socket->state() == QAbstractSocket::ConnectedState) {
        // The shutdown below acts on the descriptor and does not know Qt's buffer. What Qt still
        // holds has to go out first, as nothing can be sent after it.
        socket->flush();
        // Only the sending side ends: the printer sees the end of the stream
        // after the last byte, and its own close tells that it read them all.
#ifdef Q_OS_WIN
        ::shutdown(static_cast<SOCKET>(socket->socketDescriptor()), SD_SEND);
#else
        ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
#endif
    }
    // A socket that is already closed settles at once, and the answer is then true.
    auto waiting = waitUntilSettled(
        [socket] { return socket->state() == QAbstractSocket::UnconnectedState; },
        [socket](std::function<void()> settle) {
            return std::vector<QMetaObject::Connection>{QObject::connect(socket, &QTcpSocket::disconnected, settle),
                                                        QObject::connect(socket, &QTcpSocket::errorOccurred, settle)};
        },
        std::move(timers), timeout);
    co_await std::move(waiting);
    // The socket reads (and drops) late status bytes until the printer closes.
    co_return socket_.get() == socket && socket->state() == QAbstractSocket::UnconnectedState;
}

// May be called at any time and repeatedly. The abort discards unsent bytes, so a document must be
// finished before this.
void NetworkPrinter::disconnect() {
    if (!socket_) return;
    socket_->abort();
    socket_.reset();
}

}  // namespace tillprint
