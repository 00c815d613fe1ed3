/*
 * Checks how a download gets its file name and which links may be opened, by calling the helpers
 * directly; no request is sent. resolveFileName() draws on the other name helpers' rules: a name
 * from the disposition header, a content type turned into an extension, and a final clean-up of
 * characters. The link tests pin what is refused as much as what is accepted, since the texts come
 * from outside the program.
 */
#include <gtest/gtest.h>

#include "zt_core/services/download_helper.h"
#include "zt_core/services/platform_files.h"

#include <QUrlQuery>

using namespace zt_core;

TEST(DownloadNames, ServerNamesBecomeSafeBaseNames) {
    // The rows show the order of choice. A disposition name comes first, then a URL name that has
    // an extension, then the preferred name, then a bare URL name, then "export". With no
    // extension in the name, the content type adds one: "report" with text/csv becomes
    // "report.csv", while an unknown type adds nothing and leaves "x".
    const struct {
        const char* url;
        const char* disposition;
        const char* contentType;
        // A name of blanks only counts as not given.
        const char* preferred;
        // Each forbidden character becomes one underscore, and backslash pairs in a quoted name
        // are not joined first, so a slash gives one underscore and two backslashes give two.
        const char* name;
    } cases[] = {
        {"http://127.0.0.1/f/x", "attachment; filename*=UTF-8''Sales%20Report.csv", "", "", "Sales Report.csv"},
        {"http://127.0.0.1/f/x", "attachment; FILENAME=\"a:b.pdf\"", "", "", "a_b.pdf"},
        {"http://127.0.0.1/f/x", "inline; filename=plain.txt; size=3", "", "", "plain.txt"},
        {"http://127.0.0.1/f/report", "", "text/csv; charset=utf-8", "", "report.csv"},
        {"http://127.0.0.1/f/x", "", "text/csv; charset=utf-8", "report", "report.csv"},
        {"http://127.0.0.1/f/book.xlsx", "", "text/csv", "other", "book.xlsx"},  // an extension wins
        {"http://127.0.0.1", "", "", "", "export"},                             // nothing known
        {"http://127.0.0.1/f/x", "", "application/x-unknown", "  ", "x"},
        {"http://127.0.0.1/f/x", "attachment; filename=\"..\"", "", "", "download"},  // dots alone
        {"http://127.0.0.1/f/x", "attachment; filename=\"a/b\\\\c\"", "", "", "a_b__c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DownloadHelper::resolveFileName(QUrl(QString::fromLatin1(c.url)), QString::fromLatin1(c.disposition),
                                                  QString::fromLatin1(c.contentType), QString::fromLatin1(c.preferred)),
                  QString::fromUtf8(c.name));
    }
    // Nothing is left after trimming, so a fixed name takes over; an empty result could not be
    // used as a file name.
    EXPECT_EQ(DownloadHelper::sanitizeFileName(QStringLiteral("   ")), QStringLiteral("download"));
    // No value, rather than an empty name, tells the caller that the header named no file.
    EXPECT_EQ(DownloadHelper::fileNameFromDisposition(QString()), std::nullopt);
    EXPECT_EQ(DownloadHelper::fileNameFromDisposition(QStringLiteral("inline")), std::nullopt);
}

TEST(DownloadNames, ContentTypesGiveTheirExtension) {
    // Parameters, outer blanks and letter case are dropped before the lookup: " Application/CSV ;
    // q=1" is looked up as application/csv. A type without an entry gives an empty extension, not
    // an error.
    const struct {
        const char* type;
        const char* extension;
    } cases[] = {
        {"text/csv", ".csv"},
        {" Application/CSV ; q=1", ".csv"},
        {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", ".xlsx"},
        {"application/vnd.ms-excel", ".xls"},
        {"application/pdf", ".pdf"},
        {"application/json", ".json"},
        {"application/zip", ".zip"},
        {"text/plain; charset=utf-8", ".txt"},
        {"image/png", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(DownloadHelper::extensionFromContentType(QString::fromLatin1(c.type)), QString::fromLatin1(c.extension));
    }
}

TEST(DownloadNames, OnlyWebAddressesAreFetchedOrOpened) {
    EXPECT_TRUE(isWebAddress(QUrl(QStringLiteral("https://127.0.0.1/a"))));
    // QUrl lower-cases the scheme while parsing, so HTTP is accepted like http.
    EXPECT_TRUE(isWebAddress(QUrl(QStringLiteral("HTTP://127.0.0.1/a"))));
    EXPECT_FALSE(isWebAddress(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(isWebAddress(QUrl(QStringLiteral("ftp://127.0.0.1/a"))));
    // The scheme alone is not enough: an address without a host is refused too.
    EXPECT_FALSE(isWebAddress(QUrl(QStringLiteral("https:///nohost"))));
    EXPECT_FALSE(isWebAddress(QUrl(QStringLiteral("javascript:alert(1)"))));
}

// The address comes from the configuration; a text that is not one plain
// address must not reach the mail program as extra recipients or fields.
TEST(MailLink, OnePlainAddressWithItsSubjectAndBody) {
    // The blanks around the address are trimmed, while `&`, `%` and `=` in the texts must be
    // percent-encoded to survive as text.
    const QUrl link = mailLink(QStringLiteral(" support@sellory.example "), QStringLiteral("Hello & welcome"),
                               QStringLiteral("A test, 100% sent=yes"));
    EXPECT_EQ(link.scheme(), "mailto");
    EXPECT_EQ(link.path(), "support@sellory.example");
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), "Hello & welcome");
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), "A test, 100% sent=yes");
    // A bare `&` in "Hello & welcome" would have split the subject and made a third item.
    EXPECT_EQ(query.queryItems().size(), 2);
    // Without subject and body the link has no query part at all, and the characters `.`, `+` and
    // `-` stay as typed.
    EXPECT_EQ(mailLink(QStringLiteral("a.b+c@x-y.example")).toString(), "mailto:a.b+c@x-y.example");
    // Each of these gives an empty QUrl. Besides extra recipients and fields, a domain without a
    // dot, a second `@`, an inner blank, a line break and a percent-encoded letter are refused.
    for (const char* bad : {"", "support", "a@b", "a@b.example?cc=evil@x.example", "a@b.example,evil@x.example",
                            "a b@c.example", "a@@b.example", "a@b.example&bcc=x@y.example", "javascript:x@y.example",
                            "a@b.example\nBcc: x@y.example", "%61@b.example"}) {
        EXPECT_TRUE(mailLink(QString::fromLatin1(bad), QStringLiteral("s")).isEmpty()) << bad;
    }
}
