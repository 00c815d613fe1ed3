/*
 * Turns a print record into paper on the store's printers. A job checks the session meta, lets
 * getPrinter load, filter and probe the stored printers, and has printOne make a layout from the
 * document table for a printer and send it. Receipts with an optional kitchen ticket take their
 * own path in printOrder; the other documents share printOnEach, which picks printers by print
 * type. Receipt counts and the number of running jobs are shared by all helpers in the process. A
 * receipt's count is settled before it prints and raised only once a printer has printed it, and
 * the cash drawer follows last.
 */
#include "rodi/domain/print_helper/print_helper.h"

#include <algorithm>

#include <QTcpSocket>

#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "tillprint/layouts/kot_print.h"
#include "tillprint/layouts/order_print.h"
#include "tillprint/layouts/proforma_print.h"
#include "tillprint/layouts/report_slips.h"
#include "tillprint/layouts/void_print.h"
#include "tillprint/transport/network_printer.h"
#include "tillprint/transport/pause.h"
#include "tillprint/transport/wifi_printer.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/extensions/settings_device_mappers.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

// Counts last known per receipt key, for the life of the process.
std::map<QString, qint64>& receiptPrintCounts() {
    // Held outside the helpers, because a helper may live for one job only while the next print of
    // the same bill still needs the count. There is no lock, so jobs are expected to share one
    // thread.
    static std::map<QString, qint64> counts;
    return counts;
}

// Jobs begun and not yet ended, in this process.
int& jobsRunning() {
    static int running = 0;
    return running;
}

// Counts a job for as long as its coroutine frame lives: it ends when the job
// returns, throws, or its frame is destroyed.
class JobInFlight {
public:
    JobInFlight() { ++jobsRunning(); }
    ~JobInFlight() { --jobsRunning(); }
    // A copy would run the destructor once more without having counted up, and the number would
    // fall below the jobs really running.
    JobInFlight(const JobInFlight&) = delete;
    JobInFlight& operator=(const JobInFlight&) = delete;
};

void printHelperLog(const QString& text) {
    zt_logging::debugConsolePrint(QStringLiteral("[PrintHelper] ") + text);
}

// "Both" passes this test and the kitchen one, so such a printer gets the receipt and the ticket.
// The comparison is exact, and an empty type passes neither.
bool isReceiptType(const QString& type) {
    return type == u"Receipt" || type == u"Both";
}
bool isKitchenType(const QString& type) {
    return type == u"Kitchen" || type == u"Both";
}

// A printer without a print type yields an empty string. It then gets no receipt and no kitchen
// ticket, but is still taken for documents that accept any type or merely refuse "Kitchen".
QString printTypeOf(const tillprint::ZTPrinter& printer) {
    return printer.device().printType.value_or(QString());
}

// The options that apply while the store has no receipt settings stored.
zt_core::ReceiptSetting builtInReceiptSetting() {
    // Options not named below keep the defaults of ReceiptSetting itself.
    zt_core::ReceiptSetting s;
    s.showCompanyName = true;
    s.showStoreName = true;
    s.showStoreAddress = true;
    s.showGSTNumber = true;
    s.showContactInfo = true;
    s.showMRP = true;
    s.productNameHeading = QStringLiteral("Item");
    s.qtyHeading = QStringLiteral("Qty");
    s.priceHeading = QStringLiteral("Amount");
    s.refundInvoiceLabel = QStringLiteral("Refund Invoice");
    s.showPrintTime = true;
    s.showBillingUser = true;
    s.printBarcodeInBottom = true;
    s.printTaxInfoOnBill = true;
    s.showQtyInReceipt = true;
    s.kotLabal = QStringLiteral("KOT");
    return s;
}

// For jobs that end before a printer was tried. Type and message are both optional: a failed load
// has only a message, a missing session only a type.
GenericPrintResponse failed(std::optional<tillprint::ErrorType> type, std::optional<QString> message = std::nullopt) {
    return GenericPrintResponse{false, type, std::move(message), false};
}

// Sets the last flag and leaves the error type empty, so the caller has the reason text to show.
GenericPrintResponse printedNothing(const QString& reason) {
    return GenericPrintResponse{false, std::nullopt, reason, true};
}

const QString kNoPrinterTakes = QStringLiteral("No printer is set up to print this document");
// Also stands in as the reason for a single printer when printOne has nothing more exact to
// report.
const QString kEveryPrintFailed = QStringLiteral("Printing failed on every printer");
const QString kNoReceiptPrinter = QStringLiteral("No receipt printer is available");

