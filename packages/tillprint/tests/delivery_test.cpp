#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>

#include "tillprint/layouts/order_print.h"
#include "tillprint/render/print_utils.h"
#include "tillprint/tests/print_test_support.h"
#include "tillprint/transport/zt_printer.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "zt_testing/test_support.h"

using backoffice_sim::EscPosDecoder;
using backoffice_sim::LoopbackPrinter;
using backoffice_sim::PrintedLine;
using namespace tillprint;
using namespace std::chrono_literals;

namespace {

// A receipt of the real layout, long enough that a printer dropping "near
// the end" still drops inside it.
zt_core::OrderPrintData deliveryReceipt(const QString& firstItemName = QStringLiteral("Filter Coffee")) {
    zt_core::OrderPrintData d;
    d.store = tillprint_test::demoStore();
    d.header = {QStringLiteral("Tax Invoice"), QStringLiteral("INV-77"), QString()};
    d.billing.billNumber = QStringLiteral("ORD7001");
    d.billing.billTime = QStringLiteral("2026-12-16T18:00:00");
    d.billing.printTime = QStringLiteral("2026-12-16T18:05:00");
    d.billing.userName = QStringLiteral("asha");
    for (int i = 0; i < 12; ++i) {
        zt_core::PrintItem item;
        item.name = i == 0 ? firstItemName : QStringLiteral("Masala Dosa %1").arg(i);
        item.price = 60 + i;
        item.quantity = QStringLiteral("1");
        d.items.push_back(item);
    }
    zt_core::PaymentModePrintData cash;
    cash.paymentType = QStringLiteral("PAYMENT_CASH");
    cash.amount = 900;
    d.payments = {cash};
    return d;
}

zt_core::PrinterDevice loopbackDevice(const LoopbackPrinter& printer) {
    zt_core::PrinterDevice device;
    device.name = printer.endpoint();
    device.address = printer.endpoint();
    return device;
}

int renderedSize(const zt_core::OrderPrintData& data) {
    OrderPrint layout(data, tillprint_test::receiptDefaults(), tillprint_test::testPlatform());
    return static_cast<int>(PrintUtils::renderDocument(zt_testing::await(layout.buildDocument()), PrintSize::mm80).size());
}

}  // namespace

