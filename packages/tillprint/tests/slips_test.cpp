/*
 * Checks the report slips (cash declaration, sales and payment summary, stock level) and the cash
 * drawer pulse. Layout tests build a slip's document and compare its sections with lines of text
 * from describeAll, so they need no printer. One test sends a cash declaration through the network
 * transport to a loopback listener and decodes the bytes that arrive. The drawer test hands the
 * strategy to two small PosPrinter doubles, one that records and one that throws, and reads the
 * captured log afterwards.
 */
#include <gtest/gtest.h>

#include <QHostAddress>

#include "tillprint/layouts/report_slips.h"
#include "tillprint/tests/print_test_support.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

using namespace tillprint;
using namespace std::chrono_literals;
using tillprint_test::demoStore;
using tillprint_test::describeAll;
using tillprint_test::hexBytes;

namespace {

// Turns on the header and billing parts a slip may show. amountRows depends on showBillingUser,
// because it looks for the user line before it starts to collect.
zt_core::ReceiptSetting slipSetting() {
    zt_core::ReceiptSetting s;
    s.showCompanyName = true;
    s.showStoreName = true;
    s.showStoreAddress = true;
    s.showGSTNumber = true;
    s.showContactInfo = true;
    s.showPrintTime = true;
    s.showBillingUser = true;
    return s;
}

// A closing declaration whose amounts all differ, so a value printed under the wrong label shows
// up in the comparison. The variance agrees with the others: 1500 declared less 1480 in the system
// gives 20. Tests set the opening and till flags, the label and the remarks on their own copy.
zt_core::CashDeclarationPrintData declaration() {
    zt_core::CashDeclarationPrintData data;
    data.store = demoStore();
    data.header = {QStringLiteral("Cash Declaration"), QStringLiteral("Close"), QString()};
    data.billing.billNumber = QStringLiteral("TILL-07");
    data.billing.billNumberLabel = QStringLiteral("Device ID");
    data.billing.billTimeLabel = QStringLiteral("Time");
    data.billing.printTime = QStringLiteral("2026-12-16T18:05:00");
    data.billing.userName = QStringLiteral("asha");
    data.openingTenderedAmount = 1000;
    data.declaredAmount = 1500;
    data.systemAmount = 1480;
    data.varianceAmount = 20;
    data.totalAddedAmount = 200;
    data.totalWithdrawnAmount = 50;
    return data;
}

// The key-value rows between the two dividers that frame the amounts.
QStringList amountRows(const PrintData& document) {
    const QStringList all = describeAll(document.sections);
    QStringList rows;
    int dividers = 0;
    bool afterBilling = false;
    for (const QString& line : all) {
        // Dividers above the user line belong to the header and are not counted. Without this gate
        // the first two dividers of the document would frame the wrong rows.
        if (line.startsWith("T l:User(ID)")) afterBilling = true;
        if (!afterBilling) continue;
        if (line == "---") {
            // The second divider after the user line ends the amounts, so whatever follows stays
            // out of the result. A document without a user line gives an empty list.
            if (++dividers == 2) break;
            continue;
        }
        if (dividers == 1) rows.append(line);
    }
    return rows;
}

// Fails in print alone; connect succeeds, so an error seen by the test can come from nowhere but
// the print call.
class ThrowingPrinter : public PosPrinter {
public:
    QCoro::Task<std::vector<zt_core::PrinterDevice>> getDevices() override { co_return {}; }
    QCoro::Task<bool> connect(zt_core::PrinterDevice) override { co_return true; }
    QCoro::Task<bool> disconnect() override { co_return false; }
    QCoro::Task<void> print(PrintData) override {
        throw PrintError("Print not success");
        // Never reached, but a co_return in the body is what makes this function a coroutine. The
        // exception is then kept in the task and rethrown to whoever awaits it, as with a real
        // printer, instead of leaving the call itself.
        co_return;
    }
    PrintSize paperSize() const override { return PrintSize::mm80; }
};

// Keeps the documents it is given, in order and unrendered, so a test can look at fields such as
// cutPaper that cannot be read back from bytes.
class RecordingPrinter : public PosPrinter {
public:
    std::vector<PrintData> printed;
    QCoro::Task<std::vector<zt_core::PrinterDevice>> getDevices() override { co_return {}; }
    QCoro::Task<bool> connect(zt_core::PrinterDevice) override { co_return true; }
    QCoro::Task<bool> disconnect() override { co_return false; }
    QCoro::Task<void> print(PrintData data) override {
        printed.push_back(std::move(data));
        co_return;
    }
    PrintSize paperSize() const override { return PrintSize::mm80; }
};

}  // namespace

