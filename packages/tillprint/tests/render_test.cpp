/*
 * Checks the receipt renderer by building small documents, rendering them to ESC/POS bytes and
 * reading those back through the simulator's decoder. Where the exact command matters, the raw
 * bytes are compared as hex text instead, since the decoder accepts several spellings of one
 * command. Most tests render bare sections through renderSections; those about the feed, the cut
 * or a failing document go through PrintUtils::renderDocument. Layout helpers such as wrapCell and
 * columnStartDots are also called directly, with their results then checked in rendered output.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QUrl>

#include "tillprint/tests/print_test_support.h"
#include "tillprint/render/print_utils.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/test_support.h"

using backoffice_sim::EscPosDecoder;
using backoffice_sim::PrintedLine;
using namespace tillprint;
using tillprint_test::hexBytes;

namespace {

// The cut flag matters to renderDocument, which appends the closing feed and cut. Pass false to
// look at a document that ends after the feed.
PrintData documentOf(std::vector<PrintSection> sections, bool cut = true) {
    PrintData data;
    data.sections = std::move(sections);
    data.cutPaper = cut;
    return data;
}

// Converts the sections without the closing feed and cut, although documentOf leaves cutPaper
// true. Tests rely on this when they check how the bytes end, or that nothing was printed at all.
QByteArray renderSections(std::vector<PrintSection> sections, PrintSize size = PrintSize::mm80) {
    EscPosGenerator generator(size);
    return PrintDataUtils::convertPrintDataToBytes(documentOf(std::move(sections)), generator, size);
}

// Makes a PNG whose left half is black and right half white, so the picture has both printed and
// blank dots. Equal sizes must give equal bytes, because the logo test compares a file with a
// second call.
QByteArray pngBytes(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < width / 2; ++x) {
        for (int y = 0; y < height; ++y) picture.setPixel(x, y, qRgb(0, 0, 0));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QBuffer writes into the byte array it was given, and it has to be open before save can write
    // to it.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST(PrintRender, DocumentFramesAreExact) {
    // An empty document still feeds two lines (1B 64 02), then sends two line feeds and the cut.
    // Without the cut, the two line feeds go as well.
    EXPECT_EQ(hexBytes(PrintUtils::renderDocument(documentOf({}), PrintSize::mm80)), "1B 64 02 0A 0A 1D 56 30");
    EXPECT_EQ(hexBytes(PrintUtils::renderDocument(documentOf({}, false), PrintSize::mm58)), "1B 64 02");
    // Raw bytes pass through unchanged and come before the feed. No reset or other command is put
    // in front of the drawer pulse.
    const PrintData drawer = documentOf({PrintRawBytes{QByteArray::fromHex("1b700032fa")}}, false);
    EXPECT_EQ(hexBytes(PrintUtils::renderDocument(drawer, PrintSize::mm80)), "1B 70 00 32 FA 1B 64 02");
    EXPECT_EQ(hexBytes(PrintUtils::paperCut()), "0A 0A 1D 56 30");
}

TEST(PrintRender, NonLeftTextIsPaddedToTheLineWidth) {
    struct Case {
        PrintSize size;
        PrintStyles styles;
        QString sent;
    };
    const QString ten = QStringLiteral("ABCDEFGHIJ");
    // The padding width is 32 on 58 mm but 42 on 80 mm, not the roll's 48 columns. Ten centred
    // letters therefore get (32 - 10) / 2 = 11 or (42 - 10) / 2 = 16 blanks a side, and right
    // alignment on 58 mm puts all 22 in front. Left text gets none.
    const Case cases[] = {
        {PrintSize::mm58, PrintStyles::regularCenter(), QString(11, ' ') + ten + QString(11, ' ')},
        {PrintSize::mm80, PrintStyles::regularCenter(), QString(16, ' ') + ten + QString(16, ' ')},
        {PrintSize::mm58, PrintStyles::regularRight(), QString(22, ' ') + ten},
        {PrintSize::mm80, PrintStyles::regularLeft(), ten},
    };
    for (const auto& c : cases) {
        const auto decoded = EscPosDecoder::decode(renderSections({PrintText{ten, c.styles}}, c.size));
        ASSERT_EQ(decoded.textLines().size(), 1);
        EXPECT_EQ(decoded.textLines().front(), c.sent) << static_cast<int>(c.size);
    }
    // A centred line sets the alignment with the ASCII digit.
    const QByteArray bytes = renderSections({PrintText{ten, PrintStyles::regularCenter()}});
    // Text sends the digit 31, while barcodes, QR codes and images send the binary value 01 or 02.
    // The decoder reads both forms alike, so the difference shows up in the hex text alone.
    EXPECT_TRUE(hexBytes(bytes).startsWith("1B 24 00 00 1B 61 31 1C 2E")) << hexBytes(bytes).toStdString();
    // Text of the padding width or longer goes as it is.
    const QString long42(42, 'x');
    EXPECT_EQ(EscPosDecoder::decode(renderSections({PrintText{long42, PrintStyles::regularRight()}})).textLines(),
              QStringList{long42});
}

TEST(PrintRender, TextLongerThanTheRollBreaksOnItsBlanks) {
    struct Case {
        PrintSize size;
        PrintStyles styles;
        QString text;
        QStringList sent;
    };
    const QString printTime = QStringLiteral("Print Time: 16 Dec 2026, 06:05 PM");  // 33 characters
    PrintStyles fontB = PrintStyles::regularLeft();
    fontB.fontType = PrintFontType::fontB;
    // The blank at a break is dropped, so the first piece of the print time is 30 characters long,
    // not 31. When a centred piece leaves an odd number of blanks, the extra one goes to the
    // right: 32 - 29 = 3 gives 1 and 2, and 32 - 7 = 25 gives 12 and 13.
    const Case cases[] = {
        // One column too many on 58 mm: the last word goes down whole.
        {PrintSize::mm58, PrintStyles::regularLeft(), printTime, {"Print Time: 16 Dec 2026, 06:05", "PM"}},
        // The same line fits 80 mm, and 58 mm in font B (42 columns).
        {PrintSize::mm80, PrintStyles::regularLeft(), printTime, {printTime}},
        {PrintSize::mm58, fontB, printTime, {printTime}},
        // Exactly 32 characters stay one line.
        {PrintSize::mm58, PrintStyles::regularLeft(), QString(32, 'x'), {QString(32, 'x')}},
        // A word longer than the roll is cut at the roll's width.
        {PrintSize::mm58, PrintStyles::regularLeft(), QString(40, 'y'), {QString(32, 'y'), QString(8, 'y')}},
        // Each broken piece of a centred line is centred on its own.
        {PrintSize::mm58, PrintStyles::regularCenter(), QStringLiteral("This proforma invoice already exists."),
         {QString(1, ' ') + "This proforma invoice already" + QString(2, ' '),
          QString(12, ' ') + "exists." + QString(13, ' ')}},
    };
    for (const auto& c : cases) {
        const auto decoded = EscPosDecoder::decode(renderSections({PrintText{c.text, c.styles}}, c.size));
        EXPECT_EQ(decoded.textLines(), c.sent) << c.text.toStdString() << " on " << static_cast<int>(c.size);
    }
}

TEST(PrintRender, TestLineDecodesToItsCommands) {
    const QByteArray bytes = PrintUtils::renderDocument(documentOf({PrintText{"Hello", PrintStyles::plainFontA()}}),
                                                        PrintSize::mm80);
    const auto decoded = EscPosDecoder::decode(bytes);
    // Tokens keep the order on the wire: position, font and code table must come before the text
    // they apply to. The line feed after the text ends its line, and the remaining tokens are the
    // closing frame from renderDocument.
    const QStringList expected{"1B 24 00 00", "1B 4D 00", "1C 2E", "1B 74 00", "TEXT:Hello", "0A",
                               "1B 64 02",    "0A",       "0A",    "1D 56 30"};
    EXPECT_EQ(decoded.tokens, expected);
    EXPECT_TRUE(decoded.unknown.isEmpty());
}

TEST(PrintRender, RowColumnsSitAtTheirDotPositions) {
    struct Case {
        PrintSize size;
        QString starts;
    };
    // Apart from the first column, each start lies one dot before its share of the twelve units:
    // 372 * 4 / 12 - 1 = 123. Halves go up, so 558 * 7 / 12 - 1 = 324.5 becomes 325.
    const Case cases[] = {
        {PrintSize::mm80, "0,185,325,418"},
        {PrintSize::mm58, "0,123,216,278"},
    };
    for (const auto& c : cases) {
        const int dots = c.size == PrintSize::mm58 ? 372 : 558;
        QStringList starts;
        // These are the units in front of each cell of the row below, whose widths are 4, 3, 2 and
        // 3. Changing one list means changing the other.
        for (int before : {0, 4, 7, 9}) starts.append(QString::number(EscPosGenerator::columnStartDots(before, dots)));
        EXPECT_EQ(starts.join(','), c.starts);
        // And on the wire, low byte first.
        PrintRow row{{{"a", PrintStyles::regularLeft(), 4},
                      {"b", PrintStyles::regularLeft(), 3},
                      {"c", PrintStyles::regularLeft(), 2},
                      {"d", PrintStyles::regularLeft(), 3}}};
        const QString hex = hexBytes(renderSections({row}, c.size));
        for (const QString& start : c.starts.split(',')) {
            // For example 418 is 0x01A2, so the bytes sent are 1B 24 A2 01. Both fields are padded
            // to two digits to match the output of hexBytes.
            const int n = start.toInt();
            const QString position = QStringLiteral("1B 24 %1 %2")
                                         .arg(n & 0xFF, 2, 16, QLatin1Char('0'))
                                         .arg(n >> 8, 2, 16, QLatin1Char('0'))
                                         .toUpper();
            EXPECT_TRUE(hex.contains(position)) << position.toStdString();
        }
    }
}

TEST(PrintRender, RowCellsAreAlignedByBlanks) {
    PrintRow row{{{"Item", PrintStyles::regularLeft(), 9}, {"Qty", PrintStyles::regularRight(), 3}}};
    const auto decoded = EscPosDecoder::decode(renderSections({row}));
    // Cells are read from the tokens because a decoded line joins them, which would hide how many
    // blanks belong to which cell. With 48 columns, 9 units make 36 characters and 3 units make
    // 12.
    const QStringList texts = [&] {
        QStringList out;
        for (const auto& t : decoded.tokens) {
            if (t.startsWith("TEXT:")) out.append(t.mid(5));
        }
        return out;
    }();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "Item" + QString(32, ' '));  // 36 characters
    EXPECT_EQ(texts[1], QString(9, ' ') + "Qty");     // 12 characters
    // 58 mm: 24 and 8 characters.
    EXPECT_EQ(PrintDataUtils::align("Qty", 8, PrintAlign::right), "     Qty");
}

TEST(PrintRender, CellWrapping) {
    struct Case {
        QString text;
        int width;
        std::vector<QString> lines;
    };
    // Words are joined while they fit: "Paneer Butter" would be 13 characters against a width of
    // 10, so every word gets its own line. An indentation of two leaves room for 8 letters, which
    // splits the 16 letters in half. Empty text gives one empty line rather than none, so the cell
    // still takes part in its row.
    const Case cases[] = {
        {"Paneer Butter Masala Special", 10, {"Paneer", "Butter", "Masala", "Special"}},
        // The indentation repeats and the long word is cut to the room left.
        {"  ABCDEFGHIJKLMNOP", 10, {"  ABCDEFGH", "  IJKLMNOP"}},
        {"", 10, {""}},
        {"one two", 10, {"one two"}},
        // An indentation that leaves no room is dropped.
        {"          word", 10, {"word"}},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintDataUtils::wrapCell(c.text, c.width), c.lines) << c.text.toStdString();

    // A wrapping column makes three printed lines; the short one is blank below.
    PrintRow row{{{"Paneer Butter Masala", PrintStyles::regularLeft(), 3}, {"9.00", PrintStyles::regularRight(), 9}}};
    const auto decoded = EscPosDecoder::decode(renderSections({row}, PrintSize::mm58));
    ASSERT_EQ(decoded.lines.size(), 3u);
    // On 58 mm the cells are 3 * 32 / 12 = 8 and 24 characters wide. "Paneer" leaves 2 blanks in
    // its cell and the right-aligned price has 20 in front, 22 together.
    EXPECT_EQ(decoded.lines[0].text.trimmed(), "Paneer" + QString(22, ' ') + "9.00");
    EXPECT_EQ(decoded.lines[1].text.trimmed(), "Butter");
    EXPECT_EQ(decoded.lines[2].text.trimmed(), "Masala");
}

TEST(PrintRender, RowWidthsNotAddingToTwelveFailTheDocument) {
    // The sums are 11, 13, 12 and 13. The third adds up to twelve yet still throws, so a column of
    // width zero is refused as well.
    for (const std::vector<int>& widths : std::vector<std::vector<int>>{{6, 5}, {6, 7}, {0, 12}, {13}}) {
        PrintRow row;
        for (int w : widths) row.columns.push_back({"x", PrintStyles::regularLeft(), w});
        // One bad row throws for the whole document, and the valid text before it is not returned.
        // A barcode that cannot be encoded costs just its own section instead.
        EXPECT_THROW(PrintUtils::renderDocument(documentOf({PrintText{"before", {}}, row}), PrintSize::mm80),
                     std::invalid_argument);
    }
}

TEST(PrintRender, BarcodeModuleWidths) {
    struct Case {
        int length;
        PrintSize size;
        int width;
    };
    // The bars get thinner as the data grows or the roll narrows: 2 characters get 3 dots on 80 mm
    // but 2 on 58 mm, and 40 characters go down to 1.
    const Case cases[] = {{12, PrintSize::mm80, 2}, {2, PrintSize::mm80, 3}, {2, PrintSize::mm58, 2}, {40, PrintSize::mm58, 1}};
    for (const auto& c : cases) EXPECT_EQ(PrintDataUtils::barcodeModuleWidth(c.length, c.size), c.width) << c.length;

    // The blanks around the data are trimmed before encoding. That leaves 8 characters, and the
    // two of the selector make the length 10, sent as 0A.
    const QByteArray bytes = renderSections({PrintBarcode{"  INV-0001  ", PrintStyles::regularRight()}});
    const auto decoded = EscPosDecoder::decode(bytes);
    ASSERT_EQ(decoded.lines.size(), 1u);
    EXPECT_EQ(decoded.lines[0].kind, PrintedLine::Kind::barcode);
    EXPECT_EQ(decoded.lines[0].data, "INV-0001");
    // The length byte counts the code-set selector "{B".
    EXPECT_TRUE(hexBytes(bytes).contains("1D 6B 49 0A 7B 42")) << hexBytes(bytes).toStdString();
    // Framed by the binary alignment: right before, left after.
    EXPECT_TRUE(hexBytes(bytes).startsWith("1B 61 02"));
    // Returning to left matters because the alignment stays in force on the printer and would
    // otherwise carry over to the next section.
    EXPECT_TRUE(hexBytes(bytes).endsWith("1B 61 00"));
}

TEST(PrintRender, BarcodeOutsideSetBDropsOnlyThatSection) {
    const QByteArray bytes = renderSections({PrintText{"before", {}}, PrintBarcode{"Caf\u00e9", {}}, PrintText{"after", {}}});
    const auto decoded = EscPosDecoder::decode(bytes);
    EXPECT_EQ(decoded.textLines(), (QStringList{"before", "after"}));
    EXPECT_FALSE(hexBytes(bytes).contains("1D 6B"));
    // The alignment frame has to go with the dropped barcode, so the data must be checked before
    // the first framing byte is written.
    EXPECT_FALSE(hexBytes(bytes).contains("1B 61 00"));
}

TEST(PrintRender, QrSizesAndFrames) {
    // Sizes 0 and 9 fall back to 4 rather than being clamped to the nearest allowed value, while 7
    // is kept as given.
    EXPECT_EQ(PrintDataUtils::qrModuleSize(0), 4);
    EXPECT_EQ(PrintDataUtils::qrModuleSize(4), 4);
    EXPECT_EQ(PrintDataUtils::qrModuleSize(9), 4);
    EXPECT_EQ(PrintDataUtils::qrModuleSize(7), 7);
    for (const int size : {0, 4, 9, 7}) {
        const QByteArray bytes = renderSections({PrintQR{"upi://pay?am=10", size, PrintStyles::regularCenter()}});
        const auto decoded = EscPosDecoder::decode(bytes);
        ASSERT_EQ(decoded.lines.size(), 1u);
        EXPECT_EQ(decoded.lines[0].kind, PrintedLine::Kind::qrCode);
        EXPECT_EQ(decoded.lines[0].size, size == 7 ? 7 : 4);
        EXPECT_EQ(decoded.lines[0].data, "upi://pay?am=10");
        EXPECT_TRUE(hexBytes(bytes).startsWith("1B 61 01"));
        EXPECT_TRUE(hexBytes(bytes).endsWith("1B 61 00"));
    }
}

TEST(PrintRender, ImageBytes) {
    std::vector<QString> console;
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns. The render calls further down also use unreadable images, and their messages should
    // not land in the list.
    zt_logging::setDebugConsoleSink([&console](const QString& line) { console.push_back(line); });
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_FALSE((PrintImage{QByteArray(), {}}.getImage()));
    EXPECT_FALSE((PrintImage{QByteArray("just some text, not a picture"), {}}.getImage()));
    const auto picture = PrintImage{pngBytes(400, 100), {}}.getImage();
    zt_logging::setDebugConsoleSink({});
    EXPECT_EQ(console, (std::vector<QString>{"PrintImage: image bytes are empty", "PrintImage: decodeImage returned null"}));
    ASSERT_TRUE(picture);
    // The 400 by 100 picture comes back at half size with its proportions kept, already in grey.
    EXPECT_EQ(picture->width(), 200);
    EXPECT_EQ(picture->height(), 50);
    EXPECT_EQ(picture->format(), QImage::Format_Grayscale8);

    // Empty and text bytes print nothing at all; a picture prints framed stripes.
    EXPECT_TRUE(renderSections({PrintImage{QByteArray(), {}}, PrintImage{QByteArray("text"), {}}}).isEmpty());
    const QByteArray bytes = renderSections({PrintImage{pngBytes(400, 100), PrintStyles::regularRight()}});
    const auto decoded = EscPosDecoder::decode(bytes);
    ASSERT_EQ(decoded.lines.size(), 1u);
    EXPECT_EQ(decoded.lines[0].kind, PrintedLine::Kind::image);
    EXPECT_EQ(decoded.lines[0].picture.width(), 200);
    EXPECT_EQ(decoded.lines[0].picture.height(), 72);  // 50 dots in three stripes of 24
    EXPECT_TRUE(hexBytes(bytes).startsWith("1B 61 02"));
    EXPECT_TRUE(hexBytes(bytes).endsWith("1B 61 00"));
}

TEST(PrintRender, StyleSets) {
    // Turning bold on must leave the other style values alone: the alignment stays right here, and
    // the code table survives in the next check.
    EXPECT_EQ(PrintStyles::regularRight().copyWith(true), PrintStyles::boldRight());
    EXPECT_EQ(PrintStyles::plainFontA().copyWith(true).codeTable, QString("CP437"));
    EXPECT_EQ(toText(PrintAlign::center), "PrintAlign.center");
    EXPECT_EQ(toText(ErrorType::invalidPrinterMeta), "ErrorType.invalidPrinterMeta");
}

TEST(PrintRender, CharactersOutsideTheCodePagePrintAsQuestionMarks) {
    // One rupee sign or Arabic name must not cost the sale its receipt.
    const QByteArray bytes = PrintUtils::renderDocument(
        documentOf({PrintText{"Total \u20b9 10", {}}, PrintText{"\u0645\u062d\u0645\u062f", {}},
                    PrintRow{{{"\u20b9", PrintStyles::regularLeft(), 12}}}}),
        PrintSize::mm80);
    const auto decoded = EscPosDecoder::decode(bytes);
    // One question mark stands for one character, so the four Arabic letters give four. Just the
    // first two lines are compared here, because the row is padded and the closing line feeds
    // follow it.
    EXPECT_EQ(decoded.textLines().mid(0, 2), (QStringList{"Total ? 10", "????"}));
    EXPECT_EQ(decoded.textLines().at(2).trimmed(), "?");
    // The five substitutions still apply first.
    EXPECT_EQ(EscPosDecoder::decode(renderSections({PrintText{"Rock\u2019n \u00bbroll\u00a0\u2022", {}}})).textLines(),
              QStringList{"Rock'n \"roll ."});
}

TEST(PrintRender, AccentedTextSelectsTheMatchingCodePage) {
    struct Case {
        PrintStyles styles;
        QString codePageCommand;
    };
    PrintStyles fontB = PrintStyles::regularLeft();
    fontB.fontType = PrintFontType::fontB;
    const Case cases[] = {
        {PrintStyles::regularLeft(), "1B 74 10"},  // Latin-1 bytes under Windows-1252
        {fontB, "1B 74 10"},
        {PrintStyles::plainFontA(), "1B 74 00"},  // encoded for the table the style names
    };
    for (const auto& c : cases) {
        const QByteArray bytes = renderSections({PrintText{"Caf\u00e9 cr\u00e8me", c.styles}});
        EXPECT_TRUE(hexBytes(bytes).contains(c.codePageCommand)) << hexBytes(bytes).toStdString();
        // The text comes back intact just when the bytes and the selected table agree: e-acute is
        // E9 in Windows-1252 but 82 in CP437.
        EXPECT_EQ(EscPosDecoder::decode(bytes).textLines(), QStringList{"Caf\u00e9 cr\u00e8me"});
    }
    // In a row cell too.
    const QByteArray row = renderSections({PrintRow{{{"Cr\u00e8me", PrintStyles::regularLeft(), 12}}}});
    EXPECT_EQ(EscPosDecoder::decode(row).textLines().front().trimmed(), "Cr\u00e8me");
    // Plain ASCII sends no code page command at all.
    EXPECT_FALSE(hexBytes(renderSections({PrintText{"plain", {}}})).contains("1B 74"));
}

TEST(PrintRender, CentredTextAfterACodeIsCentredOnTheRoll) {
    const QString ten = QStringLiteral("ABCDEFGHIJ");
    const QByteArray bytes = renderSections({PrintText{ten, PrintStyles::regularCenter()},
                                             PrintQR{"data", 4, PrintStyles::regularCenter()},
                                             PrintText{ten, PrintStyles::regularCenter()}});
    const auto decoded = EscPosDecoder::decode(bytes);
    std::vector<QString> onPaper;
    for (const auto& line : decoded.lines) {
        if (line.kind == PrintedLine::Kind::text) onPaper.push_back(line.onPaper(48));
    }
    ASSERT_EQ(onPaper.size(), 2u);
    // Both start 19 columns in: the same place on the 48-column roll.
    EXPECT_EQ(onPaper[0].indexOf(ten), 19);
    // The QR code ends by setting the alignment to left, so the text after it has to send its own
    // centring again. Otherwise it would start at column 16.
    EXPECT_EQ(onPaper[1].indexOf(ten), 19);
}

TEST(PrintRender, CodesAndPictureOnPaper) {
    const PrintData data = documentOf({
        PrintText{"Scan to pay", PrintStyles::boldCenter()},
        PrintQR{"upi://pay?pa=shop@bank&am=252.40", 4, PrintStyles::regularCenter()},
        PrintText{"Centred after the code", PrintStyles::regularCenter()},
        PrintBarcode{"INV-2026-0042", PrintStyles::regularCenter()},
        PrintImage{pngBytes(300, 60), PrintStyles::regularCenter()},
        PrintText{"Thank you", PrintStyles::regularCenter()},
    });
    const auto decoded = EscPosDecoder::decode(PrintUtils::renderDocument(data, PrintSize::mm80));
    EXPECT_TRUE(decoded.unknown.isEmpty()) << decoded.unknown.join(", ").toStdString();
    std::vector<PrintedLine::Kind> kinds;
    for (const auto& line : decoded.lines) kinds.push_back(line.kind);
    using K = PrintedLine::Kind;
    // The two text entries between the feed and the cut are the empty lines made by the closing
    // line feeds, not sections of the document.
    EXPECT_EQ(kinds, (std::vector<K>{K::text, K::qrCode, K::text, K::barcode, K::image, K::text, K::feed, K::text,
                                     K::text, K::cut}));
    EXPECT_TRUE(backoffice_sim::writeReceiptPng(decoded, tillprint_test::pngPath("codes_80mm.png")));
}

TEST(PrintRender, LogoFileBytes) {
    zt_testing::TempFolder folder;
    const QString path = folder.file(QStringLiteral("logo.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngBytes(10, 10));
    // Closing flushes the written bytes to disk; the reads below open the file on their own and
    // could otherwise find it incomplete.
    file.close();
    const auto fromPath = zt_testing::await(PrintUtils::getChainImageFromUri(path));
    // A plain path and a file URL must lead to the same bytes, so both spellings of a logo
    // location work.
    const auto fromUrl = zt_testing::await(PrintUtils::getChainImageFromUri(QUrl::fromLocalFile(path).toString()));
    ASSERT_TRUE(fromPath);
    ASSERT_TRUE(fromUrl);
    EXPECT_EQ(*fromPath, pngBytes(10, 10));
    EXPECT_EQ(*fromUrl, *fromPath);
    // A missing file gives an empty result instead of an exception, so the caller has to test the
    // value before using it.
    EXPECT_FALSE(zt_testing::await(PrintUtils::getChainImageFromUri(folder.file(QStringLiteral("missing.png")))));
}
