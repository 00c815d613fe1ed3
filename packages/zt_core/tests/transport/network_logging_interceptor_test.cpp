/*
 * Sends requests through a real HttpClient to a scripted server and checks what
 * LoggingHttpInterceptor writes to the log about them. The fixture holds the log capture, a
 * hand-moved clock, the answer to give, the server and the client. A test calls build() first, may
 * then change the answer, sends, and picks its event out of the capture by tag. The server moves
 * the clock while it answers, so the logged durations are exact. Masking is checked from both
 * ends: the peer must get the real values, the log must not.
 */
#include <gtest/gtest.h>

#include "network_test_support.h"
#include "zt_core/network/http_client.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/logging_http_interceptor.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;
using namespace std::chrono_literals;
using zt_logging::LogLevel;

namespace {

// A clock the test moves by hand, in microseconds.
struct ManualClock {
    qint64 now = 1'700'000'000'000'000;
    LoggingHttpInterceptor::Clock function() {
        // The function reads this very object at each call, so a later change of now is seen by an
        // interceptor that already holds it. The clock must therefore outlive the interceptor and
        // stay where it is.
        return [this] { return now; };
    }
};

// Advances the clock while the server "works", so the duration is known.
class LoggingInterceptorTest : public ::testing::Test {
protected:
    // Makes a new client with one interceptor; the flags choose whether request bodies, headers
    // and answers are logged. It has to run before client is used, which is null until then.
    void build(bool body, bool headers, bool response) {
        client = std::make_unique<HttpClient>(HttpBaseOptions{server.baseUrl(), {}, {}});
        client->addInterceptor(std::make_shared<LoggingHttpInterceptor>(body, headers, response, clock.function()));
    }
    // Gives the failure back as a value, so that a test can go on to read the log. On success the
    // response is dropped and the result is empty.
    std::optional<HttpException> send(QCoro::Task<HttpResponse> task) {
        try {
            zt_testing::await(std::move(task));
        } catch (const HttpException& e) {
            return e;
        }
        return std::nullopt;
    }
    // Expects one event with this tag since the capture was last cleared. With none it returns an
    // empty event, so the caller's checks fail instead of reading past the end; with several it
    // returns the first.
    zt_logging::LogEvent only(const QString& tag) {
        auto events = capture.logs().withTag(tag);
        EXPECT_EQ(events.size(), 1u) << tag.toStdString();
        return events.empty() ? zt_logging::LogEvent{} : events[0];
    }

    LogCapture capture;
    ManualClock clock;
    ScriptedReply answer = jsonReply(201, R"({"id": 9, "access_token": "secret-from-server"})");
    // The handler reads clock and answer through this at each request, so a test can change the
    // answer after build(). Both are declared above the server and so outlive it.
    ScriptedHttpServer server{[this](const ReceivedRequest&) {
        // Moved before the answer goes back, so the interceptor sees 42,000 microseconds between
        // request and response and logs 42 ms.
        clock.now += 42'000;  // 42 ms
        return answer;
    }};
    // Declared last, so it is destroyed first, while the server, the clock and the capture still
    // exist.
    std::unique_ptr<HttpClient> client;
};

// A page of about `bytes` whose first member is a secret.
QByteArray secretPage(qsizetype bytes) {
    // The secret stands at the front so that it falls in the part of a cut body that is still
    // shown. The size is tested before each item is added, so the page ends a few bytes over the
    // asked size.
    QByteArray page = R"({"token":"page-secret","data":[)";
    for (int i = 0; page.size() < bytes; ++i) page += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + "}";
    return page + "]}";
}

}  // namespace

