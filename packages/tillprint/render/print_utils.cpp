/*
 * Renders a document by walking its sections in order with one EscPosGenerator, then adding the
 * closing feed and, if asked, the cut. Text is laid out here in characters first: control
 * characters go, long text is wrapped, blanks are added for alignment, and the generator then
 * encodes the finished lines. Codes and pictures sit between alignment frames that bypass the
 * generator's record, and the section loop keeps track of that difference. The Bluetooth and USB
 * entries return the same bytes; reading the logo file is separate from all this.
 */
#include "tillprint/render/print_utils.h"

#include <algorithm>
#include <exception>

#include <QFile>
#include <QUrl>

#include "zt_logging/console/developer_console.h"

namespace tillprint {

namespace {

// Sends the command whatever the generator has on record. requestAlign would return nothing when
// its record already matches, although a frame may have moved the printer elsewhere since.
QByteArray alignFrame(PrintAlign align) {
    QByteArray out;
    out.append(char(0x1B));
    out.append('a');
    out.append(static_cast<char>(static_cast<int>(align)));
    return out;
}

// isSpace also counts blanks such as the no-break space, while wrapCell splits words at the plain
// space alone.
int leadingBlanks(const QString& text) {
    int n = 0;
    while (n < text.size() && text.at(n).isSpace()) ++n;
    return n;
}

}  // namespace

int PrintDataUtils::barcodeModuleWidth(int length, PrintSize size) {
    const int dots = size == PrintSize::mm58 ? 372 : 558;
    const int largest = size == PrintSize::mm58 ? 2 : 3;
    // The division rounds down: 12 characters on 80 mm give 558 / 187 = 2, and 10 give 558 / 165 =
    // 3. Forty characters on 58 mm give 372 / 495 = 0, which the clamp raises to 1. The 55 keeps
    // the divisor above zero for an empty text.
    const int width = dots / (11 * length + 55);
    return std::clamp(width, 1, largest);
}

QString PrintDataUtils::align(const QString& text, int width, PrintAlign align) {
    const int missing = width - static_cast<int>(text.size());
    if (missing <= 0) return text;
    switch (align) {
        case PrintAlign::right:
            return QString(missing, QLatin1Char(' ')) + text;
        case PrintAlign::center:
            // An odd blank goes to the right: "abc" in 8 characters gets 2 blanks before and 3
            // after.
            return QString(missing / 2, QLatin1Char(' ')) + text + QString(missing - missing / 2, QLatin1Char(' '));
        case PrintAlign::left:
            break;
    }
    return text + QString(missing, QLatin1Char(' '));
}

QString PrintDataUtils::printableText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Each of these becomes its own blank, so a carriage return with a line feed leaves two.
        if (u == u'\t' || u == u'\n' || u == u'\r') {
            out += QLatin1Char(' ');
        } else if (u >= 0x20 && u != 0x7F) {
            out += c;
        }
    }
    return out;
}

// Fills lines greedily and returns at least one. With width 10, "  less spicy" has an indent of 2
// and room for 8, giving "  less" and "  spicy".
std::vector<QString> PrintDataUtils::wrapCell(const QString& text, int width) {
    if (text.isEmpty()) return {QString()};
    QString indent = text.left(leadingBlanks(text));
    // An indentation that leaves no room for words is dropped.
    if (indent.size() >= width) indent.clear();
    // Room never falls below 1; with 0 the loop that cuts long words would take nothing off and
    // never end.
    const int room = std::max(1, width - static_cast<int>(indent.size()));
    const QString rest = text.mid(leadingBlanks(text));
    const QStringList words = rest.split(QLatin1Char(' '));  // inner runs of blanks stay as empty words

    std::vector<QString> lines;
    QString current;
    bool hasCurrent = false;
    auto pushLine = [&](const QString& line) { lines.push_back(indent + line); };
    for (const QString& word : words) {
        // hasCurrent tells an empty first word from no word yet. "a  b" splits into "a", "" and
        // "b", and joining them again restores both blanks as long as they fit on one line.
        const QString candidate = hasCurrent ? current + QLatin1Char(' ') + word : word;
        if (candidate.size() <= room) {
            current = candidate;
            hasCurrent = true;
            continue;
        }
        if (hasCurrent && !current.isEmpty()) pushLine(current);
        QString piece = word;
        // A word longer than the room is cut hard: 70 characters in a room of 32 give two full
        // lines, and the last 6 stay in current, where the next word may join them.
        while (piece.size() > room) {
            pushLine(piece.left(room));
            piece = piece.mid(room);
        }
        current = piece;
        hasCurrent = true;
    }
    if (hasCurrent && !current.isEmpty()) pushLine(current);
    // Text made of blanks alone ends here with its indent, or with an empty line if the indent was
    // dropped.
    if (lines.empty()) lines.push_back(indent);
    return lines;
}

