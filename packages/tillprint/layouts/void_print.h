#pragma once

#include "tillprint/layouts/common_print_text_helper.h"
#include "tillprint/transport/zt_printer.h"
#include "zt_core/print/core/print_builders.h"

namespace tillprint {

// The refund slip of a voided or refunded sale: what went back, how, to whom.
class VoidPrint : public PrintReceiptStrategy {
public:
    VoidPrint(zt_core::VoidPrintData data, zt_core::ReceiptSetting setting);
    // Throws std::invalid_argument for an item whose quantity is not a number.
    QCoro::Task<PrintData> buildDocument();
    QCoro::Task<void> print(PosPrinter& printer) override;

private:
    zt_core::VoidPrintData data_;
    zt_core::ReceiptSetting setting_;
};

}  // namespace tillprint
