/*
 * Checks the simulated receipt printer from two sides. Hand-written command bytes go straight into
 * the static decoder, and the resulting lines are compared by text, alignment, font or kind.
 * Separately, printers are started on several addresses to see which ones they accept. The two
 * tests share no state, and decoding needs no running printer.
 */
#include <gtest/gtest.h>

#include <QHostAddress>

#include "tillprint/tests/print_test_support.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"

using backoffice_sim::EscPosDecoder;
using backoffice_sim::LoopbackPrinter;
using backoffice_sim::PrintedLine;

// The simulator's decoder read against bytes written by hand from the
// commands' meaning, not by the renderer it checks.
TEST(LoopbackPrinterDecoder, ReadsCommandsByTheirMeaning) {
    const QByteArray bytes = QByteArray::fromHex("1b40") +          // reset
                             QByteArray::fromHex("1b6101") +        // centre, binary value
                             QByteArray::fromHex("1b4501") + "Bold centre\n" +
                             QByteArray::fromHex("1b6132") +        // right, ASCII digit
                             QByteArray::fromHex("1b4500") + "Right\n" +
                             QByteArray::fromHex("1b6100") + QByteArray::fromHex("1b7410") + "Caf" +
                             QByteArray::fromHex("e9") + "\n" +     // Windows-1252 e-acute
                             QByteArray::fromHex("1b7400") + QByteArray::fromHex("82") + "\n" +  // 437 e-acute
                             QByteArray::fromHex("1b2400001b4d01") + "left" + QByteArray::fromHex("1b24a201") +
                             "far\n" +                              // 418 dots: column 36 of 48
                             QByteArray::fromHex("1b700032fa") + QByteArray::fromHex("1b6403") +
                             QByteArray::fromHex("1d5630") + QByteArray::fromHex("1b99");
    const auto doc = EscPosDecoder::decode(bytes, 80);
    ASSERT_GE(doc.lines.size(), 8u);
    EXPECT_EQ(doc.lines[0].text, "Bold centre");
    EXPECT_EQ(doc.lines[0].align, 1);
    EXPECT_TRUE(doc.lines[0].bold);
    EXPECT_EQ(doc.lines[1].align, 2);
    EXPECT_FALSE(doc.lines[1].bold);
    // The decoder records the alignment apart from the text, and onPaper turns it into blanks: 48
    // columns less 5 letters leaves 43.
    EXPECT_EQ(doc.lines[1].onPaper(48), QString(43, ' ') + "Right");
    EXPECT_EQ(doc.lines[2].text, "Caf\u00e9");
    EXPECT_EQ(doc.lines[3].text, "\u00e9");
    // The position bytes A2 01 come low byte first, 0x01A2 = 418 dots. "left" fills columns 0 to
    // 3, so 32 blanks reach column 36.
    EXPECT_EQ(doc.lines[4].text, "left" + QString(32, ' ') + "far");
    EXPECT_EQ(doc.lines[4].font, 1);
    EXPECT_EQ(doc.lines[5].kind, PrintedLine::Kind::drawerPulse);
    // The pulse times count in steps of 2 ms: 0x32 is 50, so 100 ms, and 0xFA is 250, so 500 ms.
    EXPECT_EQ(doc.lines[5].data, "pin 2, 100 ms on, 500 ms off");
    EXPECT_EQ(doc.lines[6].kind, PrintedLine::Kind::feed);
    EXPECT_EQ(doc.lines[6].lines, 3);
    EXPECT_EQ(doc.lines[7].kind, PrintedLine::Kind::cut);
    EXPECT_EQ(doc.unknown, QStringList{"?? 1B 99"});
}

TEST(LoopbackPrinterDecoder, ListensOnLoopbackOnly) {
    struct Case {
        QString address;
        bool starts;
    };
    // The wildcard address is refused because it would listen on every interface. The last case
    // shows that the whole 127 block counts as loopback.
    const Case cases[] = {{"10.0.0.5", false}, {"192.168.1.50", false}, {"0.0.0.0", false}, {"::1", true},
                          {"127.0.80.20", true}};
    for (const auto& c : cases) {
        LoopbackPrinter printer(QHostAddress(c.address), 0);
        QString error;
        EXPECT_EQ(printer.start(&error), c.starts) << c.address.toStdString() << ": " << error.toStdString();
        if (!c.starts) {
            EXPECT_TRUE(error.contains("loopback")) << error.toStdString();
        }
    }
    LoopbackPrinter v6(QHostAddress("::1"), 0);
    ASSERT_TRUE(v6.start());
    // Port 0 lets the system pick a free port, so just the part before the number can be compared.
    EXPECT_TRUE(v6.endpoint().startsWith("[::1]:"));
}
