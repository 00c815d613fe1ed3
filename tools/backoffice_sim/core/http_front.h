#pragma once

#include <functional>

#include <QAbstractHttpServer>

namespace backoffice_sim {

// QHttpServer's parser without its router: every complete request goes to
// one handler together with its socket. The socket is what the fault layer
// needs: Qt 6.4's responder can neither drop a connection nor answer after a
// client went away, so answers are written to the socket directly, guarded by
// a QPointer, and a drop aborts it.
class HttpFront : public QAbstractHttpServer {
public:
    using Handler = std::function<void(const QHttpServerRequest&, QTcpSocket*)>;

    explicit HttpFront(Handler handler) : handler_(std::move(handler)) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        handler_(request, socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    Handler handler_;
};

}  // namespace backoffice_sim
