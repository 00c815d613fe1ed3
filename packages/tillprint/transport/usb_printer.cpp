/*
 * Prints documents to an installed printer through a RawPrintQueue. connect stores the chosen
 * printer's name, and print renders the document for the paper size and hands the bytes to the
 * queue under that name.
 */
#include "tillprint/transport/usb_printer.h"

#include "tillprint/render/print_utils.h"

namespace tillprint {

WindowsUsbPrinter::WindowsUsbPrinter(PrintSize size, std::shared_ptr<RawPrintQueue> queue)
    : size_(size), queue_(std::move(queue)) {}

QCoro::Task<std::vector<zt_core::PrinterDevice>> WindowsUsbPrinter::getDevices() {
    auto listing = queue_->printers();
    const auto printers = co_await std::move(listing);
    std::vector<zt_core::PrinterDevice> out;
    for (const auto& printer : printers) {
        zt_core::PrinterDevice device;
        device.name = printer.name;
        // The queue's model travels in vendorId, and connect reads it back from there.
        device.vendorId = printer.model;
        out.push_back(device);
    }
    co_return out;
}

QCoro::Task<bool> WindowsUsbPrinter::connect(zt_core::PrinterDevice device) {
    auto opening = queue_->open(device.name);
    const bool opened = co_await std::move(opening);
    // Set only after the queue has answered, so until then a print still goes to the printer
    // chosen before.
    printer_ = Connected{device.name, device.vendorId.value_or(QString()), true};
    co_return opened;
}

QCoro::Task<bool> WindowsUsbPrinter::disconnect() { co_return false; }

QCoro::Task<void> WindowsUsbPrinter::print(PrintData data) {
    if (!printer_) throw PrintError("Please connect printer");
    auto rendering = PrintUtils::getBytesForUsb(std::move(data), size_);
    const QByteArray bytes = co_await std::move(rendering);
    // A failure of the queue reaches the caller unchanged.
    auto sending = queue_->sendRaw(printer_->name, bytes);
    co_await std::move(sending);
}

}  // namespace tillprint
