#include "tillprint/transport/network_printer.h"

#include <stdexcept>


#include <qcoro/qcoroabstractsocket.h>
#include <qcoro/qcoroiodevice.h>

#include "tillprint/render/esc_pos_generator.h"
#include "tillprint/transport/pause.h"

namespace tillprint {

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
            if (!rest.startsWith(QLatin1Char(':'))) return std::nullopt;
            portText = rest.mid(1);
        }
    } else if (text.count(QLatin1Char(':')) == 1) {
        host = text.section(QLatin1Char(':'), 0, 0);
        portText = text.section(QLatin1Char(':'), 1);
    }
    if (host.isEmpty()) return std::nullopt;
    PrinterEndpoint endpoint{host, defaultPort};
    if (!portText.isNull()) {
        bool ok = false;
        const int port = portText.toInt(&ok);
        if (!ok || port < 1 || port > 65535) return std::nullopt;
        endpoint.port = static_cast<quint16>(port);
    }
    return endpoint;
}

QCoro::Task<bool> connectWithin(QTcpSocket& socket, QString host, quint16 port, std::chrono::milliseconds timeout,
                                std::shared_ptr<zt_core::TimerFactory> timers) {
    socket.connectToHost(host, port);
    QTcpSocket* waitingOn = &socket;
    auto waiting = waitUntilSettled(
        [waitingOn] { return waitingOn->state() == QAbstractSocket::ConnectedState; },
        [waitingOn](std::function<void()> settle) {
            return std::vector<QMetaObject::Connection>{QObject::connect(waitingOn, &QTcpSocket::connected, settle),
                                                        QObject::connect(waitingOn, &QTcpSocket::errorOccurred, settle)};
        },
        std::move(timers), timeout);
    co_await std::move(waiting);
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

QCoro::Task<bool> NetworkPrinter::connect(QString host, quint16 port) {
    disconnect();
    socket_ = std::make_unique<QTcpSocket>();
    QTcpSocket* socket = socket_.get();
    auto connecting = connectWithin(*socket, host, port, connectTimeout_, timers_);
    const bool connected = co_await std::move(connecting);
    if (!connected || socket_.get() != socket) {
        if (socket_.get() == socket) disconnect();
        co_return false;
    }
    socket->write(EscPosGenerator::reset());
    co_return true;
}

QCoro::Task<void> NetworkPrinter::printBytes(QByteArray bytes, int pauseMs) {
    if (!isConnected()) throw std::runtime_error("the printer connection is closed");
    QTcpSocket* socket = socket_.get();
    if (socket->write(bytes) != bytes.size()) throw std::runtime_error(socket->errorString().toStdString());
    while (socket_.get() == socket && socket->bytesToWrite() > 0) {
        auto wrapped = qCoro(socket);
        auto flushing = wrapped.waitForBytesWritten(std::chrono::milliseconds(10000));
        const auto written = co_await std::move(flushing);
        if (!written) throw std::runtime_error("the printer did not take the bytes");
    }
    if (socket_.get() != socket || socket->state() != QAbstractSocket::ConnectedState) {
        throw std::runtime_error("the printer connection closed while printing");
    }
    if (pauseMs > 0) {
        auto pausing = pauseFor(timers_, std::chrono::milliseconds(pauseMs));
        co_await std::move(pausing);
    }
}

void NetworkPrinter::disconnect() {
    if (!socket_) return;
    socket_->abort();
    socket_.reset();
}

}  // namespace tillprint
