/*
 * Reaches USB serial devices through Qt Serial Port. The driver lists ports that carry USB ids and
 * makes a port object from a device's identifier, which for listed ports is the system location;
 * the port is then opened, set up, and read and written without blocking on the reply. A false
 * return from open means it did not open, while refused settings and failed reads or writes throw
 * std::runtime_error.
 */
#include "zt_data_source/platform/weighing_scale/usb_serial_driver.h"

#include <stdexcept>

#include <QSerialPort>
#include <QSerialPortInfo>

#include <qcoro/qcoroiodevice.h>

namespace zt_data_source {
namespace {

class QtUsbSerialPort : public UsbSerialPort {
public:
    explicit QtUsbSerialPort(const QString& location) { port_.setPortName(location); }
    ~QtUsbSerialPort() override { port_.close(); }

    bool open() override { return port_.open(QIODevice::ReadWrite); }

    void setParameters(int baudRate, int dataBits, int stopBits, char parity) override {
        // The chain stops at the first setting refused, so errorString speaks of that one. Stop
        // bits other than 2 mean one, and a parity other than 'E' or 'O' means none.
        const bool ok = port_.setBaudRate(baudRate) &&
                        port_.setDataBits(static_cast<QSerialPort::DataBits>(dataBits)) &&
                        port_.setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                        port_.setParity(parity == 'E'   ? QSerialPort::EvenParity
                                        : parity == 'O' ? QSerialPort::OddParity
                                                        : QSerialPort::NoParity) &&
                        port_.setFlowControl(QSerialPort::NoFlowControl);
        if (!ok) throw std::runtime_error(port_.errorString().toStdString());
    }

    QCoro::Task<QByteArray> read(int timeoutMs) override {
        if (!port_.isOpen()) throw std::runtime_error("USB serial port is not open.");
        auto reading = qCoro(&port_).readAll(std::chrono::milliseconds(timeoutMs));
        QByteArray bytes = co_await std::move(reading);
        // A time-out is no failure: whatever came is returned, perhaps nothing, and the polling
        // loop takes that as silence.
        if (port_.error() != QSerialPort::NoError && port_.error() != QSerialPort::TimeoutError) {
            throw std::runtime_error(port_.errorString().toStdString());
        }
        co_return bytes;
    }

    QCoro::Task<int> write(QByteArray bytes) override {
        const qint64 written = port_.write(bytes);
        if (written < 0) throw std::runtime_error(port_.errorString().toStdString());
        // The count is of bytes Qt has accepted; flush starts sending them without waiting for the
        // event loop.
        port_.flush();
        co_return static_cast<int>(written);
    }

    void close() override { port_.close(); }

private:
    QSerialPort port_;
};

}  // namespace

std::vector<UsbDeviceInfo> QtUsbSerialDriver::listDevices() {
    if (lister_) return lister_();
    std::vector<UsbDeviceInfo> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        // A port needs both ids, as a saved scale is matched by the pair.
        if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) continue;
        devices.push_back({info.systemLocation(), info.vendorIdentifier(), info.productIdentifier(), 1});
    }
    return devices;
}

bool QtUsbSerialDriver::isSupported(const UsbDeviceInfo& device) { return !device.identifier.isEmpty(); }

std::unique_ptr<UsbSerialPort> QtUsbSerialDriver::createPort(const UsbDeviceInfo& device) {
    return std::make_unique<QtUsbSerialPort>(device.identifier);
}

}  // namespace zt_data_source
