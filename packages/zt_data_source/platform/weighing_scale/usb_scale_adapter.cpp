/*
 * Runs a USB scale session as coroutines: a device is found and opened, then one loop writes a
 * request, waits, reads, joins pieces into an answer and emits the weight. Serial and bulk devices
 * sit behind the same connection interface, the bulk one moving its blocking calls to a worker
 * thread. connect goes through disconnect first, which waits for the old loop to end before
 * closing its connection. connect and the loop check a shared flag after each suspension, before
 * touching the adapter, which may have been destroyed meanwhile.
 */
#include "zt_data_source/platform/weighing_scale/usb_scale_adapter.h"

#include <QRegularExpression>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include "zt_data_source/platform/weighing_scale/scale_protocol.h"
#include "zt_data_source/platform/weighing_scale/vendor_bulk_usb_device.h"

namespace zt_data_source {
namespace {

const QString kUnableToOpen = QStringLiteral(
    "Unable to open USB scale. Make sure no other app is using it, then reconnect the scale or select the correct "
    "Windows driver for this device.");

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Adapts a serial port to the connection interface. useNextInputEndpoint keeps its default false,
// so a serial scale with unusable answers goes straight to the next request.
class SerialUsbScaleConnection : public UsbScaleConnection {
public:
    explicit SerialUsbScaleConnection(std::unique_ptr<UsbSerialPort> port) : port_(std::move(port)) {}
    QCoro::Task<QByteArray> read(int timeoutMs) override { return port_->read(timeoutMs); }
    QCoro::Task<int> write(QByteArray bytes) override { return port_->write(std::move(bytes)); }
    QCoro::Task<void> close() override {
        port_->close();
        co_return;
    }

private:
    std::unique_ptr<UsbSerialPort> port_;
};

// A call's value or its error text, carried back from the worker thread.
template <typename T>
struct WorkerOutcome {
    std::optional<T> value;
    QString error;
};

// Runs call on the pool and resumes the awaiting coroutine with its value. A std::exception leaves
// the worker as text and is thrown again here as std::runtime_error, so callers lose its original
// type. An empty optional marks the failure, which keeps a returned false or empty packet apart
// from an error.
template <typename T, typename F>
QCoro::Task<T> onWorker(QThreadPool* pool, F call) {
    QFuture<WorkerOutcome<T>> running = QtConcurrent::run(pool, [call]() mutable {
        WorkerOutcome<T> out;
        try {
            out.value.emplace(call());
        } catch (const std::exception& e) {
            out.error = errorText(e);
        }
        return out;
    });
    WorkerOutcome<T> outcome = co_await running;
    if (!outcome.value) throw std::runtime_error(outcome.error.toStdString());
    co_return std::move(*outcome.value);
}

// The bulk device on a worker thread of its own: its libusb calls block (a
// read up to 3 s), which must never stall the screen.
class BulkUsbScaleConnection : public UsbScaleConnection {
public:
    BulkUsbScaleConnection(std::shared_ptr<VendorBulkUsbDevice> device, std::shared_ptr<QThreadPool> worker)
        : device_(std::move(device)), worker_(std::move(worker)) {}
    // Blocks until the worker has finished what it was given, so the device is not let go in the
    // middle of a call.
    ~BulkUsbScaleConnection() override {
        worker_->waitForDone();
        device_.reset();
    }
    QCoro::Task<QByteArray> read(int timeoutMs) override {
        auto device = device_;
        return onWorker<QByteArray>(worker_.get(), [device, timeoutMs] { return device->readRawPacket(timeoutMs); });
    }
    QCoro::Task<int> write(QByteArray bytes) override {
        auto device = device_;
        return onWorker<int>(worker_.get(), [device, bytes] { return device->writeRawPacket(bytes); });
    }
    QCoro::Task<void> close() override {
        auto device = device_;
        // Queued behind a running call, as the opener gives the pool a single thread. The bool is
        // there only because onWorker needs a value to carry: std::optional cannot hold void.
        auto closing = onWorker<bool>(worker_.get(), [device] {
            device->close();
            return true;
        });
        co_await std::move(closing);
    }
    QCoro::Task<bool> useNextInputEndpoint() override {
        auto device = device_;
        return onWorker<bool>(worker_.get(), [device] { return device->useNextInputEndpoint(); });
    }

private:
    std::shared_ptr<VendorBulkUsbDevice> device_;
    std::shared_ptr<QThreadPool> worker_;
};

QString asciiText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b > 127 ? QChar(0xFFFD) : QChar(b));
    }
    return text;
}

