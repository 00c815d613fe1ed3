/*
 * Tests the channel between the main process and its second window: first the framing on plain
 * bytes, then a real server and client over a local socket. A frame is a four-byte big-endian
 * length followed by a JSON object that names a method. The server hands out a one-time key, and a
 * connection is heard once its first frame carries that key. Both ends live in the test's own
 * process, so the checks wait with spinUntil and not with a plain sleep.
 */
#include <QFileInfo>
#include <QLocalSocket>
#include <QtEndian>

#include <gtest/gtest.h>

#include "rodi/domain/secondary/secondary_window_channel.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// A raw connection to the server, to play a stranger.
struct ChannelStranger {
    // The outcome of the wait is not reported here, so a test that depends on the connection has
    // to look at the socket state itself.
    explicit ChannelStranger(const QString& path) {
        socket.connectToServer(path);
        socket.waitForConnected(2000);
    }
    // The ten seconds leave room for the server's own two-second limit on silent connections.
    bool closedByServer() {
        return zt_testing::spinUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 10000);
    }
    QLocalSocket socket;
};

// The lambda captures this, so the object must stay where it was built. The names are kept in
// order of arrival, which lets a test compare the whole sequence.
struct ChannelServer {
    ChannelServer() {
        EXPECT_TRUE(server.listen());
        QObject::connect(&server, &SecondaryWindowServer::received,
                         [this](const QString& method, const zt_core::Json&) { methods.push_back(method); });
    }
    SecondaryWindowServer server;
    std::vector<QString> methods;
};

}  // namespace

TEST(SecondaryWindowChannel, FramesCutOutOfAStreamAndRefuseWhatIsOversizedOrUnreadable) {
    SecondaryFrameReader reader(64);
    const QByteArray two = secondaryFrame("a", 1) + secondaryFrame("b", zt_core::Json{{"x", 2}});
    QString method;
    zt_core::Json arg;
    // Six bytes are the whole length and two bytes of the body, so the reader has to keep them and
    // wait.
    reader.append(two.left(6));
    EXPECT_EQ(reader.next(&method, &arg), SecondaryFrameReader::Result::needMore);
    // This one append completes the first frame and brings the whole second one, so next() is
    // called until it says needMore.
    reader.append(two.mid(6));
    ASSERT_EQ(reader.next(&method, &arg), SecondaryFrameReader::Result::frame);
    EXPECT_EQ(method, "a");
    ASSERT_EQ(reader.next(&method, &arg), SecondaryFrameReader::Result::frame);
    EXPECT_EQ(arg.dump(), R"({"x":2})");
    EXPECT_EQ(reader.next(&method, &arg), SecondaryFrameReader::Result::needMore);

    // Builds a frame by hand so that the body can be something secondaryFrame would not write. The
    // cast to quint32 makes the prefix exactly four bytes, which fill the uninitialized buffer.
    const auto framed = [](const QByteArray& body) {
        QByteArray frame(4, Qt::Uninitialized);
        qToBigEndian(static_cast<quint32>(body.size()), frame.data());
        return frame + body;
    };
    // In order: no JSON, JSON that is not an object, a method that is not a text, and 65 bytes
    // against a limit of 64.
    for (const QByteArray& bad : {framed("{not json"), framed("[1]"), framed(R"({"method": 3})"),
                                  framed(QByteArray(65, ' '))}) {
        SecondaryFrameReader fresh(64);
        fresh.append(bad);
        EXPECT_EQ(fresh.next(&method, &arg), SecondaryFrameReader::Result::broken) << bad.toStdString();
    }
    // A length over the limit is refused before its body arrives.
    SecondaryFrameReader early(64);
    early.append(framed(QByteArray(100, ' ')).left(4));
    EXPECT_EQ(early.next(&method, &arg), SecondaryFrameReader::Result::broken);
    EXPECT_TRUE(secondaryKeysEqual("abc", "abc"));
    EXPECT_FALSE(secondaryKeysEqual("abc", "abd"));
    // Two empty keys do not match. The server's key becomes empty once it is used, so an empty one
    // must not open the channel.
    EXPECT_FALSE(secondaryKeysEqual("", ""));
}

