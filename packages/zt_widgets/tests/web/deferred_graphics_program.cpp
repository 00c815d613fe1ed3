// A program that starts as pos_app does (the shared graphics context deferred
// before the application) and shows one loopback page, all red, in the
// embedded browser. Its exit code says what it found; 0: the engine left the
// deferred context alone, the page loaded on the real one made before it, its
// red reached the screen, and the program ended as pos_app does (returning
// from main, the application's clean-up with it).
//
// --on-x: run on an X server, where the real context must be a working one
// (the browser then draws through OpenGL, as on a till); code 8 when the
// server offers no OpenGL at all.
//
// Built with ZT_BROWSER_FROM_MODULE (the module's path) it links no browser
// and makes the page as pos_app does, from the module loaded at that page:
// code 9 when the engine was loaded before it, 10 when it was not loaded by it.
#include <QApplication>
#include <QOpenGLContext>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

#include "zt_widgets/common/shared_graphics_context.h"
#ifdef ZT_BROWSER_FROM_MODULE
#include <dlfcn.h>

#include "zt_widgets/widgets/web_page.h"
#else
#include "zt_widgets/web/common_web_view.h"
#endif

extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0:detect_leaks=0"; }

namespace {

bool red(QRgb pixel) { return qRed(pixel) > 240 && qGreen(pixel) < 16 && qBlue(pixel) < 16; }

}  // namespace

int main(int argc, char** argv) {
    const bool onX = argc > 1 && std::strcmp(argv[1], "--on-x") == 0;
    zt_widgets::deferSharedGraphicsContext();
    QOpenGLContext* deferred = QOpenGLContext::globalShareContext();
    QApplication app(argc, argv);
    if (!deferred || deferred->isValid()) return 2;                   // nothing deferred
    if (QOpenGLContext::globalShareContext() != deferred) return 3;  // the engine made its own
    if (onX) {
        QOpenGLContext probe;  // shares with nothing: the deferred one stays as it is
        if (!probe.create()) return 8;
    }

    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                const QByteArray body = "<html><body style='margin:0;background:#ff0000'></body></html>";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
#ifdef ZT_BROWSER_FROM_MODULE
    const auto engineLoaded = [] { return dlopen("libQt6WebEngineCore.so.6", RTLD_NOW | RTLD_NOLOAD) != nullptr; };
    if (engineLoaded()) return 9;
    zt_widgets::webPageModulePath() = QStringLiteral(ZT_BROWSER_FROM_MODULE);
    std::unique_ptr<zt_widgets::WebPage> page(zt_widgets::makeWebPage(address));
    if (!engineLoaded()) return 10;
#else
    auto page = std::make_unique<zt_widgets::CommonWebView>(address);
#endif
    QOpenGLContext* made = QOpenGLContext::globalShareContext();
    if (made == deferred) return 4;             // the page went without one
    if (onX && !made->isValid()) return 7;      // the one made does not work
    page->setGeometry(0, 0, 640, 480);
    page->show();
    // What the screen shows in the middle of the page, until it is the page's red.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&page] {
        if (!page->isReady()) return;
        const QImage shown = page->screen()->grabWindow(0, 0, 0, 640, 480).toImage();
        if (red(shown.pixel(320, 240))) QCoreApplication::exit(0);
    });
    poll.start(10);
    QTimer::singleShot(60000, [&page] { QCoreApplication::exit(page->isReady() ? 6 : 5); });
    const int code = QApplication::exec();
    page.reset();
    std::fflush(stdout);
    return code;
}
