#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>

#include "tillprint/document/print_data.h"
#include "tillprint/render/code_pages.h"

namespace tillprint {

// One cell handed to the generator's row operation.
struct GeneratorColumn {
    QString text;
    int width = 12;  // twelfths
    PrintStyles styles;
};

// The ESC/POS command generator of one document. It remembers the style it
// last sent (alignment, bold, font, code table) and sends a change only when a
// request differs from that record; bytes written around it (the renderer's
// own alignment frames) do not touch the record. A new generator starts from
// left, not bold, font and code table unknown.
class EscPosGenerator {
public:
    explicit EscPosGenerator(PrintSize size);

    PrintSize paperSize() const { return size_; }
    // Printable dots of the roll: 372 on 58 mm, 558 on 80 mm.
    int printableDots() const;
    // Characters of a font A line: 32 on 58 mm, 48 on 80 mm.
    int charsPerLine() const;
    // Characters of a line in `font` (font B: 42 on 58 mm, 64 on 80 mm); an
    // absent font is the one last sent, font A when none was.
    int charsPerLine(std::optional<PrintFontType> font) const;
    PrintAlign alignmentRecord() const { return align_; }

    // A line of text: start position, style changes, FS ., ESC t when the
    // style names a code table, the encoded text, LF.
    QByteArray text(const QString& line, const PrintStyles& styles);
    // One printed line of cells at their start positions, then LF. Throws
    // std::invalid_argument when a width is outside 1 to 12 or they do not add up to 12.
    QByteArray row(const std::vector<GeneratorColumn>& columns);
    // "-" across the line in the current font, in the default style.
    QByteArray hr();
    QByteArray qrcode(const QString& data, int moduleSize);
    // Code 128 of `data` (which carries its own code-set selector); throws
    // std::invalid_argument for a character code set B cannot carry.
    QByteArray barcode128(const QString& data, int moduleWidth);
    QByteArray image(const QImage& grey);
    QByteArray feed(int lines);
    static QByteArray reset();

    // The start position of a column after `twelfthsBefore` twelfths.
    static int columnStartDots(int twelfthsBefore, int printableDots);

private:
    QByteArray styleChanges(const PrintStyles& styles);
    QByteArray requestAlign(PrintAlign align);
    // The bytes of a text in the code page it goes out in, with the ESC t
    // that makes the printer read them so.
    QByteArray encodedText(const QString& text, const std::optional<QString>& codeTable, bool alwaysSelect);

    PrintSize size_;
    PrintAlign align_ = PrintAlign::left;
    bool bold_ = false;
    std::optional<PrintFontType> font_;
    std::optional<int> codePage_;
};

}  // namespace tillprint
