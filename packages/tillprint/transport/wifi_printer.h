#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "tillprint/transport/local_address.h"
#include "tillprint/transport/network_printer.h"
#include "tillprint/transport/pos_printer.h"

namespace tillprint {

struct WifiPrinterOptions {
    // The port of an address without one, and the port discovery probes.
    quint16 port = 9100;
    std::chrono::milliseconds connectTimeout{2000};
    std::chrono::milliseconds probeTimeout{500};
    // Discovery starts this many probes and waits for all of them before the next batch.
    int probeBatch = 20;
    std::shared_ptr<zt_core::TimerFactory> timers;        // default: Qt's timers
    std::shared_ptr<LocalAddressSource> localAddresses;   // default: the machine's interfaces
    // Told when a probe starts and ends (tests count probes in flight).
    std::function<void(const QString& host)> onProbeStarted;
    std::function<void(const QString& host)> onProbeFinished;
};

// A printer on the local network, reached by raw TCP. Every print connects
// anew: the socket is destroyed after each document.
class WifiPrinter : public PosPrinter {
public:
    explicit WifiPrinter(PrintSize size, WifiPrinterOptions options = {});

    // Scans the /24 of the local IPv4 address (and only that prefix) on the
    // printer port, in batches; a printer is a host that accepts.
    QCoro::Task<std::vector<zt_core::PrinterDevice>> getDevices() override;
    // Throws PrintError when the device has no address.
    QCoro::Task<bool> connect(zt_core::PrinterDevice device) override;
    QCoro::Task<bool> disconnect() override;
    // Writes the document, pauses 200 ms when this is the job's only printer,
    // else 800 + 500 ms, and closes the socket.
    QCoro::Task<void> print(PrintData data) override;
    PrintSize paperSize() const override { return size_; }

    bool isOnlyPrinter = false;

    // The prefix the scan would probe ("192.168.1"); none without a local address.
    std::optional<QString> scanPrefix();

private:
    QCoro::Task<void> probe(QString host, std::shared_ptr<std::vector<zt_core::PrinterDevice>> found);

    PrintSize size_;
    WifiPrinterOptions options_;
    std::unique_ptr<NetworkPrinter> networkPrinter_;
};

}  // namespace tillprint
