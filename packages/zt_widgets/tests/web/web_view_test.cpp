#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "../widgets_fixture.h"
#include "zt_widgets/web/common_web_view.h"

using namespace zt_widgets;

// The browser engine frees some of its own objects through a base of another
// size, which the address checker would stop the whole binary for; the check
// stays on for everything else.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

TEST(WebAddress, OnlyHttpsOrALoopbackHostIsShown) {
    const struct {
        const char* address;
        bool allowed;
    } rows[] = {
        {"https://shop.example.com/invoice/12.pdf", true},
        {"HTTPS://shop.example.com/", true},
        {"http://127.0.0.1:8080/receipt", true},
        {"http://127.4.5.6/", true},  // the whole loopback range
        {"http://localhost:9000/", true},
        {"http://[::1]:9000/", true},
        {"http://shop.example.com/", false},  // in the clear over a network
        {"http://10.0.0.5/", false},
        {"http://127.0.0.1.example.com/", false},  // a name that only starts like loopback
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://127.0.0.1/", false},
        {"", false},
        {"https://", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(isAllowedWebAddress(QUrl(QString::fromUtf8(row.address))), row.allowed) << row.address;
    }
}

namespace {

// One page on 127.0.0.1 with a plain link and a link to a new window.
class LoopbackPage : public QObject {
public:
    LoopbackPage() {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    const QByteArray body =
                        "<html><body><a id='plain' href='https://outside.example.com/a'>a</a>"
                        "<a id='blank' target='_blank' href='https://outside.example.com/b'>b</a></body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/invoice").arg(server.serverPort()); }
    QTcpServer server;
};

class WebView : public zt_widgets::testing::WidgetsFixture {
protected:
    void SetUp() override {
        // The test runs as root on CI, where the browser's sandbox refuses to start.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        WidgetsFixture::SetUp();
        externalLinkOpener() = [this](const QUrl& url) { opened.push_back(url.toString()); };
    }
    void TearDown() override {
        externalLinkOpener() = [](const QUrl&) {};
        WidgetsFixture::TearDown();
    }
    std::vector<QString> opened;
};

}  // namespace

TEST_F(WebView, ARefusedAddressKeepsTheIndicatorAndStartsNoBrowser) {
    auto* page = new CommonWebView("http://shop.example.com/invoice", rootPage());
    EXPECT_FALSE(page->isReady());
    EXPECT_EQ(page->webView(), nullptr);
    EXPECT_EQ(page->findChild<QWebEngineView*>(), nullptr);
    EXPECT_NE(page->findChild<QWidget*>("commonLoading"), nullptr);
}

TEST_F(WebView, ShowsTheLoadedPageAndSendsItsLinksOutside) {
    LoopbackPage server;
    auto* page = new CommonWebView(server.address(), rootPage());
    page->resize(800, 600);
    page->show();
    EXPECT_FALSE(page->isReady());
    EXPECT_TRUE(page->findChild<QWidget*>("commonLoading")->isVisible());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isReady(); }, 30000));
    ASSERT_NE(page->webView(), nullptr);
    EXPECT_TRUE(page->webView()->isVisible());
    EXPECT_EQ(page->webView()->url().toString(), server.address());

    page->webView()->page()->runJavaScript("document.getElementById('plain').click();"
                                           "document.getElementById('blank').click();");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return opened.size() == 2; }, 30000));
    EXPECT_EQ(opened, (std::vector<QString>{"https://outside.example.com/a", "https://outside.example.com/b"}));
    // The view stayed on its own page.
    EXPECT_EQ(page->webView()->url().toString(), server.address());
}
