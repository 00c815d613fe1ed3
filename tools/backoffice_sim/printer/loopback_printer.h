#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace backoffice_sim {

// A network receipt printer on a loopback address: it accepts connections on
// its port and records each connection's bytes. It listens only on
// 127.0.0.0/8 or ::1, so no test can put it on a real network.
class LoopbackPrinter : public QObject {
    Q_OBJECT
public:
    struct Connection {
        QByteArray bytes;
        bool open = true;
    };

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

    QHostAddress address_;
    quint16 port_;
    QTcpServer server_;
    std::vector<Connection> connections_;
    QString outputFolder_;
    int paperMm_ = 80;
};

}  // namespace backoffice_sim
