/*
 * Checks how a network call is turned into what the inspector shows: state, label and colours,
 * filter membership, method colour, size, duration, time of day, full text and the short peek
 * label. Nothing is sent over a network, since calls are plain NetworkCall values built in memory
 * by one helper and then adjusted by the tests that need more fields. Most tests run a table of
 * inputs against exact strings or colours, so a change in wording, rounding or palette shows up
 * here. The tests share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include "zt_app_shell/src/network_inspector/network_inspector_style.h"

using zt_app_shell::CallFilter;
using zt_app_shell::CallState;
using zt_app_shell::NetworkInspectorStyle;
using zt_core::NetworkCall;

namespace {

// Leaves responseTime, headers and bodies unset, and later tests rely on that: duration gives a
// dash and the full text prints "{}" and "(none)" until a test fills them in. The request time is
// fixed, with single-digit parts. baseUrl ends in a slash and path starts without one, so the two
// join into one valid URL.
NetworkCall styleCall(std::optional<int> status, std::optional<QString> error) {
    NetworkCall c;
    c.id = QStringLiteral("id");
    c.method = QStringLiteral("GET");
    c.baseUrl = QStringLiteral("http://127.0.0.1:1/");
    c.path = QStringLiteral("v1/a");
    c.requestTime = QDateTime(QDate(2026, 3, 1), QTime(9, 5, 3, 7));
    c.statusCode = status;
    c.error = std::move(error);
    return c;
}

}  // namespace

// The state and the filters differ on purpose: 1xx and 3xx read as a
// success but only All lists them; an error with 200 is both.
TEST(NetworkInspectorStyle, StatesLabelsAndFilters) {
    const QString err = QStringLiteral("Connection refused");
    // kind and label are the expected status() result, while the three flags are the expected
    // answers of the success, failed and pending filters. They are separate columns because one
    // can't be derived from the other: 302 has kind success with all three flags false.
    struct Case {
        std::optional<int> status;
        std::optional<QString> error;
        CallState::Kind kind;
        QString label;
        bool success, failed, pending;
    };
    const Case cases[] = {
        {200, std::nullopt, CallState::Kind::success, "200", true, false, false},
        {302, std::nullopt, CallState::Kind::success, "302", false, false, false},
        {101, std::nullopt, CallState::Kind::success, "101", false, false, false},
        {399, std::nullopt, CallState::Kind::success, "399", false, false, false},
        {400, std::nullopt, CallState::Kind::failure, "400", false, true, false},
        {404, std::nullopt, CallState::Kind::failure, "404", false, true, false},
        {500, std::nullopt, CallState::Kind::failure, "500", false, true, false},
        {std::nullopt, err, CallState::Kind::failure, "ERR", false, true, false},
        {200, err, CallState::Kind::failure, "200", true, true, false},
        {std::nullopt, std::nullopt, CallState::Kind::pending, "\u2022\u2022\u2022", false, false, true},
    };
    for (const Case& c : cases) {
        const NetworkCall call = styleCall(c.status, c.error);
        const CallState state = NetworkInspectorStyle::status(call);
        // 200 occurs twice in the table, so the suffix tells the plain row from the one that also
        // carries an error. In that second row the code still supplies the label, "200" rather
        // than "ERR", though the kind is failure.
        const QString what = c.label + (c.error ? " with error" : "");
        EXPECT_EQ(state.kind, c.kind) << what.toStdString();
        EXPECT_EQ(state.label, c.label) << what.toStdString();
        EXPECT_TRUE(zt_app_shell::callFilterMatches(CallFilter::all, call));
        EXPECT_EQ(zt_app_shell::callFilterMatches(CallFilter::success, call), c.success) << what.toStdString();
        EXPECT_EQ(zt_app_shell::callFilterMatches(CallFilter::failed, call), c.failed) << what.toStdString();
        EXPECT_EQ(zt_app_shell::callFilterMatches(CallFilter::pending, call), c.pending) << what.toStdString();
    }
    // An empty {} stands for an absent status or error, so styleCall({}, {}) below is a pending
    // call.
    EXPECT_EQ(NetworkInspectorStyle::status(styleCall(201, {})).text, QColor(0x15, 0x80, 0x3D));
    EXPECT_EQ(NetworkInspectorStyle::status(styleCall(201, {})).background, QColor(0xDC, 0xFC, 0xE7));
    EXPECT_EQ(NetworkInspectorStyle::status(styleCall(404, {})).text, QColor(0xDC, 0x26, 0x26));
    EXPECT_EQ(NetworkInspectorStyle::status(styleCall({}, {})).background, QColor(0xFE, 0xF9, 0xC3));
    EXPECT_EQ(zt_app_shell::callFilterLabel(CallFilter::failed), "Failed");
    EXPECT_FALSE(zt_app_shell::callFilterColor(CallFilter::all).has_value());
}

TEST(NetworkInspectorStyle, MethodColoursAreCaseBlind) {
    // Both an unlisted method and an empty one expect the same grey.
    const std::pair<const char*, QColor> cases[] = {
        {"GET", QColor(0x25, 0x63, 0xEB)},   {"get", QColor(0x25, 0x63, 0xEB)},   {"POST", QColor(0x15, 0x80, 0x3D)},
        {"PUT", QColor(0xD9, 0x77, 0x06)},   {"PATCH", QColor(0x7C, 0x3A, 0xED)}, {"DELETE", QColor(0xDC, 0x26, 0x26)},
        {"OPTIONS", QColor(0x6B, 0x72, 0x80)}, {"", QColor(0x6B, 0x72, 0x80)},
    };
    for (const auto& [method, colour] : cases) EXPECT_EQ(NetworkInspectorStyle::methodColor(method), colour) << method;
}

TEST(NetworkInspectorStyle, SizesDurationsAndTimesOfDay) {
    // The unit is picked before rounding: 1048575 is one short of a megabyte, so it stays in KB,
    // and 1048575 / 1024 = 1023.999 prints as "1024.0 KB". Plain bytes carry no decimal.
    const std::pair<qsizetype, const char*> sizes[] = {
        {1, "1 B"},           {512, "512 B"},         {1023, "1023 B"},      {1024, "1.0 KB"},
        {1536, "1.5 KB"},     {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},   {2097152, "2.0 MB"},
    };
    for (const auto& [n, text] : sizes) EXPECT_EQ(NetworkInspectorStyle::size(QString(n, QLatin1Char('x'))), text) << n;
    // A null string and an absent one both give the dash, so size does not print "0 B" here,
    // unlike the full text, which tells an empty body from a missing one.
    EXPECT_EQ(NetworkInspectorStyle::size(QString()), "\u2014");
    EXPECT_EQ(NetworkInspectorStyle::size(std::nullopt), "\u2014");
    // UTF-16 code units, not bytes: "é" is one.
    EXPECT_EQ(NetworkInspectorStyle::size(QStringLiteral("\u00E9\u00E9")), "2 B");

    // Milliseconds are cut, not rounded: 999.9 gives "999 ms", where rounding would show "1000 ms"
    // just below the switch to seconds. Longer times stay in seconds, so 61000 is "61.00 s" with
    // no minutes.
    const std::pair<double, const char*> durations[] = {
        {0, "0 ms"}, {87, "87 ms"}, {999.9, "999 ms"}, {1000, "1.00 s"}, {12340, "12.34 s"}, {61000, "61.00 s"},
    };
    for (const auto& [ms, text] : durations) EXPECT_EQ(NetworkInspectorStyle::duration(ms), text) << ms;
    EXPECT_EQ(NetworkInspectorStyle::duration(std::optional<double>()), "\u2014");
    NetworkCall call = styleCall(200, {});
    EXPECT_EQ(NetworkInspectorStyle::duration(call), "\u2014");  // no answer time
    call.responseTime = call.requestTime.addMSecs(87);
    EXPECT_EQ(NetworkInspectorStyle::duration(call), "87 ms");

    EXPECT_EQ(NetworkInspectorStyle::timeOfDay(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 3, 7))), "09:05:03.007");
    EXPECT_EQ(NetworkInspectorStyle::timeOfDay(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 999))), "23:59:59.999");
}

TEST(NetworkInspectorStyle, TheFullTextOfACall) {
    NetworkCall call = styleCall(201, {});
    call.method = QStringLiteral("POST");
    call.path = QStringLiteral("v1/orders?store=7");
    call.responseTime = call.requestTime.addMSecs(87);
    call.requestHeaders = {{"Authorization", "***"}, {"X-Device", "T1"}};
    call.requestBody = QString();  // empty, not absent
    call.responseHeaders = {{"Set-Cookie", "***"}, {"Set-Cookie", "***"}, {"X-Trace", "t1"}};
    // Comparing the whole string pins section order and blank lines. The empty request body leaves
    // a blank line, while the unset response body prints "(none)". Response headers group repeated
    // names and bracket even a single value, as in [t1]; request headers have no brackets. With no
    // error set, the text ends after the response body.
    EXPECT_EQ(zt_app_shell::callFullText(call),
              "POST http://127.0.0.1:1/v1/orders?store=7\n"
              "Status: 201\n"
              "Duration: 87 ms\n"
              "\n--- Request Headers ---\n{Authorization: ***, X-Device: T1}\n"
              "\n--- Request Body ---\n\n"
              "\n--- Response Headers ---\n{Set-Cookie: [***, ***], X-Trace: [t1]}\n"
              "\n--- Response Body ---\n(none)\n");

    // Without a status or response time the full text uses a plain hyphen, "- ms", not the long
    // dash that duration returns.
    NetworkCall failed = styleCall({}, QStringLiteral("Connection refused"));
    const QString text = zt_app_shell::callFullText(failed);
    EXPECT_TRUE(text.contains("Status: -\nDuration: - ms\n"));
    EXPECT_TRUE(text.contains("--- Request Headers ---\n{}\n"));
    EXPECT_TRUE(text.contains("--- Request Body ---\n(none)\n"));
    EXPECT_TRUE(text.endsWith("\n--- Error ---\nConnection refused\n"));
}

// The pending label here is three middle dots (U+00B7), whereas status() uses bullets (U+2022), so
// the two strings are not interchangeable.
TEST(NetworkInspectorStyle, PeekLabelsAndDots) {
    const struct {
        std::optional<int> status;
        std::optional<QString> error;
        const char* label;
        QColor dot;
    } cases[] = {
        {std::nullopt, QStringLiteral("refused"), "ERR", QColor(0xDC, 0x26, 0x26)},
        {201, std::nullopt, "201", QColor(0x15, 0x80, 0x3D)},
        {500, std::nullopt, "500", QColor(0xDC, 0x26, 0x26)},
        {std::nullopt, std::nullopt, "\u00B7\u00B7\u00B7", QColor(0xA1, 0x62, 0x07)},
    };
    for (const auto& c : cases) {
        const NetworkCall call = styleCall(c.status, c.error);
        EXPECT_EQ(zt_app_shell::peekLabel(call), c.label);
        EXPECT_EQ(zt_app_shell::peekDotColor(call), c.dot) << c.label;
    }
}
