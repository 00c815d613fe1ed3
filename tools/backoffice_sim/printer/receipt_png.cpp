/*
 * Renders a decoded print job as an RGB picture of the paper roll. drawReceipt works in two
 * passes: the first turns each decoded line into a block holding a picture, a text or a cut mark
 * plus a height, and the second paints the blocks from top to bottom on an image sized from the
 * summed heights. The two symbol helpers return a null image when encoding fails, and the passes
 * treat that as a block without a picture. Saving is a thin step on top, so its result tells only
 * whether the file was written.
 */
#include "tools/backoffice_sim/printer/receipt_png.h"

#include <memory>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <qrencode.h>
#include <zint.h>

namespace backoffice_sim {

namespace {

constexpr int kCharWidth = 10;  // pixels per column of font A
constexpr int kLineHeight = 20;
constexpr int kMargin = 16;

// The code object comes from a C library, so the smart pointer carries QRcode_free as its deleter
// and frees it on each return path. The text goes in as Latin-1 bytes, so characters outside that
// set do not survive.
QImage qrPicture(const QString& data, int moduleSize) {
    const QByteArray bytes = data.toLatin1();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code) return {};
    // A module size of 3 gives 6 pixels per module, so a code of 21 modules is 126 pixels wide.
    // Zero and negative sizes count as 1, which keeps the image from being empty.
    const int scale = std::max(1, moduleSize) * 2;
    QImage out(code->width * scale, code->width * scale, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit of a module byte says black or white; libqrencode uses the
            // higher bits for other marks, so testing the whole byte would paint white modules
            // black.
            if (code->data[y * code->width + x] & 1) painter.fillRect(x * scale, y * scale, scale, scale, Qt::black);
        }
    }
    return out;
}

QImage barcodePicture(const QString& data, int moduleWidth) {
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = BARCODE_CODE128;
    // A module width of 3 becomes a scale of 1.5, and anything below 1 is raised to 1 and gives
    // 0.5.
    symbol->scale = std::max(1, moduleWidth) / 2.0f;
    symbol->height = 50;
    const QByteArray bytes = data.toLatin1();
    // Zint reports warnings with codes below ZINT_ERROR and still draws the symbol, so only real
    // errors end in a null image.
    if (ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                   static_cast<int>(bytes.size()), 0) >= ZINT_ERROR) {
        return {};
    }
    QImage out(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB32);
    // Zint packs three bytes per pixel, while an RGB32 image takes four, so pixels are converted
    // one by one. The copy also has to happen here because the bitmap dies with the symbol.
    for (int y = 0; y < symbol->bitmap_height; ++y) {
        for (int x = 0; x < symbol->bitmap_width; ++x) {
            const unsigned char* px = symbol->bitmap + (y * symbol->bitmap_width + x) * 3;
            out.setPixel(x, y, qRgb(px[0], px[1], px[2]));
        }
    }
    return out;
}

}  // namespace

QImage drawReceipt(const PrintedDocument& document, int paperMm) {
    const int columns = EscPosDecoder::columnsOf(paperMm);
    // A roll of 48 columns, for example, is 48 * 10 + 2 * 16 = 512 pixels wide.
    const int width = columns * kCharWidth + 2 * kMargin;
    // Lay out first to know the height.
    struct Block {
        QImage picture;
        QString text;
        bool bold = false;
        int align = 0;
        int height = kLineHeight;
        bool cut = false;
    };
    std::vector<Block> blocks;
    for (const auto& line : document.lines) {
        Block block;
        block.align = line.align;
        switch (line.kind) {
            case PrintedLine::Kind::text:
                block.text = line.onPaper(columns);
                block.bold = line.bold;
                block.align = 0;  // already placed by onPaper
                break;
            case PrintedLine::Kind::qrCode:
                block.picture = qrPicture(line.data, line.size);
                break;
            case PrintedLine::Kind::barcode:
                block.picture = barcodePicture(line.data, line.size);
                break;
            case PrintedLine::Kind::image:
                block.picture = line.picture.convertToFormat(QImage::Format_RGB32);
                break;
            case PrintedLine::Kind::feed:
                // A feed of 3 lines takes 60 pixels. The clamp keeps a negative count from pulling
                // later blocks upwards.
                block.height = kLineHeight * std::max(0, line.lines);
                break;
            case PrintedLine::Kind::cut:
                block.cut = true;
                break;
            case PrintedLine::Kind::drawerPulse:
                block.text = QStringLiteral("[drawer pulse: %1]").arg(line.data);
                break;
        }
        // The extra 4 pixels leave 2 above and 2 below, matching the y + 2 in the painting pass. A
        // symbol that failed to encode keeps the default height and shows as one blank line.
        if (!block.picture.isNull()) block.height = block.picture.height() + 4;
        blocks.push_back(block);
    }
    int height = 2 * kMargin;
    for (const auto& block : blocks) height += block.height;

    // A document without lines still gives a picture 52 pixels high: two margins and one line.
    QImage out(width, std::max(height, 2 * kMargin + kLineHeight), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(16);
    int y = kMargin;
    for (const auto& block : blocks) {
        if (!block.picture.isNull()) {
            // With a width of 512 and a picture of 200, free is 280: a centred picture starts at x
            // = 156 and a right-aligned one at 296. For a picture wider than the printable area
            // free is negative and the centred one sticks out on both sides.
            const int free = width - 2 * kMargin - block.picture.width();
            const int x = kMargin + (block.align == 1 ? free / 2 : block.align == 2 ? free : 0);
            painter.drawImage(x, y + 2, block.picture);
        } else if (block.cut) {
            painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
            painter.drawLine(0, y + block.height / 2, width, y + block.height / 2);
        } else if (!block.text.isEmpty()) {
            font.setBold(block.bold);
            painter.setFont(font);
            painter.setPen(Qt::black);
            // Each character is centred in its own cell, so columns line up even if the font found
            // has another advance width than kCharWidth.
            for (int c = 0; c < block.text.size(); ++c) {
                painter.drawText(QRect(kMargin + c * kCharWidth, y, kCharWidth, kLineHeight), Qt::AlignCenter,
                                 block.text.mid(c, 1));
            }
        }
        y += block.height;
    }
    return out;
}

bool writeReceiptPng(const PrintedDocument& document, const QString& path, int paperMm) {
    return drawReceipt(document, paperMm).save(path, "PNG");
}

}  // namespace backoffice_sim