TEST_F(LoggingInterceptorTest, SecretsAreMaskedInTheLogAndSentInTheClear) {
    build(true, true, true);
    HttpRequest request = client->newRequest(QStringLiteral("POST"), QStringLiteral("v1/login"));
    request.headers = {{"Authorization", "Bearer abc.def"},
                       {"X-Refresh-Token", "r-123"},
                       {"Cookie", "sid=42"},
                       {"X-Store", "7"}};
    request.body = Json::parse(R"({"username": "cashier", "password": "hunter2", "otp": "123456",
        "MerchantID": "M-1", "SecurityToken": "S-1", "aggregatorID": "A-1", "aggregatorID3": "A-3",
        "aggregatorProvider": "PINE", "nested": {"client_secret": "cs"}, "lines": [{"token": "t"}, {"qty": 2}]})");
    zt_testing::await(client->fetch(request));

    ASSERT_EQ(server.received().size(), 1u);
    const auto& got = server.received()[0];
    EXPECT_EQ(got.header("Authorization"), "Bearer abc.def");
    EXPECT_EQ(got.header("X-Refresh-Token"), "r-123");
    EXPECT_EQ(got.header("Cookie"), "sid=42");
    // Masking must work on a copy: the peer gets the body with its password and tokens as the
    // caller set them.
    EXPECT_EQ(Json::parse(got.body.toStdString()), std::get<Json>(request.body));

    const auto sent = only("API_REQUEST");
    EXPECT_EQ(sent.level, LogLevel::info);
    EXPECT_EQ(sent.message, "API request");
    const Json& ctx = sent.context;
    ASSERT_TRUE(ctx["request_id"].is_string());
    // At least the clock's start, not equal to it, as ids must also differ within one tick.
    EXPECT_GE(std::stoll(ctx["request_id"].get<std::string>()), 1'700'000'000'000'000);
    EXPECT_EQ(ctx["method"], "POST");
    EXPECT_EQ(ctx["path"], "v1/login");
    EXPECT_EQ(ctx["headers"], Json::parse(R"({"Authorization": "***", "X-Refresh-Token": "***", "Cookie": "***",
        "X-Store": "7"})"));
    EXPECT_FALSE(ctx.contains("query"));
    EXPECT_EQ(ctx["body"], Json::parse(R"({"username": "cashier", "password": "***", "otp": "***",
        "MerchantID": "***", "SecurityToken": "***", "aggregatorID": "***", "aggregatorID3": "***",
        "aggregatorProvider": "PINE", "nested": {"client_secret": "***"}, "lines": [{"token": "***"}, {"qty": 2}]})"));

    const auto answered = only("API_RESPONSE");
    EXPECT_EQ(answered.level, LogLevel::info);
    EXPECT_EQ(answered.context["request_id"], ctx["request_id"]);
    EXPECT_EQ(answered.context["status_code"], 201);
    EXPECT_EQ(answered.context["duration_ms"], 42);
    EXPECT_EQ(answered.context["response"]["access_token"], "***");
    EXPECT_EQ(answered.context["response"]["id"], 9);
}

TEST_F(LoggingInterceptorTest, SwitchedOffPartsAreLeftOut) {
    build(false, false, false);
    zt_testing::await(client->get(QStringLiteral("v1/items"), {{"limit", "50"}, {"token", "q-secret"}}));
    const auto sent = only("API_REQUEST");
    EXPECT_FALSE(sent.context.contains("headers"));
    EXPECT_FALSE(sent.context.contains("body"));
    EXPECT_EQ(sent.context["query"], Json::parse(R"({"limit": "50", "token": "***"})"));
    // The address is logged beside the query map and carries the query too, so the secret has to
    // be masked in both places.
    EXPECT_FALSE(QString::fromStdString(sent.context["uri"].get<std::string>()).contains("q-secret"));
    EXPECT_FALSE(only("API_RESPONSE").context.contains("response"));
}

TEST_F(LoggingInterceptorTest, FailuresAreLoggedAsErrors) {
    build(true, false, true);
    answer = jsonReply(404, R"({"message": "no route"})");
    auto notFound = send(client->post(QStringLiteral("v1/nowhere"), Json{{"pin", "1"}}));
    ASSERT_TRUE(notFound);
    const auto e404 = only("API_ERROR");
    EXPECT_EQ(e404.level, LogLevel::error);
    EXPECT_EQ(e404.message, "API 404 detected. Check path or backend route.");
    EXPECT_EQ(e404.context["status_code"], 404);
    EXPECT_EQ(e404.context["error_type"], "HttpErrorKind.badResponse");
    EXPECT_EQ(e404.context["request_body"]["pin"], "***");  // a pin is a credential
    EXPECT_EQ(e404.context["response_body"]["message"], "no route");
    EXPECT_FALSE(e404.context.contains("headers"));
    EXPECT_TRUE(capture.logs().withTag("API_RESPONSE").empty());

    // Without this, only() would find the 404's API_ERROR as well and count two.
    capture.logs().events.clear();
    answer.silent = true;
    HttpRequest slow = client->newRequest(QStringLiteral("GET"), QStringLiteral("v1/slow"));
    // This limit runs in real time; the hand-moved clock has no part in it.
    slow.timeouts.receive = 100ms;
    ASSERT_TRUE(send(client->fetch(slow)));
    const auto timedOut = only("API_ERROR");
    EXPECT_EQ(timedOut.message, "API request failed");
    EXPECT_FALSE(timedOut.context.contains("status_code"));
    EXPECT_EQ(timedOut.context["error_type"], "HttpErrorKind.receiveTimeout");
}