TEST(SecondaryWindowChannel, OnlyTheChildThatShowsTheKeyIsHeardAndEveryOtherIsClosed) {
    ChannelServer till;
    const QString path = till.server.channelPath();
    // A folder only this user can read.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
                                      QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // Taken before the child connects, because key() is empty afterwards.
    const QByteArray key = till.server.key();
    EXPECT_EQ(key.size(), 64);

    // No key at all, a wrong key, a state before the key, an oversized first frame.
    const QByteArray tooLong(4, '\x7f');
    // The empty array sends nothing, so that stranger is closed for its silence. The last one
    // reads as a length of 0x7f7f7f7f, about two billion bytes.
    for (const QByteArray& first : {QByteArray(), secondaryFrame("hello", "0000"), secondaryFrame("cfd.push", {}),
                                    tooLong}) {
        ChannelStranger stranger(path);
        stranger.socket.write(first);
        EXPECT_TRUE(stranger.closedByServer()) << first.toHex().toStdString();
    }
    EXPECT_FALSE(till.server.hasClient());

    SecondaryWindowClient child;
    bool childGone = false;
    std::vector<QString> childHeard;
    QObject::connect(&child, &SecondaryWindowClient::disconnected, [&] { childGone = true; });
    QObject::connect(&child, &SecondaryWindowClient::received,
                     [&](const QString& method, const zt_core::Json&) { childHeard.push_back(method); });
    ASSERT_TRUE(child.connectTo(path, key));
    child.send("ready", nullptr);  // in the same read as the key, as often as not
    ASSERT_TRUE(zt_testing::spinUntil([&] { return till.server.hasClient(); }));
    EXPECT_TRUE(till.server.key().isEmpty()) << "the key is spent";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !till.methods.empty(); }));
    // The "hello" frame with the key is not passed on as a message, nor was the "cfd.push" of the
    // stranger above.
    EXPECT_EQ(till.methods, std::vector<QString>{"ready"});
    till.server.send("cfd.push", zt_core::Json{{"screen", "cart"}});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !childHeard.empty(); }));

    // A second client, even with the key, is closed; the first goes on.
    {
        ChannelStranger second(path);
        second.socket.write(secondaryFrame("hello", key.toStdString()));
        EXPECT_TRUE(second.closedByServer());
    }
    EXPECT_TRUE(till.server.hasClient());

    // An unreadable frame from the child closes its connection.
    bool serverLost = false;
    QObject::connect(&till.server, &SecondaryWindowServer::clientDisconnected, [&] { serverLost = true; });
    // The length is right, three bytes, so it is the body that fails and not the wait for more
    // data.
    const QByteArray garbage = QByteArray::fromHex("00000003") + "{{{";
    child.send("ok", nullptr);
    // Writing to the client's own socket goes around send(), which would have framed the bytes
    // properly.
    QLocalSocket* raw = child.findChild<QLocalSocket*>();
    ASSERT_NE(raw, nullptr);
    raw->write(garbage);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return serverLost && childGone; }));
    // "ok" was sent ahead of the garbage on the same stream, so it is still delivered before the
    // connection ends.
    EXPECT_EQ(till.methods, (std::vector<QString>{"ready", "ok"}));
}

TEST(SecondaryWindowChannel, AConnectionThatStaysSilentIsClosedAfterTwoSeconds) {
    ChannelServer till;
    ChannelStranger silent(till.server.channelPath());
    // Without this check a connection that was never made would also count as closed, and the test
    // would pass for nothing.
    ASSERT_EQ(silent.socket.state(), QLocalSocket::ConnectedState);
    EXPECT_TRUE(silent.closedByServer());
}
