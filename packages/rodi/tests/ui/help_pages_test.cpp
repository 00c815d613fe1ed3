// The user guide and the video guides on a signed-in till, against the
// simulator on loopback: the manual is a real PDF served under "files/", the
// playlists come from its "youtube/v3/playlistItems" route, and opening a
// video is recorded by a fake opener. Driven by clicks and keys offscreen.

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "rodi/app/ui/help/pdf_page_channel.h"
#include "rodi/app/ui/help/user_guide_page_windows.h"
#include "rodi/app/ui/help/video_guide_page.h"
#include "rodi/app/ui/home/home_actions.h"
#include "rodi/domain/help/video_guide_loader.h"
#include "recording_opener.h"
#include "sign_in_road_fixture.h"
#include "zt_core/config/app_config.h"
#include "zt_core/services/platform_files.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_zone.h"

using namespace rodi;

namespace {

// A manual of `pages` pages; each says its number, and the words given for
// a page appear on it alone.
QByteArray manualPdf(int pages, const std::map<int, QString>& words) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The writer puts its output into this buffer, which fills the byte array, so the buffer has
    // to be open before painting begins.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    // At 72 dots per inch one unit is one point, so the text positions below can be read as points
    // on an A5 page of about 420 by 595.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // Starting the painter already began page 1. Calling newPage() there too would leave a
        // blank first page and make a manual of 12 pages count 13.
        if (page > 1) writer.newPage();
        QFont font = painter.font();
        // The size is set again on each page, because the page before left the painter's font at
        // 16.
        font.setPointSize(20);
        painter.setFont(font);
        painter.drawText(QPointF(40, 80), QStringLiteral("Sellory POS manual, page %1").arg(page));
        font.setPointSize(16);
        painter.setFont(font);
        if (const auto it = words.find(page); it != words.end()) painter.drawText(QPointF(40, 140), it->second);
    }
    // The PDF is completed only when painting ends; bytes taken before this would lack the closing
    // part that readers need.
    painter.end();
    return bytes;
}

