// The web store in the till's own browser, on a page served from loopback:
// opened from the overview's "Visit Store" against the simulator, shown,
// reloaded by "Refresh" and handed to the system's browser by "Open in
// browser" (a recording opener). No address beyond loopback is loaded.

#include <QTcpServer>
#include <QTcpSocket>
#include <QLabel>
#include <QTest>
#include <QWebEngineView>

#include "../ui/recording_opener.h"
#include "../ui/use_cases_fixture.h"
#include "rodi/app/ui/estore/estore_page.h"
#include "rodi/app/ui/estore/estore_webview.h"
#include "rodi/domain/estore/estore_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/services/platform_files.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/web/common_web_view.h"

using namespace rodi;

// The browser engine frees some of its own objects through a base of another
// size, which the address checker would stop the whole binary for; the check
// stays on for everything else.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

namespace {

// The web store's front page on 127.0.0.1, counting the times it was asked for.
class LoopbackShop : public QObject {
public:
    LoopbackShop() {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    if (request.startsWith("GET /shop")) ++served;
                    const QByteArray body = "<html><head><title>Demo Retail shop</title></head>"
                                            "<body><h1>Demo Retail</h1><p>Fresh every day</p></body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString link() const { return QStringLiteral("http://127.0.0.1:%1/shop").arg(server.serverPort()); }
    QTcpServer server;
    int served = 0;
};

}  // namespace

class EStoreWebviewTest : public UseCaseTest {
protected:
    void SetUp() override {
        // The test runs as root on CI, where the browser's sandbox refuses to start.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        UseCaseTest::SetUp();
        signIn(true);
        opener = std::make_shared<RecordingOpener>(QDir::tempPath());
        zt_core::PlatformFiles::install(opener);
        zt_widgets::externalLinkOpener() = [this](const QUrl& url) { outside << url.toString(); };
        zt_widgets::useCommonWebView();
    }
    void TearDown() override {
        closeRoot();
        zt_widgets::webPageMaker() = nullptr;
        zt_widgets::webPageModulePath().clear();
        zt_widgets::externalLinkOpener() = [](const QUrl&) {};
        zt_core::PlatformFiles::install(nullptr);
        UseCaseTest::TearDown();
    }
    EStoreWebview* webview(int ms = 5000) { return shown<EStoreWebview>("eStoreWebview", ms); }
    static QWebEngineView* browserOf(EStoreWebview* view) {
        auto* page = qobject_cast<zt_widgets::CommonWebView*>(view->webView());
        return page ? page->webView() : nullptr;
    }

    std::shared_ptr<RecordingOpener> opener;
    QStringList outside;
    LoopbackShop shop;
};

TEST_F(EStoreWebviewTest, VisitStoreShowsTheShopThatRefreshReloadsAndOpenInBrowserHandsOn) {
    office->state().webStores[11].url = shop.link();
    QWidget* host = saleHostPage(1280, 800);
    zt_logging::runGuarded(EStorePage::navigate(host), QStringLiteral("EStoreWebviewTest"));
    auto* page = shown<EStorePage>("eStorePage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cubit().state().settings.has_value(); }));
    click(page, QStringLiteral("eStoreVisit"));

    EStoreWebview* view = webview();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentAddress(), shop.link()) << "a link with its scheme is used unchanged";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return view->webView() && view->webView()->isReady(); }, 30000))
        << "the loopback shop loads";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return browserOf(view)->title() == "Demo Retail shop"; }, 10000));
    EXPECT_EQ(shop.served, 1) << "loaded once when first shown";
    EXPECT_TRUE(child<QWidget>(view, QStringLiteral("eStoreWebviewTitle")) != nullptr);
    shoot("estore_webview_1280.png", 300);

    // "Refresh" by Tab and Enter: the page is asked for again.
    QWidget* refresh = child<QWidget>(view, QStringLiteral("eStoreRefresh"));
    ASSERT_NE(refresh, nullptr);
    refresh->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shop.served == 2; }, 10000)) << "Refresh reloads the page";

    // "Open in browser": the system's opener gets the link, nothing else.
    QWidget* browser = child<QWidget>(view, QStringLiteral("eStoreOpenInBrowser"));
    ASSERT_NE(browser, nullptr);
    QTest::mouseClick(browser, Qt::LeftButton);
    EXPECT_EQ(opener->opened, QStringList{shop.link()});
}

// A link that is no web address is never handed to the system's browser.
TEST_F(EStoreWebviewTest, OpenInBrowserRefusesAnythingButAWebAddress) {
    QWidget* host = saleHostPage(1280, 800);
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/shop"}) {
        auto* view = new EStoreWebview(QStringLiteral("Store"), QString::fromLatin1(address));
        zt_core::AppNavigator::openPush(host, view);
        ASSERT_EQ(webview(), view);
        QTest::mouseClick(child<QWidget>(view, QStringLiteral("eStoreOpenInBrowser")), Qt::LeftButton);
        EXPECT_FALSE(view->webView()->isReady()) << address << ": the view refuses it too";
        zt_core::AppNavigator::pop(view);
        settle(50);
    }
    EXPECT_TRUE(opener->opened.isEmpty());
}

