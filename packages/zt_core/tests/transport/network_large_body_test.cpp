// Requests with bodies over 16 KB go out in one write on a socket of their
// own (WholeRequestReply). These tests hold the client's side of it against
// peers on 127.0.0.1 that answer in every way HTTP/1.1 allows, each answer
// written in small pieces so that no line, header or chunk arrives whole.
#include <gtest/gtest.h>

#include <optional>

#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "loopback_tls.h"
#include "network_test_support.h"
#include "tls_image_server.h"
#include "zt_core/network/http_client.h"
#include "zt_core/network/whole_request_reply.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;
using namespace std::chrono_literals;

namespace {

// A redirect of the call to `location`, with no body.
ScriptedReply movedReply(int status, const QByteArray& location) {
    ScriptedReply moved;
    moved.status = status;
    moved.headers.emplace_back("Location", location);
    return moved;
}

// One request read whole (by its Content-Length), then `answer` written
// `piece` bytes at a time, a turn of the event loop apart; `closeAfter`
// closes the connection once it is written.
class RawAnswerServer {
public:
    explicit RawAnswerServer(QByteArray answer, int piece = 7, bool tls = false)
        : answer_(std::move(answer)), piece_(piece), tls_(tls) {
        if (tls_) {
            auto* server = new QSslServer;
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            conf.setLocalCertificate(QSslCertificate(QByteArray(kLoopbackCertificate)));
            conf.setPrivateKey(QSslKey(QByteArray(kLoopbackPrivateKey), QSsl::Rsa));
            server->setSslConfiguration(conf);
            server_.reset(server);
            QObject::connect(server, &QTcpServer::pendingConnectionAvailable, [this] { acceptAll(); });
        } else {
            server_ = std::make_unique<QTcpServer>();
            QObject::connect(server_.get(), &QTcpServer::newConnection, [this] { acceptAll(); });
        }
        server_->listen(QHostAddress::LocalHost, 0);
    }
    QString baseUrl() const {
        return QStringLiteral("%1://127.0.0.1:%2/").arg(tls_ ? "https" : "http").arg(server_->serverPort());
    }
    std::optional<ReceivedRequest> received;
    int connections = 0;

private:
    void acceptAll() {
        while (server_->hasPendingConnections()) serve(server_->nextPendingConnection());
    }
    void serve(QTcpSocket* socket) {
        ++connections;
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
            if (headEnd < 0 || received) return;
            ReceivedRequest request;
            const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon > 0) request.headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
            }
            const qsizetype length = request.header("Content-Length").toLongLong();
            if (buffer->size() < headEnd + 4 + length) return;
            request.body = buffer->mid(headEnd + 4, length);
            received = request;
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            writeFrom(socket, 0);
        });
    }
    void writeFrom(QTcpSocket* socket, qsizetype at) {
        if (at >= answer_.size()) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(answer_.mid(at, piece_));
        QTimer::singleShot(1, socket, [this, socket, at] { writeFrom(socket, at + piece_); });
    }

    std::unique_ptr<QTcpServer> server_;
    QByteArray answer_;
    int piece_;
    bool tls_;
};

// A body of `kb` kilobytes in one text field, with a non-ASCII character
// at its end (the last piece of the body must arrive too).
Json largeOrder(int kb) {
    return Json{{"orderID", 42}, {"note", std::string(std::size_t(kb) * 1024, 'x') + "é"}};
}

HttpException failureOfLargePost(QCoro::Task<HttpResponse> task) {
    try {
        zt_testing::await(std::move(task));
    } catch (const HttpException& e) {
        return e;
    }
    ADD_FAILURE() << "the call did not fail";
    return HttpException(HttpErrorKind::unknown, HttpRequest{}, QStringLiteral("did not fail"));
}

}  // namespace

