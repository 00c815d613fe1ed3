#include "tillprint/transport/zt_printer.h"

#include <exception>

#include "tillprint/transport/pause.h"
#include "tillprint/transport/usb_printer.h"
#include "zt_logging/console/developer_console.h"

namespace tillprint {

std::shared_ptr<PosPrinter> PrintManager::getPrinter(const PrintSetting& setting, PrinterPlatform platform) {
    switch (setting.deviceType) {
        case DeviceType::bluetooth:
            return std::make_shared<BluetoothPrinter>(
                setting.printSize, platform.bluetooth ? platform.bluetooth : systemBluetoothLink());
        case DeviceType::usb:
            return std::make_shared<WindowsUsbPrinter>(
                setting.printSize, platform.rawQueue ? platform.rawQueue : systemRawPrintQueue());
        case DeviceType::wifi:
            break;
    }
    auto printer = std::make_shared<WifiPrinter>(setting.printSize, platform.wifi);
    printer->isOnlyPrinter = false;
    return printer;
}

ZTPrinter::ZTPrinter(zt_core::ReceiptSetting receiptSetting, zt_core::PrinterDevice device,
                     std::shared_ptr<PosPrinter> printer, bool isOnlyPrinter,
                     std::shared_ptr<zt_core::TimerFactory> timers)
    : receiptSetting_(std::move(receiptSetting)),
      device_(std::move(device)),
      printer_(std::move(printer)),
      isOnlyPrinter_(isOnlyPrinter),
      timers_(timers ? std::move(timers) : zt_core::qtTimerFactory()) {}

QCoro::Task<bool> ZTPrinter::print(PrintReceiptStrategy& strategy) {
    auto* wifi = dynamic_cast<WifiPrinter*>(printer_.get());
    if (wifi) wifi->isOnlyPrinter = isOnlyPrinter_;
    lastFailure_.clear();
    std::exception_ptr failure;
    try {
        auto connecting = printer_->connect(device_);
        if (!co_await std::move(connecting)) {
            lastFailure_ = QStringLiteral("Could not connect to the printer");
            co_return false;
        }
        auto printing = strategy.print(*printer_);
        co_await std::move(printing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            lastFailure_ = QString::fromUtf8(e.what());
        } catch (...) {
            lastFailure_ = QStringLiteral("Printing failed");
        }
        zt_logging::developerLog({QStringLiteral("ZTPrinter print error: ") + zt_logging::describeException(failure),
                                  QString(), 1000, zt_logging::describeException(failure),
                                  zt_logging::currentStackTrace()});
        auto disconnecting = printer_->disconnect();
        co_await std::move(disconnecting);
        co_return false;
    }
    if (!(wifi && isOnlyPrinter_)) {
        auto pausing = pauseFor(timers_, std::chrono::milliseconds(500));
        co_await std::move(pausing);
    }
    auto disconnecting = printer_->disconnect();
    co_await std::move(disconnecting);
    co_return true;
}

QCoro::Task<bool> ZTPrinter::testPrint(QString text) {
    const QString kind = dynamic_cast<WifiPrinter*>(printer_.get())       ? QStringLiteral("WifiPrinter")
                         : dynamic_cast<BluetoothPrinter*>(printer_.get()) ? QStringLiteral("BluetoothPrinter")
                                                                           : QStringLiteral("WindowsUsbPrinter");
    zt_logging::developerLog({QStringLiteral("Log Printer: ") + kind + QLatin1Char(' ') + device_.name +
                                  QLatin1Char(' ') + device_.address.value_or(QString()),
                              QString(), 0, std::nullopt, std::nullopt});
    lastFailure_.clear();
    try {
        auto connecting = printer_->connect(device_);
        if (!co_await std::move(connecting)) {
            lastFailure_ = QStringLiteral("Could not connect to the printer");
            co_return false;
        }
    } catch (const std::exception& e) {
        lastFailure_ = QString::fromUtf8(e.what());
        co_return false;
    }
    bool printed = true;
    try {
        PrintData data;
        data.sections.push_back(PrintText{text, PrintStyles::plainFontA()});
        data.cutPaper = true;
        auto printing = printer_->print(std::move(data));
        co_await std::move(printing);
    } catch (const std::exception& e) {
        lastFailure_ = QString::fromUtf8(e.what());
        printed = false;
    }
    if (!printed) {
        auto disconnecting = printer_->disconnect();
        co_await std::move(disconnecting);
        co_return false;
    }
    auto pausing = pauseFor(timers_, std::chrono::milliseconds(500));
    co_await std::move(pausing);
    auto disconnecting = printer_->disconnect();
    co_await std::move(disconnecting);
    co_return true;
}

}  // namespace tillprint