QByteArray thumbnailPng(QColor color) {
    QImage image(480, 270, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(40);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Guide"));
    // The painter lets go of the image before it is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// Signs in, points the app's configuration at the simulator and swaps in a fake opener, so both
// help pages run without the real network or system viewer. The helpers open a page and wait for
// its asynchronous work; tests adjust the configuration or the served manual before opening a
// page.
class HelpPagesTest : public SignInRoadTest {
protected:
    void SetUp() override {
        SignInRoadTest::SetUp();
        signIn(true);
        // This is the shared object the pages read too, not a copy, so writing to it is enough to
        // redirect them.
        config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
        // The copy is taken before the first change, so TearDown() can put the original values
        // back.
        saved = *config;
        const QString base = office->baseUrl().toString();
        config->userManualPdf = base + QStringLiteral("files/user-manual.pdf");
        config->youtubeApiBaseUrl = base;
        config->youtubeChannelId.reset();
        config->youtubePlaylistIds = {QStringLiteral("PLsellory-guides-1"), QStringLiteral("PLsellory-guides-2")};
        config->youtubeApiKey = office->state().videoApiKey;
        // These defaults are shared by all pages of the process. Keeping documents in this test's
        // own temporary directory means a manual kept by an earlier test cannot be opened by
        // mistake.
        UserGuidePageWindows::defaults() = {true, cache.path(), 10000};
        ThumbnailLoader::defaults() = {cache.path(), true};
        opener = std::make_shared<RecordingOpener>(cache.path());
        zt_core::PlatformFiles::install(opener);
        // The words are placed so that a search going from page 3 to 7 moves forward, and one
        // going from 7 back to 3 has to pass the end. The second phrase holds a quote and a
        // backslash to try the escaping of queries.
        putManual(manualPdf(12, {{7, QStringLiteral("How to refund an order")}, {3, QStringLiteral("It's a\\b")}}));
        const QColor colors[] = {QColor(0x1565C0), QColor(0x2E7D32), QColor(0xEF6C00), QColor(0x6A1B9A), QColor(0xC62828)};
        // The file names count from 1 while the colours count from 0: "video-thumb-1.png" gets the
        // first colour and "video-thumb-5.png" the last.
        for (int i = 0; i < 5; ++i) {
            office->state().downloads[QStringLiteral("video-thumb-%1.png").arg(i + 1)] = {200, "image/png", {},
                                                                                          thumbnailPng(colors[i])};
        }
    }
    void TearDown() override {
        // The pages are closed first, while the configuration, opener and cache settings they use
        // are still in place; only then are the shared values reset.
        closeRoot();
        zt_core::PlatformFiles::install(nullptr);
        UserGuidePageWindows::defaults() = {};
        ThumbnailLoader::defaults() = {};
        *config = saved;
        SignInRoadTest::TearDown();
    }
    // Sets what the simulator answers for the manual from now on. A later call replaces the
    // earlier answer, which lets a test change the document or make it fail between two openings.
    void putManual(const QByteArray& bytes, int status = 200) {
        office->state().downloads[QStringLiteral("user-manual.pdf")] = {status, "application/pdf", {}, bytes};
    }

    // Returns as soon as the page is shown, which is before the document is loaded. Use
    // waitReady() before relying on the counter or the search.
    UserGuidePageWindows* openGuide(int width = 1280) {
        QWidget* host = saleHostPage(width, 800);
        zt_logging::runGuarded(UserGuidePageWindows::navigate(host), QStringLiteral("HelpPagesTest"));
        return shown<UserGuidePageWindows>("userGuidePage");
    }
    // A failure ends the wait as well, so a broken load answers false at once instead of using up
    // the 10 seconds. The second test of ready tells the two endings apart.
    static bool waitReady(UserGuidePageWindows* page) {
        return zt_testing::spinUntil([&] { return page->state().ready || page->failed(); }, 10000) && page->state().ready;
    }
    // The text has the form "page / total", for example "7 / 12". The label is used unchecked, so
    // the page must already be built.
    static QString counter(UserGuidePageWindows* page) {
        return page->findChild<QLabel*>(QStringLiteral("userGuideCounter"))->text();
    }
    static QPushButton* searchButton(UserGuidePageWindows* page) {
        return page->findChild<QPushButton*>(QStringLiteral("userGuideSearch"));
    }
    // Opens the search dialog by the button or Ctrl+F and types the query; the dialog found.
    QDialog* searchDialog(UserGuidePageWindows* page, bool byKeys) {
        if (byKeys) {
            // A key press goes by focus, and a shortcut needs the active window, so both are set
            // before Ctrl+F is sent.
            QApplication::setActiveWindow(page->window());
            page->setFocus();
            QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
        } else {
            QTest::mouseClick(searchButton(page), Qt::LeftButton);
        }
        QDialog* dialog = nullptr;
        zt_testing::spinUntil([&] {
            // The pointer is cleared on each pass, so a dialog seen earlier but closed since is
            // not handed back. Hidden dialogs are passed over, because one from an earlier search
            // may still be a child of the page.
            dialog = nullptr;
            for (auto* d : page->findChildren<QDialog*>(QStringLiteral("userGuideSearchDialog"))) {
                if (d->isVisible()) dialog = d;
            }
            return dialog != nullptr;
        });
        // As a window manager would: the dialog is the active window, so keys reach its field.
        if (dialog && QApplication::activeWindow() != dialog) QApplication::setActiveWindow(dialog);
        return dialog;
    }
    // Runs one whole search: opens the dialog, types, presses Return and waits for the answer. A
    // failed ASSERT here leaves only this helper, and the calling test goes on with its next line.
    void search(UserGuidePageWindows* page, const QString& query, bool byKeys = false) {
        QDialog* dialog = searchDialog(page, byKeys);
        ASSERT_TRUE(dialog);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("userGuideSearchField"));
        ASSERT_EQ(dialog->focusWidget(), field);  // typing goes to the field at once
        QTest::keyClicks(field, query);
        // The pointer turns null by itself when the dialog is deleted, which makes the deletion
        // something that can be waited for.
        QPointer<QDialog> open = dialog;
        QTest::keyClick(field, Qt::Key_Return);
        // Gone once the page has read its answer; a query is then searched.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !open; }));
        // Not searching is no proof on its own, since it also holds before the query is sent; the
        // last query must be this one too. An empty query sends nothing, so it passes here only
        // while no earlier query has been sent, and the test for it therefore comes before its
        // other searches.
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return page->channel()->lastQuery() == query && !page->channel()->searching(); }, 10000));
        // Lets what is still queued after the answer, such as the page turn, reach the counter
        // before the caller reads it.
        QCoreApplication::processEvents();
    }

    // Waits for loading to end, whether with videos or with a message. The outcome of that wait is
    // not checked, and a page that did not come up is returned as null.
    VideoGuidePage* openVideos(int width = 1280) {
        QWidget* host = saleHostPage(width, 800);
        zt_logging::runGuarded(VideoGuidePage::navigate(host), QStringLiteral("HelpPagesTest"));
        auto* page = shown<VideoGuidePage>("videoGuidePage");
        if (page) zt_testing::spinUntil([&] { return !page->loading(); }, 10000);
        return page;
    }
    // Qt PDF draws its pages on a thread of its own: a shot waits until the
    // first page's title is drawn (dark pixels in its upper half), within a window.
    static void waitForInk(QWidget* page) {
        // Sampling each second row and third column keeps a pass cheap while still hitting the
        // strokes of large letters. Nothing is returned, so callers take their shot whether or not
        // ink was found.
        zt_testing::spinWithin([&] {
            const QImage shot = page->grab().toImage();
            for (int y = 60; y < shot.height() / 2; y += 2)
                for (int x = 10; x < shot.width() - 10; x += 3)
                    if (qGray(shot.pixel(x, y)) < 100) return true;
            return false;
        }, 5000);
    }
    // A hidden label counts as no message and gives an empty string, which is what the
    // expectations for a successful load compare with.
    static QString message(VideoGuidePage* page) {
        auto* label = page->findChild<QLabel*>(QStringLiteral("videoGuideMessage"));
        return label->isVisibleTo(page) ? label->text() : QString();
    }

    // The test framework builds a new fixture object for each test, so each one starts with an
    // empty directory, which is removed with the object.
    QTemporaryDir cache;
    std::shared_ptr<zt_core::AppConfig> config;
    zt_core::AppConfig saved;
    std::shared_ptr<RecordingOpener> opener;
};