TEST_F(LoggingInterceptorTest, AnErrorStatusThatReachesTheResponseHookIsAWarning) {
    build(true, true, true);
    // Called directly, because an error status sent through the client ends as API_ERROR, as the
    // 404 above does, and would not reach this branch.
    LoggingHttpInterceptor hook(true, true, true, clock.function());
    HttpResponse conflict;
    conflict.request = client->newRequest(QStringLiteral("PUT"), QStringLiteral("v1/order"));
    conflict.statusCode = 409;
    auto out = zt_testing::await(hook.onResponse(conflict));
    EXPECT_TRUE(std::holds_alternative<HttpResponse>(out));
    const auto warned = only("API_RESPONSE");
    EXPECT_EQ(warned.level, LogLevel::warning);
    EXPECT_FALSE(warned.context.contains("request_id"));  // it bypassed onRequest
    EXPECT_FALSE(warned.context.contains("duration_ms"));
}

TEST_F(LoggingInterceptorTest, MultipartBodiesLogFieldsAndTheFileCountOnly) {
    build(true, false, false);
    MultipartForm form;
    form.fields = {{"storeId", "7"}, {"kind", "logo"}, {"password", "p"}};
    form.files = {MultipartFile{"a", "a.png", "AAAA"}, MultipartFile{"b", "b.png", "BBBB"}};
    zt_testing::await(client->post(QStringLiteral("upload"), form));
    const auto sent = only("API_REQUEST");
    // Fields are logged as name and value pairs in their order, masked by name; of the two files
    // only their number appears, not their names or contents.
    EXPECT_EQ(sent.context["body"], Json::parse(R"({"fields": [["storeId", "7"], ["kind", "logo"],
        ["password", "***"]], "files_count": 2})"));
}

// The id ties a request's events together: two requests in one clock tick
// (the clock does not move here) must still get two ids.
TEST_F(LoggingInterceptorTest, TwoRequestsInOneTickHaveTwoIds) {
    build(false, false, false);
    const qint64 frozen = clock.now;
    // The server's handler moves the fixture's clock by 42 ms per request, so a frozen tick needs
    // a clock that the handler does not touch.
    ManualClock still;
    still.now = frozen;
    // Replaces the client from build() along with its interceptor; adding a second one to it would
    // log each request twice.
    client = std::make_unique<HttpClient>(HttpBaseOptions{server.baseUrl(), {}, {}});
    client->addInterceptor(std::make_shared<LoggingHttpInterceptor>(false, false, false, still.function()));
    zt_testing::await(client->fetch(client->newRequest(QStringLiteral("GET"), QStringLiteral("v1/a"))));
    zt_testing::await(client->fetch(client->newRequest(QStringLiteral("GET"), QStringLiteral("v1/b"))));
    const auto sent = capture.logs().withTag(QStringLiteral("API_REQUEST"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].context["request_id"], sent[1].context["request_id"]);
}

// A catalogue page is logged as its first kilobytes and its length, on every
// configuration that logs bodies.
TEST_F(LoggingInterceptorTest, ALargeAnswerIsLoggedAsItsFirstKilobytesAndItsLength) {
    build(true, false, true);
    const QByteArray page = secretPage(300 << 10);
    answer = jsonReply(200, page);
    zt_testing::await(client->get(QStringLiteral("v1/products")));
    const Json logged = only("API_RESPONSE").context["response"];
    // A cut page is no longer valid JSON, so it is logged as text, where a short answer is logged
    // as an object.
    ASSERT_TRUE(logged.is_string());
    const QString text = QString::fromStdString(logged.get<std::string>());
    EXPECT_TRUE(text.startsWith(R"({"token":"***","data":[{"id":0},{"id":1},)"));
    // The note gives the length of the page as received, not of the masked or cut text.
    EXPECT_TRUE(text.endsWith(cutBodyNote(page.size())));
    EXPECT_LE(text.size(), kShownBodyBytes + cutBodyNote(page.size()).size());
}

// A page asked for as bytes is logged from them as the decoded page is.
TEST_F(LoggingInterceptorTest, APageKeptAsItsBytesIsLoggedAsTheDecodedOne) {
    build(true, false, true);
    const QByteArray page = secretPage(64 << 10);
    answer = jsonReply(200, page);
    std::vector<Json> logged;
    // The decoded page goes first, so logged[0] is the pattern that the page kept as bytes is
    // compared with.
    for (const bool keep : {false, true}) {
        capture.logs().events.clear();
        HttpRequest request = client->newRequest(QStringLiteral("GET"), QStringLiteral("v1/products"));
        request.keepRawBody = keep;
        const HttpResponse response = zt_testing::await(client->fetch(std::move(request)));
        EXPECT_EQ(bodyKeptRaw(response), keep);
        logged.push_back(only("API_RESPONSE").context["response"]);
    }
    EXPECT_EQ(logged[1].dump(), logged[0].dump());
    // Equality alone would also hold if both entries showed the secret.
    EXPECT_FALSE(QString::fromStdString(logged[1].dump()).contains(QStringLiteral("page-secret")));
}
