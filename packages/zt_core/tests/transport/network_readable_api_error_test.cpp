/*
 * Pins down which text readableApiError picks out of an error body and when it gives the caller's
 * fallback instead. The bodies come as parsed JSON, as plain text and as an empty ResponseData,
 * and no test needs a server or shared state. Where several texts could answer, the expected value
 * shows which one wins.
 */
#include <gtest/gtest.h>

#include "zt_core/network/readable_api_error.h"

using namespace zt_core;

TEST(ReadableApiError, FindsTheMessageAPersonCanRead) {
    struct Case {
        const char* body;
        const char* expected;
    };
    const QString fb = QStringLiteral("fallback");
    // Rows with two candidates fix the precedence: a blank message gives way to errorMessage,
    // displayMessage beats detail, and an inner error's data message ("two") beats the outer one
    // ("one").
    const std::vector<Case> cases = {
        {R"({"message": "  Out of stock "})", "Out of stock"},
        {R"({"message": "   ", "errorMessage": "Second key"})", "Second key"},
        {R"({"displayMessage": "Shown", "detail": "Detail"})", "Shown"},
        {R"({"data": "Plain data text"})", "Plain data text"},
        {R"({"data": {"message": "Inside data"}})", "Inside data"},
        {R"({"error": {"data": {"message": "Level one"}}})", "Level one"},
        {R"({"error": {"data": {"message": "one"}, "error": {"data": {"message": "two"}}}})", "two"},
        {R"({"error": {"message": "Error object message"}})", "Error object message"},
        {R"({"error": "Text error"})", "Text error"},
        {R"({"errors": ["", {"x": 1}, "Third entry"]})", "Third entry"},
        {R"({"errors": [{"code": 1}, {"msg": "From msg"}]})", "From msg"},
        {R"({"error": "{\"message\": \"Encoded inside\"}"})", "Encoded inside"},
        {R"({"error": "<html>bad gateway</html>"})", "fallback"},
        {R"({"code": 5})", "fallback"},
        {R"([{"a": 1}, {"message": "From array"}])", "From array"},
        {R"(42)", "fallback"},
        {R"(true)", "fallback"},
        {R"(null)", "fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(readableApiError(Json::parse(c.body), fb), QString::fromUtf8(c.expected));
    }
}

TEST(ReadableApiError, TextsAreTrimmedDecodedOrRefused) {
    const QString fb = QStringLiteral("fallback");
    EXPECT_EQ(readableApiError(QStringLiteral("  Server busy \n"), fb), "Server busy");
    EXPECT_EQ(readableApiError(QStringLiteral("   "), fb), fb);
    // Markup is refused despite leading white space, and the next case shows that capitals make no
    // difference.
    EXPECT_EQ(readableApiError(QStringLiteral("\n <!doctype html><p>x</p>"), fb), fb);
    EXPECT_EQ(readableApiError(QStringLiteral("<HTML><body>x</body></HTML>"), fb), fb);
    EXPECT_EQ(readableApiError(QStringLiteral(R"({"msg": "decoded"})"), fb), "decoded");
    // Text that opens like JSON but does not parse gives the fallback, not the raw text.
    EXPECT_EQ(readableApiError(QStringLiteral("{not json}"), fb), fb);
    EXPECT_EQ(readableApiError(ResponseData{}), "Something went wrong. Please try again.");
}

TEST(ReadableApiError, ADeepChainOnlyLooksNineLevelsDown) {
    // Level n holds the message "level n"; levels below the ninth are not read.
    Json body = Json::object();
    Json* at = &body;
    for (int level = 1; level <= 12; ++level) {
        (*at)["error"] = Json{{"data", {{"message", "level " + std::to_string(level)}}}};
        // Step into the object just added, so the next level nests inside it.
        at = &(*at)["error"];
    }
    // The deepest message within reach wins, not the first one met.
    EXPECT_EQ(readableApiError(body, QStringLiteral("fb")), "level 9");
}
