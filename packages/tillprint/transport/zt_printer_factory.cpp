#include "tillprint/transport/zt_printer_factory.h"

namespace tillprint {

QCoro::Task<std::vector<zt_core::PrinterDevice>> ZTPrinterManager::getDevices(PrintSetting setting) {
    auto printer = PrintManager::getPrinter(setting, platform_);
    auto listing = printer->getDevices();
    co_return co_await std::move(listing);
}

std::vector<std::shared_ptr<ZTPrinter>> ZTPrinterFactory::getPrinters(const std::vector<ZTPrinterSetting>& settings,
                                                                      const zt_core::ReceiptSetting& options,
                                                                      PrinterPlatform platform,
                                                                      std::shared_ptr<zt_core::TimerFactory> timers) {
    std::vector<std::shared_ptr<ZTPrinter>> out;
    out.reserve(settings.size());
    const bool only = settings.size() == 1;
    for (const auto& setting : settings) {
        out.push_back(getPrinter(setting, options, setting.printerConfiguration, only, platform, timers));
    }
    return out;
}

std::shared_ptr<ZTPrinter> ZTPrinterFactory::getPrinter(const ZTPrinterSetting& setting,
                                                        const zt_core::ReceiptSetting& options,
                                                        std::optional<zt_core::PrinterConfigurationData> rule,
                                                        bool isOnlyPrinter, PrinterPlatform platform,
                                                        std::shared_ptr<zt_core::TimerFactory> timers) {
    auto printer = std::make_shared<ZTPrinter>(options, setting.device, PrintManager::getPrinter(setting.printSetting, platform),
                                               isOnlyPrinter, std::move(timers));
    printer->printerConfiguration = std::move(rule);
    printer->printerName = setting.printerName;
    return printer;
}

}  // namespace tillprint
