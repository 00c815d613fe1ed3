#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include "tillprint/document/print_data.h"
#include "tillprint/render/esc_pos_generator.h"

namespace tillprint {

// Renders the sections of a document one by one.
struct PrintDataUtils {
    // The bytes of all sections in order, without the closing feed and cut.
    // Throws for a row whose widths do not add up to 12 or a code table the
    // profile lacks; a barcode or image that cannot be made prints nothing.
    static QByteArray convertPrintDataToBytes(const PrintData& data, EscPosGenerator& generator, PrintSize printSize);

    // Characters a non-left text line is padded to: 32 on 58 mm, 42 on 80 mm.
    static int paddingWidth(PrintSize size) { return size == PrintSize::mm58 ? 32 : 42; }
    // Module width of a Code 128 of `length` characters: the printable dots
    // over 11 per character plus 55, rounded down, held to 1..2 (58 mm) or 1..3 (80 mm).
    static int barcodeModuleWidth(int length, PrintSize size);
    // Sizes 1 to 8 as they are, anything else 4.
    static int qrModuleSize(int size) { return size >= 1 && size <= 8 ? size : 4; }
    // A cell's text cut into lines of at most `width` characters, words kept
    // whole where they fit; a leading run of blanks indents every line.
    static std::vector<QString> wrapCell(const QString& text, int width);
    // A text filled with blanks to `width` by alignment; longer text as it is.
    static QString align(const QString& text, int width, PrintAlign align);
    // Outside text (a product name, a remark, an online order's note) without
    // the control characters 0-31 and 127, so none of it reaches the printer
    // as a command; tab, line feed and carriage return become a blank.
    static QString printableText(const QString& text);
};

struct PrintUtils {
    // The whole document: sections, the feed 1B 64 02 and, with cutPaper, the cut.
    static QByteArray renderDocument(const PrintData& data, PrintSize printSize);
    // The byte list the Bluetooth and network transports send.
    static QCoro::Task<QByteArray> getBytesForBluetooth(PrintData data, PrintSize printSize);
    // The same bytes as one array, for raw printing by queue name.
    static QCoro::Task<QByteArray> getBytesForUsb(PrintData data, PrintSize printSize);
    static QByteArray paperCut();   // 0A 0A 1D 56 30
    static QByteArray emptyLines(); // 0A 0A
    // The stored logo's bytes; none when the file is missing or unreadable.
    static QCoro::Task<std::optional<QByteArray>> getChainImageFromUri(QString uri);
};

}  // namespace tillprint
