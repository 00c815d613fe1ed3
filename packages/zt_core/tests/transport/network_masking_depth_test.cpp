#include <cstring>

#include <gtest/gtest.h>

#include "network_test_support.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/network/http_client.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/http_response.h"
#include "zt_core/network/logging_http_interceptor.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;

namespace {

Json nestedValue(int levels, Json inner) {
    for (int i = 0; i < levels; ++i) inner = Json::array({std::move(inner)});
    return inner;
}

}  // namespace

TEST(MaskingDepth, AValueDeeperThanTheLimitIsCutNotRecursedInto) {
    const Json deep{{"password", "hunter2"}, {"rows", nestedValue(100000, Json{{"token", "t"}})}};
    const Json masked = maskJson(deep);
    EXPECT_EQ(masked["password"], "***");
    EXPECT_FALSE(nestsDeeperThan(masked, kMaxJsonDepth));
    // Dumping the masked copy recurses at most kMaxJsonDepth levels.
    EXPECT_NE(masked.dump().find("[nested too deep to show]"), std::string::npos);

    const Json shallow{{"rows", nestedValue(3, Json{{"token", "t"}, {"n", 1}})}};
    EXPECT_EQ(maskJson(shallow).dump(), R"({"rows":[[[{"token":"***","n":1}]]]})");
}

TEST(MaskingDepth, AnAnswerNestedTooDeepIsNeitherParsedNorLoggedRaw) {
    const std::string text = "{\"token\":\"s3cret\",\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const QByteArray body = QByteArray::fromStdString(text);
    const ResponseData data = decodeResponseData(body, "application/json");
    ASSERT_TRUE(std::holds_alternative<QString>(data));
    EXPECT_EQ(safeResponseBody(data), "[nested too deep to show]");
    EXPECT_EQ(maskedResponseBodyText(data), "[nested too deep to show]");
}

// An answer of 4 KB nested 2,037 levels behind two byte order marks (the
// text keeps the second) is not JSON to the masking, so it is logged whole as
// text; the log file's writer, which lays a JSON text out, must refuse it
// there as the client did instead of writing each level on its own indented
// line: megabytes for one call, and a few such calls rotate every older log
// file away.
TEST(MaskingDepth, AnAnswerNestedTooDeepBehindAByteOrderMarkIsWrittenToTheLogFileAsItCame) {
    const std::string levels(2037, '[');
    const std::string closes(2037, ']');
    const std::string deep = "{\"rows\":" + levels + closes + ",\"n\":1}";
    const QByteArray body = QByteArray::fromStdString("\xEF\xBB\xBF\xEF\xBB\xBF" + deep);
    ASSERT_LE(body.size(), kShownBodyBytes);
    CapturedOutputs outputs;
    ScriptedHttpServer server{[&body](const ReceivedRequest& r) {
        return jsonReply(r.target.contains("deepFailure") ? 500 : 200, body);
    }};
    HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
    client.addInterceptor(std::make_shared<LoggingHttpInterceptor>(true, true, true));
    for (const char* path : {"v1/merchant/7/deepAnswer", "v1/merchant/7/deepFailure"}) {
        HttpRequest get = client.newRequest(QStringLiteral("GET"), QString::fromLatin1(path));
        try {
            zt_testing::await(client.fetch(get));
        } catch (const std::exception&) {
            // The refused call is logged all the same.
        }
    }
    ASSERT_EQ(server.received().size(), 2u);
    // The body blocks, each after an empty line.
    const char* const blocks[] = {"\n\n   Response:\n", "\n\n   Response Body:\n"};
    const QString logged = outputs.logFilesWith({QLatin1String(blocks[0]), QLatin1String(blocks[1])});
    for (const char* heading : blocks) {
        const qsizetype at = logged.indexOf(QLatin1String(heading));
        ASSERT_GE(at, 0) << heading;
        const QString shown = logged.mid(at + qsizetype(std::strlen(heading)), qsizetype(deep.size()) + 1);
        EXPECT_EQ(shown, QString::fromStdString(deep + "\n")) << heading;
    }
    EXPECT_LT(logged.size(), 64 << 10) << "each level laid out on a line of its own";
}