QByteArray PrintDataUtils::convertPrintDataToBytes(const PrintData& data, EscPosGenerator& generator,
                                                   PrintSize printSize) {
    QByteArray out;
    // After a QR code, barcode or image the printer is left-aligned again
    // while the generator still records centre, so a centred line that
    // follows sends no alignment command: it is centred by its blanks alone,
    // on the roll's own width.
    bool printerLeftRecordCentre = false;
    for (const PrintSection& section : data.sections) {
        if (const auto* text = std::get_if<PrintText>(&section)) {
            int width = paddingWidth(printSize);
            // On 80 mm this widens the padding from 42 to 48 characters; on 58 mm both widths are
            // 32.
            if (printerLeftRecordCentre && text->styles.align == PrintAlign::center &&
                generator.alignmentRecord() == PrintAlign::center) {
                width = generator.charsPerLine();
            }
            // A line longer than the roll holds would be broken by the
            // printer at its last column, mid-word ("06:05 P" and "M" on
            // the next line); it is broken on its blanks here instead.
            const QString whole = printableText(text->text);
            // The room follows the font the text names, or the last one sent: 64 characters in
            // font B on 80 mm. Text that fits skips wrapCell and keeps its blanks as written.
            const int room = generator.charsPerLine(text->styles.fontType);
            const std::vector<QString> lines =
                whole.size() > room ? wrapCell(whole, room) : std::vector<QString>{whole};
            for (QString line : lines) {
                if (text->styles.align != PrintAlign::left && line.size() < width) {
                    line = align(line, width, text->styles.align);
                }
                out += generator.text(line, text->styles);
            }
        } else if (const auto* row = std::get_if<PrintRow>(&section)) {
            std::vector<std::vector<QString>> cells;
            std::vector<int> chars;
            // Starting at 1 lets a row without columns reach generator.row, which rejects it.
            std::size_t lineCount = 1;
            for (const auto& column : row->columns) {
                // Font A sets the cell size even for a font B cell. Rounding down on 58 mm turns
                // widths 4, 3, 2 and 3 into 10, 8, 5 and 8 characters. Widths are checked later,
                // in generator.row, so wrapCell is given at least 1 here.
                const int n = column.width * generator.charsPerLine() / 12;
                chars.push_back(n);
                cells.push_back(wrapCell(printableText(column.text), std::max(n, 1)));
                lineCount = std::max(lineCount, cells.back().size());
            }
            for (std::size_t line = 0; line < lineCount; ++line) {
                std::vector<GeneratorColumn> printed;
                for (std::size_t c = 0; c < row->columns.size(); ++c) {
                    const auto& column = row->columns[c];
                    // A cell with fewer lines is continued with blanks, so every printed line has
                    // all its columns and the widths still add up to 12.
                    const QString cell = line < cells[c].size() ? cells[c][line] : QString();
                    PrintStyles styles = column.styles;
                    styles.align = PrintAlign::left;  // the alignment is already in the blanks
                    printed.push_back({align(cell, chars[c], column.styles.align), column.width, styles});
                }
                out += generator.row(printed);
            }
            if (row->dividerAfter) out += generator.hr();
        } else if (std::holds_alternative<PrintDivider>(section)) {
            out += generator.hr();
        } else if (const auto* qr = std::get_if<PrintQR>(&section)) {
            out += alignFrame(qr->styles.align);
            out += generator.qrcode(qr->data, qrModuleSize(qr->size));
            out += alignFrame(PrintAlign::left);
            printerLeftRecordCentre = true;
        } else if (const auto* barcode = std::get_if<PrintBarcode>(&section)) {
            try {
                const QString trimmed = printableText(barcode->data).trimmed();
                EscPosGenerator probe = generator;  // nothing of a failed barcode reaches the record
                QByteArray bytes = alignFrame(barcode->styles.align);
                // "{" starts a code set or function code in the data: a brace of
                // the text itself is sent doubled.
                QString escaped = trimmed;
                escaped.replace(QLatin1Char('{'), QStringLiteral("{{"));
                // The module width is taken from the text before escaping: "A{B" goes out as
                // "{BA{{B" but counts as 3 characters.
                bytes += probe.barcode128(QStringLiteral("{B") + escaped,
                                          barcodeModuleWidth(static_cast<int>(trimmed.size()), printSize));
                bytes += alignFrame(PrintAlign::left);
                // Reached only when all the bytes exist, so record, output and flag change
                // together or not at all.
                generator = probe;
                out += bytes;
                printerLeftRecordCentre = true;
            } catch (const std::exception&) {
                // A barcode that cannot be made prints nothing, silently.
            }
        } else if (const auto* image = std::get_if<PrintImage>(&section)) {
            const auto picture = image->getImage();
            if (picture) {
                out += alignFrame(image->styles.align);
                out += generator.image(*picture);
                out += alignFrame(PrintAlign::left);
                printerLeftRecordCentre = true;
            }
        } else if (const auto* raw = std::get_if<PrintRawBytes>(&section)) {
            // Raw bytes pass through unchanged; neither the generator's record nor the flag learns
            // of commands inside them.
            out += raw->bytes;
        }
        // Once a line or row has requested another alignment, the generator has sent a real
        // command and agrees with the printer again. A later centred line then sends its own
        // command and needs no special width.
        if (generator.alignmentRecord() != PrintAlign::center) printerLeftRecordCentre = false;
    }
    return out;
}

