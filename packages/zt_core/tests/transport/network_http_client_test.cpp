/*
 * Runs the HTTP client against loopback servers and checks what goes out, what comes back and how
 * failures are told apart. Most tests script a server's replies, send one call, await it and then
 * inspect server.received(), whose count shows whether a request was sent, held back or repeated.
 * Failures arrive as HttpException, which awaitFailure() turns into a value, or through
 * safeApiCall() as an error response. Interceptors see a request before it leaves and an error
 * before the caller does, and may reject or retry. Later tests cover decoding of answers and
 * whether a failed request may still have been acted on.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "network_test_support.h"
#include "zt_core/network/http_client.h"
#include "zt_core/network/safe_api_call.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;
using namespace std::chrono_literals;

namespace {

// Supplies only the parsers for safeApiCall(); the client is created by the test and passed in
// through the task.
class RawApi : public ParserProviderMixin {
protected:
    // These tests look at what goes out and what the outputs show, so the
    // answer is taken as the decoded object; the program's parsers know no
    // plain Json.
    std::shared_ptr<const ParserTable> parserTable() const override {
        auto table = std::make_shared<ParserTable>();
        table->add<Json>([](const Json& json) { return json; });
        return table;
    }
};

// Awaits a call that must fail and hands its exception back as a value, a copy that outlives the
// handler. Exceptions of other types pass through to the test.
HttpException awaitFailure(QCoro::Task<HttpResponse> task) {
    try {
        zt_testing::await(std::move(task));
    } catch (const HttpException& e) {
        return e;
    }
    // An unexpected success is thrown as an error, so the test fails here and does not go on to
    // check an exception that does not exist.
    throw std::runtime_error("the call did not fail");
}

// A loopback listener whose accept queue is full and never drained: a new
// connection attempt stays unanswered, so the connect phase never ends.
class FullBacklogServer {
public:
    FullBacklogServer() {
        // Must come before listen(), which is where Qt passes the size to the system.
        server_.setListenBacklogSize(0);
        // Port 0 lets the system pick a free port, so parallel runs do not collide; serverPort()
        // tells which one it was.
        server_.listen(QHostAddress::LocalHost, 0);
        // Otherwise Qt would accept connections whenever the event loop runs, and the queue would
        // empty again.
        server_.pauseAccepting();
        // How many connections fit into a backlog of 0 depends on the system, so the queue is
        // filled until an attempt hangs, with 16 tries as the limit.
        for (int i = 0; i < 16; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, server_.serverPort());
            // A loopback connection is made almost at once, so 200 ms without one is taken as a
            // full queue.
            const bool connected = socket->waitForConnected(200);
            // Sockets are kept, the hanging one included: destroying one closes it and could free
            // a place in the queue.
            fillers_.push_back(std::move(socket));
            if (!connected) break;  // the queue is full: this attempt hangs like ours will
        }
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

private:
    QTcpServer server_;
    // Holds the queue's places for as long as the server lives.
    std::vector<std::unique_ptr<QTcpSocket>> fillers_;
};

// Adds the session's current bearer token to every request; on a 401 it
// fetches a new token (a real awaited call) and retries once.
class RefreshingAuth : public HttpInterceptor {
public:
    // The client owns its interceptors, so the hook refers back to it without owning it.
    explicit RefreshingAuth(HttpClient* client) : client_(client) {}
    // Reads the token at the moment of sending. The retry from onError() passes through here again
    // and so leaves with the new token.
    QCoro::Task<RequestOutcome> onRequest(HttpRequest request) override {
        setHeader(request.headers, QString::fromLatin1("Authorization"), QString::fromLatin1("Bearer ") + token);
        co_return std::move(request);
    }
    QCoro::Task<ErrorOutcome> onError(HttpException error) override {
        // (GCC 12 cannot keep string-literal arrays in a coroutine frame:
        // texts are made as QString values first.)
        const QString retried = QString::fromLatin1("retried");
        // Only a first 401 is handled. An error without a response, another status or a request
        // already marked as retried goes on to the caller, so a server that keeps answering 401
        // causes one retry and no loop.
        if (!error.response() || error.response()->statusCode != 401 || error.request().extra.contains(retried)) {
            co_return std::move(error);
        }
        // A separate client without interceptors fetches the token. Through client_ the token
        // request would come back to these hooks, and a 401 on it would start another refresh.
        HttpClient plain(HttpBaseOptions{client_->options().baseUrl, {}, {}});
        Json grant = Json::object();
        grant[std::string("grant_type")] = std::string("client");
        const QString tokenPath = QString::fromLatin1("oauth/token");
        HttpResponse fresh = co_await plain.post(tokenPath, grant);
        // Stored before the retry is sent, because onRequest() takes the token from here.
        token = QString::fromStdString(std::get<Json>(fresh.data)[std::string("access_token")].get<std::string>());
        HttpRequest retry = error.request();
        // The mark travels in the request's extra values, which the error of a second failure
        // carries back to the check above.
        retry.extra.insert(retried, true);
        co_return co_await client_->fetch(retry);
    }
    // Starts with a value that the test's server refuses, so the first call has to go through the
    // refresh.
    QString token = QStringLiteral("old");

private:
    HttpClient* client_;
};

class Rejecting : public HttpInterceptor {
public:
    // Returning an exception instead of a request ends the call before it is sent; the caller gets
    // this exception.
    QCoro::Task<RequestOutcome> onRequest(HttpRequest request) override {
        co_return HttpException(HttpErrorKind::cancel, request, QString::fromLatin1("blocked by policy"));
    }
};

}  // namespace

TEST(HttpClient, SendsBaseHeadersQueryAndJsonBody) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return jsonReply(200, R"({"ok": true})"); });
    // The base ends in a slash and the path below begins with one; they must join to
    // /api/v1/orders, without a double slash and without losing "api".
    HttpClient client(HttpBaseOptions{server.baseUrl() + "api/", {{"X-Device", "T1"}}, {}});
    auto response = zt_testing::await(
        client.post(QStringLiteral("/v1/orders"), Json{{"qty", 2}, {"price", 2.0}}, {{"store", "7"}, {"q", "a b"}}));
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(std::get<Json>(response.data)["ok"], true);
    ASSERT_EQ(server.received().size(), 1u);
    const auto& got = server.received()[0];
    EXPECT_EQ(got.method, "POST");
    // The query keeps the order given, and the blank in "a b" is sent as %20.
    EXPECT_EQ(got.target, "/api/v1/orders?store=7&q=a%20b");
    EXPECT_EQ(got.header("X-Device"), "T1");
    EXPECT_EQ(got.header("Content-Type"), "application/json");
    // The keys keep the order in which they were written, and 2.0 keeps its decimal point, so a
    // price is not turned into an integer on the way.
    EXPECT_EQ(got.body, R"({"qty":2,"price":2.0})");
}

TEST(HttpClient, StatusesOutside2xxAreThrownWithTheirResponse) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return jsonReply(404, R"({"message": "gone"})"); });
    HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
    HttpException e = awaitFailure(client.get(QStringLiteral("missing")));
    EXPECT_EQ(e.kind(), HttpErrorKind::badResponse);
    ASSERT_TRUE(e.response().has_value());
    EXPECT_EQ(e.response()->statusCode, 404);
    // The body of an error answer is decoded like that of a success, so the server's own message
    // can be read from it.
    EXPECT_EQ(std::get<Json>(e.response()->data)["message"], "gone");
}

TEST(HttpClient, ConnectTimeOutOnAConnectionThatIsNeverAccepted) {
    FullBacklogServer server;
    // Only the first limit, the one for connecting, is short. The other two are far longer, so
    // they cannot be what ends the call.
    HttpClient client(HttpBaseOptions{server.baseUrl(), {}, HttpTimeouts{150ms, 30s, 60s}});
    RawApi api;
    // safeApiCall() does not throw here: the time-out comes back as a result with succeeded false
    // and a message to show.
    auto r = zt_testing::await(safeApiCall<Json>(client.get(QStringLiteral("ping")), api));
    ASSERT_FALSE(r.succeeded);
    EXPECT_EQ(r.errorResponse->message, "Connect Time out");
    EXPECT_EQ(r.errorResponse->errorCode, -1);
}

TEST(HttpClient, ReceiveTimeOutWhenTheServerNeverAnswers) {
    ScriptedHttpServer server([](const ReceivedRequest&) {
        ScriptedReply r;
        // The server takes the request in but sends no reply, so connecting and sending succeed
        // and only the wait for the answer can run out.
        r.silent = true;
        return r;
    });
    // Here the third limit is the short one, the reverse of the connect test above.
    HttpClient client(HttpBaseOptions{server.baseUrl(), {}, HttpTimeouts{30s, 30s, 150ms}});
    HttpException e = awaitFailure(client.post(QStringLiteral("slow"), Json{{"a", 1}}));
    EXPECT_EQ(e.kind(), HttpErrorKind::receiveTimeout);
    EXPECT_EQ(transportErrorResponse(e).message, "Receive timeout");
    EXPECT_EQ(server.received().size(), 1u);  // the request did go out
}

TEST(HttpClient, CancelTokenAbortsACallInFlightAndRefusesOneNotSent) {
    ScriptedHttpServer server([](const ReceivedRequest&) {
        ScriptedReply r;
        r.silent = true;
        return r;
    });
    HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
    auto token = std::make_shared<CancelToken>();
    // The task starts at once, so the request is on its way before anyone awaits it.
    auto pending = client.get(QStringLiteral("wait"), {}, token);
    // Cancelling before the server holds the request would test the refusal of an unsent call
    // instead. The wait also lets the event loop run, without which nothing would be sent.
    ASSERT_TRUE(spinUntil([&] { return !server.received().empty(); }));
    token->cancel();
    HttpException e = awaitFailure(std::move(pending));
    EXPECT_EQ(e.kind(), HttpErrorKind::cancel);
    EXPECT_EQ(transportErrorResponse(e).message, "Request has been cancelled");

    // A cancelled token stays cancelled: the next call with it fails before it reaches the server,
    // and the count below remains 1.
    HttpException again = awaitFailure(client.get(QStringLiteral("wait"), {}, token));
    EXPECT_EQ(again.kind(), HttpErrorKind::cancel);
    EXPECT_EQ(server.received().size(), 1u);
}

TEST(HttpClient, AnErrorHookCanAwaitARefreshAndRetry) {
    ScriptedHttpServer server([](const ReceivedRequest& r) {
        // Checked first, because the token request carries no Authorization header and would
        // otherwise be answered with 401.
        if (r.target == "/oauth/token") return jsonReply(200, R"({"access_token": "fresh"})");
        if (r.header("Authorization") == "Bearer fresh") return jsonReply(200, R"({"name": "ok"})");
        return jsonReply(401, R"({"message": "expired"})");
    });
    HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
    // The hook keeps a bare pointer to the client, so it must not be used after the client is
    // gone. The test holds its own reference to read the token later.
    auto auth = std::make_shared<RefreshingAuth>(&client);
    client.addInterceptor(auth);
    auto response = zt_testing::await(client.get(QStringLiteral("v1/me")));
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(auth->token, "fresh");
    // One call by the test makes three requests: v1/me with the old token is refused, oauth/token
    // gives a new one, and v1/me goes out again.
    ASSERT_EQ(server.received().size(), 3u);
    EXPECT_EQ(server.received()[0].header("Authorization"), "Bearer old");
    EXPECT_EQ(server.received()[2].header("Authorization"), "Bearer fresh");
}

TEST(HttpClient, ARequestHookCanRejectBeforeAnythingIsSent) {
    // The server would answer 200, so neither a failure nor an empty list could come from its
    // side.
    ScriptedHttpServer server([](const ReceivedRequest&) { return jsonReply(200, "{}"); });
    HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
    client.addInterceptor(std::make_shared<Rejecting>());
    HttpException e = awaitFailure(client.get(QStringLiteral("x")));
    EXPECT_EQ(e.message(), "blocked by policy");
    EXPECT_TRUE(server.received().empty());
}

TEST(HttpClient, MultipartFormCarriesFieldsAndFiles) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return jsonReply(200, "{}"); });
    HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
    MultipartForm form;
    form.fields = {{"storeId", "7"}};
    form.files = {MultipartFile{"logo", "logo.png", QByteArray("PNGDATA"), "image/png"}};
    zt_testing::await(client.post(QStringLiteral("upload"), form));
    ASSERT_EQ(server.received().size(), 1u);
    const auto& got = server.received()[0];
    // Only the start is compared, since the header goes on with a boundary that separates the
    // parts.
    EXPECT_TRUE(got.header("Content-Type").startsWith("multipart/form-data"));
    EXPECT_TRUE(got.body.contains("name=\"storeId\""));
    EXPECT_TRUE(got.body.contains("filename=\"logo.png\""));
    EXPECT_TRUE(got.body.contains("PNGDATA"));
}

TEST(HttpClient, AMultipartFormSendsFieldsFirstUnlessItAsksForItsFilesFirst) {
    for (bool filesFirst : {false, true}) {
        SCOPED_TRACE(filesFirst);
        ScriptedHttpServer server([](const ReceivedRequest&) { return jsonReply(200, "{}"); });
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
        MultipartForm form;
        form.fields = {{"eventType", "LOGS"}};
        // No content type is given for this file; the form must be sent without one too.
        form.files = {MultipartFile{"logfile", "device.log", QByteArray("LOGDATA")}};
        form.filesFirst = filesFirst;
        zt_testing::await(client.post(QStringLiteral("upload"), form));
        ASSERT_EQ(server.received().size(), 1u);
        const QByteArray& body = server.received()[0].body;
        const qsizetype field = body.indexOf("name=\"eventType\"");
        const qsizetype file = body.indexOf("name=\"logfile\"");
        // indexOf() gives -1 for a missing part, which would make the comparison of positions
        // below pass or fail for the wrong reason.
        ASSERT_GE(field, 0);
        ASSERT_GE(file, 0);
        EXPECT_EQ(file < field, filesFirst);
    }
}

TEST(HttpClient, ALargeAnswerIsDecodedAsASmallOneIs) {
    // A download page runs to megabytes; it is parsed away from the caller's
    // thread and must come back exactly as a small answer does.
    QByteArray big = R"({"productList":[)";
    for (int i = 0; i < 20000; ++i) {
        if (i) big += ',';
        big += R"({"productID":)" + QByteArray::number(i) + R"(,"productName":"Product )" + QByteArray::number(i) +
               R"("})";
    }
    big += "]}";
    // A product takes at least 41 bytes, so 20000 of them make over 820,000, well past the 262,144
    // asked for here. The check keeps the answer large if the loop is ever changed.
    ASSERT_GE(big.size(), 256 * 1024);
    struct Case {
        QByteArray contentType;
        QByteArray body;
    };
    // The second body lacks only its closing brace, so it is no valid JSON and must come back as
    // text, not as an error. The third is valid JSON but is declared as text, and the declared
    // type decides.
    const std::vector<Case> cases{{"application/json", big},
                                  {"application/json", big.left(big.size() - 1)},  // cut short: kept as text
                                  {"text/plain", big}};
    for (const Case& c : cases) {
        ScriptedHttpServer server([&c](const ReceivedRequest&) {
            ScriptedReply reply;
            reply.contentType = c.contentType;
            reply.body = c.body;
            return reply;
        });
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
        auto response = zt_testing::await(client.get(QStringLiteral("products")));
        EXPECT_EQ(response.rawBody, c.body);
        // The reference comes from decoding the same bytes directly, so the test compares the two
        // ways and does not fix the rules itself.
        const ResponseData expected = decodeResponseData(c.body, QString::fromLatin1(c.contentType));
        // Both must hold the same alternative first; otherwise the std::get calls below would
        // throw.
        ASSERT_EQ(response.data.index(), expected.index());
        if (const Json* json = std::get_if<Json>(&response.data)) {
            EXPECT_EQ(json->dump(), std::get<Json>(expected).dump());
            EXPECT_EQ((*json)["productList"].size(), 20000u);
        } else {
            EXPECT_EQ(std::get<QString>(response.data), QString::fromUtf8(c.body));
        }
    }
}

// A call that asks for its bytes gets a JSON success as they came, nothing
// decoded; every other answer is decoded as for any call, so the error
// mapping and the hooks read it as before.
TEST(HttpClient, AskedForItsBytesOnlyAJsonSuccessStaysUndecoded) {
    struct Case {
        const char* name;
        int status;
        QByteArray contentType;
        QByteArray body;
        // True only where three things hold: a success status, a JSON content type and a body that
        // is not empty. Whether the JSON is well formed does not matter, because nothing has tried
        // to decode it yet.
        bool keptRaw;
    };
    const std::vector<Case> cases{
        {"JSON success", 200, "application/json; charset=utf-8", R"({"data":[1,2]})", true},
        {"JSON 206", 206, "application/json", R"({"message":"partial"})", true},
        {"JSON that does not decode", 200, "application/json", R"({"data":[1,)", true},
        {"text success", 200, "text/plain", R"({"data":[1,2]})", false},
        {"empty success", 200, "application/json", "", false},
        {"JSON error", 404, "application/json", R"({"message":"gone"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHttpServer server([&c](const ReceivedRequest&) {
            ScriptedReply reply;
            reply.status = c.status;
            reply.contentType = c.contentType;
            reply.body = c.body;
            return reply;
        });
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
        HttpRequest request = client.newRequest(QStringLiteral("GET"), QStringLiteral("products"));
        request.keepRawBody = true;
        HttpResponse response;
        // Statuses of 300 and above are thrown by the client, so for those the response is taken
        // from the exception.
        if (c.status < 300) {
            response = zt_testing::await(client.fetch(std::move(request)));
        } else {
            HttpException e = awaitFailure(client.fetch(std::move(request)));
            ASSERT_TRUE(e.response().has_value());
            response = *e.response();
        }
        EXPECT_EQ(response.rawBody, c.body);
        EXPECT_EQ(bodyKeptRaw(response), c.keptRaw);
        // Decoded later, it is what the client would have decoded.
        const ResponseData expected = decodeResponseData(c.body, QString::fromLatin1(c.contentType));
        // Decoding on demand must give the same kind of value in every case, including the broken
        // JSON and the answers that were decoded already.
        const ResponseData decoded = decodedData(response);
        ASSERT_EQ(decoded.index(), expected.index());
        if (const Json* json = std::get_if<Json>(&decoded)) {
            EXPECT_EQ(json->dump(), std::get<Json>(expected).dump());
        }
    }
}

// A request whose connection closes after it went out and before any answer
// may have been acted on: Qt's client would send it again by itself, which
// for a post books it twice or charges a card twice. A post or a patch goes
// out once and fails with its answer lost.
TEST(HttpClient, APostWhoseAnswerIsLostIsNotSentAgainAndSaysItsAnswerWasLost) {
    for (const char* verb : {"POST", "PATCH"}) {
        SCOPED_TRACE(verb);
        ScriptedHttpServer server([](const ReceivedRequest&) {
            ScriptedReply r;
            // The server reads the request and closes the connection without a reply, the moment
            // at which an automatic second sending would occur.
            r.closeUnanswered = true;
            return r;
        });
        // Limits of 5 s end the test soon if the closed connection went unnoticed.
        HttpClient client(HttpBaseOptions{server.baseUrl(), {}, HttpTimeouts{5s, 5s, 5s}});
        HttpRequest request = client.newRequest(QString::fromLatin1(verb), QStringLiteral("v1/start"));
        request.body = Json{{"amount", "25000"}};
        HttpException e = awaitFailure(client.fetch(request));
        // The exact kind is left open; it only must not claim that the server answered with a
        // status.
        EXPECT_NE(e.kind(), HttpErrorKind::badResponse) << e.message().toStdString();
        EXPECT_EQ(server.received().size(), 1u) << "sent again behind the caller's back; " << e.message().toStdString();
        // Tells the caller that the payment or order may have gone through, so it should not be
        // repeated blindly.
        EXPECT_TRUE(transportErrorResponse(e).answerLost);
    }
}

// What a failed call tells of its request: lost where it went out and no
// answer says what became of it, not lost where it never left or was
// refused in so many words.
TEST(HttpClient, AnAnswerIsLostOnlyWhereTheRequestMayHaveBeenActedOn) {
    const struct {
        const char* what;
        HttpErrorKind kind;
        // Empty where no response arrived at all; the kind alone then decides.
        std::optional<int> status;
        // A 502 or 504 comes from a gateway that cannot say what the server behind it did, so the
        // answer counts as lost. A 400, 500 or 503 is taken as the server's own word, and a call
        // that never connected cannot have been acted on.
        bool lost;
    } cases[] = {
        {"receive limit passed", HttpErrorKind::receiveTimeout, std::nullopt, true},
        {"send limit passed", HttpErrorKind::sendTimeout, std::nullopt, true},
        {"connection reset", HttpErrorKind::connectionError, std::nullopt, true},
        {"re-send refused", HttpErrorKind::unknown, std::nullopt, true},
        {"answer too large", HttpErrorKind::responseTooLarge, std::nullopt, true},
        {"gateway error", HttpErrorKind::badResponse, 502, true},
        {"gateway time-out", HttpErrorKind::badResponse, 504, true},
        {"never connected", HttpErrorKind::connectionTimeout, std::nullopt, false},
        {"cancelled by the caller", HttpErrorKind::cancel, std::nullopt, false},
        {"bad certificate", HttpErrorKind::badCertificate, std::nullopt, false},
        {"service unavailable", HttpErrorKind::badResponse, 503, false},
        {"refused", HttpErrorKind::badResponse, 400, false},
        {"server error", HttpErrorKind::badResponse, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No server is involved: the exception is built by hand, so kinds that are hard to
        // provoke, such as a bad certificate, can be checked too.
        HttpRequest request;
        request.method = QStringLiteral("POST");
        std::optional<HttpResponse> response;
        // Only rows with a status get a response, as with real failures, where a response exists
        // only if the server answered.
        if (c.status) {
            response.emplace();
            response->statusCode = *c.status;
        }
        const HttpException e(c.kind, request, QString::fromLatin1(c.what), response);
        EXPECT_EQ(transportErrorResponse(e).answerLost, c.lost);
    }
}