// ---- the user guide ----

TEST_F(HelpPagesTest, TheManualLoadsTurnsPagesAndSearches) {
    auto* page = openGuide();
    ASSERT_TRUE(page);
    EXPECT_FALSE(searchButton(page)->isEnabled());  // not before the document is ready
    ASSERT_TRUE(waitReady(page));
    EXPECT_EQ(counter(page), QStringLiteral("1 / 12"));
    EXPECT_TRUE(searchButton(page)->isEnabled());
    waitForInk(page);
    page->grab().save(screenshotPath(QStringLiteral("user_guide_1280.png")));

    // The left arrow on the first page changes nothing; Right turns.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("userGuidePrev")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter(page), QStringLiteral("1 / 12"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("userGuideNext")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return counter(page) == QStringLiteral("2 / 12"); }));
    QApplication::setActiveWindow(page->window());
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Right);
    // The second press is sent without waiting for the first to take effect; going from 2 to 4
    // shows that neither is lost.
    QTest::keyClick(page, Qt::Key_Right);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return counter(page) == QStringLiteral("4 / 12"); }));
    QTest::keyClick(page, Qt::Key_Left);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return counter(page) == QStringLiteral("3 / 12"); }));

    // "refund" is on page 7: the first match at or after the current page.
    search(page, QStringLiteral("refund"));
    EXPECT_EQ(counter(page), QStringLiteral("7 / 12"));
    // The page drives its viewer by a command with the query in single quotes, which is why quotes
    // inside a query matter further down.
    EXPECT_EQ(page->lastCommand(), QStringLiteral("search('refund');"));
    // Nothing matches: the page stays, the total is the count.
    search(page, QStringLiteral("no such words"), true);
    EXPECT_EQ(counter(page), QStringLiteral("7 / 12"));
    // After the last match the search goes round to the start.
    search(page, QStringLiteral("it's a\\b"));
    // Inside the quotes both special characters get a backslash: the typed it's a\b is sent as
    // it\'s a\\b. The channel reports the query back as it was typed.
    EXPECT_EQ(page->lastCommand(), QStringLiteral("search('it\\'s a\\\\b');"));
    EXPECT_EQ(page->channel()->lastQuery(), QStringLiteral("it's a\\b"));
    EXPECT_EQ(counter(page), QStringLiteral("3 / 12"));

    // The last page's right arrow changes nothing.
    for (int i = 0; i < 12; ++i) page->nextPage();
    // Nine of the twelve calls take page 3 to page 12; the remaining three must have no effect.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return counter(page) == QStringLiteral("12 / 12"); }));
    page->nextPage();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter(page), QStringLiteral("12 / 12"));
}

