#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "zt_core/services/bluetooth_paired_devices.h"
#include "zt_core/utils/timer.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"

namespace zt_data_source {

using BluetoothPairedDevice = zt_core::PairedBluetoothDevice;

// The platform's Bluetooth classic serial link to a scale.
class BluetoothSerialLink {
public:
    virtual ~BluetoothSerialLink() = default;
    virtual bool isEnabled() = 0;
    virtual QCoro::Task<std::vector<BluetoothPairedDevice>> pairedDevices() = 0;
    // True once the link stands; false when refused or not made within the time-out.
    virtual QCoro::Task<bool> connect(QString address, std::chrono::milliseconds timeout) = 0;
    // Starts taking the address's data in; the answer is only logged.
    virtual QString startListening(QString address) = 0;
    // What arrived since the last read; possibly nothing.
    virtual QCoro::Task<QByteArray> read(QString address) = 0;
    virtual QCoro::Task<void> disconnect() = 0;
    // Whether the link made by connect still stands; a scale switched off or
    // out of range drops it.
    virtual bool isLinked() = 0;
};

// The link over Qt Bluetooth: an RFCOMM socket to the scale's serial port
// profile; the paired devices are the system's (BlueZ on Linux).
std::shared_ptr<BluetoothSerialLink> qtBluetoothSerialLink();

// Scales paired over Bluetooth classic: the serial link polled every
// 100 ms, its bytes cut into CR-ended reading lines. A poll is skipped while
// the previous read is still out, so the bytes of two reads never swap. A
// link that drops ends the polling with "disconnected".
class WindowsBluetoothScaleAdapter : public BaseScaleTransportAdapter {
public:
    explicit WindowsBluetoothScaleAdapter(std::shared_ptr<BluetoothSerialLink> link = qtBluetoothSerialLink(),
                                          std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory(),
                                          std::shared_ptr<ScaleEventStreams> streams = nullptr);
    ~WindowsBluetoothScaleAdapter() override;

    QCoro::Task<void> connect(zt_core::WeighingScale scale) override;
    QCoro::Task<void> disconnect() override;
    QCoro::Task<std::vector<zt_core::WeighingScale>> discoverScales() override;

    // One packet from the serial link: CR ends a line (decoded as UTF-8,
    // trimmed, sent when not empty), LF is skipped, the rest waits in the
    // buffer for the next packet.
    void processData(const QByteArray& packet);

    int emptyPolls() const { return emptyPolls_; }

private:
    QCoro::Task<void> poll(QString address);

    std::shared_ptr<BluetoothSerialLink> link_;
    std::shared_ptr<zt_core::TimerFactory> timers_;
    std::unique_ptr<zt_core::Timer> pollTimer_;
    QByteArray buffer_;
    int emptyPolls_ = 0;
    bool readInFlight_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zt_data_source