// Every form of answer, each arriving in 7-byte pieces: the client reads the
// status and the body whole, and the peer got the request whole.
TEST(LargeRequestBody, EveryFormOfAnswerArrivesWholeAndTheBodyGoesOutWhole) {
    struct Case {
        const char* name;
        QByteArray answer;
        int status;
        QByteArray body;
    };
    const QByteArray json = R"({"status":true,"message":"saved","data":{"orderID":42}})";
    const std::vector<Case> cases{
        {"by its length", "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(json.size()) + "\r\n\r\n" + json, 200, json},
        {"in chunks, with an extension and a trailer",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n" +
             QByteArray::number(20, 16) + ";x=1\r\n" + json.left(20) + "\r\n" +
             QByteArray::number(json.size() - 20, 16) + "\r\n" + json.mid(20) + "\r\n0\r\nX-Trailer: 1\r\n\r\n",
         200, json},
        {"up to the close", "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n" + json, 200, json},
        {"after a 100 Continue", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Type: application/json\r\n"
                                 "Content-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json, 201, json},
        {"lines ended by LF alone", "HTTP/1.1 200 OK\nContent-Type: application/json\nContent-Length: " +
                                        QByteArray::number(json.size()) + "\n\n" + json, 200, json},
        {"no body", "HTTP/1.1 204 No Content\r\n\r\n", 204, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawAnswerServer server(c.answer);
        HttpClient client(HttpBaseOptions{server.baseUrl() + "api/", {{"X-Device", "T1"}}, {}});
        const Json order = largeOrder(64);
        const HttpResponse response =
            zt_testing::await(client.post(QStringLiteral("v1/orders"), order, {{"store", "7"}}));
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.rawBody, c.body);
        if (!c.body.isEmpty()) EXPECT_EQ(std::get<Json>(response.data)["data"]["orderID"], 42);
        ASSERT_TRUE(server.received.has_value());
        EXPECT_EQ(server.received->method, "POST");
        EXPECT_EQ(server.received->target, "/api/v1/orders?store=7");
        EXPECT_EQ(server.received->header("X-Device"), "T1");
        EXPECT_EQ(server.received->header("Content-Type"), "application/json");
        EXPECT_EQ(server.received->header("Host"), "127.0.0.1:" + server.baseUrl().section(':', 2).chopped(1).toLatin1());
        EXPECT_EQ(server.received->body, QByteArray::fromStdString(order.dump()));
        EXPECT_EQ(server.connections, 1);
    }
}

// Answers that refuse or break off fail as Qt's client fails them: a refusal
// with its status and body, a cut answer or one that is not HTTP as a failure
// of the transport, never as a success with half a body.
TEST(LargeRequestBody, RefusedCutOrForeignAnswersFail) {
    struct Case {
        const char* name;
        QByteArray answer;
        HttpErrorKind kind;
        std::optional<int> status;
    };
    const std::vector<Case> cases{
        {"a refusal keeps its body", "HTTP/1.1 409 Conflict\r\nContent-Type: application/json\r\nContent-Length: 22\r\n\r\n"
                                     R"({"message":"already!"})", HttpErrorKind::badResponse, 409},
        {"a server error", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n", HttpErrorKind::badResponse,
         500},
        {"a refusal after a 100 Continue", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 413 Payload Too Large\r\n"
                                           "Content-Length: 0\r\n\r\n", HttpErrorKind::badResponse, 413},
        {"closed inside the body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"status\":true", HttpErrorKind::connectionError,
         std::nullopt},
        {"closed inside a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n40\r\n{\"status\":true",
         HttpErrorKind::connectionError, std::nullopt},
        {"closed before the headers end", "HTTP/1.1 200 OK\r\nContent-Le", HttpErrorKind::connectionError, std::nullopt},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", HttpErrorKind::unknown, std::nullopt},
        {"a length that does not read", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", HttpErrorKind::unknown,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawAnswerServer server(c.answer);
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
        const HttpException e = failureOfLargePost(client.post(QStringLiteral("v1/orders"), largeOrder(20)));
        EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
        EXPECT_EQ(e.response().has_value(), c.status.has_value());
        if (c.status && e.response()) {
            EXPECT_EQ(e.response()->statusCode, *c.status);
            if (*c.status == 409) EXPECT_EQ(std::get<Json>(e.response()->data)["message"], "already!");
        }
    }
}

// The limits and the cancel token hold for a large body as for a small one.
TEST(LargeRequestBody, TimeOutsAndCancellingHold) {
    ScriptedHttpServer silent([](const ReceivedRequest&) {
        ScriptedReply r;
        r.silent = true;
        return r;
    });
    {
        HttpClient client(HttpBaseOptions{silent.baseUrl(), {}, HttpTimeouts{30s, 30s, 150ms}});
        const HttpException e = failureOfLargePost(client.post(QStringLiteral("slow"), largeOrder(40)));
        EXPECT_EQ(e.kind(), HttpErrorKind::receiveTimeout);
        ASSERT_EQ(silent.received().size(), 1u);
        EXPECT_EQ(silent.received()[0].body, QByteArray::fromStdString(largeOrder(40).dump()));
    }
    {
        HttpClient client(HttpBaseOptions{silent.baseUrl(), {}, {}});
        auto token = std::make_shared<CancelToken>();
        HttpRequest request = client.newRequest(QStringLiteral("POST"), QStringLiteral("wait"));
        request.body = largeOrder(40);
        request.cancelToken = token;
        auto pending = client.fetch(request);
        QTimer::singleShot(50, [token] { token->cancel(QStringLiteral("closed by the cashier")); });
        const HttpException e = failureOfLargePost(std::move(pending));
        EXPECT_EQ(e.kind(), HttpErrorKind::cancel);
        EXPECT_EQ(e.message(), QStringLiteral("closed by the cashier"));
    }
    {
        // Nobody listens there any more.
        quint16 port = 0;
        {
            QTcpServer gone;
            gone.listen(QHostAddress::LocalHost, 0);
            port = gone.serverPort();
        }
        HttpClient client(HttpBaseOptions{QStringLiteral("http://127.0.0.1:%1/").arg(port), {}, {}});
        EXPECT_EQ(failureOfLargePost(client.post(QStringLiteral("x"), largeOrder(20))).kind(), HttpErrorKind::connectionError);
    }
}

// Over https the certificate is checked as Qt's client checks it: trusted,
// the post goes out whole; untrusted, nothing is sent.
TEST(LargeRequestBody, HttpsChecksTheCertificate) {
    const QByteArray json = R"({"status":true})";
    const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(json.size()) + "\r\n\r\n" + json;
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    {
        RawAnswerServer server(answer, 64, /*tls=*/true);
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
        const HttpException e = failureOfLargePost(client.post(QStringLiteral("v1/orders"), largeOrder(30)));
        EXPECT_EQ(e.kind(), HttpErrorKind::badCertificate);
        EXPECT_FALSE(server.received.has_value());
    }
    QSslConfiguration::setDefaultConfiguration(zt_testing::loopbackTlsTrust());
    {
        RawAnswerServer server(answer, 64, /*tls=*/true);
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
        const HttpResponse response = zt_testing::await(client.post(QStringLiteral("v1/orders"), largeOrder(30)));
        EXPECT_EQ(response.rawBody, json);
        ASSERT_TRUE(server.received.has_value());
        EXPECT_EQ(server.received->body, QByteArray::fromStdString(largeOrder(30).dump()));
    }
    QSslConfiguration::setDefaultConfiguration(before);
}

// At and under the limit, Qt's own client sends it (its connection kept for
// the next call); over it, a connection of its own.
TEST(LargeRequestBody, OnlyBodiesOverTheLimitTakeTheirOwnConnection) {
    for (const auto& [bytes, own] : {std::pair{kWholeRequestBodyBytes, false}, std::pair{kWholeRequestBodyBytes + 1, true}}) {
        SCOPED_TRACE(bytes);
        RawAnswerServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 64);
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
        HttpRequest request = client.newRequest(QStringLiteral("POST"), QStringLiteral("x"));
        request.body = QString(qsizetype(bytes), QLatin1Char('x'));
        const HttpResponse response = zt_testing::await(client.fetch(request));
        EXPECT_EQ(response.statusCode, 200);
        ASSERT_TRUE(server.received.has_value());
        EXPECT_EQ(server.received->body.size(), bytes);
        // Only this transport says "Connection: close" of itself.
        EXPECT_EQ(server.received->header("Connection") == "close", own);
    }
}

// A header value from a setting or an answer that holds a line break would
// write a header of its own into the request: such a request is refused
// before anything is sent.
TEST(LargeRequestBody, AHeaderWithALineBreakIsNeverSent) {
    RawAnswerServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    HttpClient client(HttpBaseOptions{server.baseUrl(), {{"counterID", "7\r\nX-Injected: 1"}}, {}});
    const HttpException e = failureOfLargePost(client.post(QStringLiteral("v1/orders"), largeOrder(20)));
    EXPECT_EQ(e.kind(), HttpErrorKind::unknown);
    EXPECT_TRUE(e.message().contains(QStringLiteral("line break"))) << e.message().toStdString();
    EXPECT_EQ(server.connections, 0);
}

// A certificate the till trusts, shown for another name than the one it
// called: refused before the post goes out, as for a small body.
TEST(LargeRequestBody, HttpsRefusesATrustedCertificateOfAnotherName) {
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration::setDefaultConfiguration(zt_testing::loopbackTlsTrust());
    RawAnswerServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 64, /*tls=*/true);
    // The certificate names 127.0.0.1; the same server called by another name.
    QString url = server.baseUrl();
    url.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    HttpClient client(HttpBaseOptions{url, {}, {}});
    const HttpException e = failureOfLargePost(client.post(QStringLiteral("v1/orders"), largeOrder(30)));
    EXPECT_EQ(e.kind(), HttpErrorKind::badCertificate) << e.message().toStdString();
    EXPECT_FALSE(server.received.has_value());
    QSslConfiguration::setDefaultConfiguration(before);
}

// What the back office set in a cookie travels with every later call of the
// till, whichever way its body goes out, and a cookie set in the answer to a
// large post is kept for the next call.
TEST(LargeRequestBody, CookiesTravelWithLargeBodiesAsWithSmallOnes) {
    struct Case {
        const char* name;
        int firstKb;   // 0: a GET
        int secondKb;  // 0: a GET
    };
    const Case cases[] = {
        {"set by a GET, then a large post", 0, 40},
        {"set by a GET, then a small post", 0, 1},
        {"set by a large post, then a GET", 40, 0},
        {"set by a large post, then a large post", 40, 40},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The thread's client keeps its cookies from case to case: each case
        // sets a value of its own.
        const QByteArray cookie = "lb=node-" + QByteArray::number(++n);
        int answered = 0;
        ScriptedHttpServer server([&answered, cookie](const ReceivedRequest&) {
            ScriptedReply r = jsonReply(200, R"({"status":true})");
            if (answered++ == 0) r.headers.emplace_back("Set-Cookie", cookie + "; Path=/");
            return r;
        });
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
        const auto call = [&client](int kb) {
            return kb == 0 ? client.get(QStringLiteral("v1/ping")) : client.post(QStringLiteral("v1/orders"), largeOrder(kb));
        };
        EXPECT_EQ(zt_testing::await(call(c.firstKb)).statusCode, 200);
        EXPECT_EQ(zt_testing::await(call(c.secondKb)).statusCode, 200);
        ASSERT_EQ(server.received().size(), 2u);
        EXPECT_EQ(server.received()[1].header("Cookie"), cookie);
    }
}

// An answer larger than the request allows ends the read, whether it says its
// length or comes in chunks.
TEST(LargeRequestBody, AnAnswerOverTheLimitIsRefused) {
    const QByteArray big(64 * 1024, 'a');
    const QByteArray cases[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(big.size()) + "\r\n\r\n" + big,
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray::number(big.size(), 16) + "\r\n" + big +
            "\r\n0\r\n\r\n",
        "HTTP/1.1 200 OK\r\n\r\n" + big,
    };
    for (const QByteArray& answer : cases) {
        SCOPED_TRACE(answer.left(60).toStdString());
        RawAnswerServer server(answer, 4096);
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
        HttpRequest request = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/orders"));
        request.body = largeOrder(20);
        request.maxResponseBytes = 8 * 1024;
        EXPECT_EQ(failureOfLargePost(client.fetch(request)).kind(), HttpErrorKind::responseTooLarge);
    }
}

// A peer that takes the connection but never reads: the send limit ends the
// post instead of leaving it waiting for ever.
TEST(LargeRequestBody, APeerThatNeverReadsEndsInTheSendLimit) {
    QTcpServer deaf;
    ASSERT_TRUE(deaf.listen(QHostAddress::LocalHost, 0));
    std::vector<QTcpSocket*> kept;
    QObject::connect(&deaf, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = deaf.nextPendingConnection()) {
            s->setReadBufferSize(1);  // takes a byte and then nothing
            kept.push_back(s);
        }
    });
    HttpClient client(HttpBaseOptions{QStringLiteral("http://127.0.0.1:%1/").arg(deaf.serverPort()), {},
                                      HttpTimeouts{5s, 300ms, 5s}});
    HttpRequest request = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/orders"));
    request.body = QString(qsizetype(48) * 1024 * 1024, QLatin1Char('x'));
    EXPECT_EQ(failureOfLargePost(client.fetch(request)).kind(), HttpErrorKind::sendTimeout);
}

