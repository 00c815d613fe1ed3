#pragma once

#include "tillprint/layouts/common_print_text_helper.h"
#include "tillprint/transport/zt_printer.h"
#include "zt_core/print/core/print_builders.h"

namespace tillprint {

// The proforma invoice printed from a cart before payment, or again from the
// stored proforma.
class ProformaPrint : public PrintReceiptStrategy {
public:
    ProformaPrint(zt_core::ProformaPrintData data, zt_core::ReceiptSetting setting,
                  zt_core::DevicePlatform platform = zt_core::DevicePlatform::current());
    QCoro::Task<PrintData> buildDocument();
    QCoro::Task<void> print(PosPrinter& printer) override;

private:
    zt_core::ProformaPrintData data_;
    zt_core::ReceiptSetting setting_;
    zt_core::DevicePlatform platform_;
};

// The slip of an advance payment left as a credit note: no logo, codes or
// footer.
class AdvancePaymentPrint : public PrintReceiptStrategy {
public:
    AdvancePaymentPrint(zt_core::AdvancePaymentPrintData data, zt_core::ReceiptSetting setting);
    PrintData buildDocument() const;
    QCoro::Task<void> print(PosPrinter& printer) override;

private:
    zt_core::AdvancePaymentPrintData data_;
    zt_core::ReceiptSetting setting_;
};

}  // namespace tillprint