TEST_F(HelpPagesTest, AnEmptyOrDismissedSearchSendsNothing) {
    auto* page = openGuide(800);
    ASSERT_TRUE(waitReady(page));
    waitForInk(page);
    page->grab().save(screenshotPath(QStringLiteral("user_guide_800.png")));
    page->nextPage();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return counter(page) == QStringLiteral("2 / 12"); }));
    // The command of the page turn just made. If it is still the last one afterwards, no search
    // was sent in between.
    const QString before = page->lastCommand();
    // Submitted empty.
    search(page, QString());
    EXPECT_EQ(page->lastCommand(), before);
    // Dismissed with Escape after typing.
    QDialog* dialog = searchDialog(page, false);
    ASSERT_TRUE(dialog);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("refund"));
    QPointer<QDialog> open = dialog;
    QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Escape);
    // Escape closes the dialog without an answer, so its deletion is the thing to wait for here;
    // there is no query to follow.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !open; }));
    EXPECT_EQ(page->lastCommand(), before);
    EXPECT_EQ(counter(page), QStringLiteral("2 / 12"));
    // Blanks are searched as typed.
    search(page, QStringLiteral("  "));
    // Two blanks are not trimmed to an empty query, which would have sent nothing as above.
    EXPECT_EQ(page->lastCommand(), QStringLiteral("search('  ');"));
}

TEST_F(HelpPagesTest, UnreadableChannelMessagesChangeNothing) {
    auto* page = openGuide();
    ASSERT_TRUE(waitReady(page));
    QStringList console;
    // The sink writes into a local list by reference, so it is removed again right after the call
    // under test, before the list can go out of scope.
    zt_logging::setDebugConsoleSink([&](const QString& line) { console << line; });
    // The message is handed in directly, as if it had come from the viewer. The page reports it on
    // the console, with the text at the end of the line, and keeps its state.
    page->handlePageChannelMessage(QStringLiteral("FOUND/5"));
    zt_logging::setDebugConsoleSink({});
    EXPECT_EQ(counter(page), QStringLiteral("1 / 12"));
    // Checked with ASSERT, as front() on an empty list would not be valid.
    ASSERT_EQ(console.size(), 1);
    EXPECT_TRUE(console.front().startsWith(QStringLiteral("PageChannel handler error: ")));
    EXPECT_TRUE(console.front().endsWith(QStringLiteral(" -- message: FOUND/5")));
}

TEST_F(HelpPagesTest, OfflineFirstShowsRetryThenTheManualOnceOnline) {
    *online = false;
    putManual({}, 503);  // the address answers nothing usable yet
    auto* page = openGuide();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->failed(); }, 10000));
    EXPECT_EQ(visibleLabelTexts(page, QStringLiteral("userGuideFailureText")),
              QStringList{QStringLiteral("We couldn't load the user guide.")});
    EXPECT_FALSE(searchButton(page)->isEnabled());
    page->grab().save(screenshotPath(QStringLiteral("user_guide_failed.png")));

    *online = true;
    // The new manual has 5 pages instead of the fixture's 12, so "1 / 5" shows that Retry fetched
    // the document anew.
    putManual(manualPdf(5, {}));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("userGuideRetry")), Qt::LeftButton);
    ASSERT_TRUE(waitReady(page));
    EXPECT_EQ(counter(page), QStringLiteral("1 / 5"));
}

