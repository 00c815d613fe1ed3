#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <qcoro/qcorotask.h>

#include "tillprint/document/print_data.h"
#include "zt_core/models/peripherals/printer_device.h"

namespace tillprint {

// A print that failed; what() is the short message callers show
// ("Device not connected", "Please connect printer", "Print not success").
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One printer of one kind, made for one paper size: every document it
// prints is rendered for that size.
class PosPrinter {
public:
    virtual ~PosPrinter() = default;
    virtual QCoro::Task<std::vector<zt_core::PrinterDevice>> getDevices() = 0;
    virtual QCoro::Task<bool> connect(zt_core::PrinterDevice device) = 0;
    // Callers ignore the answer.
    virtual QCoro::Task<bool> disconnect() = 0;
    // Throws PrintError (or the rendering's error) when nothing was printed.
    virtual QCoro::Task<void> print(PrintData data) = 0;
    virtual PrintSize paperSize() const = 0;
};

}  // namespace tillprint
