#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "tillprint/transport/local_address.h"
#include "tillprint/transport/network_printer.h"
#include "tillprint/transport/pos_printer.h"

namespace tillprint {

// The reason of a print the printer neither confirmed nor refused: silent
// after the document, or not closing in time. The receipt may be on the
// paper, and printing it again would give it twice.
inline constexpr char kPrintNotConfirmed[] =
    "The printer did not confirm the receipt: check the paper before printing again";

struct WifiPrinterOptions {
    // The port of an address without one, and the port discovery probes.
    quint16 port = 9100;
    std::chrono::milliseconds connectTimeout{2000};
    std::chrono::milliseconds probeTimeout{500};
    // Discovery starts this many probes and waits for all of them before the next batch.
    int probeBatch = 20;
    std::shared_ptr<zt_core::TimerFactory> timers;        // default: Qt's timers
    // The waits on the printer's own answers (paper status, its close after
    // the document). They run on their own timers, so a test that steps the
    // pauses on a manual clock still lets a real printer answer in real time.
    std::shared_ptr<zt_core::TimerFactory> replyTimers;   // default: Qt's timers
    // How long the printer may take to answer the paper status: this much,
    // plus the document's reading time when the document is before it.
    std::chrono::milliseconds statusTimeout{500};
    // How long the printer may take to read the document and close: this
    // much, plus the document's reading time.
    std::chrono::milliseconds closeTimeout{3000};
    // The rate the reading time is counted at: a Bluetooth or serial-bridged
    // printer takes a few hundred bytes a second, and a wait counted at a
    // faster one gives up while the receipt is still coming out.
    int slowestBytesPerSecond = 250;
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
    // Asks the paper status (DLE EOT 4) before a paper document, writes the
    // document, pauses 200 ms when this is the job's only printer, else
    // 800 ms, asks the status again when the printer answered the first time,
    // pauses 500 ms more unless sole, ends the stream and waits for the
    // printer to close. Both waits on the printer allow for the document's
    // reading time at the slowest rate. Throws PrintError when the printer
    // reported paper end or dropped the connection, and, when it fell silent
    // or did not close in time, that it did not confirm the receipt: it may
    // have printed it all the same.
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
