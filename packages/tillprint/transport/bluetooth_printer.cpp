#include "tillprint/transport/bluetooth_printer.h"

#include "tillprint/render/print_utils.h"
#include "tillprint/transport/qt_bluetooth_link.h"
#include "zt_logging/console/developer_console.h"

namespace tillprint {

namespace {

void bluetoothLog(const QString& message) {
    zt_logging::developerLog({message, QStringLiteral("BluetoothPrinter"), 0, std::nullopt, std::nullopt});
}

}  // namespace

std::shared_ptr<BluetoothLink> systemBluetoothLink() {
    // One link for the process: the facility holds one connection at a time.
    static const auto link = std::make_shared<QtBluetoothLink>();
    return link;
}

BluetoothPrinter::BluetoothPrinter(PrintSize size, std::shared_ptr<BluetoothLink> link)
    : size_(size), link_(std::move(link)) {}

QCoro::Task<std::vector<zt_core::PrinterDevice>> BluetoothPrinter::getDevices() {
    auto asking = link_->isOn();
    if (!co_await std::move(asking)) co_return {};
    bluetoothLog(QStringLiteral("GETTING DEVICE()"));
    auto listing = link_->pairedDevices();
    const auto paired = co_await std::move(listing);
    std::vector<zt_core::PrinterDevice> out;
    for (const auto& device : paired) {
        zt_core::PrinterDevice printer;
        printer.name = device.name;
        printer.address = device.macAddress;
        out.push_back(printer);
    }
    co_return out;
}

QCoro::Task<bool> BluetoothPrinter::connect(zt_core::PrinterDevice device) {
    auto linking = link_->connect(device.address.value_or(QString()));
    const bool connected = co_await std::move(linking);
    bluetoothLog(QStringLiteral("Device Connected: ") + (connected ? QStringLiteral("true") : QStringLiteral("false")));
    co_return connected;
}

QCoro::Task<bool> BluetoothPrinter::disconnect() {
    auto ending = link_->disconnect();
    const bool answer = co_await std::move(ending);
    bluetoothLog(QStringLiteral("Device Disconnected: ") + (answer ? QStringLiteral("true") : QStringLiteral("false")));
    co_return answer;
}

QCoro::Task<void> BluetoothPrinter::print(PrintData data) {
    auto asking = link_->connectionStatus();
    if (!co_await std::move(asking)) throw PrintError("Device not connected");
    auto rendering = PrintUtils::getBytesForBluetooth(std::move(data), size_);
    const QByteArray bytes = co_await std::move(rendering);
    auto writing = link_->writeBytes(bytes);
    if (!co_await std::move(writing)) throw PrintError("Print not success");
}

}  // namespace tillprint
