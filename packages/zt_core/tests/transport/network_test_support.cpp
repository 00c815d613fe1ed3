/*
 * Gives the transport tests a small HTTP server and a catcher for log output. For each connection
 * the server gathers bytes until a request is complete, records it, asks the script for a reply
 * and writes that out, unless the reply is silent or drops the connection. This runs on Qt
 * signals, so the event loop has to turn while a test waits. CapturedOutputs leads the console
 * sinks into one list and the log engine into a scratch folder, and detaches them at its end.
 */
#include "network_test_support.h"

#include <QFile>

#include "zt_core/utils/dev_log.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/strategies/console_logging_strategy.h"
#include "zt_logging/strategies/file_logging_strategy.h"
#include "zt_testing/test_support.h"

namespace zt_core::testing {

QByteArray ReceivedRequest::header(const QByteArray& name) const {
    // The first match wins when a header is repeated; a missing header reads as empty.
    for (const auto& [k, v] : headers) {
        if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    }
    return {};
}

ScriptedHttpServer::ScriptedHttpServer(Script script) : script_(std::move(script)) {
    // Port 0 makes the system choose a free port, so baseUrl() is usable only after this call.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
    });
}

QString ScriptedHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }

void ScriptedHttpServer::serve(QTcpSocket* socket) {
    // One request may arrive in several pieces; the shared buffer keeps them between readyRead
    // signals, one buffer for each socket.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0) return;
        ReceivedRequest request;
        const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
        // value() gives an empty array for a missing part, so a short request line does not index
        // out of range.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) continue;
            request.headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
            if (line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0) {
                length = line.mid(colon + 1).trimmed().toLongLong();
            }
        }
        // The 4 is the length of "\r\n\r\n". With headEnd at 100 and a length of 20, nothing is
        // answered before 124 bytes are in.
        if (buffer->size() < headEnd + 4 + length) return;
        request.body = buffer->mid(headEnd + 4, length);
        buffer->clear();
        // Stored before the script runs, so requests left silent or dropped show up in received()
        // too.
        received_.push_back(request);
        const ScriptedReply reply = script_(request);
        if (reply.silent) return;
        if (reply.closeUnanswered) {
            socket->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
        if (!reply.body.isEmpty()) out += "Content-Type: " + reply.contentType + "\r\n";
        for (const auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
        // HTTP allows no Content-Length on a 204. Other statuses send it even for 0 bytes.
        if (reply.status != 204) out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n" + reply.body;
        socket->write(out);
        // Closes only after the pending bytes are written, unlike abort() above.
        socket->disconnectFromHost();
    });
}

ScriptedReply jsonReply(int status, const QByteArray& body) {
    ScriptedReply r;
    r.status = status;
    r.body = body;
    return r;
}

CapturedOutputs::CapturedOutputs() {
    zt_logging::setDeveloperLogSink([this](const zt_logging::DeveloperLogEntry& e) { console_.push_back(e.message); });
    zt_logging::setDebugConsoleSink([this](const QString& line) { console_.push_back(line); });
    DevLog::setSink([this](const QString&, const QString& line) { console_.push_back(line); });
    auto& engine = zt_logging::LogEngine::instance();
    engine.resetForTesting();
    zt_logging::LogFileEnvironment files;
    files.documentsFolder = [path = folder_.path()] { return path; };
    std::vector<std::shared_ptr<zt_logging::LoggingStrategy>> strategies = {
        std::make_shared<zt_logging::ConsoleLoggingStrategy>(true),
        std::make_shared<zt_logging::FileLoggingStrategy>(true, files)};
    zt_testing::await(engine.initialize("rodi", "dev", zt_logging::LogContext::object(), strategies));
}

CapturedOutputs::~CapturedOutputs() {
    // The engine goes first, then the sinks; their lambdas hold `this` and must be gone before
    // console_ is destroyed.
    zt_logging::LogEngine::instance().resetForTesting();
    DevLog::setSink({});
    zt_logging::setDeveloperLogSink({});
    zt_logging::setDebugConsoleSink({});
}

QString CapturedOutputs::logFilesWith(const QStringList& markers) const {
    QString text;
    spinUntil([&] {
        // The predicate may run many times, so each round starts from an empty text.
        text.clear();
        for (const QString& path : zt_testing::await(zt_logging::LogEngine::instance().getLogFiles())) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) text += QString::fromUtf8(f.readAll());
        }
        for (const QString& marker : markers) {
            if (!text.contains(marker)) return false;
        }
        return true;
    });
    return text;
}

QString CapturedOutputs::consoleText() const {
    QString text;
    for (const QString& line : console_) text += line + QLatin1Char('\n');
    return text;
}

}  // namespace zt_core::testing
