// Addresses that try to take the API tester and the replay off the
// configured back office: written oddly, or sent on by the server's own
// redirect to another loopback origin.

#include <QApplication>
#include <QClipboard>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include "shell_test_fixture.h"
#include "zt_core/network/http_exception.h"
#include "zt_app_shell/src/api_tester/api_tester_request.h"
#include "zt_app_shell/src/api_tester/api_tester_seed.h"
#include "zt_app_shell/src/network_inspector/network_inspector_replay.h"
#include "zt_core/network/network_call.h"

using zt_app_shell::ApiTesterForm;
using zt_app_shell::ApiTesterSeed;

namespace {

// A one-answer HTTP server on a loopback address: it keeps what each request
// sent and answers every one with `answer`.
class LoopbackServer {
public:
    LoopbackServer(const QHostAddress& address, QByteArray answer) : answer_(std::move(answer)) {
        server_.listen(address, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                auto* buffer = new QByteArray;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    if (!buffer->contains("\r\n\r\n")) return;
                    received.push_back(*buffer);
                    buffer->clear();
                    socket->write(answer_);
                    socket->flush();
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                    delete buffer;
                    socket->deleteLater();
                });
            }
        });
    }
    bool listening() const { return server_.isListening(); }
    QString origin() const {
        return QStringLiteral("http://%1:%2").arg(server_.serverAddress().toString()).arg(server_.serverPort());
    }
    std::vector<QByteArray> received;

private:
    QTcpServer server_;
    QByteArray answer_;
};

}  // namespace

TEST(ApiTesterOrigin, OddlyWrittenAddressesStayOnTheBackOffice) {
    ApiTesterSeed seed;
    seed.baseUrl = QStringLiteral("http://127.0.0.1:8081");
    struct Case {
        const char* base;
        const char* endpoint;
        bool refused;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8081@evil/", "v1/a", true},         // the origin is only userinfo
        {"http://127.0.0.1:8081\\@evil/", "v1/a", true},
        {"http://evil#@127.0.0.1:8081", "v1/a", true},
        {"HTTP://127.0.0.1:8081", "v1/a", false},               // the scheme's case is no other origin
        {"http://127.0.0.1:8081", "@evil/x", false},            // a path segment, not a host
        {"http://127.0.0.1:8081", "/..//evil/x", false},
        {"http://127.0.0.1:8081", "%2F%2Fevil/x", false},
        {"http://127.0.0.1:8081", "\\\\evil/x", true},
        {"http://127.0.0.1:8081", " //evil/x", true},
        {"http://[::1]:8081", "v1/a", true},
    };
    for (const Case& c : cases) {
        ApiTesterForm form;
        form.baseUrl = QString::fromLatin1(c.base);
        form.endpoint = QString::fromLatin1(c.endpoint);
        const auto why = zt_app_shell::apiTesterRefusal(seed, form);
        EXPECT_EQ(why.has_value(), c.refused) << c.base << " " << c.endpoint;
        if (!c.refused) {
            EXPECT_EQ(zt_app_shell::originOf(zt_app_shell::apiTesterRequest(seed, form).uri()),
                      QStringLiteral("http://127.0.0.1:8081"))
                << c.base << " " << c.endpoint;
        }
    }
    // The scheme's own port written or not is the same origin.
    seed.baseUrl = QStringLiteral("http://127.0.0.1");
    ApiTesterForm port;
    port.baseUrl = QStringLiteral("http://127.0.0.1:80/api");
    EXPECT_FALSE(zt_app_shell::apiTesterRefusal(seed, port));
    seed.baseUrl = QStringLiteral("http://[::1]:8081");
    port.baseUrl = QStringLiteral("http://[::1]:8081/");
    EXPECT_FALSE(zt_app_shell::apiTesterRefusal(seed, port)) << "an IPv6 literal is its own origin";
}

// The back office at `backOffice`, whose every answer is a redirect to
// `elsewhere`, another loopback origin.
class ApiTesterRedirectTest : public ShellTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(elsewhere.listening());
        ASSERT_TRUE(backOffice.listening());
        backOfficeUrl = backOffice.origin();
        ShellTest::SetUp();
    }
    LoopbackServer elsewhere{QHostAddress(QStringLiteral("127.0.0.2")),
                             "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}"};
    LoopbackServer backOffice{QHostAddress::LocalHost, "HTTP/1.1 302 Found\r\nLocation: " + elsewhere.origin().toUtf8() +
                                                          "/stolen\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
};

// The back office answering with a redirect to another origin: the tester
// does not follow it, so the token never reaches that host.
TEST_F(ApiTesterRedirectTest, ARedirectToAnotherOriginIsNotFollowed) {
    ApiTesterSeed seed;
    seed.baseUrl = backOffice.origin();
    ApiTesterForm form;
    form.baseUrl = seed.baseUrl;
    form.storeId = QStringLiteral("11");
    form.token = QStringLiteral("secret-token");
    ASSERT_FALSE(zt_app_shell::apiTesterRefusal(seed, form));
    zt_core::HttpClient client;
    const auto result =
        zt_testing::await(zt_app_shell::sendApiTesterRequest(client, zt_app_shell::apiTesterRequest(seed, form)));
    ASSERT_EQ(backOffice.received.size(), 1u);
    EXPECT_TRUE(backOffice.received[0].contains("Bearer secret-token"));
    EXPECT_TRUE(elsewhere.received.empty()) << "followed to " << elsewhere.origin().toStdString() << ":\n"
                                            << (elsewhere.received.empty() ? "" : elsewhere.received[0].toStdString());
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.statusText.startsWith(QStringLiteral("Error Status: "))) << result.statusText.toStdString();
}

// The replay of a recorded back-office call, answered with a redirect
// elsewhere: the session's token stays at the back office.
TEST_F(ApiTesterRedirectTest, AReplayDoesNotFollowARedirectToAnotherOrigin) {
    zt_testing::await(manager().initialize({"en"}, {}));
    zt_auth::SessionManager::instance().setToken(QStringLiteral("session-token"));
    zt_core::NetworkCall call;
    call.method = QStringLiteral("GET");
    call.baseUrl = backOffice.origin();
    call.path = QStringLiteral("/v1/merchant/11/categories");
    QString refusal;
    std::optional<zt_core::HttpRequest> request = zt_app_shell::replayRequestOf(call, call.uri(), QString(), &refusal);
    ASSERT_TRUE(request) << refusal.toStdString();
    zt_core::HttpClient client;
    EXPECT_THROW(zt_testing::await(client.fetch(std::move(*request))), zt_core::HttpException);
    ASSERT_EQ(backOffice.received.size(), 1u);
    EXPECT_TRUE(backOffice.received[0].contains("Bearer session-token"));
    EXPECT_TRUE(elsewhere.received.empty()) << "followed to " << elsewhere.origin().toStdString();
}
