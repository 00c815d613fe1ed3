#pragma once

#include <any>
#include <memory>

#include "tillprint/transport/bluetooth_printer.h"
#include "tillprint/transport/pos_printer.h"
#include "tillprint/transport/raw_print_queue.h"
#include "tillprint/transport/wifi_printer.h"
#include "zt_core/models/peripherals/printer_data.h"
#include "zt_core/models/peripherals/receipt_setting.h"

namespace tillprint {

// A slip layout: builds its document and sends it to the given, connected
// printer. Declared beside the printer it runs on; the layouts implement it.
class PrintReceiptStrategy {
public:
    virtual ~PrintReceiptStrategy() = default;
    virtual QCoro::Task<void> print(PosPrinter& printer) = 0;
};

// The paper size and connection of one configured printer.
struct PrintSetting {
    PrintSize printSize = PrintSize::mm80;
    DeviceType deviceType = DeviceType::wifi;
};

// The platform facilities the printers are made over; tests give fakes.
struct PrinterPlatform {
    std::shared_ptr<RawPrintQueue> rawQueue;          // default: the system's
    std::shared_ptr<BluetoothLink> bluetooth;         // default: the system's
    WifiPrinterOptions wifi;                          // timers and address source of network printers
};

struct PrintManager {
    // A new printer object for the setting's device type and paper size; a
    // network printer starts as not the job's only printer. Never fails.
    static std::shared_ptr<PosPrinter> getPrinter(const PrintSetting& setting, PrinterPlatform platform = {});
};

// One configured printer of a print job.
class ZTPrinter {
public:
    ZTPrinter(zt_core::ReceiptSetting receiptSetting, zt_core::PrinterDevice device, std::shared_ptr<PosPrinter> printer,
              bool isOnlyPrinter, std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory());

    const zt_core::ReceiptSetting& receiptSetting() const { return receiptSetting_; }
    const zt_core::PrinterDevice& device() const { return device_; }
    PosPrinter& printer() const { return *printer_; }
    bool isOnlyPrinter() const { return isOnlyPrinter_; }
    // The job's print data, as the print service hands it on.
    std::any printData;
    // The kitchen-ticket routing rule; none takes every line.
    std::optional<zt_core::PrinterConfigurationData> printerConfiguration;
    // The printer's name as stored by the settings (a ticket may carry it).
    QString printerName;

    // Connects, runs the strategy and disconnects: at once for the job's
    // only network printer, else after 500 ms. False when connecting or the
    // strategy failed (the failure goes to the developer log).
    QCoro::Task<bool> print(PrintReceiptStrategy& strategy);
    // Why the last print or test print answered false ("Printer out of
    // paper", ...); empty after one that succeeded.
    const QString& lastFailure() const { return lastFailure_; }
    // One plain font A line with a cut, straight to the printer; answers true
    // 500 ms after it was sent.
    QCoro::Task<bool> testPrint(QString text);

private:
    zt_core::ReceiptSetting receiptSetting_;
    zt_core::PrinterDevice device_;
    std::shared_ptr<PosPrinter> printer_;
    bool isOnlyPrinter_;
    std::shared_ptr<zt_core::TimerFactory> timers_;
    QString lastFailure_;
};

}  // namespace tillprint
