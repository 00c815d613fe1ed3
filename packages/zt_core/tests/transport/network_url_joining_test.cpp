/*
 * Checks how a request's address is put together, the cap on the size of an answer, and the
 * encoding of form bodies. The address cases only build an HttpRequest and ask for its uri(). The
 * other two go through a ScriptedHttpServer: one judges by how the call ends, the other by the
 * bytes the server received.
 */
#include <gtest/gtest.h>

#include "network_test_support.h"
#include "zt_core/network/http_client.h"
#include "zt_core/network/safe_api_call.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;

TEST(UrlJoining, TheBaseIsFollowedByThePathWithOneSlashAndTheQueryJoinedOnce) {
    // Doubled slashes shrink to one and dot segments are resolved; "../../etc" under /api/ stops
    // at the root and gives /etc. A path that is a whole address replaces the base, even with its
    // scheme in capitals.
    const struct {
        const char* base;
        const char* path;
        QueryParameters query;
        const char* address;
    } cases[] = {
        {"http://127.0.0.1:8080/", "/v1/merchant", {}, "http://127.0.0.1:8080/v1/merchant"},
        {"http://127.0.0.1:8080/terminal/", "API/CloudBasedIntegration/V1//UploadBilledTransaction", {},
         "http://127.0.0.1:8080/terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction"},
        {"http://127.0.0.1/tavoro/", "//token", {}, "http://127.0.0.1/tavoro/token"},
        {"http://127.0.0.1/", "a/./b/../c", {}, "http://127.0.0.1/a/c"},
        {"http://127.0.0.1/api/", "../../etc", {}, "http://127.0.0.1/etc"},
        {"http://127.0.0.1/", "https://127.0.0.2/whole", {}, "https://127.0.0.2/whole"},
        {"http://127.0.0.1/", "HTTP://127.0.0.2//kept//as/one", {}, "http://127.0.0.2/kept/as/one"},
        {"http://127.0.0.1/", "v1/list", {{"page", "2"}}, "http://127.0.0.1/v1/list?page=2"},
        {"http://127.0.0.1/", "v1/list?sort=name", {{"page", "2"}}, "http://127.0.0.1/v1/list?sort=name&page=2"},
        {"http://127.0.0.1/", "v1/list?", {{"page", "2"}}, "http://127.0.0.1/v1/list?page=2"},
        {"http://127.0.0.1/", "v1/find", {{"q", "a&b=c +d"}}, "http://127.0.0.1/v1/find?q=a%26b%3Dc%20%2Bd"},
        // A second ":/" (an address carried in the query) leaves the slashes as written.
        {"http://127.0.0.1/", "v1//go?next=http://127.0.0.2/x", {}, "http://127.0.0.1/v1//go?next=http://127.0.0.2/x"},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.baseUrl = QString::fromLatin1(c.base);
        request.path = QString::fromLatin1(c.path);
        request.queryParameters = c.query;
        // FullyEncoded compares the escapes as they are sent, so %26 and %2B are not shown
        // decoded.
        EXPECT_EQ(request.uri().toString(QUrl::FullyEncoded).toStdString(), c.address) << c.base << " + " << c.path;
    }
}

TEST(ResponseLimit, AnAnswerLongerThanTheLimitFailsAndAShorterOneIsRead) {
    // 70 * 1024 bytes plus 12 for the JSON around them make 71,692, above the limit of 65,536 set
    // below.
    const QByteArray big = "{\"data\": \"" + QByteArray(70 * 1024, 'x') + "\"}";
    ScriptedHttpServer server([&big](const ReceivedRequest& r) {
        return jsonReply(200, r.target.endsWith("big") ? big : QByteArray(R"({"ok": true})"));
    });
    HttpBaseOptions options{server.baseUrl(), {}, {}};
    options.maxResponseBytes = 64 * 1024;
    HttpClient client(options);
    // Shows first that the limit lets a short answer through, so the failure below is due to size.
    EXPECT_EQ(zt_testing::await(client.get(QStringLiteral("small"))).statusCode, 200);
    try {
        zt_testing::await(client.get(QStringLiteral("big")));
        ADD_FAILURE() << "a 70 KiB answer was read";
    } catch (const HttpException& e) {
        EXPECT_EQ(e.kind(), HttpErrorKind::responseTooLarge);
        EXPECT_EQ(transportErrorResponse(e).message, "Response too large");
    }
}

TEST(FormBody, AJsonObjectWithTheFormContentTypeIsSentAsFields) {
    ScriptedHttpServer server([](const ReceivedRequest&) { return jsonReply(200, R"({"ok": true})"); });
    HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
    HttpRequest request = client.newRequest(QStringLiteral("POST"), QStringLiteral("token"));
    request.headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded")}};
    // Covers the value kinds: a text is percent-encoded ("a b&c" becomes a%20b%26c), a number is
    // written as its digits, and a null field is left out altogether.
    request.body = Json{{"grant_type", "password"}, {"username", "a b&c"}, {"pin", 42}, {"skipped", nullptr}};
    zt_testing::await(client.fetch(request));
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.received()[0].body, "grant_type=password&username=a%20b%26c&pin=42");
}
