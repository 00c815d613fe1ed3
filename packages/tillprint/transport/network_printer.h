#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

#include <qcoro/qcorotask.h>

#include "zt_core/utils/timer.h"

namespace tillprint {

// A printer address as configured: "192.168.1.50", or with a port of its
// own, "192.168.1.50:9101" or "[::1]:9101". A dotted IPv4 host is read in
// decimal and normalised ("192.168.001.010" is 192.168.1.10); none for a
// text that is no host with an optional port 1 to 65535, and for a numeric
// host in another form ("1.2.3", "2130706433", "0x7f.0.0.1").
struct PrinterEndpoint {
    QString host;
    quint16 port = 9100;
    static std::optional<PrinterEndpoint> parse(const QString& address, quint16 defaultPort = 9100);
};

// Starts the connection and waits until it is up, refused or failed, or the
// time-out (on the given timers) ran out. The coroutine resumes from the
// event loop, never inside one of the socket's own signals, so the caller may
// destroy the socket at once.
QCoro::Task<bool> connectWithin(QTcpSocket& socket, QString host, quint16 port, std::chrono::milliseconds timeout,
                                std::shared_ptr<zt_core::TimerFactory> timers);

// The raw TCP connection to a network printer.
class NetworkPrinter {
public:
    NetworkPrinter(std::shared_ptr<zt_core::TimerFactory> timers, std::chrono::milliseconds connectTimeout);
    ~NetworkPrinter();

    // Connects within the time-out and queues the reset 1B 40; false on any failure.
    QCoro::Task<bool> connect(QString host, quint16 port = 9100);
    // Writes the bytes, waits until they are flushed, then pauses `pauseMs`.
    // Throws std::runtime_error when the socket is gone or the write fails.
    QCoro::Task<void> printBytes(QByteArray bytes, int pauseMs);
    // Sends a status request and waits up to `timeout` for its one-byte
    // answer; none when the printer stays silent or the connection ends.
    // Whatever the printer sent earlier is dropped first, so the byte read is
    // the answer to this request.
    QCoro::Task<std::optional<quint8>> requestStatus(QByteArray request, std::chrono::milliseconds timeout,
                                                     std::shared_ptr<zt_core::TimerFactory> timers);
    // Ends the sending side once everything is flushed and waits up to
    // `timeout` for the printer to close its side (or reset): a printer
    // closes only once it has read the whole stream. False when the printer
    // kept the connection open past the time-out.
    QCoro::Task<bool> finishAndAwaitClose(std::chrono::milliseconds timeout,
                                          std::shared_ptr<zt_core::TimerFactory> timers);
    // Drops the connection at once, without an orderly shutdown.
    void disconnect();
    bool isConnected() const;

private:
    std::shared_ptr<zt_core::TimerFactory> timers_;
    std::chrono::milliseconds connectTimeout_;
    std::unique_ptr<QTcpSocket> socket_;
};

}  // namespace tillprint
