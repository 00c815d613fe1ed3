/*
 * Builds the cash declaration, the sales and payment summary and the stock list, and also sends
 * the pulse that opens the cash drawer. The three reports turn their stored data into sections in
 * paper order and pass one finished document to the printer. Only the cash declaration awaits
 * something while building, its footer, so its print goes through the shared build-then-print
 * helper while the others build first and then print. The drawer command travels the same printer
 * path as a document that holds nothing but raw bytes.
 */
#include "tillprint/layouts/report_slips.h"

#include <exception>

#include "tillprint/layouts/layout_support.h"
#include "zt_core/utils/number_text.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"

namespace tillprint {

namespace {

// Sets only the two column widths and leaves the other options at their defaults. The pairs used
// below, 8 and 4 or 9 and 3, both add up to 12.
KeyValueOptions widths(int key, int value) {
    KeyValueOptions options;
    options.keyWidth = key;
    options.valueWidth = value;
    return options;
}

QString money2(double value) { return CommonPrintTextHelper::money(value); }

}  // namespace

CashDeclarationPrint::CashDeclarationPrint(zt_core::CashDeclarationPrintData data, zt_core::ReceiptSetting setting,
                                           zt_core::DevicePlatform platform)
    : data_(std::move(data)), setting_(std::move(setting)), platform_(std::move(platform)) {}

// One of three row sets is chosen, with till management tested first: when that flag is set,
// isOpening has no effect. The store, header, billing and footer blocks are common to all three.
QCoro::Task<PrintData> CashDeclarationPrint::buildDocument() {
    PrintData document;
    auto& out = document.sections;
    LayoutSupport::append(out, CommonPrintTextHelper::getStoreDetails(setting_, data_.store));
    LayoutSupport::append(out, CommonPrintTextHelper::getHeaderSection(data_.header.title, data_.header.tableName,
                                                                data_.header.invoiceNumber));
    // No customer is passed, unlike on the sale receipts.
    LayoutSupport::append(out, CommonPrintTextHelper::getBillingInfoDetails(data_.billing, data_.store.country, setting_));
    out.push_back(PrintDivider{});
    auto row = [&](const QString& key, const QString& value) {
        LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(key, value));
    };
    if (data_.isTillManagement) {
        // The amount added or withdrawn is what the cashier declared.
        row(data_.amountLabel + QLatin1Char(':'), money2(data_.declaredAmount));
    } else if (data_.isOpening) {
        row(QStringLiteral("Opening Tendered Amount:"), money2(data_.declaredAmount));
        row(QStringLiteral("Opening Variance Amount:"), money2(data_.varianceAmount));
        // An opening slip leaves the row out when the remarks are blank or only spaces; the
        // closing slip below keeps the row and writes "-" for empty remarks.
        if (!data_.remarks.trimmed().isEmpty()) row(QStringLiteral("Remarks:"), data_.remarks);
    } else {
        // The closing amounts are printed as they come in the data. Nothing is recalculated here,
        // so the variance agrees with the other rows only if the data does.
        row(QStringLiteral("Opening Tendered Amount:"), money2(data_.openingTenderedAmount));
        row(QStringLiteral("Declared Amount:"), money2(data_.declaredAmount));
        row(QStringLiteral("System Amount:"), money2(data_.systemAmount));
        row(QStringLiteral("Total Add Money:"), money2(data_.totalAddedAmount));
        row(QStringLiteral("Total Withdraw Money:"), money2(data_.totalWithdrawnAmount));
        row(QStringLiteral("Variance Amount:"), money2(data_.varianceAmount));
        row(QStringLiteral("Remarks:"), data_.remarks.isEmpty() ? QStringLiteral("-") : data_.remarks);
    }
    out.push_back(PrintDivider{});
    auto footer = CommonPrintTextHelper::getFooter(setting_, platform_);
    LayoutSupport::append(out, co_await std::move(footer));
    document.cutPaper = true;
    co_return document;
}

QCoro::Task<void> CashDeclarationPrint::print(PosPrinter& printer) {
    return LayoutSupport::printBuilt(buildDocument(), printer);
}

SalesPaymentSummaryPrint::SalesPaymentSummaryPrint(zt_core::SalesPaymentSummaryPrintData data,
                                                   zt_core::ReceiptSetting setting)
    : data_(std::move(data)), setting_(std::move(setting)) {}