bool holdsDecimal(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("\\d+\\.\\d+"));
    return decimal.match(text).hasMatch();
}

}  // namespace

BulkScaleOpener vendorBulkScaleOpener(std::function<LibusbApi()> loader) {
    if (!loader) loader = &LibusbApi::load;
    // This lambda is a coroutine, and its captures live in the function object, not in the
    // coroutine frame. loader is therefore copied into the worker's call before the first
    // suspension and not used after it. An open that throws is logged and gives a null connection,
    // as does one that returns no device.
    return [loader](int vendorId, int productId) -> QCoro::Task<std::unique_ptr<UsbScaleConnection>> {
        auto worker = std::make_shared<QThreadPool>();
        worker->setMaxThreadCount(1);
        std::shared_ptr<VendorBulkUsbDevice> device;
        try {
            auto opening = onWorker<std::shared_ptr<VendorBulkUsbDevice>>(worker.get(), [loader, vendorId, productId] {
                std::shared_ptr<VendorBulkUsbDevice> opened = VendorBulkUsbDevice::open(vendorId, productId, loader);
                if (!opened) return opened;
                try {
                    opened->configureFtdiSerial();
                } catch (const std::exception& e) {
                    // Not fatal: the opened device is still returned and polled with the settings
                    // it has.
                    scaleDiagnostic(QStringLiteral("USB FTDI-style serial config failed: ") + errorText(e));
                }
                return opened;
            });
            device = co_await std::move(opening);
        } catch (const std::exception& e) {
            scaleDiagnostic(QStringLiteral("USB bulk open failed: ") + errorText(e));
        }
        if (!device) co_return std::unique_ptr<UsbScaleConnection>{};
        scaleDiagnostic(QStringLiteral("USB scale opened using bulk transport."));
        co_return std::make_unique<BulkUsbScaleConnection>(std::move(device), std::move(worker));
    };
}

// The order matters: polling starts with the first request and moves along by index, wrapping at
// the end, and discovery probes with the first alone. The entries are built from C strings, so a
// zero byte inside a request would cut it short.
const std::vector<QByteArray>& weightPollCommands() {
    static const std::vector<QByteArray> commands = {QByteArray("\x05\r\n"), QByteArray("W\r\n"),  QByteArray("W\r"),
                                                     QByteArray("SI\r\n"),   QByteArray("S\r\n"), QByteArray("P\r\n")};
    return commands;
}

WindowsUsbScaleAdapter::Platform WindowsUsbScaleAdapter::Platform::system() {
    return {std::make_shared<QtUsbSerialDriver>(), vendorBulkScaleOpener(), zt_core::qtTimerFactory(),
            zt_core::steadyClock()};
}

WindowsUsbScaleAdapter::WindowsUsbScaleAdapter(std::shared_ptr<ScaleEventStreams> streams, Platform platform)
    : BaseScaleTransportAdapter(streams ? std::move(streams) : std::make_shared<ScaleEventStreams>()),
      platform_(std::move(platform)) {}

WindowsUsbScaleAdapter::~WindowsUsbScaleAdapter() {
    *alive_ = false;
    // The loop holds its own copies of the alive flag and the connection. With the flag cleared
    // before the wake-up, it sees on resuming that the adapter is gone and returns without
    // touching a member.
    reading_ = false;
    wakeUp();
}

