#include "zt_widgets/scanner/barcode_decoder.h"

// The decoder's text in UTF-8, its coming default.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace zt_widgets {

BarcodeDetection decodeBarcodes(const QImage& image) {
    BarcodeDetection detection;
    if (image.isNull()) return detection;
    // The decoder reads luminance only; one conversion covers every camera format.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid()) continue;
        ScannedBarcode code;
        code.format = QString::fromLatin1(ZXing::ToString(result.format()));
        if (result.contentType() != ZXing::ContentType::Binary) code.rawValue = QString::fromStdString(result.text());
        detection.barcodes.push_back(std::move(code));
    }
    return detection;
}

}  // namespace zt_widgets
