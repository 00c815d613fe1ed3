#pragma once

#include <chrono>
#include <memory>

#include "tillprint/transport/bluetooth_printer.h"

class QBluetoothSocket;

namespace tillprint {

// The Bluetooth classic link over Qt Bluetooth: an RFCOMM socket to the
// printer's serial port service. The paired devices come from BlueZ over the
// system D-Bus on Linux; other systems list none.
class QtBluetoothLink : public BluetoothLink {
public:
    explicit QtBluetoothLink(std::chrono::milliseconds connectTimeout = std::chrono::seconds(10));
    ~QtBluetoothLink() override;

    QCoro::Task<bool> isOn() override;
    QCoro::Task<std::vector<PairedDevice>> pairedDevices() override;
    // False for an empty or malformed address, a refusal or the time-out.
    QCoro::Task<bool> connect(QString macAddress) override;
    QCoro::Task<bool> connectionStatus() override;
    QCoro::Task<bool> writeBytes(QByteArray bytes) override;
    QCoro::Task<bool> disconnect() override;

private:
    std::chrono::milliseconds connectTimeout_;
    std::unique_ptr<QBluetoothSocket> socket_;
};

}  // namespace tillprint
