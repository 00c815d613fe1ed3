#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "zt_logging/engine/log_engine.h"

namespace zt_core::testing {

// One request as the local server read it off the wire.
struct ReceivedRequest {
    QByteArray method;
    QByteArray target;  // path and query
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
};

// What the server answers; `silent` reads the request and never answers.
struct ScriptedReply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    bool silent = false;
};

// A tiny HTTP/1.1 responder on 127.0.0.1: one request per connection, the
// answer chosen by a script, each request kept for the test to look at.
class ScriptedHttpServer : public QObject {
public:
    using Script = std::function<ScriptedReply(const ReceivedRequest&)>;
    explicit ScriptedHttpServer(Script script);

    QString baseUrl() const;  // "http://127.0.0.1:<port>/"
    quint16 port() const { return server_.serverPort(); }
    const std::vector<ReceivedRequest>& received() const { return received_; }
    void setScript(Script script) { script_ = std::move(script); }

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    Script script_;
    std::vector<ReceivedRequest> received_;
};

// JSON answer helper.
ScriptedReply jsonReply(int status, const QByteArray& body);

// Collects every log event for the test to look at.
class CollectingStrategy : public zt_logging::LoggingStrategy {
public:
    CollectingStrategy() { minimumLevel_ = zt_logging::LogLevel::trace; }
    QCoro::Task<void> log(const zt_logging::LogEvent& event) override {
        events.push_back(event);
        co_return;
    }
    std::vector<zt_logging::LogEvent> withTag(const QString& tag) const;
    std::vector<zt_logging::LogEvent> atLevel(zt_logging::LogLevel level) const;
    std::vector<zt_logging::LogEvent> events;
};

// Initialises the log engine with one collecting strategy; resets it at the end.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    CollectingStrategy& logs() { return *strategy_; }

private:
    std::shared_ptr<CollectingStrategy> strategy_;
};

// Runs the event loop until `done` holds or the limit passes (a guard against
// hanging, not a timing assertion).
bool spinUntil(const std::function<bool()>& done, int limitMs = 5000);

}  // namespace zt_core::testing