// A back office that moved the call answers 307 or 308 to the same origin: a
// large post reaches its new address as a small one does.
TEST(LargeRequestBody, APostMovedOnTheSameOriginArrivesAsASmallOneDoes) {
    for (const int status : {307, 308}) {
        for (const int kb : {1, 40}) {
            SCOPED_TRACE(std::to_string(status) + " " + std::to_string(kb) + " KB");
            ScriptedHttpServer server([status](const ReceivedRequest& r) {
                if (r.target.startsWith("/v1/")) {
                    return movedReply(status, "/v2/orders");
                }
                return jsonReply(200, R"({"status":true})");
            });
            HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
            const HttpResponse response = zt_testing::await(client.post(QStringLiteral("v1/orders"), largeOrder(kb)));
            EXPECT_EQ(response.statusCode, 200);
            ASSERT_EQ(server.received().size(), 2u);
            EXPECT_EQ(server.received()[1].target, "/v2/orders");
            EXPECT_EQ(server.received()[1].body, QByteArray::fromStdString(largeOrder(kb).dump()));
        }
    }
}

// A back office that moves a post for ever ends it as a failure, the same
// failure whichever way the body goes out, and never as a success.
TEST(LargeRequestBody, ARedirectLoopFailsAsForASmallBody) {
    std::optional<HttpErrorKind> smallKind;
    for (const int kb : {1, 40}) {
        SCOPED_TRACE(std::to_string(kb) + " KB");
        ScriptedHttpServer server([](const ReceivedRequest&) {
            return movedReply(307, "/v1/orders");
        });
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
        HttpRequest request = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/orders"));
        request.body = largeOrder(kb);
        const HttpException e = failureOfLargePost(client.fetch(request));
        EXPECT_FALSE(e.response().has_value());
        EXPECT_GT(server.received().size(), 1u);
        if (!smallKind) smallKind = e.kind();
        EXPECT_EQ(e.kind(), *smallKind) << e.message().toStdString();
    }
}