// A timer wait that can be cut short. It ends when the token's name changes, which either the
// timer or wakeUp causes, whichever comes first. Token and timer live in this coroutine's frame
// and go with it; the QPointers to the token then turn null, so a later wakeUp does nothing.
QCoro::Task<void> WindowsUsbScaleAdapter::wait(int ms) {
    auto token = std::make_unique<QObject>();
    QPointer<QObject> due(token.get());
    pendingWait_ = due;
    std::unique_ptr<zt_core::Timer> timer = platform_.timers->create();
    timer->start(std::chrono::milliseconds(ms), [due] {
        if (due) due->setObjectName(QStringLiteral("due"));
    });
    co_await qCoro(token.get(), &QObject::objectNameChanged);
}

void WindowsUsbScaleAdapter::wakeUp() {
    if (pendingWait_) pendingWait_->setObjectName(QStringLiteral("woken"));
}

// Ids are compared as text, without prefix or padding and with upper-case hex digits: 1027 matches
// "1027" or "403", not "0403". Both ids must match in the same base; if neither base fits, the
// address decides.
bool WindowsUsbScaleAdapter::matchesScale(const UsbDeviceInfo& device, const zt_core::WeighingScale& scale) {
    const auto written = [](int id, int base) { return QString::number(id, base).toUpper(); };
    for (const int base : {10, 16}) {
        if (scale.vendorId == written(device.vendorId, base) && scale.productId == written(device.productId, base)) {
            return true;
        }
    }
    return scale.address == device.identifier;
}

zt_core::WeighingScale WindowsUsbScaleAdapter::toScale(const UsbDeviceInfo& device) {
    zt_core::WeighingScale scale;
    const QString vendor = QString::number(device.vendorId).toUpper();
    const QString product = QString::number(device.productId).toUpper();
    // The ids are in decimal, the first base matchesScale tries. Identifier "COM3" with ids 1027
    // and 24577 gives "usb|1027:24577:COM3".
    scale.id = buildScaleId(device.identifier, zt_core::ScaleTransportType::usb, vendor, product);
    scale.displayName = QStringLiteral("USB Scale ") + device.identifier.trimmed();
    scale.systemName = device.identifier;
    scale.address = device.identifier;
    scale.transportType = zt_core::ScaleTransportType::usb;
    scale.vendorId = vendor;
    scale.productId = product;
    scale.metadata.insert(QStringLiteral("configurationCount"), QString::number(device.configurationCount));
    return scale;
}

// Tries the serial driver first, then the bulk route if the device is unsupported or its port
// refuses to open or throws. The port is gone before the bulk attempt, so the two do not hold the
// device together. Null means neither way opened it.
QCoro::Task<std::unique_ptr<UsbScaleConnection>> WindowsUsbScaleAdapter::openUsbScale(const UsbDeviceInfo& device) {
    if (platform_.driver->isSupported(device)) {
        std::unique_ptr<UsbSerialPort> port;
        try {
            port = platform_.driver->createPort(device);
            if (port->open()) {
                port->setParameters(2400, 8, 1, 'N');
                scaleDiagnostic(QStringLiteral("USB scale opened using serial transport."));
                co_return std::make_unique<SerialUsbScaleConnection>(std::move(port));
            }
        } catch (const std::exception& e) {
            scaleDiagnostic(QStringLiteral("USB serial open failed: ") + errorText(e));
            try {
                // port is null if createPort itself threw; an error while closing must not stop
                // the fallback.
                if (port) port->close();
            } catch (...) {
            }
        }
    } else {
        scaleDiagnostic(QStringLiteral("USB serial skipped: device is not a supported USB serial chipset."));
    }
    if (!platform_.openBulk) co_return std::unique_ptr<UsbScaleConnection>{};
    auto opening = platform_.openBulk(device.vendorId, device.productId);
    co_return co_await std::move(opening);
}

