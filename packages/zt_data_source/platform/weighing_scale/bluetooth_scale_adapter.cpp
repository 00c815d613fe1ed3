/*
 * Drives a paired Bluetooth scale by polling a serial link. A successful connect reports its
 * progress as connection events and starts a timer; each tick runs poll, which takes the bytes
 * that have arrived and passes them to processData, where they become reading lines on the event
 * streams. Polling stops when the link is found down, on disconnect or on destruction. Connect and
 * poll copy a shared flag before they wait, so that on resuming they can tell whether the adapter
 * still exists.
 */
#include "zt_data_source/platform/weighing_scale/bluetooth_scale_adapter.h"

#include <stdexcept>

#include "zt_data_source/platform/weighing_scale/scale_protocol.h"

namespace zt_data_source {
namespace {
constexpr std::chrono::milliseconds kConnectTimeout{15000};
constexpr std::chrono::milliseconds kPollInterval{100};
}  // namespace

WindowsBluetoothScaleAdapter::WindowsBluetoothScaleAdapter(std::shared_ptr<BluetoothSerialLink> link,
                                                           std::shared_ptr<zt_core::TimerFactory> timers,
                                                           std::shared_ptr<ScaleEventStreams> streams)
    : BaseScaleTransportAdapter(streams ? std::move(streams) : std::make_shared<ScaleEventStreams>()),
      link_(std::move(link)),
      timers_(std::move(timers)) {}

WindowsBluetoothScaleAdapter::~WindowsBluetoothScaleAdapter() {
    *alive_ = false;
    if (pollTimer_) pollTimer_->stop();
}

QCoro::Task<void> WindowsBluetoothScaleAdapter::connect(zt_core::WeighingScale scale) {
    // A disabled radio ends the call normally: the caller gets no exception and learns of it only
    // from the "failed" event.
    if (!link_->isEnabled()) {
        emitConnection(QStringLiteral("failed"), QStringLiteral("Bluetooth is disabled"));
        co_return;
    }
    emitConnection(QStringLiteral("connecting"), QStringLiteral("Connecting to Bluetooth scale"));
    std::shared_ptr<bool> alive = alive_;
    QString failure;
    try {
        auto linking = link_->connect(scale.address, kConnectTimeout);
        const bool linked = co_await std::move(linking);
        if (!*alive) co_return;
        if (!linked) {
            emitConnection(QStringLiteral("failed"), QStringLiteral("Bluetooth connection failed"));
            scaleDiagnostic(QStringLiteral("Bluetooth connection failed"));
            throw std::runtime_error("Bluetooth connection failed");
        }
        emitConnection(QStringLiteral("connected"), QStringLiteral("Connected to Bluetooth scale"));
        scaleDiagnostic(QStringLiteral("Started data listening thread: ") + link_->startListening(scale.address));
        // Connecting again on the same adapter replaces the timer, so two timers never poll one
        // link.
        if (pollTimer_) pollTimer_->stop();
        emptyPolls_ = 0;
        readInFlight_ = false;
        pollTimer_ = timers_->create();
        const QString address = scale.address;
        pollTimer_->start(
            kPollInterval, [this, address] { (void)poll(address); }, true);
        co_return;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    const QString message = QStringLiteral("Bluetooth connection error: ") + failure;
    emitConnection(QStringLiteral("failed"), message);
    throw std::runtime_error(message.toStdString());
}

QCoro::Task<void> WindowsBluetoothScaleAdapter::poll(QString address) {
    // With ticks 100 ms apart, a read that takes 250 ms makes the ticks at 100 and 200 ms return
    // here.
    if (readInFlight_) co_return;
    if (!link_->isLinked()) {
        // The scale went away: its last weight is no longer true.
        if (pollTimer_) pollTimer_->stop();
        // Half a line left from the lost link would otherwise be joined to the first line of a
        // later one.
        buffer_.clear();
        scaleDiagnostic(QStringLiteral("Bluetooth scale link lost"));
        emitConnection(QStringLiteral("disconnected"), QStringLiteral("Bluetooth scale disconnected"));
        co_return;
    }
    readInFlight_ = true;
    std::shared_ptr<bool> alive = alive_;
    try {
        auto reading = link_->read(address);
        const QByteArray bytes = co_await std::move(reading);
        // The adapter may have been destroyed during the read. The flag is this coroutine's own
        // copy, so it can still be read when the members cannot.
        if (!*alive) co_return;
        readInFlight_ = false;
        if (!bytes.isEmpty()) {
            scaleDiagnostic(QStringLiteral("Polled data: ") + bytesListed(bytes));
            processData(bytes);
            emptyPolls_ = 0;
        } else if (++emptyPolls_ % 10 == 0) {
            scaleDiagnostic(QStringLiteral("No data received from scale (%1 consecutive empty polls)").arg(emptyPolls_));
        }
    } catch (const std::exception& e) {
        // A failed read is only logged. Clearing the in-flight mark lets the next tick try again.
        if (!*alive) co_return;
        readInFlight_ = false;
        scaleDiagnostic(QStringLiteral("Error polling data: ") + QString::fromUtf8(e.what()));
    }
}

// Bytes stay undecoded until their CR, so a line or a UTF-8 character split between packets is
// still read whole: "12." followed by "5\r\n" sends "12.5" once, and the LF leaves nothing behind.
void WindowsBluetoothScaleAdapter::processData(const QByteArray& packet) {
    for (const char byte : packet) {
        if (byte == '\n') continue;
        if (byte != '\r') {
            buffer_.append(byte);
            continue;
        }
        if (buffer_.isEmpty()) continue;
        const QString line = QString::fromUtf8(buffer_).trimmed();
        buffer_.clear();
        if (!line.isEmpty()) emit streams_->reading(line);
    }
}

QCoro::Task<void> WindowsBluetoothScaleAdapter::disconnect() {
    // The timer stops before the link closes, so no new tick can take the closing for a lost link
    // and report it as well.
    if (pollTimer_) pollTimer_->stop();
    pollTimer_.reset();
    auto closing = link_->disconnect();
    co_await std::move(closing);
    emitConnection(QStringLiteral("disconnected"), QStringLiteral("Disconnected"));
}

QCoro::Task<std::vector<zt_core::WeighingScale>> WindowsBluetoothScaleAdapter::discoverScales() {
    std::vector<zt_core::WeighingScale> found;
    try {
        if (!link_->isEnabled()) co_return found;
        auto listing = link_->pairedDevices();
        const std::vector<BluetoothPairedDevice> paired = co_await std::move(listing);
        for (const BluetoothPairedDevice& device : paired) {
            // The name alone decides here, so a paired scale with an unrecognised name is not
            // listed.
            if (!isLikelyWeighingScale(device.name)) continue;
            zt_core::WeighingScale scale;
            scale.id = buildScaleId(device.address, zt_core::ScaleTransportType::bluetooth);
            scale.displayName = device.name;
            scale.systemName = device.name;
            scale.address = device.address;
            scale.transportType = zt_core::ScaleTransportType::bluetooth;
            scale.isBonded = device.paired;
            found.push_back(std::move(scale));
        }
    } catch (const std::exception& e) {
        scaleDiagnostic(QStringLiteral("Error discovering Bluetooth scales: ") + QString::fromUtf8(e.what()));
        // An error gives an empty list, not a partial one, and does not reach the caller.
        found.clear();
    }
    co_return found;
}

}  // namespace zt_data_source