TEST(ReportSlips, CashDeclarationAmountRows) {
    struct Case {
        const char* what;
        bool opening;
        bool till;
        QString label;
        QString remarks;
        QStringList rows;
    };
    // The flags choose the rows. A closing lists all six amounts and prints "-" for empty remarks.
    // An opening shows the declared 1500, not the 1000 in openingTenderedAmount, under the opening
    // label, and drops the remarks row when it holds nothing but spaces. Till management leaves
    // one row, named by amountLabel.
    const Case cases[] = {
        {"closing without remarks", false, false, "", "",
         {"R Opening Tendered Amount:@6 l|1000.00@6 r", "R Declared Amount:@6 l|1500.00@6 r",
          "R System Amount:@6 l|1480.00@6 r", "R Total Add Money:@6 l|200.00@6 r",
          "R Total Withdraw Money:@6 l|50.00@6 r", "R Variance Amount:@6 l|20.00@6 r", "R Remarks:@6 l|-@6 r"}},
        {"opening, blank remarks", true, false, "", "   ",
         {"R Opening Tendered Amount:@6 l|1500.00@6 r", "R Opening Variance Amount:@6 l|20.00@6 r"}},
        {"opening with remarks", true, false, "", "float short",
         {"R Opening Tendered Amount:@6 l|1500.00@6 r", "R Opening Variance Amount:@6 l|20.00@6 r",
          "R Remarks:@6 l|float short@6 r"}},
        {"withdrawal", false, true, "Withdrawal Amount", "", {"R Withdrawal Amount:@6 l|1500.00@6 r"}},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that no flag or remark is carried over from the one
        // before.
        auto data = declaration();
        data.isOpening = c.opening;
        data.isTillManagement = c.till;
        data.amountLabel = c.label;
        data.remarks = c.remarks;
        CashDeclarationPrint slip(data, slipSetting(), tillprint_test::testPlatform());
        const PrintData document = zt_testing::await(slip.buildDocument());
        EXPECT_TRUE(document.cutPaper);
        EXPECT_EQ(amountRows(document), c.rows) << c.what;
    }
}

