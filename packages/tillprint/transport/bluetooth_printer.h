#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "tillprint/transport/pos_printer.h"

namespace tillprint {

// The platform's Bluetooth classic link to a thermal printer: one link at a
// time, held by the facility rather than by a printer object.
class BluetoothLink {
public:
    struct PairedDevice {
        QString name;
        QString macAddress;
    };
    virtual ~BluetoothLink() = default;
    virtual QCoro::Task<bool> isOn() = 0;
    virtual QCoro::Task<std::vector<PairedDevice>> pairedDevices() = 0;
    virtual QCoro::Task<bool> connect(QString macAddress) = 0;
    virtual QCoro::Task<bool> connectionStatus() = 0;
    // False when the link refused the bytes.
    virtual QCoro::Task<bool> writeBytes(QByteArray bytes) = 0;
    virtual QCoro::Task<bool> disconnect() = 0;
};

// The process's one link (QtBluetoothLink).
std::shared_ptr<BluetoothLink> systemBluetoothLink();

class BluetoothPrinter : public PosPrinter {
public:
    explicit BluetoothPrinter(PrintSize size, std::shared_ptr<BluetoothLink> link = systemBluetoothLink());

    // The paired devices; empty while Bluetooth is off.
    QCoro::Task<std::vector<zt_core::PrinterDevice>> getDevices() override;
    QCoro::Task<bool> connect(zt_core::PrinterDevice device) override;
    QCoro::Task<bool> disconnect() override;
    // Throws PrintError "Device not connected" without a link and
    // "Print not success" when the write is refused.
    QCoro::Task<void> print(PrintData data) override;
    PrintSize paperSize() const override { return size_; }

private:
    PrintSize size_;
    std::shared_ptr<BluetoothLink> link_;
};

}  // namespace tillprint
