/*
 * Checks how pairedBluetoothDevices reads a BlueZ object tree over D-Bus, with no real Bluetooth
 * service behind it. The fixture opens a socket server in a temporary folder, connects a client to
 * it and serves a played object at "/" on the accepted side. A test fills that object's tree,
 * passes the client connection to the function, awaits the list, and uses the call counter to tell
 * whether a request was really made.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServer>
#include <QDBusVirtualObject>
#include <QTemporaryDir>

#include "zt_core/services/bluetooth_paired_devices.h"
#include "zt_testing/test_support.h"

namespace {

using PropertyMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, PropertyMap>;

// Plays BlueZ's object manager at "/" on a peer connection: GetManagedObjects
// answers the objects the test set, or a reply of another shape.
class PlayedObjectManager : public QDBusVirtualObject {
public:
    ManagedObjects objects;
    // Swaps the tree for a plain string, so the reply is a valid D-Bus message whose signature is
    // not the one a caller of GetManagedObjects expects.
    bool answerAString = false;
    int calls = 0;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false leaves the message unhandled, and Qt then answers the caller with an
        // error. Only GetManagedObjects is counted.
        if (message.member() != QLatin1String("GetManagedObjects")) return false;
        ++calls;
        QDBusMessage reply = answerAString ? message.createReply(QStringLiteral("not a tree"))
                                           : message.createReply(QVariant::fromValue(objects));
        return connection.send(reply);
    }
};

// A private peer-to-peer bus: the test's client connection and the played
// BlueZ on the server side of one socket, no system bus involved.
class PairedDevicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt can marshal these nested maps into a reply, or read them back out of one, only once
        // both types are registered, so this comes before any traffic.
        qDBusRegisterMetaType<PropertyMap>();
        qDBusRegisterMetaType<ManagedObjects>();
        server_ = std::make_unique<QDBusServer>(QStringLiteral("unix:dir=") + dir_.path());
        ASSERT_TRUE(server_->isConnected()) << server_->lastError().message().toStdString();
        server_->setAnonymousAuthenticationAllowed(true);
        // The accepted connection arrives through the event loop, after connectToPeer has
        // returned. Keeping a copy in serverSide_ holds on to it past this slot, and the final
        // wait in SetUp ensures the played object is registered before a test sends its first
        // call.
        QObject::connect(server_.get(), &QDBusServer::newConnection, server_.get(), [this](const QDBusConnection& peer) {
            serverSide_ = std::make_unique<QDBusConnection>(peer);
            serverSide_->registerVirtualObject(QStringLiteral("/"), &bluez_, QDBusConnection::SingleNode);
        });
        client_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToPeer(server_->address(), name_));
        ASSERT_TRUE(client_->isConnected()) << client_->lastError().message().toStdString();
        ASSERT_TRUE(zt_testing::spinUntil([this] { return serverSide_ != nullptr; }));
    }
    void TearDown() override {
        client_.reset();
        // Qt keeps peer connections by name, so dropping client_ alone would leave "played-bluez"
        // in place. The next test would then be handed the old connection by connectToPeer instead
        // of one to its own server.
        QDBusConnection::disconnectFromPeer(name_);
        serverSide_.reset();
    }

    static PropertyMap device(const QString& alias, const QString& name, const QString& address, bool paired) {
        // The second, empty interface means a device has to be found by its interface name, not by
        // being the only entry.
        return {{QStringLiteral("org.bluez.Device1"),
                 {{QStringLiteral("Alias"), alias}, {QStringLiteral("Name"), name},
                  {QStringLiteral("Address"), address}, {QStringLiteral("Paired"), paired}}},
                {QStringLiteral("org.freedesktop.DBus.Properties"), {}}};
    }

    QTemporaryDir dir_;
    const QString name_ = QStringLiteral("played-bluez");
    PlayedObjectManager bluez_;
    std::unique_ptr<QDBusServer> server_;
    std::unique_ptr<QDBusConnection> serverSide_;
    std::unique_ptr<QDBusConnection> client_;
};

// Five objects go in and two come out: the manager and the adapter have no Device1 interface,
// though the adapter does carry an Address, and the phone is not paired. The tree is a map sorted
// by path, so dev_00_11 precedes dev_00_22, and the indexed checks rely on that order.
TEST_F(PairedDevicesFixture, OnlyPairedDevicesAreListedByAliasElseName) {
    bluez_.objects = {
        {QDBusObjectPath(QStringLiteral("/org/bluez")), {{QStringLiteral("org.bluez.AgentManager1"), {}}}},
        {QDBusObjectPath(QStringLiteral("/org/bluez/hci0")),
         {{QStringLiteral("org.bluez.Adapter1"), {{QStringLiteral("Address"), QStringLiteral("AA:AA:AA:AA:AA:AA")}}}}},
        {QDBusObjectPath(QStringLiteral("/org/bluez/hci0/dev_00_11")),
         device(QStringLiteral("Counter scale"), QStringLiteral("WS-100"), QStringLiteral("00:11:22:33:44:55"), true)},
        {QDBusObjectPath(QStringLiteral("/org/bluez/hci0/dev_00_22")),
         device(QString(), QStringLiteral("RPP02N"), QStringLiteral("00:11:22:33:44:66"), true)},
        {QDBusObjectPath(QStringLiteral("/org/bluez/hci0/dev_00_33")),
         device(QStringLiteral("Neighbour's phone"), QStringLiteral("Phone"), QStringLiteral("00:11:22:33:44:77"), false)},
    };
    const auto paired = zt_testing::await(zt_core::pairedBluetoothDevices(*client_));
    ASSERT_EQ(paired.size(), 2u);
    EXPECT_EQ(paired[0].name, QStringLiteral("Counter scale"));
    EXPECT_EQ(paired[0].address, QStringLiteral("00:11:22:33:44:55"));
    EXPECT_TRUE(paired[0].paired);
    EXPECT_EQ(paired[1].name, QStringLiteral("RPP02N"));  // no alias: the device's own name
    EXPECT_EQ(paired[1].address, QStringLiteral("00:11:22:33:44:66"));
    EXPECT_EQ(bluez_.calls, 1);
}

TEST_F(PairedDevicesFixture, AnAnswerOfAnotherShapeOrNoConnectionListsNothing) {
    bluez_.answerAString = true;
    EXPECT_TRUE(zt_testing::await(zt_core::pairedBluetoothDevices(*client_)).empty());
    EXPECT_EQ(bluez_.calls, 1);

    bluez_.answerAString = false;
    bluez_.objects.clear();
    EXPECT_TRUE(zt_testing::await(zt_core::pairedBluetoothDevices(*client_)).empty());

    // A bus that cannot be reached answers at once, without a call.
    EXPECT_TRUE(zt_testing::await(zt_core::pairedBluetoothDevices(QDBusConnection(QStringLiteral("never-connected"))))
                    .empty());
    // The counter runs on through the test: one call for the string answer, one for the empty
    // tree, and none for the connection that was never made.
    EXPECT_EQ(bluez_.calls, 2);
}

}  // namespace