// Emits "connecting", then the "disconnected" of the disconnect it runs, then "connected" or
// "failed". The flag is copied first because after a suspension the adapter, and alive_ with it,
// may be gone. Of several matching devices the first listed is taken.
QCoro::Task<void> WindowsUsbScaleAdapter::connect(zt_core::WeighingScale scale) {
    std::shared_ptr<bool> alive = alive_;
    emitConnection(QStringLiteral("connecting"), QStringLiteral("Connecting to USB scale"));
    auto previous = disconnect();
    co_await std::move(previous);
    if (!*alive) co_return;
    std::optional<UsbDeviceInfo> found;
    try {
        platform_.driver->initialise();
        for (const UsbDeviceInfo& device : platform_.driver->listDevices()) {
            if (matchesScale(device, scale)) {
                found = device;
                break;
            }
        }
    } catch (const std::exception& e) {
        emitConnection(QStringLiteral("failed"), errorText(e));
        co_return;
    }
    if (!found) {
        emitConnection(QStringLiteral("failed"), QStringLiteral("USB scale not found"));
        co_return;
    }
    auto opening = openUsbScale(*found);
    std::unique_ptr<UsbScaleConnection> opened = co_await std::move(opening);
    if (!*alive) co_return;
    if (!opened) {
        emitConnection(QStringLiteral("failed"), kUnableToOpen);
        co_return;
    }
    connection_ = std::move(opened);
    fragment_.clear();
    droppingTail_ = false;
    frameLength_ = scale.metadata.value(QStringLiteral("frameLength")).toInt();
    reading_ = true;
    // A QCoro task runs at once up to its first suspension, so what the loop reads (connection_,
    // reading_, the buffers) must be set before this line. The task is kept so that disconnect can
    // await its end. pollIndex_ is left alone: a reconnect goes on with the request last in use.
    loop_.emplace(readLoop(connection_, alive));
    emitConnection(QStringLiteral("connected"), QStringLiteral("Connected"));
}

namespace {

// How long the rest of a split answer may take to follow its first piece: a
// scale at 2400 baud sends its whole answer well within it, also in pieces
// with pauses between them.
constexpr int kAnswerWithinMs = 1000;

// The tail of an answer dropped as incomplete, when it comes later: the bytes
// up to its line end are no answer of their own. A read without a line end is
// that tail whole: a scale that never ends its answers with one would else be
// silenced for good.
QByteArray withoutDroppedTail(const QByteArray& packet, bool* dropping) {
    // With the flag set, "45 kg\r\n12.300 kg\r\n" becomes "12.300 kg\r\n", and "45 kg" alone
    // becomes nothing. An empty read is not the tail, so the flag stays set for the next one.
    if (!*dropping || packet.isEmpty()) return packet;
    qsizetype end = 0;
    while (end < packet.size() && packet[end] != '\r' && packet[end] != '\n') ++end;
    *dropping = false;
    if (end == packet.size()) return {};
    while (end < packet.size() && (packet[end] == '\r' || packet[end] == '\n')) ++end;
    return packet.mid(end);
}

// An answer without line end or frame length, when no more came: its number
// has more after it (a unit, a blank), so the answer was not cut inside the
// number; a scale that ends its answers with nothing is read as before.
bool numberEndsBeforeTheEnd(const QByteArray& answer) {
    static const QRegularExpression decimal(QStringLiteral("\\d+\\.\\d+"));
    // Latin-1 gives one character per byte, so the match position compares with the byte count:
    // "1.250 kg" ends its number at 5 of 8 and passes; "1.25" ends at 4 of 4 and does not, as
    // another digit could follow.
    const QRegularExpressionMatch match = decimal.match(QString::fromLatin1(answer));
    return match.hasMatch() && match.capturedEnd() < answer.size();
}

// The newest whole line of what was read (without its line end), the bytes
// after the last line end kept in `fragment`; without any line end, all of
// it (its read timed out). A streaming scale sends many lines between two
// reads: the older ones are stale weights.
QByteArray newestLine(const QByteArray& pending, QByteArray* fragment) {
    // From "1.200 kg\r\n1.250 kg\r\n1.3" the search back stops after the last line end: "1.3" is
    // kept and "1.250 kg" returned.
    qsizetype end = pending.size();
    while (end > 0 && pending[end - 1] != '\r' && pending[end - 1] != '\n') --end;
    if (end == 0) return pending;
    *fragment = pending.mid(end);
    QByteArray whole = pending.left(end);
    // CR LF turns into two line feeds and so into blank entries, which the search from the back
    // skips. If only line ends came, the result is empty.
    const QList<QByteArray> lines = whole.replace('\r', '\n').split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (!it->trimmed().isEmpty()) return *it;
    }
    return {};
}

}  // namespace

