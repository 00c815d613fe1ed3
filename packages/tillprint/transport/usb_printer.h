#pragma once

#include <memory>
#include <optional>

#include "tillprint/transport/pos_printer.h"
#include "tillprint/transport/raw_print_queue.h"

namespace tillprint {

// A printer installed in the system (USB receipt printers), printed to raw
// by its queue name. Once connected it keeps the printer for good.
class WindowsUsbPrinter : public PosPrinter {
public:
    explicit WindowsUsbPrinter(PrintSize size, std::shared_ptr<RawPrintQueue> queue = systemRawPrintQueue());

    QCoro::Task<std::vector<zt_core::PrinterDevice>> getDevices() override;
    // Answers whether the queue opened, and keeps the printer whatever the answer.
    QCoro::Task<bool> connect(zt_core::PrinterDevice device) override;
    // Keeps the printer; answers false.
    QCoro::Task<bool> disconnect() override;
    // Throws PrintError("Please connect printer") before the first connect.
    QCoro::Task<void> print(PrintData data) override;
    PrintSize paperSize() const override { return size_; }

private:
    struct Connected {
        QString name;
        QString model;
        bool available = true;
    };
    PrintSize size_;
    std::shared_ptr<RawPrintQueue> queue_;
    std::optional<Connected> printer_;
};

}  // namespace tillprint