// A back office that answers a post with 301, 302 or 303: the post never
// reached its handler, so the call fails with that answer, whatever its
// size; it is never re-sent as a GET whose answer would read as the post's.
TEST(LargeRequestBody, APostMovedWithAnotherStatusFailsWhateverItsSize) {
    for (const int status : {301, 302, 303}) {
        for (const int kb : {1, 40}) {
            SCOPED_TRACE(std::to_string(status) + " " + std::to_string(kb) + " KB");
            ScriptedHttpServer server([status](const ReceivedRequest& r) {
                if (r.target.startsWith("/v1/")) {
                    return movedReply(status, "/v2/orders");
                }
                return jsonReply(200, R"({"status":true,"data":[]})");
            });
            HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
            const HttpException e = failureOfLargePost(client.post(QStringLiteral("v1/orders"), largeOrder(kb)));
            EXPECT_EQ(e.kind(), HttpErrorKind::badResponse) << e.message().toStdString();
            ASSERT_TRUE(e.response().has_value());
            EXPECT_EQ(e.response()->statusCode, status);
            for (const ReceivedRequest& r : server.received()) EXPECT_EQ(r.method, "POST") << r.target.toStdString();
        }
    }
}

// A back office that answers as soon as it has read the headers, while the
// body is still going out (a refusal by size or by token): the answer is
// taken as it came, with its status, and nothing waits for the rest.
TEST(LargeRequestBody, AnAnswerBeforeTheBodyIsWrittenIsTaken) {
    QTcpServer early;
    ASSERT_TRUE(early.listen(QHostAddress::LocalHost, 0));
    qint64 readBytes = 0;
    QObject::connect(&early, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = early.nextPendingConnection()) {
            auto answered = std::make_shared<bool>(false);
            QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QIODevice::readyRead, s, [s, answered, &readBytes] {
                readBytes += s->readAll().size();  // read and thrown away
                if (*answered) return;
                *answered = true;
                s->write("HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\nContent-Length: 30\r\n\r\n"
                         R"({"message":"Token is expired"})");
            });
        }
    });
    HttpClient client(HttpBaseOptions{QStringLiteral("http://127.0.0.1:%1/").arg(early.serverPort()), {},
                                      HttpTimeouts{5s, 5s, 5s}});
    HttpRequest request = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/orders"));
    request.body = QString(qsizetype(8) * 1024 * 1024, QLatin1Char('x'));
    const HttpException e = failureOfLargePost(client.fetch(request));
    EXPECT_EQ(e.kind(), HttpErrorKind::badResponse) << e.message().toStdString();
    ASSERT_TRUE(e.response().has_value());
    EXPECT_EQ(e.response()->statusCode, 401);
    EXPECT_EQ(std::get<Json>(e.response()->data)["message"], "Token is expired");
}