// Polls until disconnect clears reading_, the connection is replaced, the adapter dies or a call
// throws. connection and alive are copies in the coroutine frame, so both can outlive the adapter.
// After each co_await *alive must be tested first: until then no member may be read.
QCoro::Task<void> WindowsUsbScaleAdapter::readLoop(std::shared_ptr<UsbScaleConnection> connection,
                                                   std::shared_ptr<bool> alive) {
    while (*alive && reading_ && connection_ == connection) {
        try {
            const QByteArray& command = weightPollCommands().at(static_cast<std::size_t>(pollIndex_));
            auto writing = connection->write(command);
            const int written = co_await std::move(writing);
            if (!*alive) co_return;
            if (written > 0) scaleDiagnostic(QStringLiteral("USB scale poll command sent: ") + bytesJoined(command));
            auto settle = wait(200);
            co_await std::move(settle);
            if (!*alive) co_return;
            // disconnect cuts the wait above short; this check keeps the loop from then starting a
            // read of up to 3 s that disconnect would have to sit through.
            if (!reading_) break;
            auto reading = connection->read(3000);
            QByteArray packet = co_await std::move(reading);
            if (!*alive) co_return;
            packet = withoutDroppedTail(packet, &droppingTail_);
            const bool answered = !packet.isEmpty();
            if (answered) {
                QByteArray pending = fragment_ + packet;
                fragment_.clear();
                // An answer may come in pieces, with pauses between them: it is
                // read on until its line end (or the scale's frame length), for
                // up to a second from its first piece. Noise is no answer in
                // pieces: only printable text waits for more.
                const auto whole = [this](const QByteArray& bytes) {
                    return bytes.contains('\r') || bytes.contains('\n') || !isPrintableAscii(bytes) ||
                           (frameLength_ > 0 && bytes.size() >= frameLength_);
                };
                const qint64 firstPieceAt = platform_.clock();
                while (!whole(pending)) {
                    // The budget counts from the first piece, not the latest: 400 ms after it, the
                    // next read gets 600 ms. A trickle of bytes cannot stretch it.
                    const qint64 left = kAnswerWithinMs - (platform_.clock() - firstPieceAt);
                    if (left <= 0) break;
                    QByteArray more;
                    try {
                        auto continuing = connection->read(static_cast<int>(left));
                        more = co_await std::move(continuing);
                    } catch (const std::exception&) {
                        // A bulk read reports its time-out as an error: nothing more came.
                    }
                    if (!*alive) co_return;
                    if (more.isEmpty()) break;
                    pending += more;
                }
                logRawPacket(pending);
                if (whole(pending)) {
                    packet = newestLine(pending, &fragment_);
                } else if (frameLength_ == 0 && numberEndsBeforeTheEnd(pending)) {
                    packet = pending;
                } else {
                    // A piece alone is no weight: "1" of "12.345" would read 1 kg.
                    scaleDiagnostic(QStringLiteral("USB scale answer incomplete within 1 s, dropped: ") +
                                    bytesListed(pending));
                    packet.clear();
                    droppingTail_ = true;
                }
            }
            if (answered) {
                // A dropped or blank answer arrives here empty and counts as unusable. A read that
                // brought nothing does not get here, so silence changes neither the endpoint nor
                // the request.
                if (handleAnswer(packet)) {
                    unusable_ = 0;
                } else if (++unusable_ >= 3) {
                    auto switching = connection->useNextInputEndpoint();
                    const bool switched = co_await std::move(switching);
                    if (!*alive) co_return;
                    if (switched) {
                        // Forgets the last logged packet, so the first one from the new endpoint
                        // is logged even if it is the same.
                        lastLogged_.reset();
                        lastLoggedAt_.reset();
                    } else {
                        pollIndex_ = (pollIndex_ + 1) % static_cast<int>(weightPollCommands().size());
                    }
                    unusable_ = 0;
                }
            }
            if (!reading_) break;
            auto pause = wait(500);
            co_await std::move(pause);
            if (!*alive) co_return;
        } catch (const std::exception& e) {
            // An error ends this loop; connection_ is kept until the next disconnect closes it.
            if (*alive) emitConnection(QStringLiteral("failed"), errorText(e));
            co_return;
        }
    }
}