PrintData SalesPaymentSummaryPrint::buildDocument() const {
    PrintData document;
    auto& out = document.sections;
    // The summary writes its amounts in their shortest form: 1250 as "1250.0".
    auto amount = [](double value) { return zt_core::doubleToQString(value); };
    LayoutSupport::append(out, CommonPrintTextHelper::getStoreDetails(setting_, data_.store));
    LayoutSupport::append(out, CommonPrintTextHelper::getHeaderSection(data_.salesHeader.title, data_.salesHeader.tableName));
    // Lines keep the order of the data, and an empty list simply gives no rows; the payment
    // heading and the dividers are printed all the same.
    for (const auto& line : data_.salesSummary) {
        LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(line.name, amount(line.amount), widths(8, 4)));
    }
    out.push_back(PrintDivider{});
    out.push_back(PrintText{data_.paymentHeader.title, PrintStyles::boldCenter()});
    out.push_back(PrintDivider{});
    for (const auto& line : data_.paymentSummary) {
        LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(line.name, amount(line.amount), widths(8, 4)));
    }
    out.push_back(PrintDivider{});
    document.cutPaper = true;
    return document;
}

QCoro::Task<void> SalesPaymentSummaryPrint::print(PosPrinter& printer) {
    auto printing = printer.print(buildDocument());
    co_await std::move(printing);
}

StockLevelPrint::StockLevelPrint(zt_core::StockLevelData data, zt_core::ReceiptSetting setting)
    : data_(std::move(data)), setting_(std::move(setting)) {}

PrintData StockLevelPrint::buildDocument() const {
    PrintData document;
    auto& out = document.sections;
    LayoutSupport::append(out, CommonPrintTextHelper::getStoreDetails(setting_, data_.store));
    LayoutSupport::append(out, CommonPrintTextHelper::getHeaderSection(data_.header.title, data_.header.tableName));
    KeyValueOptions heading = widths(9, 3);
    heading.addDivider = true;
    LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(QStringLiteral("Item"), QStringLiteral("Qty"), heading));
    // Sums the value of the rows while they are printed. The sum runs even when costs are hidden,
    // so a quantity that is not a number stops the slip in that case too.
    double total = 0;
    for (const auto& item : data_.items) {
        LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(item.name, item.quantity, widths(9, 3)));
        total += item.total();
    }
    // Without items the divider is left out, as the heading row has already asked for one.
    if (!data_.items.empty()) out.push_back(PrintDivider{});
    // Counts the rows of the list, not the units in stock: two items with quantities 5 and 7 give
    // 2.
    LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(QStringLiteral("Total Items:"),
                                                              QString::number(data_.items.size())));
    if (data_.showCost) {
        // A total supplied with the data wins over the sum of the rows, even when it is 0. With
        // rows worth 120 and 80, a costTotal of 150 prints 150, and an absent one prints 200.
        LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(QStringLiteral("Total Amount:"),
                                                                  money2(data_.costTotal.value_or(total))));
    }
    document.cutPaper = true;
    return document;
}

QCoro::Task<void> StockLevelPrint::print(PosPrinter& printer) {
    auto printing = printer.print(buildDocument());
    co_await std::move(printing);
}

// The ten hex digits become five bytes that go out as raw data, not as text. The cut is switched
// off explicitly because opening the drawer leaves no slip to separate.
PrintData EscPosCashDrawerStrategy::drawerDocument() {
    PrintData document;
    document.sections.push_back(PrintRawBytes{QByteArray::fromHex("1b700032fa")});
    document.cutPaper = false;
    return document;
}

QCoro::Task<void> EscPosCashDrawerStrategy::openDrawer() {
    auto printing = printer_.print(drawerDocument());
    co_await std::move(printing);
}

// The strategy borrows the printer and is awaited inside the block that owns it, so it stays alive
// until the command has been handed over. The printer itself must outlive this task.
QCoro::Task<void> CashDrawerPrint::print(PosPrinter& printer) {
    const QString tag = QStringLiteral("CashDrawerPrint");
    auto& log = zt_logging::LogEngine::instance();
    log.info(QStringLiteral("Sending command to open cash drawer (ESC/POS)"), tag);
    std::exception_ptr failure;
    try {
        EscPosCashDrawerStrategy strategy(printer);
        auto opening = strategy.openDrawer();
        co_await std::move(opening);
    } catch (...) {
        // The handler only stores the exception. It is logged after the block and then rethrown
        // from the pointer, so the caller gets the original exception and the success message
        // below is skipped.
        failure = std::current_exception();
    }
    if (failure) {
        log.error(QStringLiteral("Failed to open cash drawer via ESC/POS"), tag, zt_logging::LogContext::object(),
                  zt_logging::describeException(failure), zt_logging::currentStackTrace());
        std::rethrow_exception(failure);
    }
    log.info(QStringLiteral("Cash drawer command sent successfully"), tag);
}

}  // namespace tillprint