// The document printer of a record: the layout made with the record and the
// printer's options.
template <typename Layout, typename Record>
PrintDocumentMaker makerOf() {
    return [](const std::any& data, const zt_core::ReceiptSetting& options,
              const QString&) -> std::unique_ptr<tillprint::PrintReceiptStrategy> {
        // The cast copies the record out of the std::any and throws std::bad_any_cast when the
        // type differs from the one this row was made for. printOne catches that and reports a
        // failed print.
        return std::make_unique<Layout>(std::any_cast<Record>(data), options);
    };
}

}  // namespace

GetPrinterCubit::GetPrinterCubit(std::shared_ptr<PrinterUseCase> printers, std::shared_ptr<ReceiptSettingUseCase> settings)
    : Cubit(GetPrinterInitial{}), printers_(std::move(printers)), settings_(std::move(settings)) {}

QCoro::Task<GetPrinterState> GetPrinterCubit::getPrinters() {
    auto send = emitter();
    // The holder may go while the reads run (its page closed): the second
    // read and the outcome use copies, never the members, and the emitter
    // drops what comes after it is gone.
    const std::shared_ptr<PrinterUseCase> printerUse = printers_;
    // Both copies are taken before the first co_await, since members may be gone after it.
    const std::shared_ptr<ReceiptSettingUseCase> settingsUse = settings_;
    send(GetPrinterLoading{});
    auto printers = co_await printerUse->getAllPrinter();
    auto settings = co_await settingsUse->getReceiptSettingData();
    GetPrinterState outcome;
    // The printers' error is looked at first, so when both reads fail its message is the one
    // reported.
    if (const auto* error = std::get_if<zt_core::Error<std::vector<zt_core::PrinterData>>>(&printers)) {
        outcome = GetPrinterError{error->message};
    } else if (const auto* failed = std::get_if<zt_core::Error<std::vector<zt_core::ReceiptSettingData>>>(&settings)) {
        outcome = GetPrinterError{failed->message};
    } else {
        outcome = GetPrinterResult{std::get<zt_core::Result<std::vector<zt_core::PrinterData>>>(printers).data,
                                   std::get<zt_core::Result<std::vector<zt_core::ReceiptSettingData>>>(settings).data};
    }
    // The outcome goes to the listeners and is also returned, so a caller can use its own load
    // without reading the holder's state, which a later load may have replaced.
    send(outcome);
    co_return outcome;
}

PrintDocumentMakers& PrintDocumentMakers::shared() {
    // The record type in a row must be the one the matching print method puts into the std::any:
    // printVoidKot, for instance, passes a KotPrintData. The table is handed out as a changeable
    // reference, so a replaced row applies to every helper that has no table of its own.
    static PrintDocumentMakers table{{
        {PrintDocumentKind::order, makerOf<tillprint::OrderPrint, zt_core::OrderPrintData>()},
        {PrintDocumentKind::salesOrder, makerOf<tillprint::OrderPrint, zt_core::OrderPrintData>()},
        // The ticket learns the stored name of the printer that prints it.
        {PrintDocumentKind::kot,
         [](const std::any& data, const zt_core::ReceiptSetting& options,
            const QString& printerName) -> std::unique_ptr<tillprint::PrintReceiptStrategy> {
             return std::make_unique<tillprint::KotPrint>(std::any_cast<zt_core::KotPrintData>(data), options, printerName);
         }},
        {PrintDocumentKind::voidKot, makerOf<tillprint::VoidKotPrint, zt_core::KotPrintData>()},
        {PrintDocumentKind::proforma, makerOf<tillprint::ProformaPrint, zt_core::ProformaPrintData>()},
        {PrintDocumentKind::advancePayment, makerOf<tillprint::AdvancePaymentPrint, zt_core::AdvancePaymentPrintData>()},
        {PrintDocumentKind::voidInvoice, makerOf<tillprint::VoidPrint, zt_core::VoidPrintData>()},
        {PrintDocumentKind::cashDeclaration, makerOf<tillprint::CashDeclarationPrint, zt_core::CashDeclarationPrintData>()},
        {PrintDocumentKind::salesSummary, makerOf<tillprint::SalesPaymentSummaryPrint, zt_core::SalesPaymentSummaryPrintData>()},
        {PrintDocumentKind::stockLevel, makerOf<tillprint::StockLevelPrint, zt_core::StockLevelData>()},
        {PrintDocumentKind::cashDrawer,
         [](const std::any&, const zt_core::ReceiptSetting&, const QString&) -> std::unique_ptr<tillprint::PrintReceiptStrategy> {
             // The drawer needs no record, and its caller passes an empty std::any. Casting it as
             // the other rows do would throw.
             return std::make_unique<tillprint::CashDrawerPrint>();
         }},
    }};
    return table;
}

