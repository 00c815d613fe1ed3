/*
 * Encodes the text once, at construction, into a bitmap of one pixel a module; each paint scales
 * that stored bitmap through image(), so repainting never encodes again.
 */
#include "zt_widgets/widgets/qr_code_view.h"

#include <algorithm>

#include <QPainter>

#include <qrencode.h>

namespace zt_widgets {

namespace {

constexpr int kQuietZone = 4;

QImage encode(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that holds the bytes.
    QRcode* code = QRcode_encodeData(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                                     QR_ECLEVEL_M);
    // The null image returned here is what modules() and image() test for.
    if (!code) return {};
    QImage modules(code->width, code->width, QImage::Format_Mono);
    modules.setColor(0, qRgb(255, 255, 255));
    modules.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < code->width; ++y) {
        // In a Format_Mono image setPixel() takes an index into the colour table set above, not a
        // colour.
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each byte says whether the module is dark.
            modules.setPixel(x, y, code->data[y * code->width + x] & 1 ? 1 : 0);
        }
    }
    QRcode_free(code);
    return modules;
}

}  // namespace

QrCodeView::QrCodeView(const QString& text, int size, QWidget* parent)
    : QWidget(parent), text_(text), modules_(encode(text)) {
    setObjectName(QStringLiteral("qrCodeView"));
    setFixedSize(size, size);
    setToolTip(text);
}

QImage QrCodeView::image(int size) const {
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (modules_.isNull()) return picture;
    QPainter painter(&picture);
    const int side = modules_.width() + 2 * kQuietZone;
    // Whole pixels a module where the size allows, so every module is sharp.
    const int scale = std::max(1, size / side);
    const int drawn = scale * side;
    // For 21 modules at size 200: side 29, scale 6, drawn 174, offset 13 + 24 = 37, leaving 37
    // white pixels on either side of the 126 drawn.
    const int offset = (size - drawn) / 2 + scale * kQuietZone;
    painter.drawImage(QRect(offset, offset, scale * modules_.width(), scale * modules_.width()), modules_);
    return picture;
}

void QrCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), image(std::min(width(), height())));
}

}  // namespace zt_widgets

#include "moc_qr_code_view.cpp"
