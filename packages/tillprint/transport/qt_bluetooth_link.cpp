/*
 * Talks to a paired printer over a Bluetooth serial port socket. connect makes a new socket and
 * waits for it through waitUntilSettled; writeBytes and connectionStatus then use that socket
 * until disconnect or a failed connect drops it. Failures are answered with false, not thrown.
 */
#include "tillprint/transport/qt_bluetooth_link.h"

#include <QBluetoothAddress>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>

#include <qcoro/qcoroiodevice.h>

#include "tillprint/transport/pause.h"
#include "zt_core/services/bluetooth_paired_devices.h"

namespace tillprint {

QtBluetoothLink::QtBluetoothLink(std::chrono::milliseconds connectTimeout) : connectTimeout_(connectTimeout) {}

// Defined here because the header only declares QBluetoothSocket, and destroying the unique_ptr
// needs the whole type.
QtBluetoothLink::~QtBluetoothLink() = default;

QCoro::Task<bool> QtBluetoothLink::isOn() {
    QBluetoothLocalDevice local;
    // Without a Bluetooth adapter the local device is invalid, which counts as off.
    co_return local.isValid() && local.hostMode() != QBluetoothLocalDevice::HostPoweredOff;
}

QCoro::Task<std::vector<BluetoothLink::PairedDevice>> QtBluetoothLink::pairedDevices() {
    auto reading = zt_core::pairedBluetoothDevices();
    const auto paired = co_await std::move(reading);
    std::vector<PairedDevice> out;
    out.reserve(paired.size());
    for (const auto& device : paired) out.push_back({device.name, device.address});
    co_return out;
}

QCoro::Task<bool> QtBluetoothLink::connect(QString macAddress) {
    const QBluetoothAddress address(macAddress.trimmed());
    // A text that is no Bluetooth address parses to a null address, and an earlier connection is
    // then left as it was.
    if (macAddress.trimmed().isEmpty() || address.isNull()) co_return false;
    // Replaces, and so destroys, the socket of an earlier connection.
    socket_ = std::make_unique<QBluetoothSocket>(QBluetoothServiceInfo::RfcommProtocol);
    QBluetoothSocket* socket = socket_.get();
    socket->connectToService(address, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    auto waiting = waitUntilSettled(
        [socket] { return socket->state() == QBluetoothSocket::SocketState::ConnectedState; },
        [socket](std::function<void()> settle) {
            return std::vector<QMetaObject::Connection>{QObject::connect(socket, &QBluetoothSocket::connected, settle),
                                                        QObject::connect(socket, &QBluetoothSocket::errorOccurred, settle)};
        },
        zt_core::qtTimerFactory(), connectTimeout_);
    co_await std::move(waiting);
    const bool connected = socket_.get() == socket && socket->state() == QBluetoothSocket::SocketState::ConnectedState;
    // After a refusal or time-out no half-open socket stays behind, so connectionStatus answers
    // false.
    if (!connected && socket_.get() == socket) socket_.reset();
    co_return connected;
}

QCoro::Task<bool> QtBluetoothLink::connectionStatus() {
    co_return socket_ && socket_->state() == QBluetoothSocket::SocketState::ConnectedState;
}

QCoro::Task<bool> QtBluetoothLink::writeBytes(QByteArray bytes) {
    if (!socket_ || socket_->state() != QBluetoothSocket::SocketState::ConnectedState) co_return false;
    QBluetoothSocket* socket = socket_.get();
    if (socket->write(bytes) != bytes.size()) co_return false;
    // Waits until Qt's buffer is empty; each step has its own 10 seconds, and one that runs out
    // gives false.
    while (socket_.get() == socket && socket->bytesToWrite() > 0) {
        auto wrapped = qCoro(socket);
        auto flushing = wrapped.waitForBytesWritten(std::chrono::milliseconds(10000));
        if (!co_await std::move(flushing)) co_return false;
    }
    // False when the socket was dropped or replaced during the wait, as the bytes may then not
    // have gone out.
    co_return socket_.get() == socket;
}

QCoro::Task<bool> QtBluetoothLink::disconnect() {
    const bool wasLinked = socket_ != nullptr;
    if (socket_) socket_->abort();
    socket_.reset();
    // True when there was a socket, even if its link had already broken.
    co_return wasLinked;
}

}  // namespace tillprint
