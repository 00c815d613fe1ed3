// The web store's link rule, the date chip's text and the figures' request,
// headless: one rule for the in-app browser, "Share" and the QR code.

#include <gtest/gtest.h>

#include "rodi/domain/estore/estore_rules.h"

using namespace rodi;

// The rule works on the trimmed text: a link without a scheme gets https in front, http and https
// stay as typed, and another scheme or a missing host gives no link. "httpbin.example" shows that
// the scheme is recognised as a scheme, not by the first letters.
TEST(EStoreLinkRule, OneRuleForTheBrowserAndTheQrCode) {
    const struct {
        const char* link;
        const char* opened;  // nullptr: "Store URL not available"
        const char* why;
    } rows[] = {
        {"shop.example", "https://shop.example", "no scheme: https in front"},
        {"  shop.example/menu  ", "https://shop.example/menu", "trimmed first"},
        {"http://shop.example", "http://shop.example", "http kept as it is"},
        {"https://shop.example", "https://shop.example", "https kept"},
        {"HTTPS://shop.example", "HTTPS://shop.example", "a scheme's letter case does not matter"},
        {"httpbin.example", "https://httpbin.example", "begins with the letters http, has no scheme"},
        {"http:shop.example", nullptr, "no host after the scheme"},
        {"", nullptr, "empty"},
        {"   \t ", nullptr, "blanks"},
        {"ftp://shop.example", nullptr, "another scheme is refused, not hidden behind https"},
        {"file:///etc/passwd", nullptr, "a file is no web store"},
        {"https://", nullptr, "a scheme without a host"},
        {"shop.example/demo retail", "https://shop.example/demo%20retail", "a space inside is sent encoded, not refused"},
        {"javascript:alert(1)", nullptr, "script is no web store"},
        {"data:text/html,<b>x</b>", nullptr, "inline data is no web store"},
    };
    for (const auto& row : rows) {
        const std::optional<QString> opened = eStoreLink(QString::fromUtf8(row.link));
        if (!row.opened) {
            EXPECT_FALSE(opened.has_value()) << row.why;
        } else {
            // value_or gives a refused link a visible text, so the failure shows "(none)" against
            // the expected link instead of reading an empty optional.
            EXPECT_EQ(opened.value_or("(none)").toStdString(), row.opened) << row.why;
        }
    }
}

TEST(EStoreRangeRule, TheChipSaysTodayOrTheTwoDates) {
    const QDate today(2024, 6, 10);
    // Both ends of the opening range carry a time of day, so the label has to compare dates:
    // 15:42:07 on 10 June still counts as today.
    const QDateTime now(today, QTime(15, 42, 7));
    const QDateTime june1(QDate(2024, 6, 1), QTime(0, 0));
    const QDateTime june5(QDate(2024, 6, 5), QTime(0, 0));
    EXPECT_EQ(eStoreRangeLabel(std::nullopt, "Today", today), "Today");
    EXPECT_EQ(eStoreRangeLabel(EStoreDateRange{now, now}, "Today", today), "Today") << "the opening range";
    EXPECT_EQ(eStoreRangeLabel(EStoreDateRange{june1, june5}, "Today", today), "01-06-2024 to 05-06-2024");
    // Equal ends are not what makes "Today": 1 June to 1 June is compared with 10 June and written
    // as two dates.
    EXPECT_EQ(eStoreRangeLabel(EStoreDateRange{june1, june1}, "Today", today), "01-06-2024 to 01-06-2024")
        << "a single day picked is not today";

    // Without a range both date keys are still sent, as null, rather than left out.
    const zt_core::EStoreStatsRequest none = eStoreStatsRequest("11", std::nullopt);
    EXPECT_EQ(none.toJson().dump(), R"({"storeID":"11","fromDate":null,"toDate":null})");
    // The request writes year first, 2024-06-01, where the chip writes 01-06-2024; the two formats
    // must not be shared.
    const zt_core::EStoreStatsRequest ranged = eStoreStatsRequest("11", EStoreDateRange{june1, june5});
    EXPECT_EQ(ranged.toJson().dump(), R"({"storeID":"11","fromDate":"2024-06-01","toDate":"2024-06-05"})");
}