TEST_F(HelpPagesTest, AKeptCopyOpensWhenTheNetworkIsGoneAndABrokenDocumentIsAnError) {
    {
        // The inner block ends this pointer's life before closeRoot() takes the page away.
        auto* page = openGuide();
        ASSERT_TRUE(waitReady(page));
    }
    closeRoot();
    // From here the address answers 404, so a manual of 12 pages can come only from the copy kept
    // on disk.
    putManual({}, 404);
    auto* page = openGuide();
    ASSERT_TRUE(waitReady(page));  // from the copy of the first opening
    EXPECT_EQ(counter(page), QStringLiteral("1 / 12"));

    closeRoot();
    // With the kept copy still there, the page could open that one and the broken document would
    // not be put to the test.
    QDir(cache.path() + QStringLiteral("/user_guide")).removeRecursively();
    // The bytes begin like a PDF but hold no pages, so the download succeeds and the failure comes
    // from reading the document.
    putManual(QByteArray("%PDF-1.4\nthis is no document"));
    page = openGuide();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->failed(); }, 10000));
    EXPECT_FALSE(searchButton(page)->isEnabled());
    // With no document the total is 0, while the current page still reads 1.
    EXPECT_EQ(counter(page), QStringLiteral("1 / 0"));
}

TEST_F(HelpPagesTest, ThePdfOnlyComesOverHttpsOutsideTests) {
    // SetUp() allowed plain http on loopback for the other tests; taking that back applies the
    // rule the app runs with.
    UserGuidePageWindows::defaults().allowLoopbackHttp = false;
    config->environment = QStringLiteral("staging");  // the back office on loopback, yet not the dev environment
    config->baseUrl = office->baseUrl().toString();
    auto* page = openGuide();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->failed(); }, 10000));
    // The simulator saw no request at all: the address is refused before anything is sent.
    EXPECT_TRUE(office->requests("GET", QStringLiteral("files/user-manual.pdf")).empty());
}

// The dev environment's road: the guide is the simulator's own document at
// its own address over http; any other http address is still refused.
TEST_F(HelpPagesTest, TheDevBackOfficeOnLoopbackServesTheGuideOverHttp) {
    UserGuidePageWindows::defaults().allowLoopbackHttp = false;
    config->environment = QStringLiteral("dev");
    config->baseUrl = office->baseUrl().toString();
    office->state().downloads.erase(QStringLiteral("user-manual.pdf"));  // the simulator's own guide, not the fixture's
    config->userManualPdf = office->baseUrl().toString() + QStringLiteral("files/user-manual.pdf");
    {
        auto* page = openGuide();
        ASSERT_TRUE(waitReady(page));
        // The simulator's own guide has 2 pages, so this count also shows that the fixture's
        // manual of 12 was not served.
        EXPECT_EQ(counter(page), QStringLiteral("1 / 2"));
        EXPECT_EQ(office->requests("GET", QStringLiteral("files/user-manual.pdf")).size(), 1u);
        waitForInk(page);
        page->grab().save(screenshotPath(QStringLiteral("user_guide_dev_back_office.png")));
    }
    closeRoot();
    // The copy kept by the first opening is removed, so it cannot stand in for the refused
    // address.
    QDir(cache.path() + QStringLiteral("/user_guide")).removeRecursively();
    config->userManualPdf = QStringLiteral("http://guide.invalid/user-manual.pdf");
    auto* page = openGuide();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->failed(); }, 10000)) << "an http address that is not the back office's";
}

