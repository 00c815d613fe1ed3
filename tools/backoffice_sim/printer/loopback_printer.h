#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace backoffice_sim {

// A network receipt printer on a loopback address: it accepts connections on
// its port and records each connection's bytes. It listens only on
// 127.0.0.0/8 or ::1, so no test can put it on a real network.
class LoopbackPrinter : public QObject {
    Q_OBJECT
public:
    // How the printer misbehaves; the default takes everything at once and
    // answers status requests as a printer with paper.
    struct Behaviour {
        // Resets the connection once it has taken this many bytes.
        std::optional<qint64> dropAfterBytes;
        bool resetOnConnect = false;
        // Takes the connection and never reads from it.
        bool stall = false;
        // Reads no faster than this.
        std::optional<int> bytesPerSecond;
        // Answers the paper status with "paper end".
        bool paperOut = false;
        // Answers DLE EOT n and GS r n; a printer without a back channel does not.
        bool answersStatus = true;
        // Answers only this many status requests, then falls silent while it
        // goes on printing (a back channel that stalls).
        std::optional<int> statusAnswers;
    };
    struct Connection {
        QByteArray bytes;
        bool open = true;
        // The printer ended it with a reset (a drop or reset-on-connect).
        bool reset = false;
        int statusRequests = 0;
        Behaviour mode;  // as set when it began
    };

    void setBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
    const Behaviour& behaviour() const { return behaviour_; }

    explicit LoopbackPrinter(QHostAddress address = QHostAddress(QStringLiteral("127.0.0.1")), quint16 port = 9100,
                             QObject* parent = nullptr);
    ~LoopbackPrinter() override;

    // False (with the reason) for an address outside loopback or a port in use.
    bool start(QString* error = nullptr);
    QHostAddress address() const { return address_; }
    quint16 port() const;
    // "127.0.0.5:9100".
    QString endpoint() const;

    const std::vector<Connection>& connections() const { return connections_; }
    int closedCount() const;
    // The bytes of the last connection that closed; empty when none did.
    QByteArray lastDocument() const;
    // When set, each closed connection is written there as receipt-N.bin,
    // receipt-N.txt and receipt-N.png.
    void setOutputFolder(QString folder, int paperMm = 80);

signals:
    void connectionClosed(int index);

private:
    void writeOut(int index);
    void take(QTcpSocket* socket, int index, qint64 most);
    void answerStatus(QTcpSocket* socket, int index, qsizetype freshFrom);
    static void resetConnection(QTcpSocket* socket);

    QHostAddress address_;
    quint16 port_;
    QTcpServer server_;
    std::vector<Connection> connections_;
    QString outputFolder_;
    int paperMm_ = 80;
    Behaviour behaviour_;
};

}  // namespace backoffice_sim
