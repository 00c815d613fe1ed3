#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_widgets/scanner/barcode_decoder.h"

class QCamera;
class QLabel;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;
class QVideoWidget;

namespace zt_widgets {

// The camera scanner: an app bar titled "Scan" over the camera preview, which
// fills the area and is cropped to it. The first readable code closes the
// dialog with its text; closing it otherwise ends the scan with nothing.
// Frames are decoded off the UI thread, one at a time: frames that arrive
// while one is being read are dropped, so a slow decode never queues up.
class BarcodeScannerPage : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeScannerPage(QWidget* parent = nullptr);
    ~BarcodeScannerPage() override;

    // The scanner as a modal dialog, 500 wide on a large window, else the
    // dialog's own width. Completes with the scanned text, or nothing when the
    // dialog was closed without a scan.
    static QCoro::Task<std::optional<QString>> openDialog(QWidget* context);
    // The same, giving the page at once for a caller that does not await.
    static BarcodeScannerPage* open(QWidget* context);

    // A frame of the camera (the preview's sink feeds every one here).
    void feedFrame(const QVideoFrame& frame);
    // A detection: the first code, when it has a raw value, closes the dialog
    // with that value (an empty text too); anything else keeps scanning.
    void handleBarcode(const BarcodeDetection& detection);

    // False when the machine has no camera (the preview stays dark).
    bool hasCamera() const { return camera_ != nullptr; }
    bool isDecoding() const { return decoding_; }

signals:
    // A frame's decode has finished (found or not); for callers that watch the scan.
    void frameDecoded();

private:
    void showCameraProblem(const QString& text);

    QVideoWidget* preview_ = nullptr;
    QLabel* problem_ = nullptr;
    std::unique_ptr<QMediaCaptureSession> capture_;
    QCamera* camera_ = nullptr;
    bool decoding_ = false;
    bool done_ = false;
};

}  // namespace zt_widgets