// The back office's own address is taken over http; a redirect from it to
// any other http address is not, though that one is on this machine too.
TEST_F(HelpPagesTest, AnHttpRedirectFromTheDevBackOfficeToAnotherAddressIsRefused) {
    UserGuidePageWindows::defaults().allowLoopbackHttp = false;
    QTcpServer backOffice;
    ASSERT_TRUE(backOffice.listen(QHostAddress::LocalHost));
    // The redirect points at the simulator, which does serve a manual. Had it been followed, a
    // request would be recorded there.
    const QByteArray elsewhere = (office->baseUrl().toString() + QStringLiteral("files/user-manual.pdf")).toUtf8();
    QObject::connect(&backOffice, &QTcpServer::newConnection, &backOffice, [&] {
        // One signal can stand for several waiting connections, so the loop takes them until none
        // is left.
        while (QTcpSocket* asked = backOffice.nextPendingConnection()) {
            QObject::connect(asked, &QTcpSocket::readyRead, asked, [asked, elsewhere] {
                if (!asked->readAll().contains("\r\n\r\n")) return;
                // A length of 0 tells the client that no body follows, so the answer is complete
                // with its headers.
                asked->write("HTTP/1.1 302 Found\r\nLocation: " + elsewhere + "\r\nContent-Length: 0\r\n\r\n");
                // Closes only after the bytes written above have gone out.
                asked->disconnectFromHost();
            });
        }
    });
    // The port is chosen by the system when the server starts to listen, so the address can be
    // built only after that.
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(backOffice.serverPort());
    config->environment = QStringLiteral("dev");
    config->baseUrl = base;
    config->userManualPdf = base + QStringLiteral("files/user-manual.pdf");
    auto* page = openGuide();
    // Either ending stops the wait, so a guide that did load would fail the next line at once and
    // not after 10 seconds.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->state().ready || page->failed(); }, 10000));
    EXPECT_TRUE(page->failed());
    EXPECT_TRUE(office->requests("GET", QStringLiteral("files/user-manual.pdf")).empty())
        << "the redirect is not followed to the other address";
}

TEST_F(HelpPagesTest, TheHomesGuideRoutesOpenBothPages) {
    QWidget* host = saleHostPage();
    zt_logging::runGuarded(openHomeRoute(host, QStringLiteral("/user-guide")), QStringLiteral("HelpPagesTest"));
    ASSERT_TRUE(shown<UserGuidePageWindows>("userGuidePage"));
    // The second route starts from a fresh host page, so it does not depend on the guide opened
    // before it.
    QWidget* again = saleHostPage();
    zt_logging::runGuarded(openHomeRoute(again, QStringLiteral("/video-guide")), QStringLiteral("HelpPagesTest"));
    auto* videos = shown<VideoGuidePage>("videoGuidePage");
    ASSERT_TRUE(videos);
    // The load is left to finish, so no playlist request is still under way when the test ends.
    zt_testing::spinUntil([&] { return !videos->loading(); }, 10000);
}

// ---- the video guides ----

