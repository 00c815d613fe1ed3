#pragma once

#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace backoffice_sim {

// One thing the printer put on paper (or did), in order.
struct PrintedLine {
    enum class Kind { text, qrCode, barcode, image, feed, cut, drawerPulse };
    Kind kind = Kind::text;
    // text: the characters as sent (decoded from the selected code page),
    // placed at their column positions, and the printer's mode at the line feed.
    QString text;
    int align = 0;  // 0 left, 1 centre, 2 right
    bool bold = false;
    int font = 0;   // 0 font A, 1 font B
    // qrCode: data and module size; barcode: data (without its code-set
    // selector), module width and the alignment in force.
    QString data;
    int size = 0;
    QImage picture;  // image: one bit a dot, black on white
    int lines = 0;   // feed: lines fed
    // The text as it stands on the roll of `columns` characters, the
    // printer's alignment applied.
    QString onPaper(int columns) const;
};

// What a printer makes of an ESC/POS byte stream, written from what the
// commands mean: a printer reading them does not know who wrote them.
struct PrintedDocument {
    std::vector<PrintedLine> lines;
    // Every command as hexadecimal bytes ("1B 24 00 00"), every run of text
    // as "TEXT:" and its characters, and each line feed as "0A".
    QStringList tokens;
    // Bytes the decoder did not understand, as tokens ("?? 1B 99").
    QStringList unknown;

    QStringList textLines() const;  // the texts of the text lines, as sent
    QString toText(int columns) const;
};

class EscPosDecoder {
public:
    // `paperMm` 58 or 80 gives the roll's columns and dots.
    static PrintedDocument decode(const QByteArray& bytes, int paperMm = 80);
    static int columnsOf(int paperMm) { return paperMm == 58 ? 32 : 48; }
    static int dotsOf(int paperMm) { return paperMm == 58 ? 372 : 558; }
};

}  // namespace backoffice_sim