// A post moved by 307 to another host: neither its body nor its headers (the
// till's token) go there, whatever its size; the call fails.
TEST(LargeRequestBody, APostMovedToAnotherHostIsNotFollowed) {
    QTcpServer elsewhere;
    if (!elsewhere.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0)) GTEST_SKIP() << "no 127.0.0.2 here";
    int reached = 0;
    QObject::connect(&elsewhere, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = elsewhere.nextPendingConnection()) {
            ++reached;
            s->close();
            s->deleteLater();
        }
    });
    const QByteArray location = QStringLiteral("http://127.0.0.2:%1/v1/orders").arg(elsewhere.serverPort()).toLatin1();
    for (const int kb : {1, 40}) {
        SCOPED_TRACE(std::to_string(kb) + " KB");
        ScriptedHttpServer server([&location](const ReceivedRequest&) {
            return movedReply(307, location);
        });
        HttpClient client(HttpBaseOptions{server.baseUrl(), {{"Authorization", "Bearer till-token"}}, {}});
        const HttpException e = failureOfLargePost(client.post(QStringLiteral("v1/orders"), largeOrder(kb)));
        EXPECT_EQ(e.kind(), HttpErrorKind::unknown) << e.message().toStdString();
        EXPECT_EQ(server.received().size(), 1u);
    }
    EXPECT_EQ(reached, 0);
}
