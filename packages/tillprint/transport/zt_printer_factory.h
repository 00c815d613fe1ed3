#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "tillprint/transport/zt_printer.h"

namespace tillprint {

// A stored printer that passed resolution: its device, how it is reached and
// its kitchen-ticket routing rule (none: every line).
struct ZTPrinterSetting {
    zt_core::PrinterDevice device;
    PrintSetting printSetting;
    std::optional<zt_core::PrinterConfigurationData> printerConfiguration;
    QString printerName;  // as stored
};

// Lists the devices of one connection kind that are present now.
class ZTPrinterManager {
public:
    explicit ZTPrinterManager(PrinterPlatform platform = {}) : platform_(std::move(platform)) {}
    // The paired Bluetooth devices (none while Bluetooth is off), the system's
    // printers, or the network printers of the local /24.
    QCoro::Task<std::vector<zt_core::PrinterDevice>> getDevices(PrintSetting setting);

private:
    PrinterPlatform platform_;
};

// Makes the configured printers of one print job.
struct ZTPrinterFactory {
    // One printer per setting, in order, each over a new transport; a job of
    // exactly one printer marks it the only one (a sole network printer skips
    // its longer pauses).
    static std::vector<std::shared_ptr<ZTPrinter>> getPrinters(
        const std::vector<ZTPrinterSetting>& settings, const zt_core::ReceiptSetting& options,
        PrinterPlatform platform = {}, std::shared_ptr<zt_core::TimerFactory> timers = {});
    static std::shared_ptr<ZTPrinter> getPrinter(const ZTPrinterSetting& setting,
                                                 const zt_core::ReceiptSetting& options,
                                                 std::optional<zt_core::PrinterConfigurationData> rule,
                                                 bool isOnlyPrinter = false, PrinterPlatform platform = {},
                                                 std::shared_ptr<zt_core::TimerFactory> timers = {});
};

}  // namespace tillprint
