/*
 * Builds ESC/POS command bytes for text lines, rows, codes and pictures and hands them back to the
 * caller; nothing is sent from here. The members align_, bold_, font_ and codePage_ record what
 * the bytes made so far have selected, so the bytes must reach the printer complete and in call
 * order, or record and printer drift apart. Text and row cells pass through styleChanges and then
 * encodedText. Codes and pictures request centre alignment and leave it recorded for whatever
 * follows.
 */
#include "tillprint/render/esc_pos_generator.h"

#include <cmath>
#include <stdexcept>

namespace tillprint {

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char FS = 0x1C;

// Takes ints so that computed values and bytes above 127 can be listed without a narrowing error.
// Only the low eight bits survive, so a caller splits a larger number into two bytes itself.
QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

}  // namespace

EscPosGenerator::EscPosGenerator(PrintSize size) : size_(size) {}

int EscPosGenerator::printableDots() const { return size_ == PrintSize::mm58 ? 372 : 558; }

int EscPosGenerator::charsPerLine() const { return size_ == PrintSize::mm58 ? 32 : 48; }

int EscPosGenerator::charsPerLine(std::optional<PrintFontType> font) const {
    // With neither a requested nor a recorded font the comparison sees an empty optional, which
    // equals no value, so the line counts as font A.
    const bool fontB = (font ? font : font_) == PrintFontType::fontB;
    return size_ == PrintSize::mm58 ? (fontB ? 42 : 32) : (fontB ? 64 : 48);
}

int EscPosGenerator::columnStartDots(int twelfthsBefore, int printableDots) {
    // The first column returns early because the one dot taken off below would give it position
    // -1.
    if (twelfthsBefore == 0) return 0;
    // std::round takes halves away from zero: 7 twelfths of 558 dots is 324.5, sent as 325.
    return static_cast<int>(std::round(twelfthsBefore * printableDots / 12.0 - 1));
}

QByteArray EscPosGenerator::reset() { return bytesOf({ESC, '@'}); }

QByteArray EscPosGenerator::requestAlign(PrintAlign align) {
    if (align == align_) return {};
    align_ = align;
    // ESC a takes the ASCII digit here; the renderer's own frames use the binary value.
    return bytesOf({ESC, 'a', '0' + static_cast<int>(align)});
}

// Must come before the text it applies to. The record is updated together with the bytes, so a
// second call with the same styles yields nothing.
QByteArray EscPosGenerator::styleChanges(const PrintStyles& styles) {
    QByteArray out = requestAlign(styles.align);
    if (styles.bold != bold_) {
        bold_ = styles.bold;
        out += bytesOf({ESC, 'E', styles.bold ? 1 : 0});
    }
    // A style that names no font leaves the last one in force: font B carries on until a later
    // style names font A.
    if (styles.fontType && styles.fontType != font_) {
        font_ = styles.fontType;
        out += bytesOf({ESC, 'M', *styles.fontType == PrintFontType::fontB ? 1 : 0});
    }
    // Every style set of the system has height and width 1, so GS ! is never needed.
    return out;
}

QByteArray EscPosGenerator::encodedText(const QString& text, const std::optional<QString>& codeTable,
                                        bool alwaysSelect) {
    QByteArray out;
    if (codeTable) {
        const auto page = CodePage::byName(*codeTable);
        if (!page) throw std::invalid_argument("code table not in the printer profile: " + codeTable->toStdString());
        // An empty codePage_ differs from every number, so the first named table is selected even
        // when alwaysSelect is false.
        if (alwaysSelect || codePage_ != page->number) out += bytesOf({ESC, 't', page->number});
        codePage_ = page->number;
        return out + page->encode(text);
    }
    // Plain ASCII goes out without ESC t and leaves the record alone, whatever table was selected
    // before.
    if (CodePage::isAscii(text)) return CodePage::pc437().encode(text);
    // After its reset the printer reads code page 437; Latin-1 text needs the
    // table whose upper half is Latin-1, selected before its bytes. Once a
    // document has chosen 437 or 1252, text goes out encoded for that one.
    const int pc437 = CodePage::pc437().number;
    const int wpc1252 = CodePage::wpc1252().number;
    // With no table on record, "é" sends ESC t and then its byte; a second "é" sends the byte
    // alone. A recorded table other than 437 or 1252 is replaced here too.
    if (codePage_ != pc437 && codePage_ != wpc1252) {
        out += bytesOf({ESC, 't', wpc1252});
        codePage_ = wpc1252;
    }
    const CodePage& page = codePage_ == pc437 ? CodePage::pc437() : CodePage::wpc1252();
    return out + page.encode(text);
}

