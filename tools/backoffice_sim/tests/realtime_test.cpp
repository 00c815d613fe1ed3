#include <QDateTime>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWebSocket>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/realtime_hub.h"
#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {
namespace {

using testing::SimFixture;

// A terminal on one channel that collects what it receives.
struct Terminal {
    QWebSocket socket;
    QStringList received;

    // `token` goes on the handshake as a bearer token when given.
    Terminal(const BackOffice& office, const QString& channel, const char* device, const char* store,
             const QByteArray& token = {}) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& frame) { received << frame; });
        QUrl url = office.wsUrl(channel);
        url.setQuery(QStringLiteral("deviceID=%1&chainID=1&storeID=%2")
                         .arg(QString::fromLatin1(device), QString::fromLatin1(store)));
        QNetworkRequest request(url);
        if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token);
        QSignalSpy connected(&socket, &QWebSocket::connected);
        socket.open(request);
        EXPECT_TRUE(connected.wait(5000));
    }
};

// A token the simulator accepts for the next hour.
QByteArray realtimeLiveToken(BackOffice& office, const QString& token = QStringLiteral("tok-realtime")) {
    office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
    return token.toLatin1();
}

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST_F(SimFixture, FramesReachTheOtherTerminalsOfTheStoreOnly) {
    const QString channel = QStringLiteral("/fine-dining");
    Terminal a(*office, channel, "1201", "12");
    Terminal b(*office, channel, "1202", "12");
    Terminal otherStore(*office, channel, "1101", "11");
    Terminal otherChannel(*office, QStringLiteral("/ws"), "1203", "12", realtimeLiveToken(*office));

    const QString frame = QStringLiteral(R"({"event_name":"TABLE_LOCK","payload":{"tableID":3}})");
    a.socket.sendTextMessage(frame);
    ASSERT_TRUE(waitFor([&] { return !b.received.isEmpty(); }));
    EXPECT_EQ(b.received, QStringList{frame});
    // Give a wrongly relayed frame time to arrive before saying it did not.
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(a.received.isEmpty());
    EXPECT_TRUE(otherStore.received.isEmpty());
    EXPECT_TRUE(otherChannel.received.isEmpty());
}

// The back office's own order message goes to every realtime terminal of
// the store and to no other store or channel.
TEST_F(SimFixture, AnAnnouncedOnlineOrderReachesTheStoresRealtimeTerminals) {
    const QByteArray token = realtimeLiveToken(*office);
    Terminal a(*office, QStringLiteral("/ws"), "1201", "12", token);
    Terminal b(*office, QStringLiteral("/ws"), "1202", "12", token);
    Terminal otherStore(*office, QStringLiteral("/ws"), "1101", "11", token);
    Terminal dining(*office, QStringLiteral("/fine-dining"), "1203", "12");
    const Json payload = {{"summary", {{"proformaInvoiceId", "OPI-9"}, {"channel", "zomato"}, {"total", 250.5}}},
                          {"items", Json::array({{{"name", "Dosa"}, {"quantity", 2}}})}};
    EXPECT_EQ(office->announceOnlineOrder(1, 12, payload), 2);
    ASSERT_TRUE(waitFor([&] { return !a.received.isEmpty() && !b.received.isEmpty(); }));
    const Json frame = Json::parse(a.received.front().toStdString());
    EXPECT_EQ(frame["event"], "SYNC");
    EXPECT_EQ(frame["data"]["payload"].dump(), payload.dump());
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(otherStore.received.isEmpty());
    EXPECT_TRUE(dining.received.isEmpty());
    // Kept for the order list from then on.
    ASSERT_EQ(office->state().documents[QStringLiteral("announcedOnlineOrder")].size(), 1u);
}