TEST(ReportSlips, CashDeclarationPrintsOnTheLoopbackPrinter) {
    // The port is left to the system, so the device address has to be read from endpoint() after
    // start() has succeeded.
    backoffice_sim::LoopbackPrinter loopback(QHostAddress(QStringLiteral("127.0.80.10")), 0);
    ASSERT_TRUE(loopback.start());
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    WifiPrinterOptions options;
    options.timers = timers;
    auto printer = std::make_shared<WifiPrinter>(PrintSize::mm80, options);
    zt_core::PrinterDevice device;
    device.name = QStringLiteral("Counter");
    device.address = loopback.endpoint();
    // The transport and ZTPrinter share one manual clock, so a pause armed by either of them
    // appears in pendingDelaysMs.
    ZTPrinter configured(slipSetting(), device, printer, /*isOnlyPrinter=*/true, timers);
    auto data = declaration();
    data.header.invoiceNumber = QStringLiteral("Shift 2");
    CashDeclarationPrint slip(data, slipSetting(), tillprint_test::testPlatform());

    auto state = std::make_shared<tillprint_test::Running<bool>>();
    auto running = tillprint_test::runInto(configured.print(slip), state);
    // Advancing earlier could run out the connect time-out instead of the pause, so the test first
    // waits until the 200 ms delay is the sole one armed.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return timers->pendingDelaysMs() == std::vector<qint64>{200}; }));
    timers->advance(200ms);
    // The paper status after the slip and the printer's close come in real time.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return state->done; }));
    EXPECT_EQ(state->value, true);
    EXPECT_EQ(loopback.closedCount(), 1);

    const auto decoded = backoffice_sim::EscPosDecoder::decode(loopback.lastDocument());
    // An empty list means the decoder recognised every command in the stream; otherwise the
    // failure message names the ones it did not.
    EXPECT_TRUE(decoded.unknown.isEmpty()) << decoded.unknown.join(", ").toStdString();
    const QString paper = decoded.toText(48);
    EXPECT_TRUE(paper.contains("Indiranagar Caf\u00e9")) << paper.toStdString();
    EXPECT_TRUE(paper.contains("Variance Amount:")) << paper.toStdString();
    EXPECT_TRUE(paper.contains("App Version : 2.4.1"));
    // The cut starts with two blank lines.
    EXPECT_TRUE(paper.endsWith("[feed 2]\n\n\n[cut]\n")) << paper.toStdString();
    EXPECT_TRUE(backoffice_sim::writeReceiptPng(decoded, tillprint_test::pngPath("cash_declaration_close_80mm.png")));
}

TEST(ReportSlips, SalesAndPaymentSummary) {
    zt_core::SalesPaymentSummaryPrintData data;
    data.store.storeName = QStringLiteral("Main");
    data.salesHeader = {QStringLiteral("01 Dec 2026 - 15 Dec 2026"), QStringLiteral("Sales Summary"), QString()};
    // Every amount, a count among them, in its shortest form that reads back
    // the same, always with a fractional part.
    data.salesSummary = {{QStringLiteral("Gross Sales"), 1250},
                         {QStringLiteral("Discounts"), 99.95},
                         {QStringLiteral("Regular Orders"), 1},
                         {QStringLiteral("Void Orders"), 0},
                         {QStringLiteral("Net Quantity"), 12.5},
                         {QStringLiteral("Rounding Off"), -0.4}};
    data.paymentHeader = {QStringLiteral("Payment Summary"), QString(), QString()};
    data.paymentSummary = {{QStringLiteral("CASH"), 1150.05}};
    zt_core::ReceiptSetting setting;
    setting.showStoreName = true;
    SalesPaymentSummaryPrint slip(data, setting);
    // Item rows split the twelve columns 8 to 4. A whole number keeps one decimal (1 gives "1.0",
    // 0 gives "0.0") while 1150.05 keeps both, so these rows must not go through the two-decimal
    // format of the other slips.
    EXPECT_EQ(describeAll(slip.buildDocument().sections),
              (QStringList{"T c:Main", "---", "T bc:01 Dec 2026 - 15 Dec 2026", "T bc:Sales Summary", "---",
                           "R Gross Sales@8 l|1250.0@4 r", "R Discounts@8 l|99.95@4 r", "R Regular Orders@8 l|1.0@4 r",
                           "R Void Orders@8 l|0.0@4 r", "R Net Quantity@8 l|12.5@4 r", "R Rounding Off@8 l|-0.4@4 r",
                           "---", "T bc:Payment Summary", "---", "R CASH@8 l|1150.05@4 r", "---"}));
}

