#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "zt_core/json/json.h"

class QWebSocket;

namespace backoffice_sim {
class BackOffice;
}

namespace zt_testing {

// A second terminal of the store on the simulator's "/fine-dining" channel:
// it connects with a live access token and writes down every frame the
// channel delivers to it, so a test can check what the terminal under test
// told the other terminals. It only listens unless the test sends.
class RecordingClient {
public:
    struct Options {
        QString deviceId = QStringLiteral("1299");
        QString storeId = QStringLiteral("12");
        QString chainId = QStringLiteral("3");
        // Empty: a token of its own is made live in the simulator for an hour.
        QString token;
        QString channel = QStringLiteral("/fine-dining");
    };

    explicit RecordingClient(backoffice_sim::BackOffice& office);
    RecordingClient(backoffice_sim::BackOffice& office, Options options);
    ~RecordingClient();
    RecordingClient(const RecordingClient&) = delete;
    RecordingClient& operator=(const RecordingClient&) = delete;

    // Opens the socket and runs the event loop until it is connected and the
    // simulator has kept it (a refused handshake is closed right after), at
    // most limitMs; false when refused or the time ran out.
    bool connectNow(int limitMs = 5000);
    bool isConnected() const;
    void disconnectNow();

    // Every text frame received, oldest first, as it came.
    const QStringList& frames() const { return frames_; }
    // The "eventName" of each received frame ("" when it has none).
    QStringList eventNames() const;
    // The parsed frames whose "eventName" is `eventName`.
    std::vector<zt_core::Json> framesNamed(const QString& eventName) const;
    // Runs the event loop until `count` frames named `eventName` arrived, at
    // most limitMs; false when the time ran out.
    bool waitForEvent(const QString& eventName, int count = 1, int limitMs = 5000);
    // Runs the event loop until `count` frames in all arrived.
    bool waitForFrames(int count, int limitMs = 5000);
    void clear() { frames_.clear(); }

    // Sends one text frame as this terminal.
    void send(const QString& frame);

    // Makes `token` a live access token of the simulator for an hour and
    // hands it back.
    static QString issueLiveToken(backoffice_sim::BackOffice& office,
                                  const QString& token = QStringLiteral("tok-recording-client"));

private:
    backoffice_sim::BackOffice& office_;
    Options options_;
    std::unique_ptr<QWebSocket> socket_;
    QStringList frames_;
    bool closed_ = false;
};

}  // namespace zt_testing