TEST_F(SimFixture, PingIsAnsweredInItsOwnKeyStyleAndNotRelayed) {
    Terminal a(*office, QStringLiteral("/fine-dining"), "1201", "12");
    Terminal b(*office, QStringLiteral("/fine-dining"), "1202", "12");
    const struct {
        const char* ping;
        const char* pong;
    } cases[] = {
        {R"({"event_name": "PING"})", R"({"event_name":"PONG","payload":{}})"},
        {R"({"event_name": "ping"})", R"({"event_name":"PONG","payload":{}})"},
        {R"({"eventName": "PING", "payload": {}})", R"({"eventName":"PONG","payload":{}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ping);
        a.received.clear();
        a.socket.sendTextMessage(QString::fromLatin1(c.ping));
        ASSERT_TRUE(waitFor([&] { return !a.received.isEmpty(); }));
        EXPECT_EQ(a.received.front().toStdString(), c.pong);
    }
    EXPECT_TRUE(b.received.isEmpty());
    EXPECT_TRUE(RealtimeHub::pongFor(QStringLiteral(R"({"eventName":"PONG"})")).isEmpty());
}

// The realtime channel's handshake must carry a live token; the dining
// channel asks for none.
TEST_F(SimFixture, TheRealtimeChannelTakesOnlyALiveBearerToken) {
    const QByteArray live = realtimeLiveToken(*office);
    office->state().tokens[QStringLiteral("tok-old")] = QDateTime::currentDateTimeUtc().addSecs(-5);
    const struct {
        const char* name;
        const char* channel;
        QByteArray authorization;
        bool kept;
    } cases[] = {
        {"no header", "/ws", {}, false},
        {"an unknown token", "/ws", "Bearer nope", false},
        {"an expired token", "/ws", "Bearer tok-old", false},
        {"a live token without its scheme", "/ws", live, false},
        {"a live token", "/ws", "Bearer " + live, true},
        {"the dining channel without a token", "/fine-dining", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWebSocket socket;
        QSignalSpy closed(&socket, &QWebSocket::disconnected);
        QUrl url = office->wsUrl(QString::fromLatin1(c.channel));
        url.setQuery(QStringLiteral("deviceID=1201&chainID=1&storeID=12"));
        QNetworkRequest request(url);
        if (!c.authorization.isEmpty()) request.setRawHeader("Authorization", c.authorization);
        socket.open(request);
        // A refused socket is closed right after its handshake; a kept one
        // stays open past the time that takes.
        const bool closedSoon = closed.wait(1500);
        EXPECT_EQ(!closedSoon, c.kept);
        if (!c.kept) EXPECT_EQ(socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    }
}

TEST_F(SimFixture, UnknownChannelIsClosed) {
    QWebSocket socket;
    QSignalSpy closed(&socket, &QWebSocket::disconnected);
    socket.open(office->wsUrl(QStringLiteral("/other")));
    EXPECT_TRUE(closed.wait(5000));
}

TEST(Program, PortZeroPrintsItsLineAndServes) {
    QProcess program;
    program.start(QStringLiteral(BACKOFFICE_SIM_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--ws-port"),
                   QStringLiteral("0"), QStringLiteral("--products"), QStringLiteral("10"),
                   QStringLiteral("--token-ttl"), QStringLiteral("5")});
    ASSERT_TRUE(program.waitForStarted(10000));
    QByteArray out;
    while (!out.contains('\n') && program.waitForReadyRead(30000)) out += program.readAllStandardOutput();
    const QString line = QString::fromLocal8Bit(out).section(u'\n', 0, 0);
    const QRegularExpression form(
        QStringLiteral(R"(^backoffice_sim listening on http://127\.0\.0\.1:(\d+) ws://127\.0\.0\.1:(\d+)$)"));
    const auto match = form.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();

    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/v1/merchant/11/productCount")
                                     .arg(match.captured(1))));
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    delete reply;
    out = program.readAllStandardOutput();
    while (!out.contains('\n') && program.waitForReadyRead(30000)) out += program.readAllStandardOutput();
    // One line per request: method, path, status and time, nothing more.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^GET v1/merchant/11/productCount 401 \d+ ms$)"))
                    .match(QString::fromLocal8Bit(out).trimmed())
                    .hasMatch())
        << out.toStdString();

    // "--token-ttl" is the life the token request announces.
    QNetworkRequest tokenRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/oauth/token").arg(match.captured(1))));
    tokenRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* token = manager.post(
        tokenRequest, R"({"client_id":"sellory-demo-client","client_secret":"sellory-demo-secret",)"
                      R"("serialNumber":"","deviceSerialNumber":"","grant_type":"client_credentials"})");
    QObject::connect(token, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(Json::parse(token->readAll().toStdString(), nullptr, false).value("expires_in", Json(0)), Json(5));
    delete token;

    out = program.readAllStandardOutput();
    while (!out.contains('\n') && program.waitForReadyRead(30000)) out += program.readAllStandardOutput();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^POST oauth/token 200 \d+ ms$)"))
                    .match(QString::fromLocal8Bit(out).trimmed())
                    .hasMatch())
        << out.toStdString();
    program.terminate();
    program.waitForFinished(10000);
}

TEST(Program, BadFaultTextFailsTheStart) {
    QProcess program;
    program.start(QStringLiteral(BACKOFFICE_SIM_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--ws-port"),
                   QStringLiteral("0"), QStringLiteral("--fault"), QStringLiteral("GET x=boom")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
}

}  // namespace
}  // namespace backoffice_sim
