// A program that starts as pos_app does (the shared graphics context deferred
// before the application) and shows one loopback page in the embedded
// browser. Its exit code says what it found; 0: the engine left the deferred
// context alone, and the page loaded on the real one made before it.
#include <QApplication>
#include <QOpenGLContext>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "zt_widgets/common/shared_graphics_context.h"
#include "zt_widgets/web/common_web_view.h"

extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0:detect_leaks=0"; }

int main(int argc, char** argv) {
    zt_widgets::deferSharedGraphicsContext();
    QOpenGLContext* deferred = QOpenGLContext::globalShareContext();
    QApplication app(argc, argv);
    if (!deferred || deferred->isValid()) return 2;                   // nothing deferred
    if (QOpenGLContext::globalShareContext() != deferred) return 3;  // the engine made its own

    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                const QByteArray body = "<html><body>deferred</body></html>";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    zt_widgets::CommonWebView page(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
    if (QOpenGLContext::globalShareContext() == deferred) return 4;  // the page went without one
    page.resize(800, 600);
    page.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&page] {
        if (page.isReady()) QCoreApplication::exit(0);
    });
    poll.start(10);
    QTimer::singleShot(60000, [] { QCoreApplication::exit(5); });  // the page never loaded
    const int code = QApplication::exec();
    std::fflush(stdout);
    // The engine's own threads are not torn down here.
    std::_Exit(code);
}