// Two presses of "Open in browser" in a row, as a double tap gives them, open
// the system's browser once.
TEST_F(EStoreWebviewTest, ADoubleTapOnOpenInBrowserOpensOnce) {
    QWidget* host = saleHostPage(1280, 800);
    auto* view = new EStoreWebview(QStringLiteral("Store"), shop.link());
    zt_core::AppNavigator::openPush(host, view);
    ASSERT_EQ(webview(), view);
    QWidget* browser = child<QWidget>(view, QStringLiteral("eStoreOpenInBrowser"));
    ASSERT_NE(browser, nullptr);
    QTest::mouseClick(browser, Qt::LeftButton);
    QTest::mouseClick(browser, Qt::LeftButton);
    settle(50);
    EXPECT_EQ(opener->opened.size(), 1) << opener->opened.join(", ").toStdString();
    EXPECT_EQ(opener->opened.value(0), shop.link());
}

// The title is the store's name from the back office: shown as it is written.
TEST_F(EStoreWebviewTest, TheTitleIsThePlainStoreName) {
    QWidget* host = saleHostPage(1280, 800);
    const QString name = QStringLiteral("<b>Fresh</b> & <i>Co");
    auto* view = new EStoreWebview(name, shop.link());
    zt_core::AppNavigator::openPush(host, view);
    ASSERT_EQ(webview(), view);
    auto* title = child<QLabel>(view, QStringLiteral("appBarTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->text(), name);
}

// The program links no browser: its first web page loads the browser's module
// from beside it and shows the shop through it; where the module cannot be had
// the page says so and stays unready, and "Refresh" tries the module again
// rather than failing on a page that never loaded.
TEST_F(EStoreWebviewTest, TheBrowserComesFromItsModuleOrThePageSaysItCannotShowIt) {
    const struct {
        const char* name;
        QString module;
        bool shows;
        const char* shot;  // the pictures' last word
    } rows[] = {
        {"the program's module", QStringLiteral(WEB_PAGE_MODULE), true, ""},
        {"no file there", QDir::temp().filePath(QStringLiteral("no_such_web_page_module.so")), false, "file"},
        // A loadable library that names no maker.
        {"a library without the entry", QStringLiteral("libz.so.1"), false, "entry"},
        // Its entry is there, a function its page calls is not.
        {"a library with a call nobody defines", QStringLiteral(UNBOUND_WEB_PAGE_MODULE), false, "unbound"},
    };
    QWidget* host = saleHostPage(1280, 800);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        zt_widgets::webPageMaker() = nullptr;
        zt_widgets::webPageModulePath() = row.module;
        auto* view = new EStoreWebview(QStringLiteral("Store"), shop.link());
        zt_core::AppNavigator::openPush(host, view);
        ASSERT_EQ(webview(), view);
        if (row.shows) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return view->webView()->isReady(); }, 30000));
            ASSERT_NE(browserOf(view), nullptr) << "the module's page is the browser page";
            ASSERT_TRUE(zt_testing::spinUntil([&] { return browserOf(view)->title() == "Demo Retail shop"; }, 10000));
            EXPECT_NE(zt_widgets::webPageMaker(), nullptr) << "kept for the next page";
        } else {
            settle(50);
            EXPECT_FALSE(view->webView()->isReady());
            EXPECT_EQ(view->webView()->objectName(), QStringLiteral("unavailableWebPage"));
            EXPECT_EQ(zt_widgets::webPageMaker(), nullptr);
            auto* said = child<QLabel>(view, QStringLiteral("commonError"));
            ASSERT_NE(said, nullptr);
            EXPECT_TRUE(said->isVisible());
            EXPECT_EQ(said->text(), QStringLiteral("The web page cannot be shown on this till."));
            EXPECT_LE(said->sizeHint().width(), said->width()) << "the message is whole on one line";
            const std::string picture = std::string("estore_webview_unavailable_1280_") + row.shot + ".png";
            shoot(picture.c_str(), 50);
            // "Refresh" makes the page again, still without a browser, and
            // the message stays one, whole on the narrowest till too.
            QTest::mouseClick(child<QWidget>(view, QStringLiteral("eStoreRefresh")), Qt::LeftButton);
            settle(50);
            EXPECT_EQ(view->webView()->objectName(), QStringLiteral("unavailableWebPage"));
            const QSize wide = view->window()->size();
            view->window()->resize(800, wide.height());
            settle(80);
            int shown = 0;
            for (QLabel* label : view->findChildren<QLabel*>(QStringLiteral("commonError"))) {
                if (!label->isVisible()) continue;
                ++shown;
                EXPECT_EQ(label->text(), QStringLiteral("The web page cannot be shown on this till."));
                EXPECT_LE(label->sizeHint().width(), label->width()) << "whole at 800 px";
                EXPECT_LE(view->window()->width(), 800);
            }
            EXPECT_EQ(shown, 1) << "said once after Refresh";
            const std::string narrow = std::string("estore_webview_unavailable_800_") + row.shot + ".png";
            shoot(narrow.c_str(), 50);
            view->window()->resize(wide);
            settle(50);
        }
        zt_core::AppNavigator::pop(view);
        settle(50);
    }
}
