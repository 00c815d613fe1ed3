/*
 * Turns a raw ESC/POS byte stream into an ordered list of printed things, then renders that list
 * as plain text. A cursor walks the bytes: one step consumes a line feed, a run of text or a
 * command, and logs what it read as a token. Text gathers in a pending line and picture stripes in
 * a pending list, and both reach the document only when flushed. Mode settings such as alignment,
 * code page or QR data are kept between steps and apply to what is printed after them, so the
 * order of the commands matters. Bytes that are not understood are logged apart and decoding goes
 * on.
 */
#include "tools/backoffice_sim/printer/escpos_decoder.h"

#include <cmath>
#include <map>

#include <QPainter>
#include <QStringDecoder>

namespace backoffice_sim {

namespace {

// The cast keeps bytes from 0x80 up positive where char is signed. The padding gives two digits a
// byte, so a line feed reads "0A".
QString hexOf(const QByteArray& bytes) {
    QStringList parts;
    for (const char c : bytes) parts.append(QStringLiteral("%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(QLatin1Char(' '));
}

// ESC a, ESC E and ESC M accept the value in binary or as an ASCII digit.
int valueOf(unsigned char n) { return n >= '0' && n <= '9' ? n - '0' : n; }

QString decodeWithPage(const QByteArray& bytes, int codePage) {
    // Code page 16 is Windows-1252; 0, the printer's own after a reset, is 437.
    QStringDecoder decoder(codePage == 16 ? "windows-1252" : "IBM437");
    // A Qt build without this codec gives an invalid decoder; Latin-1 then maps each byte to one
    // character, so the column arithmetic still holds.
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder(bytes);
}

// Holds the state of one pass over one byte stream. Each step must move i_ forward, by token(),
// unknown() or directly, or run() would never end.
class Decoder {
public:
    Decoder(const QByteArray& bytes, int paperMm) : b_(bytes), paperMm_(paperMm) {}

    PrintedDocument run() {
        while (i_ < b_.size()) step();
        // The stream may end without a line feed; text still pending becomes a last line, but no
        // blank line is added.
        flushText(false);
        return doc_;
    }

private:
    // Reading past the end gives 0, so a command may be peeked at before its length is checked
    // with has().
    unsigned char at(qsizetype k) const { return k < b_.size() ? static_cast<unsigned char>(b_[k]) : 0; }
    bool has(qsizetype n) const { return i_ + n <= b_.size(); }
    void token(qsizetype n) {
        doc_.tokens.append(hexOf(b_.mid(i_, n)));
        i_ += n;
    }
    // The bytes go to both lists, so tokens stays a full record of the stream. For a command cut
    // short only its first bytes are passed here, and the bytes after them are decoded afresh.
    void unknown(qsizetype n) {
        doc_.unknown.append(QStringLiteral("?? ") + hexOf(b_.mid(i_, n)));
        token(n);
    }

    void placeText(const QByteArray& raw) {
        const QString text = decodeWithPage(raw, codePage_);
        doc_.tokens.append(QStringLiteral("TEXT:") + text);
        // Pads with spaces up to the print position, then overwrites from there. With "Tea"
        // printed and the position moved to column 10, "2.50" gives "Tea", seven spaces and
        // "2.50", and column_ becomes 14.
        if (lineText_.size() < column_) lineText_ += QString(column_ - lineText_.size(), QLatin1Char(' '));
        lineText_ = lineText_.left(column_) + text + lineText_.mid(column_ + text.size());
        column_ += static_cast<int>(text.size());
        // The first run of text fixes bold and font for the whole line; a change later in the line
        // shows from the next line on.
        if (!lineStarted_) {
            lineBold_ = bold_;
            lineFont_ = font_;
        }
        lineStarted_ = true;
    }

    // With force, a line feed on an empty line still yields a blank line. Without it, only text
    // that is pending is written out, so commands may call this freely. Alignment is read here, at
    // the end of the line, unlike bold and font.
    void flushText(bool force) {
        if (!lineStarted_ && !force) return;
        PrintedLine line;
        line.kind = PrintedLine::Kind::text;
        line.text = lineText_;
        line.align = align_;
        line.bold = lineStarted_ ? lineBold_ : bold_;
        line.font = lineStarted_ ? lineFont_ : font_;
        doc_.lines.push_back(line);
        lineText_.clear();
        column_ = 0;
        lineStarted_ = false;
    }

    // Joins the stripes gathered since the last picture into one image, 24 dots high a stripe and
    // as wide as the widest. Narrower stripes stay white at the right.
    void flushImage() {
        if (stripes_.empty()) return;
        int width = 0;
        for (const auto& stripe : stripes_) width = std::max(width, stripe.width);
        QImage picture(width, static_cast<int>(stripes_.size()) * 24, QImage::Format_Mono);
        picture.fill(0);
        picture.setColor(0, qRgb(255, 255, 255));
        picture.setColor(1, qRgb(0, 0, 0));
        for (std::size_t s = 0; s < stripes_.size(); ++s) {
            const auto& stripe = stripes_[s];
            for (int x = 0; x < stripe.width; ++x) {
                for (int band = 0; band < 3; ++band) {
                    // A column is three bytes from top to bottom, the high bit uppermost. Bit 0x80
                    // of the second byte in the second stripe lands on row 24 + 8 + 0 = 32.
                    const unsigned char byte = static_cast<unsigned char>(stripe.data[x * 3 + band]);
                    for (int bit = 0; bit < 8; ++bit) {
                        if (byte & (0x80 >> bit)) picture.setPixel(x, static_cast<int>(s) * 24 + band * 8 + bit, 1);
                    }
                }
            }
        }
        PrintedLine line;
        line.kind = PrintedLine::Kind::image;
        line.picture = picture;
        line.align = align_;
        doc_.lines.push_back(line);
        stripes_.clear();
    }

    // Pending text is flushed first, so that it stands before the cut, code or feed that followed
    // it in the stream.
    void marker(PrintedLine::Kind kind, const QString& data = {}, int size = 0) {
        flushText(false);
        PrintedLine line;
        line.kind = kind;
        line.data = data;
        line.size = size;
        line.align = align_;
        doc_.lines.push_back(line);
    }

    void reset() {
        align_ = 0;
        bold_ = false;
        font_ = 0;
        codePage_ = 0;
        column_ = 0;
    }

    void step() {
        const unsigned char c = at(i_);
        if (c == 0x0A) {
            token(1);
            // Each stripe of a picture is sent with its own line feed; counting those as text
            // would put blank lines among the printed lines.
            if (inImage_) return;  // ends a stripe of a picture
            flushText(true);
            return;
        }
        if (c == 0x1B) return esc();
        if (c == 0x1D) return gs();
        // DLE EOT n: a status request, answered and never printed.
        if (c == 0x10 && has(3) && at(i_ + 1) == 0x04) return token(3);
        if (c == 0x1C) {
            if (has(2) && at(i_ + 1) == '.') return token(2);  // cancel Kanji mode
            return unknown(1);
        }
        if (c < 0x20) return unknown(1);
        // Takes the longest run of bytes from 0x20 up as one piece of text. The cast in the loop
        // matters: where char is signed, bytes from 0x80 would compare as negative and end the
        // run.
        qsizetype end = i_;
        while (end < b_.size() && static_cast<unsigned char>(b_[end]) >= 0x20) ++end;
        placeText(b_.mid(i_, end - i_));
        i_ = end;
    }

    void esc() {
        if (!has(2)) return unknown(1);
        const unsigned char cmd = at(i_ + 1);
        switch (cmd) {
            case '@':
                flushText(false);
                reset();
                return token(2);
            case '$': {
                if (!has(4)) return unknown(2);
                // The position comes low byte first, in dots, and is scaled to whole characters.
                // On 80 mm paper 17 01 is 279 dots, and 279 * 48 / 558 gives column 24.
                const int dots = at(i_ + 2) | (at(i_ + 3) << 8);
                column_ = static_cast<int>(std::lround(dots * double(EscPosDecoder::columnsOf(paperMm_)) /
                                                       EscPosDecoder::dotsOf(paperMm_)));
                return token(4);
            }
            case 'a':
                if (!has(3)) return unknown(2);
                align_ = valueOf(at(i_ + 2)) % 3;
                return token(3);
            case 'E':
                if (!has(3)) return unknown(2);
                // Only the lowest bit counts, so 1 and the digit "1" both switch bold on.
                bold_ = (valueOf(at(i_ + 2)) & 1) != 0;
                return token(3);
            case 'M':
                if (!has(3)) return unknown(2);
                font_ = valueOf(at(i_ + 2)) & 1;
                return token(3);
            case 't':
                if (!has(3)) return unknown(2);
                codePage_ = at(i_ + 2);
                return token(3);
            case 'd':
                if (!has(3)) return unknown(2);
                flushText(false);
                marker(PrintedLine::Kind::feed);
                // marker() has no argument for the line count, so it is set on the entry just
                // added.
                doc_.lines.back().lines = at(i_ + 2);
                return token(3);
            case 'p':
                if (!has(5)) return unknown(2);
                // The low bit of the first byte picks the pin, and the times are in units of 2 ms:
                // 00 19 FA reads as pin 2, 50 ms on, 500 ms off.
                marker(PrintedLine::Kind::drawerPulse, QStringLiteral("pin %1, %2 ms on, %3 ms off")
                                                           .arg(at(i_ + 2) & 1 ? 5 : 2)
                                                           .arg(at(i_ + 3) * 2)
                                                           .arg(at(i_ + 4) * 2));
                return token(5);
            case '3':
                if (!has(3)) return unknown(2);
                flushText(false);
                // The line spacing command serves as the start of a picture: until ESC 2, line
                // feeds end stripes instead of text lines.
                inImage_ = true;
                return token(3);
            case '2':
                inImage_ = false;
                // All stripes since the last ESC 2 become one picture, with the alignment in force
                // now.
                flushImage();
                return token(2);
            case '*': {
                if (!has(5)) return unknown(2);
                const int mode = at(i_ + 2);
                // The width is in columns, low byte first, and the mode decides the bytes a
                // column. 21 80 01 means 384 columns of 3 bytes, so 1152 bytes of data follow the
                // five of the header.
                const int width = at(i_ + 3) | (at(i_ + 4) << 8);
                const int perColumn = mode >= 32 ? 3 : 1;
                if (!has(5 + width * perColumn)) return unknown(2);
                if (perColumn == 3) stripes_.push_back({width, b_.mid(i_ + 5, width * 3)});
                // The token names only the width, as the dots would swamp the log; that is why i_
                // is moved here and not by token().
                doc_.tokens.append(hexOf(b_.mid(i_, 5)) + QStringLiteral(" <%1 columns>").arg(width));
                i_ += 5 + width * perColumn;
                return;
            }
            default:
                return unknown(2);
        }
    }

    void gs() {
        if (!has(2)) return unknown(1);
        const unsigned char cmd = at(i_ + 1);
        switch (cmd) {
            case 'V':
                if (!has(3)) return unknown(2);
                marker(PrintedLine::Kind::cut);
                return token(3);
            case '!':
            case 'H':
            case 'h':
            case 'r':  // GS r n: a status request
                // These commands are logged and skipped with their one argument; they leave the
                // document's lines as they are.
                if (!has(3)) return unknown(2);
                return token(3);
            case 'w':
                if (!has(3)) return unknown(2);
                barcodeWidth_ = at(i_ + 2);
                return token(3);
            case 'k': {
                if (!has(4)) return unknown(2);
                const int system = at(i_ + 2);
                if (system < 65) return unknown(3);  // the NUL-terminated forms are not used here
                const int length = at(i_ + 3);
                if (!has(4 + length)) return unknown(2);
                QString data = QString::fromLatin1(b_.mid(i_ + 4, length));
                if (system == 73 && data.startsWith(QLatin1Char('{'))) {
                    // The code set selector goes; "{{" is the brace itself.
                    data = data.mid(2).replace(QStringLiteral("{{"), QStringLiteral("{"));
                }
                marker(PrintedLine::Kind::barcode, data, barcodeWidth_);
                doc_.tokens.append(hexOf(b_.mid(i_, 4)) + QStringLiteral(" <%1>").arg(QString::fromLatin1(b_.mid(i_ + 4, length))));
                i_ += 4 + length;
                return;
            }
            case '(': {
                if (!has(5) || at(i_ + 2) != 'k') return unknown(2);
                // The length counts what follows it: two bytes that name the function, then its
                // arguments. Below 2 there is no function byte to read.
                const int length = at(i_ + 3) | (at(i_ + 4) << 8);
                if (!has(5 + length) || length < 2) return unknown(2);
                const int fn = at(i_ + 6);
                // A QR code takes several commands: 67 sets the module size, 80 stores the data,
                // 81 prints what is stored. With a length of 8, function 80 carries 8 - 3 = 5
                // characters.
                if (fn == 67) qrSize_ = at(i_ + 7);
                if (fn == 80) qrData_ = QString::fromLatin1(b_.mid(i_ + 8, length - 3));
                if (fn == 81) marker(PrintedLine::Kind::qrCode, qrData_, qrSize_);
                doc_.tokens.append(hexOf(b_.mid(i_, std::min<qsizetype>(5 + length, 8))) +
                                   (fn == 80 ? QStringLiteral(" <%1>").arg(qrData_) : QString()));
                i_ += 5 + length;
                return;
            }
            default:
                return unknown(2);
        }
    }

    struct Stripe {
        int width;
        QByteArray data;
    };

    // A reference, not a copy: the bytes must outlive the decoder, which they do within decode().
    const QByteArray& b_;
    int paperMm_;
    qsizetype i_ = 0;
    PrintedDocument doc_;
    int align_ = 0;
    bool bold_ = false;
    int font_ = 0;
    int codePage_ = 0;
    // Where the next text goes, in characters from the left; it may lie beyond the end of
    // lineText_ until text is placed.
    int column_ = 0;
    QString lineText_;
    bool lineStarted_ = false;
    bool lineBold_ = false;
    int lineFont_ = 0;
    bool inImage_ = false;
    std::vector<Stripe> stripes_;
    int barcodeWidth_ = 2;
    int qrSize_ = 3;
    QString qrData_;
};

}  // namespace

QString PrintedLine::onPaper(int columns) const {
    // Text as wide as the roll or wider is returned unpadded and uncut. Centring rounds down: 9
    // characters on 48 columns leave 39 free and get 19 spaces.
    const int free = columns - static_cast<int>(text.size());
    if (free <= 0 || align == 0 || text.isEmpty()) return text;
    return QString(align == 1 ? free / 2 : free, QLatin1Char(' ')) + text;
}

QStringList PrintedDocument::textLines() const {
    QStringList out;
    for (const auto& line : lines) {
        if (line.kind == PrintedLine::Kind::text) out.append(line.text);
    }
    return out;
}

QString PrintedDocument::toText(int columns) const {
    QStringList out;
    for (const auto& line : lines) {
        switch (line.kind) {
            case PrintedLine::Kind::text:
                out.append(line.onPaper(columns));
                break;
            case PrintedLine::Kind::qrCode:
                // The data goes in last, so a "%1" inside it is not taken for a placeholder.
                out.append(QStringLiteral("[QR size %1: %2]").arg(line.size).arg(line.data));
                break;
            case PrintedLine::Kind::barcode:
                out.append(QStringLiteral("[Code 128 width %1: %2]").arg(line.size).arg(line.data));
                break;
            case PrintedLine::Kind::image:
                out.append(QStringLiteral("[image %1 x %2]").arg(line.picture.width()).arg(line.picture.height()));
                break;
            case PrintedLine::Kind::feed:
                out.append(QStringLiteral("[feed %1]").arg(line.lines));
                break;
            case PrintedLine::Kind::cut:
                out.append(QStringLiteral("[cut]"));
                break;
            case PrintedLine::Kind::drawerPulse:
                out.append(QStringLiteral("[drawer pulse: %1]").arg(line.data));
                break;
        }
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

PrintedDocument EscPosDecoder::decode(const QByteArray& bytes, int paperMm) {
    // A fresh decoder for each call, so no mode carries over from one document to the next.
    return Decoder(bytes, paperMm).run();
}

}  // namespace backoffice_sim
