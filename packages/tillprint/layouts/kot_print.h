#pragma once

#include "tillprint/layouts/common_print_text_helper.h"
#include "tillprint/transport/zt_printer.h"
#include "zt_core/print/core/print_builders.h"

namespace tillprint {

// The kitchen order ticket: items, quantities, add-ons and notes, no prices.
class KotPrint : public PrintReceiptStrategy {
public:
    // `printerName` is the stored name of the printer that prints the ticket,
    // its title when the setting asks for it.
    KotPrint(zt_core::KotPrintData data, zt_core::ReceiptSetting setting, QString printerName = QString());
    PrintData buildDocument() const;
    QCoro::Task<void> print(PosPrinter& printer) override;

    QString title() const;

private:
    zt_core::KotPrintData data_;
    zt_core::ReceiptSetting setting_;
    QString printerName_;
};

// The ticket that tells the kitchen to stop what was taken off a table order.
class VoidKotPrint : public PrintReceiptStrategy {
public:
    VoidKotPrint(zt_core::KotPrintData data, zt_core::ReceiptSetting setting);
    PrintData buildDocument() const;
    QCoro::Task<void> print(PosPrinter& printer) override;

private:
    zt_core::KotPrintData data_;
    zt_core::ReceiptSetting setting_;
};

}  // namespace tillprint