TEST_F(HelpPagesTest, PlaylistsListNewestFirstWithThumbnailsAndOpenTheWatchPage) {
    auto* page = openVideos();
    ASSERT_TRUE(page);
    EXPECT_EQ(visibleLabelTexts(page, QStringLiteral("videoGuideHeading")), QStringList{QStringLiteral("Sellory POS")});
    EXPECT_EQ(visibleLabelTexts(page, QStringLiteral("videoPlaylistTitle")),
              (QStringList{QStringLiteral("Sellory Videos"), QStringLiteral("More Sellory Guides")}));
    const auto cards = page->cards();
    ASSERT_EQ(cards.size(), 5u);
    QStringList order;
    for (VideoCard* card : cards) order << card->video().videoId;
    // The order is by date within a playlist, not across them: the first three cards belong to the
    // first playlist and the last two to the second.
    EXPECT_EQ(order, (QStringList{QStringLiteral("refund202bb"), QStringLiteral("bill101aaaa"),
                                  QStringLiteral("shift303ccc"), QStringLiteral("table505eee"),
                                  QStringLiteral("print404ddd")}));
    EXPECT_EQ(page->columns(), 5);
    // Every thumbnail arrives, the one with only "default" too.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Thumbnails arrive one by one after the list is complete, so the picture is taken only
        // when the last card has its own.
        return std::all_of(cards.begin(), cards.end(), [](VideoCard* c) { return c->hasThumbnail(); });
    }, 10000));
    page->grab().save(screenshotPath(QStringLiteral("video_guide_1280.png")));

    // The key stays out of what the simulator recorded as the path.
    const auto asked = office->requests("GET", QStringLiteral("youtube/v3/playlistItems"));
    // One request for each of the two playlists.
    ASSERT_EQ(asked.size(), 2u);
    for (const auto& request : asked) EXPECT_FALSE(request.path.contains(office->state().videoApiKey));

    // Tab to the first card, Enter opens it.
    cards.front()->setFocus();
    QTest::keyClick(cards.front(), Qt::Key_Tab);
    // The focus was put on the first card, so Tab has moved it to the second one, bill101aaaa, and
    // Return goes to whichever widget now holds the focus.
    QTest::keyClick(cards.front()->window()->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.front(), QStringLiteral("https://www.youtube.com/watch?v=bill101aaaa"));
    QTest::mouseClick(cards.back(), Qt::LeftButton);
    EXPECT_EQ(opener->opened.back(), QStringLiteral("https://www.youtube.com/watch?v=print404ddd"));

    // A watch page the system cannot open.
    opener->accept = false;
    QTest::mouseClick(cards.front(), Qt::LeftButton);
    QLabel* snack = nullptr;
    zt_testing::spinUntil([&] {
        // There may be no active window at a given moment; an empty list then makes this pass find
        // nothing, and the next pass tries again.
        for (auto* label : QApplication::activeWindow() ? QApplication::activeWindow()->findChildren<QLabel*>()
                                                        : QList<QLabel*>()) {
            if (label->isVisible() && label->text() == QStringLiteral("We couldn't open this video.")) snack = label;
        }
        return snack != nullptr;
    });
    EXPECT_TRUE(snack);
}

TEST_F(HelpPagesTest, NarrowWindowsShowTwoCardsARow) {
    auto* page = openVideos(800);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->columns(), 2);
    auto cards = page->cards();
    // The third card is read below, so fewer than three must stop the test here.
    ASSERT_GE(cards.size(), 3u);
    zt_testing::spinUntil([&] {
        return std::all_of(cards.begin(), cards.end(), [](VideoCard* c) { return c->hasThumbnail(); });
    }, 10000);
    QCoreApplication::processEvents();
    // Two columns mean that cards 0 and 1 share a row and card 2 starts the next one.
    EXPECT_EQ(cards[0]->y(), cards[1]->y());
    EXPECT_GT(cards[2]->y(), cards[0]->y());
    page->grab().save(screenshotPath(QStringLiteral("video_guide_800.png")));
}