QByteArray PrintUtils::emptyLines() { return QByteArray("\n\n"); }

QByteArray PrintUtils::paperCut() {
    QByteArray out = emptyLines();
    out.append(char(0x1D));
    out.append('V');
    out.append(char(0x30));
    return out;
}

QByteArray PrintUtils::renderDocument(const PrintData& data, PrintSize printSize) {
    // Each document gets its own generator, so a font or code table recorded for an earlier one
    // cannot suppress a command here.
    EscPosGenerator generator(printSize);
    QByteArray out = PrintDataUtils::convertPrintDataToBytes(data, generator, printSize);
    out += generator.feed(2);
    if (data.cutPaper) out += paperCut();
    return out;
}

// The data is taken by value, so the coroutine holds its own copy and does not depend on the
// caller's object.
QCoro::Task<QByteArray> PrintUtils::getBytesForBluetooth(PrintData data, PrintSize printSize) {
    co_return renderDocument(data, printSize);
}

QCoro::Task<QByteArray> PrintUtils::getBytesForUsb(PrintData data, PrintSize printSize) {
    co_return renderDocument(data, printSize);
}

QCoro::Task<std::optional<QByteArray>> PrintUtils::getChainImageFromUri(QString uri) {
    try {
        const QUrl url(uri);
        // A file URL is turned into a path; a plain path such as "/data/logo.png" has no scheme
        // and is used as it stands.
        const QString path = url.isLocalFile() ? url.toLocalFile() : uri;
        QFile file(path);
        // A missing file returns none without a log entry, while one that exists but cannot be
        // opened throws and is logged below.
        if (!file.exists()) co_return std::nullopt;
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
        co_return file.readAll();
    } catch (const std::exception& error) {
        zt_logging::debugConsolePrint(QStringLiteral("Exception: ") + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

}  // namespace tillprint
