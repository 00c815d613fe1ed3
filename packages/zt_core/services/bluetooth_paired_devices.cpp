/*
 * Asks BlueZ over D-Bus for its whole object tree and picks the paired devices out of it. The
 * overload without arguments supplies the system bus on Linux and delegates to the one that takes
 * a connection; each failure on the way ends in an empty list.
 */
#include "zt_core/services/bluetooth_paired_devices.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>

#include <qcoro/qcorodbuspendingcall.h>

namespace zt_core {

namespace {

using PropertyMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, PropertyMap>;

constexpr int kReplyTimeoutMs = 3000;

}  // namespace

// The connection is a by-value parameter, so the coroutine frame holds it across the wait for the
// reply.
QCoro::Task<std::vector<PairedBluetoothDevice>> pairedBluetoothDevices(QDBusConnection connection) {
    std::vector<PairedBluetoothDevice> out;
    if (!connection.isConnected()) co_return out;
    qDBusRegisterMetaType<PropertyMap>();
    qDBusRegisterMetaType<ManagedObjects>();
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), QStringLiteral("/"),
                                                             QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                             QStringLiteral("GetManagedObjects"));
    QDBusPendingCall pending = connection.asyncCall(call, kReplyTimeoutMs);
    const QDBusMessage reply = co_await pending;
    // A timeout or an absent service arrives as an error message, not an exception. The check for
    // arguments must come before constFirst, which needs a non-empty list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) co_return out;
    // A reply of another signature is not BlueZ's: read nothing rather than guess.
    if (reply.signature() != QStringLiteral("a{oa{sa{sv}}}")) co_return out;
    ManagedObjects objects;
    // Qt leaves this nested type undecoded in a QDBusArgument; streaming it out gives object path,
    // then interface name, then property name and value.
    reply.arguments().constFirst().value<QDBusArgument>() >> objects;
    // A QMap iterates by key, so the devices come out sorted by object path.
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto device = it.value().constFind(QStringLiteral("org.bluez.Device1"));
        // Objects without the device interface, such as adapters, are skipped. A missing "Paired"
        // gives an invalid QVariant, which reads as false.
        if (device == it.value().cend() || !device->value(QStringLiteral("Paired")).toBool()) continue;
        const QString alias = device->value(QStringLiteral("Alias")).toString();
        out.push_back({alias.isEmpty() ? device->value(QStringLiteral("Name")).toString() : alias,
                       device->value(QStringLiteral("Address")).toString(), true});
    }
    co_return out;
}

QCoro::Task<std::vector<PairedBluetoothDevice>> pairedBluetoothDevices() {
#ifdef Q_OS_LINUX
    auto reading = pairedBluetoothDevices(QDBusConnection::systemBus());
    co_return co_await std::move(reading);
#else
    co_return {};
#endif
}

}  // namespace zt_core
