/*
 * Finds receipt printers by trying one port on each host of the local subnet, and prints to one
 * over a NetworkPrinter. A print renders the document, asks for the paper status, writes the
 * bytes, asks again, and then waits for the printer to close its side. Success is reported only
 * after that close, and the connection is dropped after every print, so the next one needs a new
 * connect.
 */
#include "tillprint/transport/wifi_printer.h"

#include <algorithm>
#include <exception>

#include <QHostAddress>
#include <QTcpSocket>

#include <qcoro/qcoroabstractsocket.h>

#include "tillprint/render/print_utils.h"
#include "tillprint/transport/pause.h"
#include "zt_logging/console/developer_console.h"

namespace tillprint {

namespace {

void wifiLog(const QString& message) {
    zt_logging::developerLog({message, QStringLiteral("WifiPrinter"), 0, std::nullopt, std::nullopt});
}

// DLE EOT 4: the roll paper sensor, answered at once even while the
// printer is offline (as it is at paper end).
const QByteArray kPaperStatusRequest("\x10\x04\x04", 3);

// A status byte has bit 1 and bit 4 set and bits 0 and 7 clear; anything
// else is no answer to the request.
bool isStatusByte(quint8 b) { return (b & 0x93) == 0x12; }
// Bits 5 and 6: the paper end sensor.
bool reportsPaperEnd(quint8 b) { return (b & 0x60) == 0x60; }

const char* const kPaperOut = "Printer out of paper";
const char* const kConnectionLost = "The printer closed the connection before the document was printed";
const char* const kNotConfirmed = kPrintNotConfirmed;

}  // namespace

WifiPrinter::WifiPrinter(PrintSize size, WifiPrinterOptions options) : size_(size), options_(std::move(options)) {
    // Two sets of timers: `timers` drives connecting, probing and the pauses, `replyTimers` the
    // waits for a status answer and for the printer's close.
    if (!options_.timers) options_.timers = zt_core::qtTimerFactory();
    if (!options_.replyTimers) options_.replyTimers = zt_core::qtTimerFactory();
    if (!options_.localAddresses) options_.localAddresses = systemLocalAddressSource();
    // With 0 the size test in getDevices would match no batch before host 254, and all probes
    // would run at once.
    if (options_.probeBatch < 1) options_.probeBatch = 1;
}

// Gives the first three parts of the machine's own address, or none when there is nothing to scan.
std::optional<QString> WifiPrinter::scanPrefix() {
    std::optional<QString> local = options_.localAddresses->wifiAddress();
    if (!local || local->isEmpty()) {
        try {
            local = firstPrivateAddress(options_.localAddresses->interfaces());
        } catch (const std::exception& error) {
            zt_logging::debugConsolePrint(QStringLiteral("WifiPrinter: interface IP lookup failed: ") +
                                          QString::fromUtf8(error.what()));
            // A failed lookup is treated like having no address, so the scan ends with an empty
            // list and does not throw.
            local.reset();
        }
    }
    // Only a dotted IPv4 address gives a prefix: the scan never probes names.
    const QHostAddress parsed(local.value_or(QString()));
    // QHostAddress also reads short forms such as "10.1" as IPv4; the three dots ensure that
    // cutting off the last part leaves three.
    if (!local || local->isEmpty() || parsed.protocol() != QAbstractSocket::IPv4Protocol ||
        local->count(QLatin1Char('.')) != 3) {
        return std::nullopt;
    }
    zt_logging::debugConsolePrint(QStringLiteral("WifiPrinter: scanning subnet of local IP ") + *local);
    return local->section(QLatin1Char('.'), 0, -2);
}

QCoro::Task<std::vector<zt_core::PrinterDevice>> WifiPrinter::getDevices() {
    const auto prefix = scanPrefix();
    if (!prefix) {
        zt_logging::debugConsolePrint(
            QStringLiteral("WifiPrinter: could not determine local Wi-Fi IPv4 — cannot scan for printers."));
        co_return {};
    }
    // Shared, so each probe holds the list it adds to. Printers are listed in the order their
    // probes finish, not by address.
    auto found = std::make_shared<std::vector<zt_core::PrinterDevice>>();
    std::vector<QCoro::Task<void>> batch;
    // 0 and 255 are left out, being the network and broadcast addresses of such a subnet.
    for (int host = 1; host <= 254; ++host) {
        // Tasks start at once; the batch is awaited whole before the next one starts.
        batch.push_back(probe(*prefix + QLatin1Char('.') + QString::number(host), found));
        // With a batch of 100 this awaits hosts 1 to 100, 101 to 200, and then the last 54 because
        // of the test for 254.
        if (static_cast<int>(batch.size()) == options_.probeBatch || host == 254) {
            for (auto& task : batch) co_await std::move(task);
            batch.clear();
        }
    }
    co_return *found;
}

// Tries one host and adds it if the port accepts a connection. Standard exceptions end here, so
// one bad host does not stop the scan.
QCoro::Task<void> WifiPrinter::probe(QString host, std::shared_ptr<std::vector<zt_core::PrinterDevice>> found) {
    if (options_.onProbeStarted) options_.onProbeStarted(host);
    const QString where = host + QLatin1Char(':') + QString::number(options_.port);
    try {
        QTcpSocket socket;
        auto connecting = connectWithin(socket, host, options_.port, options_.probeTimeout, options_.timers);
        const bool connected = co_await std::move(connecting);
        if (connected) {
            // An open port is all that counts; nothing is sent to the device.
            socket.abort();
            zt_logging::debugConsolePrint(QStringLiteral("Printer found at ") + where);
            zt_core::PrinterDevice device;
            device.name = host;
            // The address has no port, so a later connect falls back to options_.port, the one
            // probed here.
            device.address = host;
            found->push_back(device);
        } else if (socket.error() == QAbstractSocket::ConnectionRefusedError) {
            zt_logging::debugConsolePrint(QStringLiteral("Port closed: ") + where);
        } else {
            zt_logging::debugConsolePrint(QStringLiteral("Socket error on ") + where + QStringLiteral(" → ") +
                                          socket.errorString());
        }
    } catch (const std::exception& error) {
        zt_logging::debugConsolePrint(QStringLiteral("Port check failed: ") + QString::fromUtf8(error.what()) +
                                      QLatin1Char('\n') + zt_logging::currentStackTrace());
    }
    if (options_.onProbeFinished) options_.onProbeFinished(host);
}

QCoro::Task<bool> WifiPrinter::connect(zt_core::PrinterDevice device) {
    // Replaced before the address is checked, so an earlier connection is gone even when the new
    // address is unusable.
    networkPrinter_ = std::make_unique<NetworkPrinter>(options_.timers, options_.connectTimeout);
    // A port written in the address wins over options_.port.
    const auto endpoint = PrinterEndpoint::parse(device.address.value_or(QString()), options_.port);
    if (!endpoint) throw PrintError("Printer has no usable address");
    NetworkPrinter* printer = networkPrinter_.get();
    auto connecting = printer->connect(endpoint->host, endpoint->port);
    const bool connected = co_await std::move(connecting);
    wifiLog(QStringLiteral("Device Connected: ") + (connected ? QStringLiteral("true") : QStringLiteral("false")));
    co_return connected;
}

QCoro::Task<bool> WifiPrinter::disconnect() {
    // The object stays, only its connection goes, so a later print fails in printBytes and not at
    // the null check.
    if (networkPrinter_) networkPrinter_->disconnect();
    co_return false;
}

QCoro::Task<void> WifiPrinter::print(PrintData data) {
    // Null only until the first connect.
    if (!networkPrinter_) throw PrintError("Device not connected");
    NetworkPrinter* printer = networkPrinter_.get();
    // Carries a failure out of the try block, so that every one takes the same path: log, drop the
    // connection, throw the same exception again.
    std::exception_ptr failure;
    try {
        // Rendered before anything is sent, so a rendering error leaves nothing printed.
        const QByteArray bytes = PrintUtils::renderDocument(data, size_);
        // Only documents that use paper ask for it; the drawer pulse does not.
        bool answersStatus = false;
        if (data.cutPaper) {
            auto asking = printer->requestStatus(kPaperStatusRequest, options_.statusTimeout, options_.replyTimers);
            const std::optional<quint8> before = co_await std::move(asking);
            // A printer that never answers is printed to as it always was.
            answersStatus = before && isStatusByte(*before);
            // Stops before the document is sent. An answer of 0x72 passes the status check (0x72 &
            // 0x93 is 0x12) and has both paper end bits set, while 0x12 means that there is paper.
            if (answersStatus && reportsPaperEnd(*before)) throw PrintError(kPaperOut);
        }
        auto writing = printer->printBytes(bytes, isOnlyPrinter ? 200 : 800);
        co_await std::move(writing);
        // The printer reads the document before it reaches the second request.
        const auto readingTime =
            std::chrono::milliseconds(bytes.size() * 1000 / std::max(1, options_.slowestBytesPerSecond));
        if (answersStatus) {
            // The answer comes only after the document has been read, so the wait grows with its
            // size: 20000 bytes at 4000 per second add 5000 ms to statusTimeout.
            auto asking =
                printer->requestStatus(kPaperStatusRequest, options_.statusTimeout + readingTime, options_.replyTimers);
            const std::optional<quint8> after = co_await std::move(asking);
            // A lost connection also gives no answer, so it is tested first; otherwise it would be
            // reported as not confirmed.
            if (!printer->isConnected()) throw PrintError(kConnectionLost);
            if (after && isStatusByte(*after) && reportsPaperEnd(*after)) throw PrintError(kPaperOut);
            // Silent now after answering before: offline, at paper end or
            // still reading; which one is not known.
            if (!after || !isStatusByte(*after)) throw PrintError(kNotConfirmed);
        }
        // Needed for printers that did not answer the first request, as the checks above are
        // skipped for them.
        if (!printer->isConnected()) throw PrintError(kConnectionLost);
        // Together with the longer pause in printBytes this makes 1300 ms instead of 200, and the
        // connection is then checked once more.
        if (!isOnlyPrinter) {
            auto pausing = pauseFor(options_.timers, std::chrono::milliseconds(500));
            co_await std::move(pausing);
            if (!printer->isConnected()) throw PrintError(kConnectionLost);
        }
        // The printer closes after reading everything, so the same allowance for the document's
        // size applies.
        const auto bound = options_.closeTimeout + readingTime;
        auto closing = printer->finishAndAwaitClose(bound, options_.replyTimers);
        // The bytes were sent but the printer kept the connection open, so whether it printed is
        // unknown and the error says just that.
        if (!co_await std::move(closing)) throw PrintError(kNotConfirmed);
        printer->disconnect();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        zt_logging::debugConsolePrint(QStringLiteral("Printing failed: ") + zt_logging::describeException(failure) +
                                      QLatin1Char('\n') + zt_logging::currentStackTrace());
        // Bytes not yet sent are discarded with the connection, so the rest of a failed document
        // does not follow later.
        printer->disconnect();
        std::rethrow_exception(failure);
    }
}

}  // namespace tillprint
