/*
 * Checks which frames the recording client keeps and which credentials get it refused, against the
 * fixture's running simulator. In the first test the recorder connects, then a plain socket sends
 * two frames that must show up in the recorder unchanged; afterwards the recorder sends and the
 * plain socket listens. The second test only tries to connect, with one bad credential per case.
 */
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QWebSocket>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/sim_state.h"
#include "tools/backoffice_sim/tests/sim_client.h"
#include "zt_testing/socket/recording_client.h"
#include "zt_testing/test_support.h"

namespace backoffice_sim {
namespace {

using testing::SimFixture;

// The sending terminal: a bare socket of store 12 with a live token.
struct RecorderSender {
    QWebSocket socket;
    RecorderSender(const BackOffice& office, const QString& token) {
        QUrl url = office.wsUrl(QStringLiteral("/fine-dining"));
        url.setQuery(QStringLiteral("deviceID=1201&chainID=3&storeID=12"));
        QNetworkRequest request(url);
        request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        // The spy is made before open() so the signal cannot be missed, and wait() runs the event
        // loop the handshake needs. A constructor cannot use ASSERT_TRUE, so a failed connection
        // is reported here but the test carries on.
        QSignalSpy connected(&socket, &QWebSocket::connected);
        socket.open(request);
        EXPECT_TRUE(connected.wait(zt_testing::kPatientGuardMs));
    }
};

TEST_F(SimFixture, RecordingClientKeepsTheFramesOfItsStoreInOrder) {
    zt_testing::RecordingClient recorder(*office);
    ASSERT_TRUE(recorder.connectNow());
    EXPECT_TRUE(recorder.frames().isEmpty()) << "its own PONG is not kept";

    RecorderSender sender(*office, zt_testing::RecordingClient::issueLiveToken(*office, "tok-sender"));
    const QString lock = QStringLiteral(R"({"eventName":"TABLE_LOCK","eventIdempotencyKey":"lock_3_1","payload":{"tableID":3}})");
    const QString open = QStringLiteral(R"({"eventName":"OPEN_TABLE","eventIdempotencyKey":"open_3_2","payload":{"tableIDs":[3]}})");
    sender.socket.sendTextMessage(lock);
    sender.socket.sendTextMessage(open);
    // Waiting for the second frame is enough: if order is kept, TABLE_LOCK is already there when
    // OPEN_TABLE arrives.
    ASSERT_TRUE(recorder.waitForEvent("OPEN_TABLE"));
    EXPECT_EQ(recorder.frames(), (QStringList{lock, open}));
    EXPECT_EQ(recorder.eventNames(), (QStringList{"TABLE_LOCK", "OPEN_TABLE"}));
    const auto opened = recorder.framesNamed("OPEN_TABLE");
    // Must stop the test on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()["payload"]["tableIDs"].dump(), "[3]");
    EXPECT_FALSE(recorder.waitForEvent("SPLIT_ORDER", 1, 200));

    recorder.clear();
    EXPECT_TRUE(recorder.frames().isEmpty());
    // What it sends reaches the other terminal like any frame.
    QStringList atSender;
    // Connected only now, so atSender holds nothing from the first half.
    QObject::connect(&sender.socket, &QWebSocket::textMessageReceived, [&](const QString& f) { atSender << f; });
    recorder.send(lock);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !atSender.isEmpty(); }));
    EXPECT_EQ(atSender, QStringList{lock});
}

TEST_F(SimFixture, RecordingClientIsRefusedWithoutALiveTokenOfTheChain) {
    // Ten seconds behind the simulator's own clock, so the token is known but past its time.
    office->state().tokens[QStringLiteral("tok-expired")] = office->state().now().addSecs(-10);
    const struct {
        const char* name;
        // Each case sets one field and leaves the rest at their defaults, which ties a refusal to
        // that field.
        zt_testing::RecordingClient::Options options;
    } cases[] = {
        {"an unknown token", {.token = "nope"}},
        {"an expired token", {.token = "tok-expired"}},
        {"another chain", {.chainId = "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zt_testing::RecordingClient recorder(*office, c.options);
        EXPECT_FALSE(recorder.connectNow());
        EXPECT_FALSE(recorder.isConnected());
    }
}

}  // namespace
}  // namespace backoffice_sim
