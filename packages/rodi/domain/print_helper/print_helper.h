#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "tillprint/transport/zt_printer_factory.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/peripherals/printer_data.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/print/core/print_builders.h"

namespace rodi {

class PrinterUseCase;
class ReceiptSettingUseCase;
class PrinterConfigurationUseCase;
class ReceiptPrintCountUseCase;

// ---- the printer state holder, in the form the print jobs need ----

struct GetPrinterInitial {};
struct GetPrinterLoading {};
struct GetPrinterResult {
    std::vector<zt_core::PrinterData> printers;
    std::vector<zt_core::ReceiptSettingData> receiptSettings;
};
struct GetPrinterError {
    QString message;
};
using GetPrinterState = std::variant<GetPrinterInitial, GetPrinterLoading, GetPrinterResult, GetPrinterError>;

class GetPrinterCubit : public zt_core::Cubit<GetPrinterState> {
public:
    GetPrinterCubit(std::shared_ptr<PrinterUseCase> printers, std::shared_ptr<ReceiptSettingUseCase> settings);
    // Loading, then the stored printers and receipt settings, or an error:
    // both tables are read, one after the other, and the printers' failure
    // wins over the settings'. Gives the outcome of this load, which the
    // holder's state() no longer is once another load or a reset came after.
    QCoro::Task<GetPrinterState> getPrinters();
    // Back to nothing loaded (the store was signed out); a load still running
    // replaces it with its outcome.
    void reset() { emitState(GetPrinterInitial{}); }

private:
    std::shared_ptr<PrinterUseCase> printers_;
    std::shared_ptr<ReceiptSettingUseCase> settings_;
};

// ---- print jobs ----

struct GenericPrintResponse {
    bool success = false;
    std::optional<tillprint::ErrorType> errorType;
    std::optional<QString> message;
    // Set when printers were there but the document printed on none: the
    // screen offers to print it again.
    bool nothingPrinted = false;
    // A sale's answer per document (printOrder): the receipt always, the
    // kitchen ticket when one was given and a kitchen printer takes it. A
    // ticket counts as printed only when every kitchen printer printed its part.
    std::optional<bool> receiptPrinted;
    std::optional<bool> kotPrinted;
    // Why the document failed on its printer ("Printer out of paper", ...).
    std::optional<QString> receiptFailure;
    std::optional<QString> kotFailure;
};

// The documents a job hands to its printers.
enum class PrintDocumentKind {
    order, kot, voidKot, salesOrder, proforma, cashDeclaration, advancePayment, voidInvoice, salesSummary,
    stockLevel, cashDrawer
};

// Makes the document printer of one kind for one printer: the job's record
// (an OrderPrintData for order and salesOrder, a KotPrintData for the
// tickets, ...), the printer's options and its stored name. A kind without a
// row prints nothing on that printer; tests replace rows with documents of
// their own.
using PrintDocumentMaker = std::function<std::unique_ptr<tillprint::PrintReceiptStrategy>(
    const std::any& data, const zt_core::ReceiptSetting& options, const QString& printerName)>;
struct PrintDocumentMakers {
    std::map<PrintDocumentKind, PrintDocumentMaker> rows;
    // The process-wide table: a row for every kind, each the layout of its
    // document (the KOT titled with the printer's name when the options ask).
    static PrintDocumentMakers& shared();
};

// What a job needs besides its data; every value has its product default.
struct PrintHelperOptions {
    std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()> sessionMeta;  // the session's
    std::function<bool()> isFineDining;                                            // the session's industry
    std::shared_ptr<PrinterConfigurationUseCase> printerConfigurations;            // located
    std::shared_ptr<ReceiptPrintCountUseCase> receiptPrintCounts;                  // located
    std::optional<PrintDocumentMakers> makers;                                     // shared() when none
    tillprint::PrinterPlatform platform;
    std::shared_ptr<zt_core::TimerFactory> timers;       // the job's pauses and the printers'; Qt's
    std::shared_ptr<zt_core::TimerFactory> probeTimers;  // the reachability probe's time-out; Qt's
    std::chrono::milliseconds probeTimeout{800};
};

struct PrinterFetchResult {
    bool success = false;
    std::optional<tillprint::ErrorType> errorType;
    std::optional<QString> message;
    std::vector<std::shared_ptr<tillprint::ZTPrinter>> printers;  // in printer id order
};

// The one way screens print. Make one per job with the screen's printer
// state holder, await the job, hand its answer to PrinterErrorHelper. A job
// never throws for a printer; it fails for missing session data, an unloaded
// printer table, no usable printer, or when it printed nothing at all.
class PrintHelper {
public:
    explicit PrintHelper(GetPrinterCubit& printers, PrintHelperOptions options = {});

