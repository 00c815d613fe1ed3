#include "tillprint/transport/qt_bluetooth_link.h"

#include <QBluetoothAddress>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>

#include <qcoro/qcoroiodevice.h>

#include "tillprint/transport/pause.h"

#ifdef Q_OS_LINUX
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#endif

namespace tillprint {

namespace {

// Resumes from the event loop once the socket is up, failed or the time ran
// out, so the caller may drop the socket at once.
#ifdef Q_OS_LINUX
using PropertyMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, PropertyMap>;

// org.freedesktop.DBus.ObjectManager.GetManagedObjects of BlueZ: every
// org.bluez.Device1 whose "Paired" is true.
std::vector<BluetoothLink::PairedDevice> bluezPairedDevices() {
    qDBusRegisterMetaType<PropertyMap>();
    qDBusRegisterMetaType<ManagedObjects>();
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), QStringLiteral("/"),
                                                       QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                       QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 3000);
    std::vector<BluetoothLink::PairedDevice> out;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return out;
    ManagedObjects objects;
    reply.arguments().constFirst().value<QDBusArgument>() >> objects;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto device = it.value().constFind(QStringLiteral("org.bluez.Device1"));
        if (device == it.value().cend() || !device->value(QStringLiteral("Paired")).toBool()) continue;
        const QString alias = device->value(QStringLiteral("Alias")).toString();
        out.push_back({alias.isEmpty() ? device->value(QStringLiteral("Name")).toString() : alias,
                       device->value(QStringLiteral("Address")).toString()});
    }
    return out;
}
#endif

}  // namespace

QtBluetoothLink::QtBluetoothLink(std::chrono::milliseconds connectTimeout) : connectTimeout_(connectTimeout) {}

QtBluetoothLink::~QtBluetoothLink() = default;

QCoro::Task<bool> QtBluetoothLink::isOn() {
    QBluetoothLocalDevice local;
    co_return local.isValid() && local.hostMode() != QBluetoothLocalDevice::HostPoweredOff;
}

QCoro::Task<std::vector<BluetoothLink::PairedDevice>> QtBluetoothLink::pairedDevices() {
#ifdef Q_OS_LINUX
    co_return bluezPairedDevices();
#else
    co_return {};
#endif
}

QCoro::Task<bool> QtBluetoothLink::connect(QString macAddress) {
    const QBluetoothAddress address(macAddress.trimmed());
    if (macAddress.trimmed().isEmpty() || address.isNull()) co_return false;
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
    while (socket_.get() == socket && socket->bytesToWrite() > 0) {
        auto wrapped = qCoro(socket);
        auto flushing = wrapped.waitForBytesWritten(std::chrono::milliseconds(10000));
        if (!co_await std::move(flushing)) co_return false;
    }
    co_return socket_.get() == socket;
}

QCoro::Task<bool> QtBluetoothLink::disconnect() {
    const bool wasLinked = socket_ != nullptr;
    if (socket_) socket_->abort();
    socket_.reset();
    co_return wasLinked;
}

}  // namespace tillprint
