// The update sheet's and the install flow's rules without a widget or the
// network: the release notes and their link, the date, percentage and size
// texts, which addresses are opened or downloaded, the installer's digest
// check on a real file, the progress throttle on a test clock; and the help
// page's contacts and links.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "rodi/domain/app_update/app_update_rules.h"
#include "rodi/domain/help/help_links.h"
#include "zt_core/config/app_config.h"

using namespace rodi;

TEST(AppUpdateRules, ReleaseNotesAndTheirLink) {
    const struct {
        const char* notes;
        bool expanded;
        QStringList shown;
        const char* link;
    } cases[] = {
        {"Faster sync\n\nNew receipts", false, {"Faster sync", "New receipts"}, ""},  // the blank line is no note
        {"a\nb\nc\nd\ne", false, {"a", "b"}, "View More"},
        {"a\nb\nc\nd\ne", true, {"a", "b", "c", "d", "e"}, "View Less"},
        {"\n\n\n", false, {}, ""},  // only line feeds: nothing, not the defaults
        {"  indented\n \t \nlast", false, {"  indented", "last"}, ""},  // shown untrimmed; a blank-only line dropped
        {"one", true, {"one"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        const ShownReleaseNotes shown = shownReleaseNotes(releaseNotesOf(QString::fromUtf8(c.notes)), c.expanded);
        EXPECT_EQ(shown.notes, c.shown);
        EXPECT_EQ(shown.link, QString::fromUtf8(c.link));
    }
    // None at all: the seven notes of a release without its own.
    EXPECT_EQ(releaseNotesOf(QString()).size(), 7);
    EXPECT_EQ(releaseNotesOf(QString()).front(), "Improved overall performance and responsiveness.");
    EXPECT_EQ(releaseNotesOf(QString()).back(), "Optimized background processes for smoother performance.");
    EXPECT_EQ(shownReleaseNotes(releaseNotesOf(QString()), false).link, "View More");
}

TEST(AppUpdateRules, DatePercentageAndSizeTexts) {
    EXPECT_EQ(releaseDateText(QDate(2025, 3, 5)), "Release Date: 05 Mar 2025");
    EXPECT_EQ(releaseDateText(QDate(2026, 12, 19)), "Release Date: 19 Dec 2026");
    const struct {
        double fraction;
        const char* percent;
    } percents[] = {{0.0, "0%"}, {0.999, "99%"}, {0.5, "50%"}, {0.07, "7%"}, {1.0, "100%"}, {1.4, "100%"}, {-0.2, "0%"}};
    for (const auto& c : percents) EXPECT_EQ(progressPercentText(c.fraction), c.percent) << c.fraction;
    constexpr qint64 mb = 1024 * 1024;
    EXPECT_EQ(progressSizeLine(12.3 / 48.0, 48 * mb), "12.3MB of 48.0 MB");
    EXPECT_EQ(progressSizeLine(0, 48 * mb), "0.0MB of 48.0 MB");
    EXPECT_EQ(progressSizeLine(1, 50 * mb + mb / 2), "50.5MB of 50.5 MB");
    EXPECT_EQ(progressSizeLine(0.5, 0), "—MB of — MB");  // no announced length
}

TEST(AppUpdateRules, StorePagesAreOpenedAndOnlyHttpsIsDownloaded) {
    const struct {
        const char* url;
        bool store;
        bool downloadable;
        bool downloadableInTests;
    } cases[] = {
        {"https://apps.apple.com/app/sellory/id1", true, true, true},
        {"https://ITUNES.apple.com/app/id1", true, true, true},
        {"https://apps.apple.com.evil.example/x.exe", false, true, true},  // the host must be the store's
        {"https://updates.sellory.example/Sellory.exe", false, true, true},
        {"http://updates.sellory.example/Sellory.exe", false, false, false},
        {"http://127.0.0.1:8080/files/Sellory.exe", false, false, true},
        {"http://localhost:8080/files/Sellory.exe", false, false, false},
        {"file:///C:/Windows/x.exe", false, false, false},
        {"https:///x.exe", false, false, false},
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const QUrl url(QString::fromUtf8(c.url), QUrl::StrictMode);
        EXPECT_EQ(isStoreAddress(url), c.store);
        EXPECT_EQ(isDownloadableUpdateAddress(url, false), c.downloadable);
        EXPECT_EQ(isDownloadableUpdateAddress(url, true), c.downloadableInTests);
    }
}

TEST(AppUpdateRules, TheInstallerMustMatchItsDigest) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sellory-3.1.0.exe"));
    QByteArray bytes(3 * 1024 * 1024 + 17, 'x');  // larger than one read of the hash
    bytes[12345] = 'y';
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QString right = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    QByteArray other = bytes;
    other[0] = 'z';
    const QString wrong = QString::fromLatin1(QCryptographicHash::hash(other, QCryptographicHash::Sha256).toHex());
    const struct {
        QString digest;
        bool matches;
        const char* why;
    } cases[] = {
        {right, true, "the file's own"},
        {right.toUpper(), true, "hex in capitals"},
        {wrong, false, "another file's"},
        {QString(), false, "none"},
        {right.left(63), false, "one digit short"},
        {right.left(63) + QLatin1Char('g'), false, "not hex"},
        {right + QLatin1Char('0'), false, "one digit more"},
    };
    for (const auto& c : cases) EXPECT_EQ(installerMatchesDigest(path, c.digest), c.matches) << c.why;
    EXPECT_FALSE(installerMatchesDigest(dir.filePath(QStringLiteral("gone.exe")), right));
}

// A download of many small chunks sends at most one state per 100 ms, and its
// last report always arrives.
TEST(AppUpdateRules, TheProgressThrottleBoundsTheStatesAndKeepsTheLast) {
    qint64 now = 0;
    std::vector<double> sent;
    ProgressThrottle throttle([&](double fraction, qint64) { sent.push_back(fraction); }, [&] { return now; });
    for (int chunk = 1; chunk <= 1000; ++chunk) {
        now = chunk;  // a chunk a millisecond: one second in all
        throttle.report(chunk / 1000.0, 1000);
    }
    throttle.flush();
    EXPECT_LE(sent.size(), 12u);
    EXPECT_GE(sent.size(), 10u);
    EXPECT_DOUBLE_EQ(sent.front(), 0.001);
    EXPECT_DOUBLE_EQ(sent.back(), 1.0);
    const std::size_t before = sent.size();
    throttle.flush();  // nothing held: nothing more
    EXPECT_EQ(sent.size(), before);
    now += 500;
    throttle.report(1.0, 1000);  // after a pause a report goes at once
    EXPECT_EQ(sent.size(), before + 1);
}

TEST(HelpLinks, TheConfiguredValueElseTheBuiltInDefault) {
    zt_core::AppConfig config;
    config.supportDefaults = {{"SUPPORT_PHONE", "+91 80000 00000"}, {"FACEBOOK_URL", "https://www.facebook.com/"},
                              {"SUPPORT_EMAIL", "support@sellory.example"}};
    EXPECT_EQ(HelpLinks::of(config).supportPhone, "+91 80000 00000");
    EXPECT_EQ(HelpLinks::of(config).facebook, "https://www.facebook.com/");
    EXPECT_EQ(HelpLinks::of(config).instagram, "");  // neither: nothing to open
    config.supportPhone = QStringLiteral(" +44 20 7946 0000 ");
    config.facebookUrl = QStringLiteral("   ");  // blank counts as absent
    config.supportEmail = QStringLiteral("help@shop.example");
    EXPECT_EQ(HelpLinks::of(config).supportPhone, "+44 20 7946 0000");
    EXPECT_EQ(HelpLinks::of(config).facebook, "https://www.facebook.com/");
    EXPECT_EQ(HelpLinks::of(config).supportEmail, "help@shop.example");
}

TEST(HelpLinks, OnlyPlainNumbersAndHttpsLinksReachTheOpener) {
    const struct {
        const char* number;
        const char* link;
    } phones[] = {
        {"+91 80000 00000", "tel:+918000000000"},
        {"080-4000-1234", "tel:080-4000-1234"},
        {" 12345 ", "tel:12345"},
        {"", ""},
        {"+", ""},
        {"12;ext=9", ""},
        {"123?body=x", ""},
        {"++91", ""},
        {"call 123", ""},
        {"91+123", ""},
    };
    for (const auto& c : phones) EXPECT_EQ(phoneLink(QString::fromUtf8(c.number)).toString(), c.link) << c.number;
    const struct {
        const char* address;
        bool secure;
    } links[] = {
        {"https://sellory.example/terms", true},
        {" https://www.instagram.com/ ", true},
        {"http://sellory.example/terms", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"sellory.example", false},
    };
    for (const auto& c : links) EXPECT_EQ(secureLink(QString::fromUtf8(c.address)).isEmpty(), !c.secure) << c.address;
}