bool WindowsUsbScaleAdapter::handleAnswer(const QByteArray& packet) {
    // One unprintable byte rejects the whole packet, even if a number could be found in it.
    if (!isPrintableAscii(packet)) return false;
    const std::optional<QString> weight = parseScaleWeight(QString::fromLatin1(packet).trimmed());
    if (!weight) return false;
    scaleDiagnostic(QStringLiteral("ACTUAL WEIGHT: ") + *weight);
    emitReading(*weight);
    return true;
}

// A skipped packet does not renew the time, so an unchanged one still shows up now and then: the
// same bytes at 0, 700, 1400 and 2100 ms give lines at 0 and 2100.
void WindowsUsbScaleAdapter::logRawPacket(const QByteArray& packet) {
    const qint64 now = platform_.clock();
    if (lastLogged_ && *lastLogged_ == packet && lastLoggedAt_ && now - *lastLoggedAt_ < 2000) return;
    lastLogged_ = packet;
    lastLoggedAt_ = now;
    scaleDiagnostic(QStringLiteral("RAW SCALE DATA: ") + bytesListed(packet));
}

// The order matters: reading_ is cleared first so that the woken loop sees it, the loop is awaited
// next, and only then is the connection closed, with no read of the loop still running on it. Only
// a wait is cut short; a read under way runs to its end first. "disconnected" is emitted even when
// nothing was connected.
QCoro::Task<void> WindowsUsbScaleAdapter::disconnect() {
    reading_ = false;
    wakeUp();
    if (loop_) {
        // Taken out of loop_ before the wait, so that a second disconnect meanwhile does not await
        // the same task.
        QCoro::Task<void> running = std::move(*loop_);
        loop_.reset();
        co_await std::move(running);
    }
    if (connection_) {
        try {
            auto closing = connection_->close();
            co_await std::move(closing);
        } catch (...) {
        }
        connection_.reset();
    }
    emitConnection(QStringLiteral("disconnected"), QStringLiteral("Disconnected"));
}

// Opens the listed devices in turn, sends each the first request and keeps those whose reply holds
// a decimal number. This is looser than polling, as a reply with unprintable bytes still counts. A
// failed probe skips just that device, while an error from listing goes to the caller.
QCoro::Task<std::vector<zt_core::WeighingScale>> WindowsUsbScaleAdapter::discoverScales() {
    std::vector<zt_core::WeighingScale> found;
    platform_.driver->initialise();
    for (const UsbDeviceInfo& device : platform_.driver->listDevices()) {
        auto opening = openUsbScale(device);
        std::unique_ptr<UsbScaleConnection> probe = co_await std::move(opening);
        if (!probe) continue;
        try {
            auto writing = probe->write(weightPollCommands().front());
            co_await std::move(writing);
            auto settle = wait(300);
            co_await std::move(settle);
            auto reading = probe->read(1000);
            const QByteArray answer = co_await std::move(reading);
            if (!answer.isEmpty() && holdsDecimal(asciiText(answer))) found.push_back(toScale(device));
        } catch (const std::exception& e) {
            scaleDiagnostic(QStringLiteral("Scale probe failed: ") + errorText(e));
        }
        // Runs after a failed probe too, so the device is closed before the next one is opened.
        try {
            auto closing = probe->close();
            co_await std::move(closing);
        } catch (...) {
        }
    }
    co_return found;
}

}  // namespace zt_data_source
