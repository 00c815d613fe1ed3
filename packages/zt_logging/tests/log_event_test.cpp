#include <gtest/gtest.h>

#include "zt_logging/models/log_event.h"

using namespace zt_logging;

namespace {

LogEvent event(LogLevel level, const QString& tag, const QString& message, LogContext context = LogContext::object()) {
    LogEvent e;
    e.level = level;
    e.tag = tag;
    e.message = message;
    e.context = std::move(context);
    e.timestamp = QDateTime(QDate(2026, 9, 10), QTime(6, 38, 9, 123));
    return e;
}

const QString kRule(80, QChar(0x2500));

}  // namespace

TEST(LogEventLine, OneLineFormTable) {
    struct Case {
        LogEvent e;
        QString expected;
    };
    LogEvent full = event(LogLevel::warning, "PrintHelper", "Paper low",
                          LogContext{{"store", "S1"}, {"copies", 2}, {"meta", {{"a", 1.5}, {"b", nullptr}}}});
    full.error = "timeout";
    full.stackTrace = "#0 main";
    LogEvent whole = event(LogLevel::info, "", "Started");
    whole.timestamp = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 0));
    const std::vector<Case> cases = {
        {event(LogLevel::info, "LogEngine", "Log engine initialized"),
         "2026-09-10T06:38:09.123 [INFO] [LogEngine] Log engine initialized"},
        {whole, "2026-01-02T03:04:05.000 [INFO] Started"},
        {full,
         "2026-09-10T06:38:09.123 [WARNING] [PrintHelper] Paper low | context={store: S1, copies: 2, meta: {a: 1.5, b: "
         "null}} | error=timeout\n#0 main"},
        {event(LogLevel::fatal, "x", "list", LogContext{{"ids", {1, "two"}}}),
         "2026-09-10T06:38:09.123 [FATAL] [x] list | context={ids: [1, two]}"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.e.toLine(), c.expected);
}

TEST(LogEventPretty, PlainEventBlock) {
    LogEvent e = event(LogLevel::error, "Billing", "Save failed", LogContext{{"order_id", "O-1"}, {"amount", 250.0}});
    e.error = "disk full";
    e.stackTrace = "#0 save\n#1 main";
    EXPECT_EQ(e.toPrettyLine(), "06:38:09: 2026-09-10 06:38:09 Billing: Save failed " + kRule +
                                    "\n   Timestamp: 2026-09-10 06:38:09\n   Log Message:\nSave failed\n"
                                    "order_id: O-1\namount: 250.0\n\nError: disk full\n\nStacktrace:\n#0 save\n#1 main");
    // Without a tag the first line carries the bare message.
    EXPECT_TRUE(event(LogLevel::info, "", "Hi").toPrettyLine().startsWith("06:38:09: 2026-09-10 06:38:09 Hi " + kRule));
}

TEST(LogEventPretty, ApiRequestLayout) {
    LogContext ctx = {{"app_name", "rodi"},
                      {"request_id", "1"},
                      {"method", "POST"},
                      {"path", "v1/merchant/orders"},
                      {"uri", "https://x/v1/merchant/orders"},
                      {"headers", {{"Authorization", "***"}, {"Accept", "json"}}},
                      {"query", {{"page", 1}}},
                      {"body", "{\"qty\":2,\"name\":\"tea\"}"}};
    EXPECT_EQ(event(LogLevel::info, "API_REQUEST", "API request", ctx).toPrettyLine(),
              "06:38:09: 2026-09-10 06:38:09 : " + kRule +
                  "\n   Heading: v1/merchant/orders\n   Request:\nHeaders: Authorization: ***\napp_name: rodi\n"
                  "query: {page: 1}\n\nBody:\n{\n \"qty\": 2,\n \"name\": \"tea\"\n}");
}

TEST(LogEventPretty, ApiEdgeCases) {
    // No path: the message is the heading. Text that is no JSON stays as it is.
    const QString response =
        event(LogLevel::warning, "API_RESPONSE", "API response",
              LogContext{{"status_code", 409}, {"response", "not json {"}, {"headers", {{"Accept", "json"}}}})
            .toPrettyLine();
    EXPECT_TRUE(response.contains("   Heading: API response\n   Response:\nstatus_code: 409\n\n   Response:\nnot json {"));
    EXPECT_FALSE(response.contains("Headers:"));  // a map without Authorization prints no headers line

    // A credential that reached the engine unmasked is still not written.
    LogEvent error = event(LogLevel::error, "API_ERROR", "API request failed",
                           LogContext{{"headers", {{"authorization", "Bearer abc.def"}}},
                                      {"request_body", {{"a", 1}}},
                                      {"response_body", nullptr}});
    error.error = "timeout";
    const QString text = error.toPrettyLine();
    EXPECT_FALSE(text.contains("abc.def"));
    EXPECT_TRUE(text.contains("   Error Response:\nHeaders: Authorization: ***\n"));
    EXPECT_TRUE(text.contains("\n\nRequest Body:\n{\n \"a\": 1\n}\n\n   Response Body:\nnull\n\nException: timeout"));

    EXPECT_TRUE(event(LogLevel::info, "API_REQUEST", "m", LogContext{{"headers", "raw"}})
                    .toPrettyLine()
                    .contains("Headers: raw"));
}

TEST(LogEventJson, KeysInOrder) {
    LogEvent e = event(LogLevel::warning, "Socket", "Reconnect", LogContext{{"attempt", 3}});
    e.error = "closed";
    EXPECT_EQ(e.toJson().dump(),
              R"({"timestamp":"2026-09-10T06:38:09.123","level":"warning","tag":"Socket","message":"Reconnect",)"
              R"("error":"closed","stackTrace":null,"context":{"attempt":3}})");
}