TEST_F(HelpPagesTest, FailuresEmptyPlaylistsAndTheChannel) {
    // One row of the table: a change to a working configuration and what the page must then show.
    // An empty message means that no message is visible.
    struct Case {
        const char* name;
        std::function<void(zt_core::AppConfig&)> arrange;
        QString message;
        int cards;
        QStringList titles;
    };
    // A playlist that fails beside a good one keeps its heading and is shown as empty; when both
    // fail, the message names the first. A long playlist stops at 50 cards. A channel id takes
    // precedence over the playlist ids, which are still set in that case, and gives 3 cards.
    const Case cases[] = {
        {"one failing, one with videos",
         [](zt_core::AppConfig& cfg) { cfg.youtubePlaylistIds = {QStringLiteral("PLunknown"), QStringLiteral("PLsellory-guides-2")}; },
         QString(), 2, {QStringLiteral("Sellory Videos"), QStringLiteral("More Sellory Guides")}},
        {"both refused with 403", [](zt_core::AppConfig& cfg) { cfg.youtubeApiKey = QStringLiteral("AIzaWrongKey"); },
         QStringLiteral("We couldn't load the videos: Playlist PLsellory-guides-1 failed: 403"), 0, {}},
        {"no key at all", [](zt_core::AppConfig& cfg) { cfg.youtubeApiKey.reset(); },
         QStringLiteral("We couldn't load the videos: Playlist PLsellory-guides-1 failed: 403"), 0, {}},
        {"200 without items, all empty",
         [](zt_core::AppConfig& cfg) { cfg.youtubePlaylistIds = {QStringLiteral("PLsellory-empty")}; },
         QStringLiteral("No videos found"), 0, {}},
        {"more than 50", [](zt_core::AppConfig& cfg) { cfg.youtubePlaylistIds = {QStringLiteral("PLsellory-long")}; },
         QString(), 50, {QStringLiteral("Sellory Videos")}},
        {"the channel's one playlist", [](zt_core::AppConfig& cfg) { cfg.youtubeChannelId = QStringLiteral("sellorypos"); },
         QString(), 3, {QStringLiteral("Tavoro Videos")}},
        {"the network gone",
         [](zt_core::AppConfig& cfg) { cfg.youtubeApiBaseUrl = QStringLiteral("http://127.0.0.1:9/"); },
         QStringLiteral("We couldn't load the videos: network error"), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *config = saved;
        // The copy just restored dates from before SetUp() changed anything, so the simulator's
        // values are set again for each case. The case's own change comes last, or these lines
        // would undo it.
        config->youtubeApiBaseUrl = office->baseUrl().toString();
        config->youtubeChannelId.reset();
        config->youtubePlaylistIds = {QStringLiteral("PLsellory-guides-1"), QStringLiteral("PLsellory-guides-2")};
        config->youtubeApiKey = office->state().videoApiKey;
        c.arrange(*config);
        auto* page = openVideos();
        ASSERT_TRUE(page);
        EXPECT_EQ(message(page), c.message);
        EXPECT_EQ(static_cast<int>(page->cards().size()), c.cards);
        EXPECT_EQ(visibleLabelTexts(page, QStringLiteral("videoPlaylistTitle")), c.titles);
        // The note for an empty playlist is looked for in this case alone, where one of the two
        // headings has no cards under it.
        if (QString::fromLatin1(c.name) == u"one failing, one with videos") {
            EXPECT_EQ(visibleLabelTexts(page, QStringLiteral("videoPlaylistEmpty")),
                      QStringList{QStringLiteral("No videos in this playlist")});
        }
        // The key is never part of a shown text.
        EXPECT_FALSE(message(page).contains(QStringLiteral("AIza")));
        // Closing the page here keeps the next case from finding this one's page and reading its
        // results.
        closeRoot();
    }
}

// Leaving the page while the platform has not answered: the request is
// dropped, and nothing of the load is left waiting (the sanitiser's leak check
// at the end of the run sees a load that never ended).
TEST_F(HelpPagesTest, LeavingThePageMidLoadDropsTheRequest) {
    // Takes connections but sends no answer, which holds the page in its loading state for as long
    // as the test needs.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    config->youtubeApiBaseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort());
    // openVideos() is not used, because it would wait for a load that cannot end here.
    QWidget* host = saleHostPage(1280, 800);
    zt_logging::runGuarded(VideoGuidePage::navigate(host), QStringLiteral("HelpPagesTest"));
    auto* page = shown<VideoGuidePage>("videoGuidePage");
    ASSERT_TRUE(page);
    QTcpSocket* asked = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // The connection is taken from the server once and kept across passes. Bytes to read on it
        // show that the request itself has arrived, not just the connection.
        if (!asked && silent.hasPendingConnections()) asked = silent.nextPendingConnection();
        return asked && asked->bytesAvailable() > 0;
    }, 10000)) << "the playlist request reaches the platform";
    EXPECT_TRUE(page->loading());
    closeRoot();
    // The server's end of the connection becomes unconnected when the client drops it, so the
    // abort is seen from outside the page.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return asked->state() == QAbstractSocket::UnconnectedState; }, 10000))
        << "the request is aborted with the page";
    // Two playlists are configured, so a load that went on after the abort would show up as
    // another connection.
    EXPECT_FALSE(silent.hasPendingConnections()) << "and no second playlist is asked for";
}
