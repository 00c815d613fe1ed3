#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace zt_data_source {

// One attached USB device as the serial driver lists it.
struct UsbDeviceInfo {
    QString identifier;  // the port's system location ("/dev/ttyUSB0", "COM3")
    int vendorId = 0;
    int productId = 0;
    int configurationCount = 1;
};

// An opened USB-serial port. Reads and writes yield to the event loop;
// failures throw with the port's own error text.
class UsbSerialPort {
public:
    virtual ~UsbSerialPort() = default;
    virtual bool open() = 0;
    virtual void setParameters(int baudRate, int dataBits, int stopBits, char parity) = 0;
    // What arrived within the time-out; possibly nothing.
    virtual QCoro::Task<QByteArray> read(int timeoutMs) = 0;
    virtual QCoro::Task<int> write(QByteArray bytes) = 0;
    virtual void close() = 0;
};

// The platform's USB-serial port driver.
class UsbSerialDriver {
public:
    virtual ~UsbSerialDriver() = default;
    virtual void initialise() = 0;
    virtual std::vector<UsbDeviceInfo> listDevices() = 0;
    // A chipset the driver serves as a serial port.
    virtual bool isSupported(const UsbDeviceInfo& device) = 0;
    virtual std::unique_ptr<UsbSerialPort> createPort(const UsbDeviceInfo& device) = 0;
};

// The driver over Qt Serial Port: the serial ports with a USB vendor id are
// the devices, each a supported chipset. Another lister can stand for the
// system's (a test's pseudo-terminal).
class QtUsbSerialDriver : public UsbSerialDriver {
public:
    using Lister = std::function<std::vector<UsbDeviceInfo>()>;
    explicit QtUsbSerialDriver(Lister lister = {}) : lister_(std::move(lister)) {}

    void initialise() override {}
    std::vector<UsbDeviceInfo> listDevices() override;
    bool isSupported(const UsbDeviceInfo& device) override;
    std::unique_ptr<UsbSerialPort> createPort(const UsbDeviceInfo& device) override;

private:
    Lister lister_;
};

}  // namespace zt_data_source