QByteArray EscPosGenerator::text(const QString& line, const PrintStyles& styles) {
    QByteArray out = bytesOf({ESC, '$', 0, 0});
    out += styleChanges(styles);
    // FS . ends Kanji mode, so that bytes above 127 are read as single characters of the code
    // table.
    out += bytesOf({FS, '.'});
    out += encodedText(line, styles.codeTable, true);
    out += '\n';
    return out;
}

QByteArray EscPosGenerator::row(const std::vector<GeneratorColumn>& columns) {
    // All widths are checked before any style is requested, so a rejected row leaves the record as
    // it was. An empty list is rejected too, as its sum is 0.
    int sum = 0;
    for (const auto& column : columns) {
        if (column.width < 1 || column.width > 12) throw std::invalid_argument("column width outside 1 to 12");
        sum += column.width;
    }
    if (sum != 12) throw std::invalid_argument("total columns width must be equal to 12");
    QByteArray out;
    int before = 0;
    for (const auto& column : columns) {
        const int dots = columnStartDots(before, printableDots());
        // Low byte first: position 325 goes out as 45 01 in hex. On 80 mm, widths 4, 3, 2 and 3
        // start at dots 0, 185, 325 and 418.
        out += bytesOf({ESC, '$', dots & 0xFF, (dots >> 8) & 0xFF});
        out += styleChanges(column.styles);
        out += encodedText(column.text, column.styles.codeTable, false);
        before += column.width;
    }
    out += '\n';
    return out;
}

QByteArray EscPosGenerator::hr() {
    return text(QString(charsPerLine(std::nullopt), QLatin1Char('-')), PrintStyles::regularLeft());
}

QByteArray EscPosGenerator::qrcode(const QString& data, int moduleSize) {
    QByteArray out = requestAlign(PrintAlign::center);
    const QByteArray payload = CodePage::wpc1252().encode(data);
    out += bytesOf({GS, '(', 'k', 4, 0, 49, 65, 50, 0});          // model 2
    out += bytesOf({GS, '(', 'k', 3, 0, 49, 67, moduleSize});     // module size
    out += bytesOf({GS, '(', 'k', 3, 0, 49, 69, 48});             // error correction L
    // The length counts the three bytes 49, 80, 48 as well as the data: a payload of 300 bytes
    // gives 303, sent as 2F 01 in hex. The settings above and the store must precede the print
    // command.
    const int length = static_cast<int>(payload.size()) + 3;
    out += bytesOf({GS, '(', 'k', length & 0xFF, (length >> 8) & 0xFF, 49, 80, 48});  // store
    out += payload;
    out += bytesOf({GS, '(', 'k', 3, 0, 49, 81, 48});  // print
    return out;
}

QByteArray EscPosGenerator::barcode128(const QString& data, int moduleWidth) {
    // The data is checked before the alignment request, so a throw leaves the record unchanged.
    // The limit of 255 comes from the one-byte count after GS k, which includes the code-set
    // selector and doubled braces.
    QByteArray payload;
    for (const QChar c : data) {
        if (c.unicode() < 32 || c.unicode() > 127) throw std::invalid_argument("character outside Code 128 set B");
        payload.append(static_cast<char>(c.unicode()));
    }
    if (payload.size() > 255) throw std::invalid_argument("barcode data too long");
    QByteArray out = requestAlign(PrintAlign::center);
    out += bytesOf({GS, 'H', 2});             // human-readable text below
    out += bytesOf({GS, 'w', moduleWidth});
    out += bytesOf({GS, 'h', 100});
    out += bytesOf({GS, 'k', 73, static_cast<int>(payload.size())});
    out += payload;
    return out;
}

QByteArray EscPosGenerator::image(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray out = requestAlign(PrintAlign::center);
    // Line spacing 0 lets the 24-dot strips join without white gaps; ESC 2 at the end brings back
    // the default spacing for the text that follows.
    out += bytesOf({ESC, '3', 0});
    const int width = grey.width();
    for (int top = 0; top < grey.height(); top += 24) {
        out += bytesOf({ESC, '*', 33, width & 0xFF, (width >> 8) & 0xFF});
        for (int x = 0; x < width; ++x) {
            for (int band = 0; band < 3; ++band) {
                int byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int y = top + band * 8 + bit;
                    // Rows below the picture stay white, so a height of 30 prints two strips with
                    // the last 18 rows blank. The bounds test must come first, as pixel() needs a
                    // valid position. Grey 127 prints and 128 does not.
                    const bool dark = y < grey.height() && qGray(grey.pixel(x, y)) < 128;
                    // The top dot is the highest bit: in the strip at 24, band 1 and bit 2 are row
                    // 34 and set 0x20.
                    if (dark) byte |= 0x80 >> bit;
                }
                out.append(static_cast<char>(byte));
            }
        }
        out += '\n';
    }
    out += bytesOf({ESC, '2'});
    return out;
}

QByteArray EscPosGenerator::feed(int lines) { return bytesOf({ESC, 'd', lines}); }

}  // namespace tillprint