namespace {

// A catalogue page of about `bytes` of JSON text, a secret in every row.
std::string largePageText(std::size_t bytes) {
    std::string text = R"({"token":"page-secret","data":[)";
    for (int i = 0; text.size() < bytes; ++i) {
        if (i > 0) text += ',';
        text += R"({"id":)" + std::to_string(i) + R"(,"name":"Gewürz )" + std::to_string(i) +
                R"(","password":"row-secret"})";
    }
    return text + "]}";
}

bool isWholeUtf8(const QString& text) {
    return !text.contains(QChar::ReplacementCharacter) && QString::fromUtf8(text.toUtf8()) == text;
}

}  // namespace

// A body too long to show is its first kilobytes, masked and written as the
// whole would be, and the body's full length; a short one is shown as before.
TEST(BodyCut, ALongBodyShowsItsFirstKilobytesAndItsLengthAShortOneIsWhole) {
    const std::string pageText = largePageText(64 << 10);
    const QByteArray raw = QByteArray::fromStdString(pageText);
    const ResponseData page = decodeResponseData(raw, "application/json");
    ASSERT_TRUE(std::holds_alternative<Json>(page));
    const Json masked = maskJson(std::get<Json>(page));
    const QString note = cutBodyNote(raw.size());
    EXPECT_TRUE(note.contains(QString::number(raw.size())));

    struct Case {
        const char* name;
        QString shown;
        std::string whole;  // the uncut text the shown one begins as
    };
    const Case cases[] = {
        {"logged answer", QString::fromStdString(loggedResponseBody(page, raw.size()).get<std::string>()), masked.dump()},
        {"shown answer", *maskedResponseBodyText(page, raw.size()), masked.dump(2)},
        {"logged request", QString::fromStdString(loggedRequestBody(HttpBody(std::get<Json>(page))).get<std::string>()),
         masked.dump()},
        {"shown request", *maskedRequestBodyText(HttpBody(std::get<Json>(page))), masked.dump(2)},
        {"shown text request", *maskedRequestBodyText(HttpBody(QString::fromStdString(pageText))), masked.dump(2)},
    };
    EXPECT_TRUE(cases[0].shown.endsWith(note));
    EXPECT_TRUE(cases[1].shown.endsWith(note));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.shown.contains(QStringLiteral(" bytes in all")));
        const QString head = c.shown.left(c.shown.lastIndexOf(QStringLiteral("\u2026 [cut: ")));
        EXPECT_LE(head.toUtf8().size(), kShownBodyBytes);
        EXPECT_GT(head.toUtf8().size(), kShownBodyBytes - 8);
        EXPECT_TRUE(isWholeUtf8(head));
        EXPECT_EQ(c.whole.substr(0, static_cast<std::size_t>(head.toUtf8().size())), head.toStdString());
        EXPECT_FALSE(c.shown.contains(QStringLiteral("secret")));
    }
    // The length of a request's text is counted when nothing else gives it.
    EXPECT_TRUE(loggedRequestBody(HttpBody(std::get<Json>(page)))
                    .get<std::string>()
                    .ends_with(cutBodyNote(static_cast<qsizetype>(std::get<Json>(page).dump().size())).toStdString()));

    // A plain text is cut at a whole character.
    const QString umlauts(3000, QChar(0x00FC));  // two bytes each
    const QString cutText = *maskedRequestBodyText(HttpBody(umlauts));
    EXPECT_EQ(cutText, QString(kShownBodyBytes / 2, QChar(0x00FC)) + cutBodyNote(6000));

    // Short bodies as before.
    const Json small{{"qty", 2}, {"otp", "9999"}};
    EXPECT_EQ(loggedRequestBody(HttpBody(small)), safeRequestBody(HttpBody(small)));
    EXPECT_EQ(maskedRequestBodyText(HttpBody(small)), QString("{\n  \"qty\": 2,\n  \"otp\": \"***\"\n}"));
    const Json list = Json::array({1, "a", nullptr});
    EXPECT_EQ(loggedResponseBody(ResponseData(list), 10), safeResponseBody(ResponseData(list)));
}