// Fills in only what the caller left unset, so each dependency can be replaced on its own.
PrintHelper::PrintHelper(GetPrinterCubit& printers, PrintHelperOptions options)
    : printers_(printers), options_(std::move(options)) {
    if (!options_.sessionMeta) {
        // Asks the session manager when a job runs, not when the helper is made, so a helper built
        // before a login sees the session that exists at print time.
        options_.sessionMeta = [] { return zt_auth::SessionManager::instance().meta(); };
    }
    if (!options_.isFineDining) {
        options_.isFineDining = [] {
            return zt_auth::SessionManager::instance().industry().industrySubType == zt_core::IndustrySubType::dedododi;
        };
    }
    if (!options_.printerConfigurations) {
        options_.printerConfigurations = zt_core::CoreDependencyInjection::inject<PrinterConfigurationUseCase>();
    }
    if (!options_.receiptPrintCounts) {
        options_.receiptPrintCounts = zt_core::CoreDependencyInjection::inject<ReceiptPrintCountUseCase>();
    }
    if (!options_.timers) options_.timers = zt_core::qtTimerFactory();
    if (!options_.probeTimers) options_.probeTimers = zt_core::qtTimerFactory();
    // Must come after the general timers are settled: the wifi transport falls back to them, and
    // would otherwise be given an empty factory.
    if (!options_.platform.wifi.timers) options_.platform.wifi.timers = options_.timers;
}

// A table given in the options replaces the shared one entirely; a kind it lacks is not looked up
// in the shared table.
const PrintDocumentMakers& PrintHelper::makers() const {
    return options_.makers ? *options_.makers : PrintDocumentMakers::shared();
}

QCoro::Task<void> PrintHelper::pause(std::chrono::milliseconds duration) {
    // Waits through the factory from the options, so replacing that factory also controls the
    // pauses between documents.
    co_await tillprint::pauseFor(options_.timers, duration);
}

// Bill " A12 " at table "T4" gives "A12|T4", and without a table just "A12". Trimming keeps stray
// spaces from starting a second count for the same receipt.
QString PrintHelper::receiptPrintCountKey(const zt_core::OrderPrintData& receipt) {
    QString key = receipt.billing.billNumber.trimmed();
    const QString table = receipt.header.tableName.trimmed();
    if (!table.isEmpty()) key += QLatin1Char('|') + table;
    return key;
}

// Empties the counts in memory only; whatever the count use case has stored stays as it is.
void PrintHelper::clearReceiptPrintCountsForTesting() {
    receiptPrintCounts().clear();
}

int PrintHelper::jobsInFlight() { return jobsRunning(); }

QCoro::Task<bool> PrintHelper::isWifiPrinterReachable(std::optional<QString> address) {
    // A missing or blank address counts as unreachable without a socket being opened.
    if (!address || address->trimmed().isEmpty()) co_return false;
    // Only the stored address is probed, and only on its printer port: the
    // port the network printer would connect on (9100 unless configured).
    const auto endpoint = tillprint::PrinterEndpoint::parse(address->trimmed(), options_.platform.wifi.port);
    if (!endpoint) co_return false;
    auto socket = std::make_unique<QTcpSocket>();
    // The wait is bounded by the probe time-out and runs on timers separate from those used for
    // printing pauses.
    const bool open = co_await tillprint::connectWithin(*socket, endpoint->host, endpoint->port, options_.probeTimeout,
                                                        options_.probeTimers);
    // Nothing was written, so the connection is dropped at once instead of being closed in order.
    // This also ends an attempt that is still pending after a time-out.
    socket->abort();
    co_return open;
}

