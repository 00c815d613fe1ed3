#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QString>

namespace zt_widgets {

// One code found in a camera frame. A code whose content could not be read
// as text has no raw value.
struct ScannedBarcode {
    std::optional<QString> rawValue;
    QString format;  // "EAN-13", "Code128", "QRCode", ...
};

// What one frame showed, the clearest code first.
struct BarcodeDetection {
    std::vector<ScannedBarcode> barcodes;
};

// Every code of every common linear and matrix format readable in the image.
// Safe off the UI thread: it touches nothing but the image.
BarcodeDetection decodeBarcodes(const QImage& image);

}  // namespace zt_widgets