namespace {

HttpResponse keptRaw(const std::string& text) {
    HttpResponse response;
    response.statusCode = 200;
    response.headers = {{QStringLiteral("content-type"), QStringLiteral("application/json")}};
    response.rawBody = QByteArray::fromStdString(text);
    return response;
}

}  // namespace

// An answer kept as its bytes shows, in the log and in the inspector, what
// its decoded body shows, read from its first kilobytes alone.
TEST(BodyCut, AnAnswerKeptAsItsBytesShowsWhatItsDecodedBodyShows) {
    Json bigSecret = Json::object();
    for (int i = 0; i < 2000; ++i) bigSecret["k" + std::to_string(i)] = "hidden-secret";
    Json quoted = Json::array();
    for (int i = 0; i < 400; ++i) quoted.push_back({{"name", "a \"}] b\\ " + std::to_string(i)}, {"price", 10.5}});
    const std::string page = largePageText(64 << 10);
    struct Case {
        const char* name;
        std::string text;
        bool secretsHidden = true;  // a text that is no JSON is shown as it came
        // A text whose fault lies past what is shown is masked as JSON (decoded,
        // it is no JSON, and its text was shown as it came).
        bool asDecoded = true;
    };
    const Case cases[] = {
        {"a page with two-byte characters", page},
        {"printed with spaces and lines", parseJsonText(page).dump(4)},
        {"a secret whose value is larger than what is shown", Json{{"data", 1}, {"otp", bigSecret}}.dump()},
        {"a secret list", Json{{"cardNumber", Json::array({bigSecret, 1})}, {"rows", quoted}}.dump()},
        {"a secret key written with an escape", R"({"to\u006ben":"the-secret","rows":)" + quoted.dump() + "}"},
        {"texts holding quotes and brackets", quoted.dump()},
        {"short", R"({"token":"secret","qty":2})"},
        {"empty lists and objects", R"({"a":{},"b":[],"rows":)" + quoted.dump() + "}"},
        {"not JSON: a comma missing", R"({"qty":2 "rows":)" + quoted.dump() + "}", false},
        {"not JSON past what is shown", page.substr(0, 20000), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse raw = keptRaw(c.text);
        ASSERT_TRUE(bodyKeptRaw(raw));
        const ResponseData decoded = decodedData(raw);
        const QString shown = *maskedResponseBodyText(raw);
        if (c.asDecoded) {
            EXPECT_EQ(loggedResponseBody(raw).dump(), loggedResponseBody(decoded, raw.rawBody.size()).dump());
            EXPECT_EQ(shown, maskedResponseBodyText(decoded, raw.rawBody.size()));
        } else {
            const std::string whole = maskJson(parseJsonText(page)).dump(2);
            const QString head = shown.left(shown.lastIndexOf(QStringLiteral("\u2026 [cut: ")));
            EXPECT_EQ(whole.substr(0, static_cast<std::size_t>(head.toUtf8().size())), head.toStdString());
            EXPECT_TRUE(shown.endsWith(cutBodyNote(raw.rawBody.size())));
        }
        EXPECT_TRUE(isWholeUtf8(shown));
        if (c.secretsHidden) {
            EXPECT_FALSE(shown.contains(QStringLiteral("secret")));
        }
    }
}


// Nested past the limit, the decoded body is no JSON and shows as the marker;
// read from the text, what lies that deep is the marker and the rest is shown
// (indented, that passes what is shown).
TEST(BodyCut, AKeptAnswerNestedTooDeepShowsTheMarkerInItsPlace) {
    const std::string text = "{\"token\":\"s3cret\",\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const HttpResponse raw = keptRaw(text);
    EXPECT_EQ(loggedResponseBody(raw), "[nested too deep to show]");
    const QString shown = *maskedResponseBodyText(raw);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("{\n  \"token\": \"***\",\n  \"x\": [\n    [")));
    EXPECT_TRUE(shown.endsWith(cutBodyNote(raw.rawBody.size())));
    EXPECT_FALSE(shown.contains(QStringLiteral("s3cret")));
}
