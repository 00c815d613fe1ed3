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
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

namespace zt_core::testing {

// One request as the local server read it off the wire.
struct ReceivedRequest {
    QByteArray method;
    QByteArray target;  // path and query
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
};

// What the server answers; `silent` reads the request and never answers;
// `closeUnanswered` reads it and closes the connection with nothing sent back
// (an answer lost after the request was acted on).
struct ScriptedReply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    bool silent = false;
    bool closeUnanswered = false;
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

// The shared log helpers, under the names these tests use.
using zt_testing::CollectingStrategy;
using zt_testing::LogCapture;

// Runs the event loop until `done` holds or the limit passes (a guard against
// hanging, not a timing assertion).
using zt_testing::spinUntil;

// Every place a secret could leak to while it lives: the log engine with its
// console and file strategies (files in a scratch folder) and the developer
// console lines. Credential tests grep these texts; the destructor resets the
// engine and the sinks.
class CapturedOutputs {
public:
    CapturedOutputs();
    ~CapturedOutputs();
    CapturedOutputs(const CapturedOutputs&) = delete;
    CapturedOutputs& operator=(const CapturedOutputs&) = delete;

    const zt_testing::TempFolder& folder() const { return folder_; }
    // The log files' text once it holds every marker (the file strategy writes
    // in the background), or as it stands when the wait gives up.
    QString logFilesWith(const QStringList& markers) const;
    QString consoleText() const;

private:
    zt_testing::TempFolder folder_;
    std::vector<QString> console_;
};

}  // namespace zt_core::testing
