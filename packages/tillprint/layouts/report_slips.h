#pragma once

#include "tillprint/layouts/common_print_text_helper.h"
#include "tillprint/transport/zt_printer.h"

namespace tillprint {

// The cash declaration of a day or shift, or the till-management slip of
// money added to or withdrawn from the drawer.
class CashDeclarationPrint : public PrintReceiptStrategy {
public:
    CashDeclarationPrint(zt_core::CashDeclarationPrintData data, zt_core::ReceiptSetting setting,
                         zt_core::DevicePlatform platform = zt_core::DevicePlatform::current());
    QCoro::Task<PrintData> buildDocument();
    QCoro::Task<void> print(PosPrinter& printer) override;

private:
    zt_core::CashDeclarationPrintData data_;
    zt_core::ReceiptSetting setting_;
    zt_core::DevicePlatform platform_;
};

// Sales and payment totals of a date range; no footer.
class SalesPaymentSummaryPrint : public PrintReceiptStrategy {
public:
    SalesPaymentSummaryPrint(zt_core::SalesPaymentSummaryPrintData data, zt_core::ReceiptSetting setting);
    PrintData buildDocument() const;
    QCoro::Task<void> print(PosPrinter& printer) override;

private:
    zt_core::SalesPaymentSummaryPrintData data_;
    zt_core::ReceiptSetting setting_;
};

// The stock list with its item count and value; no footer.
class StockLevelPrint : public PrintReceiptStrategy {
public:
    StockLevelPrint(zt_core::StockLevelData data, zt_core::ReceiptSetting setting);
    // Throws std::invalid_argument for an item whose quantity is not a number.
    PrintData buildDocument() const;
    QCoro::Task<void> print(PosPrinter& printer) override;

private:
    zt_core::StockLevelData data_;
    zt_core::ReceiptSetting setting_;
};

// Pulses the drawer on connector pin 2: ESC p 0 50 250, then only the
// closing feed, no cut.
class EscPosCashDrawerStrategy {
public:
    explicit EscPosCashDrawerStrategy(PosPrinter& printer) : printer_(printer) {}
    static PrintData drawerDocument();
    QCoro::Task<void> openDrawer();

private:
    PosPrinter& printer_;
};

// Prints nothing, opens the drawer; a failure is logged and passed on.
class CashDrawerPrint : public PrintReceiptStrategy {
public:
    QCoro::Task<void> print(PosPrinter& printer) override;
};

}  // namespace tillprint