// Each way a network printer can fail to take a receipt is a failure with
// its reason; only a printer that read the whole stream and closed is a
// success.
TEST(PrinterDelivery, EachMisbehaviourAnswersWithItsReason) {
    const zt_core::OrderPrintData receipt = deliveryReceipt();
    const int size = renderedSize(receipt);
    ASSERT_GT(size, 1200) << "the receipt must be longer than the drops below";
    const QString lost = QStringLiteral("The printer closed the connection before the document was printed");
    struct Case {
        const char* name;
        LoopbackPrinter::Behaviour mode;
        QString failure;  // empty: printed
    };
    auto mode = [](auto change) {
        LoopbackPrinter::Behaviour b;
        change(b);
        return b;
    };
    const std::vector<Case> cases = {
        {"healthy", {}, {}},
        {"never answers status", mode([](auto& b) { b.answersStatus = false; }), {}},
        {"slow, 2000 bytes a second", mode([](auto& b) { b.bytesPerSecond = 2000; }), {}},
        {"resets on connect", mode([](auto& b) { b.resetOnConnect = true; }), lost},
        {"drops after 2 bytes", mode([](auto& b) { b.dropAfterBytes = 2; }), lost},
        {"drops after 100 bytes", mode([](auto& b) { b.dropAfterBytes = 100; }), lost},
        {"drops after 1000 bytes", mode([](auto& b) { b.dropAfterBytes = 1000; }), lost},
        {"drops 20 bytes before the end", mode([size](auto& b) { b.dropAfterBytes = size - 20; }), lost},
        {"paper out", mode([](auto& b) { b.paperOut = true; }), QStringLiteral("Printer out of paper")},
        {"stalls", mode([](auto& b) { b.stall = true; }), QString::fromLatin1(kPrintNotConfirmed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackPrinter sim(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QString error;
        ASSERT_TRUE(sim.start(&error)) << error.toStdString();
        sim.setBehaviour(c.mode);
        WifiPrinterOptions options;
        options.statusTimeout = 300ms;
        options.closeTimeout = 300ms;
        // None of these printers is slower than 2 kB/s: the stalled one
        // gives up after 300 ms plus a millisecond a byte.
        options.slowestBytesPerSecond = 1000;
        auto transport = std::make_shared<WifiPrinter>(PrintSize::mm80, options);
        ZTPrinter configured(tillprint_test::receiptDefaults(), loopbackDevice(sim), transport, /*isOnlyPrinter=*/true);
        OrderPrint layout(receipt, tillprint_test::receiptDefaults(), tillprint_test::testPlatform());

        const bool printed = zt_testing::await(configured.print(layout));
        // Read before the event loop runs again: a success is answered only
        // once the printer has closed its side.
        const int closedAtAnswer = sim.closedCount();
        EXPECT_EQ(printed, c.failure.isEmpty());
        if (c.mode.resetOnConnect && configured.lastFailure() == QStringLiteral("Could not connect to the printer")) {
            // The reset may come before the connection is seen as made.
        } else {
            EXPECT_EQ(configured.lastFailure(), c.failure);
        }
        ASSERT_FALSE(sim.connections().empty());
        const auto& connection = sim.connections().front();
        const auto decoded = EscPosDecoder::decode(connection.bytes);
        const QStringList text = decoded.textLines();
        const bool cut = !decoded.lines.empty() && decoded.lines.back().kind == PrintedLine::Kind::cut;
        if (c.failure.isEmpty()) {
            EXPECT_EQ(closedAtAnswer, 1);
            EXPECT_FALSE(connection.reset);
            EXPECT_EQ(connection.bytes.size(), size + 2 + 3 + (c.mode.answersStatus ? 3 : 0))
                << "the reset, the document and the two status requests";
            EXPECT_TRUE(text.join('\n').contains("Masala Dosa 8")) << text.join('\n').toStdString();
            EXPECT_TRUE(cut) << "the whole receipt, to its cut";
            EXPECT_EQ(connection.statusRequests, c.mode.answersStatus ? 2 : 0);
        }
        if (!c.failure.isEmpty()) {
            EXPECT_FALSE(cut && !c.mode.paperOut && !c.mode.stall) << "a failure never came to its end";
        }
        if (c.mode.paperOut) {
            EXPECT_FALSE(text.join('\n').contains("Filter Coffee")) << "nothing sent after paper end";
        }
    }
}

// A printer reading 300 bytes a second (a Bluetooth or serial-bridged one)
// takes the receipt whole and is answered a success, with or without its
// status; one whose status falls silent after the document is answered that
// the receipt was not confirmed, never that the paper is out. Each is one
// copy on one connection.
TEST(PrinterDelivery, ASlowPrinterIsWaitedForAndSilenceIsNeverPaperOut) {
    const zt_core::OrderPrintData receipt = deliveryReceipt();
    const int size = renderedSize(receipt);
    struct Case {
        const char* name;
        bool answersStatus;
        std::optional<int> statusAnswers;
        QString failure;  // empty: printed
    };
    const std::vector<Case> cases = {
        {"answers its status", true, std::nullopt, {}},
        {"never answers status", false, std::nullopt, {}},
        {"status silent after the first answer", true, 1, QString::fromLatin1(kPrintNotConfirmed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackPrinter sim(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QString error;
        ASSERT_TRUE(sim.start(&error)) << error.toStdString();
        LoopbackPrinter::Behaviour slow;
        slow.bytesPerSecond = 300;
        slow.answersStatus = c.answersStatus;
        slow.statusAnswers = c.statusAnswers;
        sim.setBehaviour(slow);
        // The default waits: they must outlast the reading of the receipt.
        auto transport = std::make_shared<WifiPrinter>(PrintSize::mm80);
        ZTPrinter configured(tillprint_test::receiptDefaults(), loopbackDevice(sim), transport, /*isOnlyPrinter=*/true);
        OrderPrint layout(receipt, tillprint_test::receiptDefaults(), tillprint_test::testPlatform());
        QElapsedTimer took;
        took.start();
        const bool printed = zt_testing::await(configured.print(layout));
        EXPECT_EQ(printed, c.failure.isEmpty());
        EXPECT_EQ(configured.lastFailure(), c.failure);
        EXPECT_GT(took.elapsed(), size * 1000 / 300 - 500) << "the answer came after the printer read the receipt";
        // The document reached the paper whole in every case; a silent one
        // is closed by the till once its wait ran out.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return sim.closedCount() == 1; }, 20000));
        ASSERT_EQ(sim.connections().size(), 1u) << "one copy, on one connection";
        const auto decoded = EscPosDecoder::decode(sim.connections().front().bytes);
        ASSERT_FALSE(decoded.lines.empty());
        EXPECT_EQ(decoded.lines.back().kind, PrintedLine::Kind::cut) << "the whole receipt, to its cut";
        EXPECT_EQ(decoded.textLines().filter(QStringLiteral("Masala Dosa 8")).size(), 1);
    }
}

// Text from outside (a product name, a remark) cannot command the printer:
// control characters never reach it, and a brace in barcode data stays a
// brace.
TEST(PrinterDelivery, OutsideTextCannotCommandThePrinter) {
    const QString escP = QStringLiteral("Tea") + QChar(0x1B) + QStringLiteral("p") + QChar(0) + QChar(0x19) +
                         QChar(0xFA);
    zt_core::OrderPrintData receipt = deliveryReceipt(escP);
    receipt.billing.remark = QStringLiteral("cut") + QChar(0x1D) + QStringLiteral("V0 here") + QChar(0x7F);
    OrderPrint layout(receipt, tillprint_test::receiptDefaults(), tillprint_test::testPlatform());
    const QByteArray bytes = PrintUtils::renderDocument(zt_testing::await(layout.buildDocument()), PrintSize::mm80);
    const auto decoded = EscPosDecoder::decode(bytes, 80);
    EXPECT_FALSE(tillprint_test::hexBytes(bytes).contains("1B 70"));
    int cuts = 0;
    for (const auto& line : decoded.lines) {
        EXPECT_NE(line.kind, PrintedLine::Kind::drawerPulse);
        cuts += line.kind == PrintedLine::Kind::cut ? 1 : 0;
    }
    EXPECT_EQ(cuts, 1) << "only the document's own cut";
    EXPECT_TRUE(decoded.textLines().join('\n').contains(QStringLiteral("Teap")));

    struct Cell {
        QString given;
        QString printed;
    };
    for (const Cell& c : {Cell{QStringLiteral("A\tB\nC"), QStringLiteral("A B C")},
                          Cell{QStringLiteral("\x1b@Reset"), QStringLiteral("@Reset")},
                          Cell{QStringLiteral("Caf\u00e9\x7f"), QStringLiteral("Caf\u00e9")}}) {
        EXPECT_EQ(PrintDataUtils::printableText(c.given), c.printed);
    }

    PrintData coded;
    coded.sections.push_back(PrintBarcode{QStringLiteral("A{B}1"), PrintStyles::regularCenter()});
    coded.sections.push_back(PrintRow{{PrintColumn{QStringLiteral("x") + QChar(0x1B) + QStringLiteral("py"),
                                                   PrintStyles::regularLeft(), 12}},
                                      false});
    const auto codes = EscPosDecoder::decode(PrintUtils::renderDocument(coded, PrintSize::mm80), 80);
    bool barcode = false;
    for (const auto& line : codes.lines) {
        if (line.kind != PrintedLine::Kind::barcode) continue;
        barcode = true;
        EXPECT_EQ(line.data, QStringLiteral("A{B}1"));
    }
    EXPECT_TRUE(barcode);
    ASSERT_FALSE(codes.textLines().isEmpty());
    EXPECT_EQ(codes.textLines().constFirst().trimmed(), QStringLiteral("xpy"));
}
