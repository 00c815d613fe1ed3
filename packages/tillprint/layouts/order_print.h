#pragma once

#include "tillprint/layouts/common_print_text_helper.h"
#include "tillprint/transport/zt_printer.h"

namespace tillprint {

// The customer receipt of a sale: the tax invoice, its reprints, and the
// sales orders and booking summaries that share its layout.
class OrderPrint : public PrintReceiptStrategy {
public:
    OrderPrint(zt_core::OrderPrintData data, zt_core::ReceiptSetting setting,
               zt_core::DevicePlatform platform = zt_core::DevicePlatform::current());
    QCoro::Task<PrintData> buildDocument();
    QCoro::Task<void> print(PosPrinter& printer) override;

    // A sales order or booking summary: its own title, never "Invoice No.".
    static bool isSalesDocument(const zt_core::OrderPrintData& data);
    // The printed title: the setting's heading unless a sales document, and
    // "Duplicate(n)" before it from the second print on.
    static QString titleOf(const zt_core::OrderPrintData& data, const zt_core::ReceiptSetting& setting);

private:
    zt_core::OrderPrintData data_;
    zt_core::ReceiptSetting setting_;
    zt_core::DevicePlatform platform_;
};

}  // namespace tillprint