// Turns one stored printer into a setting that can print, or into nothing when it is unusable. The
// record is taken by value because several of these checks run interleaved and each must own its
// data. One bad record leaves out that printer and not the whole job.
QCoro::Task<std::optional<tillprint::ZTPrinterSetting>> PrintHelper::resolvePrinter(zt_core::PrinterData printer) {
    try {
        // Text that is no valid JSON throws here and ends in the catch below, which logs the
        // printer's id and leaves it out.
        const auto json =
            zt_core::parseJsonTextOrThrow(printer.printerDeviceMeta.trimmed().toStdString(),
                                          QStringLiteral("A printer's device details"), QStringLiteral("PrintHelper"));
        zt_core::PrinterDevice device = zt_core::PrinterDevice::fromJson(json);
        tillprint::PrintSetting setting;
        if (printer.connectionType == u"USB") {
            setting.deviceType = tillprint::DeviceType::usb;
        } else if (printer.connectionType == u"Bluetooth") {
            setting.deviceType = tillprint::DeviceType::bluetooth;
        } else if (printer.connectionType == u"Wifi") {
            setting.deviceType = tillprint::DeviceType::wifi;
        } else {
            // The names are compared exactly, so a different spelling or case, such as "WIFI",
            // ends up here as well.
            printHelperLog(QStringLiteral("printer ") + QString::number(printer.printerID) +
                           QStringLiteral(" left out: connection type ") + printer.connectionType);
            co_return std::nullopt;
        }
        // Only the exact text "80" selects the wide paper. "58", an empty text and "80mm" all give
        // 58 mm.
        setting.printSize = printer.printSize == u"80" ? tillprint::PrintSize::mm80 : tillprint::PrintSize::mm58;
        if (setting.deviceType == tillprint::DeviceType::wifi) {
            // A network printer is proved present by connecting to it; USB and Bluetooth printers
            // must instead appear in the list of devices found.
            if (!co_await isWifiPrinterReachable(device.address)) {
                printHelperLog(QStringLiteral("printer ") + QString::number(printer.printerID) +
                               QStringLiteral(" left out: not reachable"));
                co_return std::nullopt;
            }
        } else {
            tillprint::ZTPrinterManager manager(options_.platform);
            const auto present = co_await manager.getDevices(setting);
            // The stored device must equal one of those found, as PrinterDevice defines equality.
            // A similar device in its place does not count.
            if (std::find(present.begin(), present.end(), device) == present.end()) {
                printHelperLog(QStringLiteral("printer ") + QString::number(printer.printerID) +
                               QStringLiteral(" left out: not among the %1 present").arg(present.size()));
                co_return std::nullopt;
            }
        }
        std::optional<zt_core::PrinterConfigurationData> rule;
        // An id below 1 means that no rule is assigned, so the lookup is skipped and the rule
        // stays empty.
        if (printer.printerConfigID >= 1 && options_.printerConfigurations) {
            rule = co_await options_.printerConfigurations->getPrinterConfigurationById(printer.printerConfigID);
        }
        // The printer's stored name travels with the setting, apart from the device's own details.
        co_return tillprint::ZTPrinterSetting{std::move(device), setting, std::move(rule), printer.printerName};
    } catch (const std::exception& e) {
        printHelperLog(QStringLiteral("printer ") + QString::number(printer.printerID) + QStringLiteral(" left out: ") +
                       QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

// Loads the printers anew and narrows them step by step: active, with plausible device details,
// then present. The error type tells at which step none was left, except that a failed load
// carries a message and no type.
QCoro::Task<PrinterFetchResult> PrintHelper::getPrinter() {
    // This load's own outcome: another caller's load may have started since.
    const GetPrinterState state = co_await printers_.getPrinters();
    if (const auto* error = std::get_if<GetPrinterError>(&state)) {
        co_return PrinterFetchResult{false, std::nullopt, error->message, {}};
    }
    const auto* result = std::get_if<GetPrinterResult>(&state);
    if (!result) co_return PrinterFetchResult{false, tillprint::ErrorType::noPrinterError, std::nullopt, {}};

    std::vector<zt_core::PrinterData> active;
    for (const auto& p : result->printers) {
        if (p.isActive) active.push_back(p);
    }
    // Separates a store with no active printer from one whose active printers all have unusable
    // details, which is reported further down as invalidPrinterMeta.
    if (active.empty()) co_return PrinterFetchResult{false, tillprint::ErrorType::noPrinterError, std::nullopt, {}};
    // Walked in printer id order, so a job prints the same way every time.
    std::stable_sort(active.begin(), active.end(),
                     [](const auto& a, const auto& b) { return a.printerID < b.printerID; });
    std::vector<zt_core::PrinterData> braced;
    for (const auto& p : active) {
        const QString meta = p.printerDeviceMeta.trimmed();
        // A cheap look at the outer shape only: "{}" passes, while an empty text or "[]" does not.
        // The real parsing happens in resolvePrinter.
        if (!meta.isEmpty() && meta.startsWith(QLatin1Char('{')) && meta.endsWith(QLatin1Char('}'))) braced.push_back(p);
    }
    if (braced.empty()) co_return PrinterFetchResult{false, tillprint::ErrorType::invalidPrinterMeta, std::nullopt, {}};

    // Every printer is checked at once; a switched-off one costs one time-out.
    std::vector<QCoro::Task<std::optional<tillprint::ZTPrinterSetting>>> checks;
    checks.reserve(braced.size());
    // A QCoro task starts running when it is called, so the checks overlap even though they are
    // awaited one after another below.
    for (const auto& p : braced) checks.push_back(resolvePrinter(p));
    std::vector<tillprint::ZTPrinterSetting> resolved;
    for (auto& check : checks) {
        // Awaiting in the order of the list keeps the printer id order, whichever check finishes
        // first.
        if (auto setting = co_await std::move(check)) resolved.push_back(std::move(*setting));
    }
    // Printers that exist but cannot be reached give the same error type as having none.
    // printOrder relies on this type to tell the cashier that the receipt came out nowhere.
    if (resolved.empty()) co_return PrinterFetchResult{false, tillprint::ErrorType::noPrinterError, std::nullopt, {}};

    // Only the first stored settings record is used; the built-in options apply when there is
    // none.
    const zt_core::ReceiptSetting options = result->receiptSettings.empty()
                                                ? builtInReceiptSetting()
                                                : zt_data_source::ReceiptSettingDataMapper::toSetting(result->receiptSettings.front());
    co_return PrinterFetchResult{
        true, std::nullopt, std::nullopt,
        tillprint::ZTPrinterFactory::getPrinters(resolved, options, options_.platform, options_.timers)};
}

// An empty answer means success and a text is the reason for failure, so callers test for a value
// to find the failure.
QCoro::Task<std::optional<QString>> PrintHelper::printOne(tillprint::ZTPrinter& printer, PrintDocumentKind kind,
                                                         const std::any& data) {
    // A row with an empty maker is treated like a missing one, since calling an empty
    // std::function would throw.
    const auto row = makers().rows.find(kind);
    if (row == makers().rows.end() || !row->second) {
        printHelperLog(QStringLiteral("no layout for document kind ") + QString::number(static_cast<int>(kind)));
        co_return kEveryPrintFailed;
    }
    std::unique_ptr<tillprint::PrintReceiptStrategy> strategy;
    try {
        // Each printer gets a layout of its own, made with that printer's options and name. Making
        // it may throw, for example on a record of the wrong type, and that becomes an ordinary
        // failed print.
        strategy = row->second(data, printer.receiptSetting(), printer.printerName);
    } catch (const std::exception& e) {
        printHelperLog(QStringLiteral("layout failed: ") + QString::fromUtf8(e.what()));
        co_return kEveryPrintFailed;
    }
    if (!strategy) co_return kEveryPrintFailed;
    if (co_await printer.print(*strategy)) co_return std::nullopt;
    // The printer's own reason is preferred, because printOrder compares it with the text for an
    // unconfirmed print.
    const QString reason = printer.lastFailure().isEmpty() ? kEveryPrintFailed : printer.lastFailure();
    printHelperLog(QStringLiteral("printer ") + printer.printerName + QStringLiteral(" did not print: ") + reason);
    co_return reason;
}

// Settles which print of the bill this is, before the layout shows it. The start is the larger of
// the record's number and the number in memory, and at least 1: a record saying 1 with 3
// remembered starts at 3. The count use case, if there is one, has the last word.
QCoro::Task<zt_core::OrderPrintData> PrintHelper::resolveReceiptPrintCount(zt_core::OrderPrintData receipt) {
    const QString bill = receipt.billing.billNumber.trimmed();
    // Without a bill number there is nothing to count under, so the receipt keeps the number it
    // came with.
    if (bill.isEmpty()) co_return receipt;
    const QString key = receiptPrintCountKey(receipt);
    const auto known = receiptPrintCounts().find(key);
    const qint64 start = std::max<qint64>(receipt.numReceiptPrints, known == receiptPrintCounts().end() ? 1 : known->second);
    qint64 count = start;
    if (options_.receiptPrintCounts) count = co_await options_.receiptPrintCounts->getCurrentCount(start, bill);
    // Remembered as the count of the print now due, not of one already done. If the print fails,
    // the number in memory does not move on.
    receiptPrintCounts()[key] = count;
    receipt.numReceiptPrints = static_cast<int>(count);
    co_return receipt;
}

// Moves the count on after a receipt came out. A failed print or a blank bill number changes
// nothing.
QCoro::Task<void> PrintHelper::updateReceiptPrintCountIfNeeded(zt_core::OrderPrintData receipt, bool printed) {
    const QString bill = receipt.billing.billNumber.trimmed();
    if (!printed || bill.isEmpty()) co_return;
    const qint64 n = receipt.numReceiptPrints;
    // Memory is updated before the store is awaited, so a job starting meanwhile already sees the
    // new number. After print 1 the map holds 2, while the use case is told the number just
    // printed, 1.
    receiptPrintCounts()[receiptPrintCountKey(receipt)] = n + 1;
    if (options_.receiptPrintCounts) co_await options_.receiptPrintCounts->markPrinted(bill, n);
}

// One cash payment is enough, even among others: a bill paid partly by card still opens the
// drawer. Payments and printers are held by value so that they outlive the waits.
QCoro::Task<void> PrintHelper::triggerCashDrawerIfCashOnly(std::vector<zt_core::PaymentModePrintData> payments,
                                                           std::vector<std::shared_ptr<tillprint::ZTPrinter>> printers) {
    const bool cash = std::any_of(payments.begin(), payments.end(),
                                  [](const auto& p) { return p.paymentType.toUpper() == u"PAYMENT_CASH"; });
    if (!cash) co_return;
    for (const auto& printer : printers) {
        // Only pure kitchen printers are passed over. "Both", "Receipt" and printers without a
        // type each get the drawer command.
        if (printTypeOf(*printer) == u"Kitchen") continue;
        // printOne guards the making of the layout but not the sending, so an exception from the
        // printer is caught here. The document is already printed by now, and a drawer that stays
        // shut must not change the job's answer.
        try {
            if (const auto failure = co_await printOne(*printer, PrintDocumentKind::cashDrawer, std::any())) {
                printHelperLog(QStringLiteral("Failed to trigger cash drawer: ") + *failure);
            }
        } catch (const std::exception& e) {
            printHelperLog(QStringLiteral("Failed to trigger cash drawer: ") + QString::fromUtf8(e.what()));
        }
    }
}

// Prints the receipt on every receipt printer and the ticket, if given, on every kitchen printer,
// in one walk over the printers. The arguments are owned by this coroutine, because the job goes
// on long after the call.
QCoro::Task<GenericPrintResponse> PrintHelper::printOrder(zt_core::OrderPrintData receipt,
                                                          std::optional<zt_core::KotPrintData> kot) {
    const JobInFlight counted;
    printHelperLog(QStringLiteral("printOrder triggered for bill: ") + receipt.billing.billNumber +
                   QStringLiteral(", print count: ") + QString::number(receipt.numReceiptPrints));
    if (!co_await options_.sessionMeta()) {
        printHelperLog(QStringLiteral("printOrder failed: sessionMeta is null"));
        co_return failed(tillprint::ErrorType::sessionError);
    }
    const PrinterFetchResult fetched = co_await getPrinter();
    printHelperLog(QStringLiteral("printOrder: fetched printers status=") +
                   (fetched.success ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", count=") +
                   QString::number(fetched.printers.size()));
    if (!fetched.success) {
        GenericPrintResponse answer = failed(fetched.errorType, fetched.message);
        // No printer could be reached: the receipt came out nowhere, and the
        // cashier may ask for it again once the printer is back.
        if (fetched.errorType == tillprint::ErrorType::noPrinterError) {
            answer.nothingPrinted = true;
            answer.receiptPrinted = false;
            answer.receiptFailure = kNoReceiptPrinter;
        }
        co_return answer;
    }

    // Done only once printers are found, so a job that ends earlier leaves the count alone.
    receipt = co_await resolveReceiptPrintCount(std::move(receipt));
    bool printed = false;
    std::optional<QString> receiptFailure;
    bool kotDue = false;
    std::optional<QString> kotFailure;
    for (std::size_t i = 0; i < fetched.printers.size(); ++i) {
        tillprint::ZTPrinter& printer = *fetched.printers[i];
        const QString type = printTypeOf(printer);
        if (isReceiptType(type)) {
            if (const auto failure = co_await printOne(printer, PrintDocumentKind::order, receipt)) {
                // Kept in case no receipt printer succeeds; the last reason wins. As soon as one
                // receipt is out, these failures no longer affect the answer.
                receiptFailure = failure;
            } else {
                printed = true;
            }
        }
        if (!isKitchenType(type) || !kot) continue;
        // Every kitchen printer prints its share, in fine dining too: ending
        // the job at the first one left the later printers without paper.
        if (type == u"Both") co_await pause(std::chrono::seconds(1));
        // Set before printing, so a ticket that fails still counts as one that was owed.
        kotDue = true;
        // Each share is cut from the full ticket with this printer's own rule, never from the
        // share of the printer before it.
        const auto share = kot->copyWith(KotItemFilter::createProductList(kot->items, printer.printerConfiguration));
        // A single failed share marks the ticket as failed, even when other kitchen printers
        // printed theirs, because the items on it may be missing from the kitchen.
        if (const auto failure = co_await printOne(printer, PrintDocumentKind::kot, share)) kotFailure = failure;
        // The pause follows a ticket only when another printer comes next, so the last one does
        // not delay the answer.
        if (i + 1 < fetched.printers.size()) co_await pause(std::chrono::seconds(1));
    }
    // A reprint of a past sale would otherwise open the drawer again.
    const bool firstPrint = receipt.numReceiptPrints <= 1;
    // The receipt is passed as a copy, so its number still tells which print this was. Print 1 may
    // open the drawer, print 2 does not.
    co_await updateReceiptPrintCountIfNeeded(receipt, printed);
    if (printed && firstPrint) co_await triggerCashDrawerIfCashOnly(receipt.payments, fetched.printers);

    // Each document answers for itself: a printed ticket does not make up
    // for a receipt that came out nowhere, nor the other way round.
    GenericPrintResponse answer;
    answer.receiptPrinted = printed;
    if (!printed) answer.receiptFailure = receiptFailure.value_or(kNoReceiptPrinter);
    // With no ticket given, or no kitchen printer to take it, the ticket fields keep their
    // defaults and success rests on the receipt alone.
    if (kotDue) {
        answer.kotPrinted = !kotFailure;
        answer.kotFailure = kotFailure;
    }
    // One receipt on paper is enough, but no kitchen share may have failed. A receipt without a
    // ticket owed is therefore a full success.
    answer.success = printed && !kotFailure;
    answer.nothingPrinted = !printed;
    // A document the printer did not confirm may be on the paper: its
    // reason alone says so, never that it was not printed.
    const auto notPrinted = [](const QString& prefix, const QString& reason) {
        // An ordinary reason gets the prefix, as in "Receipt not printed: No receipt printer is
        // available".
        return reason == QLatin1String(tillprint::kPrintNotConfirmed) ? reason : prefix + reason;
    };
    if (!printed) {
        // The failure text can be read without a check, since it was filled above whenever no
        // receipt was printed. If both documents failed, the message speaks of the receipt.
        answer.message = notPrinted(QStringLiteral("Receipt not printed: "), *answer.receiptFailure);
    } else if (kotFailure) {
        answer.message = notPrinted(QStringLiteral("Kitchen ticket not printed: "), *kotFailure);
    }
    // Success is false only when the receipt or the ticket failed, and either case has set the
    // message read here.
    if (!answer.success) printHelperLog(QStringLiteral("printOrder: ") + *answer.message);
    co_return answer;
}

// Prints one document on each printer whose print type the given test accepts. One printed copy
// makes the job a success; failures on other printers appear only in the log.
QCoro::Task<GenericPrintResponse> PrintHelper::printOnEach(PrintDocumentKind kind, std::any data,
                                                           std::function<bool(const QString&)> takes,
                                                           std::vector<zt_core::PaymentModePrintData> drawerPayments) {
    const JobInFlight counted;
    if (!co_await options_.sessionMeta()) co_return failed(tillprint::ErrorType::sessionError);
    const PrinterFetchResult fetched = co_await getPrinter();
    if (!fetched.success) co_return failed(fetched.errorType, fetched.message);
    bool any = false;
    bool printed = false;
    for (const auto& printer : fetched.printers) {
        if (!takes(printTypeOf(*printer))) continue;
        any = true;
        std::any share = data;
        if (kind == PrintDocumentKind::kot || kind == PrintDocumentKind::voidKot) {
            // Read by reference, so the whole ticket stays in data and each printer's share is cut
            // from it afresh. The cast relies on both ticket kinds being started with a
            // KotPrintData.
            const auto& ticket = std::any_cast<const zt_core::KotPrintData&>(data);
            share = ticket.copyWith(KotItemFilter::createProductList(ticket.items, printer->printerConfiguration));
        }
        if (!co_await printOne(*printer, kind, share)) printed = true;
    }
    // The drawer opens only after the document is out, and only for callers that hand over
    // payments. It goes to all fetched printers, not just those the test accepted.
    if (printed && !drawerPayments.empty()) co_await triggerCashDrawerIfCashOnly(drawerPayments, fetched.printers);
    // A job that put nothing on paper says so, so the cashier can print again.
    if (!any) co_return printedNothing(kNoPrinterTakes);
    // Here at least one printer was tried, unlike the case above where none takes this kind of
    // document.
    if (!printed) co_return printedNothing(kEveryPrintFailed);
    co_return GenericPrintResponse{true, std::nullopt, std::nullopt, false};
}

QCoro::Task<GenericPrintResponse> PrintHelper::printKot(zt_core::KotPrintData kot) {
    // No coroutine itself: it moves the record into the task of printOnEach, which owns it until
    // the job ends.
    return printOnEach(PrintDocumentKind::kot, std::move(kot), isKitchenType);
}

QCoro::Task<GenericPrintResponse> PrintHelper::printVoidKot(zt_core::KotPrintData kot) {
    return printOnEach(PrintDocumentKind::voidKot, std::move(kot), isKitchenType);
}

QCoro::Task<GenericPrintResponse> PrintHelper::printSalesOrder(zt_core::OrderPrintData order) {
    // Stricter than the cash declaration's test: a printer without a print type is not taken here.
    return printOnEach(PrintDocumentKind::salesOrder, std::move(order), isReceiptType);
}

QCoro::Task<GenericPrintResponse> PrintHelper::printProforma(zt_core::ProformaPrintData proforma) {
    // Goes to every usable printer, kitchen ones included.
    return printOnEach(PrintDocumentKind::proforma, std::move(proforma), [](const QString&) { return true; });
}

QCoro::Task<GenericPrintResponse> PrintHelper::printCashDeclaration(zt_core::CashDeclarationPrintData declaration) {
    // Refuses only pure kitchen printers, so one without a print type still prints the slip.
    return printOnEach(PrintDocumentKind::cashDeclaration, std::move(declaration),
                       [](const QString& type) { return type != u"Kitchen"; });
}

QCoro::Task<GenericPrintResponse> PrintHelper::printSalesSummary(zt_core::SalesPaymentSummaryPrintData summary) {
    return printOnEach(PrintDocumentKind::salesSummary, std::move(summary), [](const QString&) { return true; });
}

QCoro::Task<GenericPrintResponse> PrintHelper::printStockLevel(zt_core::StockLevelData stock) {
    return printOnEach(PrintDocumentKind::stockLevel, std::move(stock), [](const QString&) { return true; });
}

QCoro::Task<GenericPrintResponse> PrintHelper::printVoid(zt_core::VoidPrintData data) {
    // Copied out before the record is moved away below; reading the payments from it afterwards
    // would find it emptied.
    auto payments = data.payments;
    // The payments let a void that includes cash open the drawer. No print count is consulted on
    // this path, so a repeated print opens it again.
    return printOnEach(PrintDocumentKind::voidInvoice, std::move(data), [](const QString&) { return true; },
                       std::move(payments));
}

QCoro::Task<GenericPrintResponse> PrintHelper::printAdvancePayment(zt_core::AdvancePaymentPrintData data) {
    // Taken first for the same reason as in printVoid: the record is moved in the very call that
    // also needs its payments.
    auto payments = data.payments;
    return printOnEach(PrintDocumentKind::advancePayment, std::move(data), [](const QString&) { return true; },
                       std::move(payments));
}

}  // namespace rodi