TEST(ReportSlips, StockLevel) {
    zt_core::StockLevelData data;
    data.header = {QStringLiteral("Stock Level"), QString(), QString()};
    zt_core::ReceiptSetting setting;
    StockLevelPrint empty(data, setting);
    // An empty list still prints the column heads and both totals, as 0 and 0.00, with a single
    // divider where the item rows would have been.
    EXPECT_EQ(describeAll(empty.buildDocument().sections),
              (QStringList{"T bc:Stock Level", "---", "R Item@9 l|Qty@3 r", "---", "R Total Items:@6 l|0@6 r",
                           "R Total Amount:@6 l|0.00@6 r"}));
    zt_core::PrintItem rice;
    rice.name = QStringLiteral("Basmati Rice 5kg");
    rice.quantity = QStringLiteral("12");
    rice.price = 12.345;  // 12.35 once rounded
    zt_core::PrintItem oil;
    oil.name = QStringLiteral("Sunflower Oil");
    oil.quantity = QStringLiteral("3");
    oil.price = 150;
    data.items = {rice, oil};
    StockLevelPrint stocked(data, setting);
    // The price is rounded before it is multiplied: 12 x 12.35 = 148.20, plus 3 x 150 = 450, gives
    // 598.20. Rounding at the end would give 598.14. Total Items counts the rows, 2, and not the
    // 15 units. mid(2) skips the title and its divider.
    EXPECT_EQ(describeAll(stocked.buildDocument().sections).mid(2),
              (QStringList{"R Item@9 l|Qty@3 r", "---", "R Basmati Rice 5kg@9 l|12@3 r", "R Sunflower Oil@9 l|3@3 r",
                           "---", "R Total Items:@6 l|2@6 r", "R Total Amount:@6 l|598.20@6 r"}));
    // Without the cost right the rows carry no cost and the slip no total.
    data.showCost = false;
    StockLevelPrint withoutCost(data, setting);
    EXPECT_EQ(describeAll(withoutCost.buildDocument().sections).mid(2),
              (QStringList{"R Item@9 l|Qty@3 r", "---", "R Basmati Rice 5kg@9 l|12@3 r", "R Sunflower Oil@9 l|3@3 r",
                           "---", "R Total Items:@6 l|2@6 r"}));
    // Rows that carry the cost of their whole stock give that sum as the total.
    data.showCost = true;
    // A given costTotal takes the place of the computed sum, which would again be 598.20 for these
    // same items.
    data.costTotal = 1234.5;
    StockLevelPrint valued(data, setting);
    EXPECT_EQ(describeAll(valued.buildDocument().sections).last(), "R Total Amount:@6 l|1234.50@6 r");
}

TEST(CashDrawer, PulseLogsAndPassesFailuresOn) {
    // The capture has to exist before the first print, or the opening log lines would be missed
    // and the count of four below never reached.
    zt_testing::LogCapture capture;
    EXPECT_EQ(hexBytes(PrintUtils::renderDocument(EscPosCashDrawerStrategy::drawerDocument(), PrintSize::mm58)),
              "1B 70 00 32 FA 1B 64 02");

    RecordingPrinter recording;
    CashDrawerPrint drawer;
    zt_testing::await(drawer.print(recording));
    ASSERT_EQ(recording.printed.size(), 1u);
    EXPECT_FALSE(recording.printed[0].cutPaper);

    ThrowingPrinter throwing;
    try {
        // The same strategy object prints a second time, so the first print must leave nothing
        // behind in it. The strategy logs the failure and then lets the PrintError through
        // unchanged.
        zt_testing::await(drawer.print(throwing));
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const PrintError& error) {
        EXPECT_STREQ(error.what(), "Print not success");
    }
    // Two prints give two lines each, a start and an outcome. The indices below rely on that
    // order, and the assertion keeps them within the list.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return capture.logs().withTag("CashDrawerPrint").size() == 4; }));
    const auto events = capture.logs().withTag("CashDrawerPrint");
    EXPECT_EQ(events[0].message, "Sending command to open cash drawer (ESC/POS)");
    EXPECT_EQ(events[1].message, "Cash drawer command sent successfully");
    EXPECT_EQ(events[2].message, "Sending command to open cash drawer (ESC/POS)");
    EXPECT_EQ(events[3].message, "Failed to open cash drawer via ESC/POS");
    EXPECT_EQ(events[3].level, zt_logging::LogLevel::error);
    EXPECT_EQ(events[3].error, QString("Print not success"));
}