    // The receipt on "Receipt"/"Both" printers with its resolved print count,
    // the KOT (when given) on "Kitchen"/"Both" printers with the lines routed
    // to each; then the count is advanced and, on the sale's first print with
    // a cash line, the drawer of every non-kitchen printer opens. Succeeds
    // only when the receipt printed and so did every ticket that was due.
    QCoro::Task<GenericPrintResponse> printOrder(zt_core::OrderPrintData receipt,
                                                 std::optional<zt_core::KotPrintData> kot = std::nullopt);
    QCoro::Task<GenericPrintResponse> printKot(zt_core::KotPrintData kot);
    QCoro::Task<GenericPrintResponse> printVoidKot(zt_core::KotPrintData kot);
    QCoro::Task<GenericPrintResponse> printSalesOrder(zt_core::OrderPrintData order);
    QCoro::Task<GenericPrintResponse> printProforma(zt_core::ProformaPrintData proforma);
    QCoro::Task<GenericPrintResponse> printCashDeclaration(zt_core::CashDeclarationPrintData declaration);
    QCoro::Task<GenericPrintResponse> printSalesSummary(zt_core::SalesPaymentSummaryPrintData summary);
    QCoro::Task<GenericPrintResponse> printStockLevel(zt_core::StockLevelData stock);
    // On every printer; the drawer opens when one printed and a line is cash.
    QCoro::Task<GenericPrintResponse> printVoid(zt_core::VoidPrintData data);
    QCoro::Task<GenericPrintResponse> printAdvancePayment(zt_core::AdvancePaymentPrintData data);

    // The printers usable now: active, with a braced device record, of a
    // known connection kind, present (a network printer answers on its port
    // within the probe time-out), with their routing rule.
    QCoro::Task<PrinterFetchResult> getPrinter();

    // The key of a receipt's count: bill number, "|" and the table name when set.
    static QString receiptPrintCountKey(const zt_core::OrderPrintData& receipt);
    // The process-wide counts (tests start from a clean map).
    static void clearReceiptPrintCountsForTesting();
    // Print jobs begun and not yet ended in this process (a job runs on after
    // the screen that began it has gone, until its printers have answered).
    static int jobsInFlight();

private:
    QCoro::Task<bool> isWifiPrinterReachable(std::optional<QString> address);
    QCoro::Task<std::optional<tillprint::ZTPrinterSetting>> resolvePrinter(zt_core::PrinterData printer);
    QCoro::Task<zt_core::OrderPrintData> resolveReceiptPrintCount(zt_core::OrderPrintData receipt);
    QCoro::Task<void> updateReceiptPrintCountIfNeeded(zt_core::OrderPrintData receipt, bool printed);
    QCoro::Task<void> triggerCashDrawerIfCashOnly(std::vector<zt_core::PaymentModePrintData> payments,
                                                  std::vector<std::shared_ptr<tillprint::ZTPrinter>> printers);
    // Prints on every printer the filter takes; answers whether any printed.
    QCoro::Task<GenericPrintResponse> printOnEach(PrintDocumentKind kind, std::any data,
                                                  std::function<bool(const QString& printType)> takes,
                                                  std::vector<zt_core::PaymentModePrintData> drawerPayments = {});
    // None when the document printed, else why not.
    QCoro::Task<std::optional<QString>> printOne(tillprint::ZTPrinter& printer, PrintDocumentKind kind,
                                                 const std::any& data);
    QCoro::Task<void> pause(std::chrono::milliseconds duration);
    const PrintDocumentMakers& makers() const;

    GetPrinterCubit& printers_;
    PrintHelperOptions options_;
};

}  // namespace rodi
