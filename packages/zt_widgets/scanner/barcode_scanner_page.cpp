/*
 * Shows the default camera's picture in a dialog and makes the first readable code the dialog's
 * result. A frame goes from the preview's sink to feedFrame, is decoded on a pool thread, and
 * comes back through a queued call to handleBarcode, which pops the dialog. The flags decoding_
 * and done_ are set on the UI thread, so they carry no lock; the worker touches only its own image
 * and an unread pointer to the page.
 */
#include "zt_widgets/scanner/barcode_scanner_page.h"

#include <QCamera>
#include <QCoreApplication>
#include <QCameraDevice>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPalette>
#include <QPointer>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/common/shared_graphics_context.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace zt_widgets {
namespace {
const QString kScannerTag = QStringLiteral("BarcodeScanner");
constexpr int kLargeDialogWidth = 500;
}  // namespace

BarcodeScannerPage::BarcodeScannerPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("barcodeScannerPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#barcodeScannerPage { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ActionAppBar(textsOf(this)->scan(), {}, true, this));

    // The preview's window draws through the shared context.
    ensureSharedGraphicsContext();
    preview_ = new QVideoWidget(this);
    preview_->setObjectName(QStringLiteral("scannerPreview"));
    preview_->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    preview_->setMinimumSize(320, 320);
    // Dark until the camera's first frame, as a viewfinder is.
    QPalette dark = preview_->palette();
    dark.setColor(QPalette::Window, Qt::black);
    preview_->setPalette(dark);
    // The black Window colour is painted only when the widget fills its own background.
    preview_->setAutoFillBackground(true);
    column->addWidget(preview_, 1);
    problem_ = new QLabel(preview_);
    problem_->setObjectName(QStringLiteral("scannerProblem"));
    // The text comes from the camera backend, so it is shown as it stands and never read as
    // markup.
    problem_->setTextFormat(Qt::PlainText);
    problem_->setAlignment(Qt::AlignCenter);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    problem_->hide();
    // A layout on the preview itself stretches the label over the picture and gives it a width to
    // wrap to.
    auto* over = new QVBoxLayout(preview_);
    over->addWidget(problem_);

    capture_ = std::make_unique<QMediaCaptureSession>();
    capture_->setVideoOutput(preview_);
    // The session delivers to the preview's own sink, so the frames decoded are the ones shown.
    connect(preview_->videoSink(), &QVideoSink::videoFrameChanged, this, &BarcodeScannerPage::feedFrame);

    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        zt_logging::LogEngine::instance().info(QStringLiteral("no camera found"), kScannerTag);
        return;
    }
    camera_ = new QCamera(device, this);
    capture_->setCamera(camera_);
    // Connected before start(), so that a failure while starting is reported too.
    connect(camera_, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& text) {
        showCameraProblem(text);
    });
    camera_->start();
}

BarcodeScannerPage::~BarcodeScannerPage() {
    // The camera is a child of the page and is deleted after capture_, a member, is destroyed; it
    // is stopped while both still exist.
    if (camera_) camera_->stop();
}

// The camera's own words for what went wrong, over the dark preview; the
// dialog stays open until the user closes it.
void BarcodeScannerPage::showCameraProblem(const QString& text) {
    zt_logging::LogEngine::instance().error(QStringLiteral("camera: ") + text, kScannerTag);
    problem_->setText(text);
    problem_->show();
}

void BarcodeScannerPage::feedFrame(const QVideoFrame& frame) {
    if (decoding_ || done_ || !frame.isValid()) return;
    QImage image = frame.toImage();
    // Tested before decoding_ is set: a frame that fails to convert must not block the ones after
    // it.
    if (image.isNull()) return;
    decoding_ = true;
    // The page may be closed while its frame is being decoded. The worker only carries this
    // pointer; it is tested on the UI thread.
    QPointer<BarcodeScannerPage> self(this);
    QThreadPool::globalInstance()->start([self, image = std::move(image)]() mutable {
        BarcodeDetection detection = decodeBarcodes(image);
        // Posted to the application object, which does not depend on the page still being there.
        QMetaObject::invokeMethod(
            qApp,
            [self = std::move(self), detection = std::move(detection)] {
                if (!self) return;
                // Cleared first, so a slot on frameDecoded finds isDecoding() false and can feed
                // the next frame.
                self->decoding_ = false;
                self->handleBarcode(detection);
                emit self->frameDecoded();
            },
            Qt::QueuedConnection);
    });
}

void BarcodeScannerPage::handleBarcode(const BarcodeDetection& detection) {
    if (done_ || detection.barcodes.empty()) return;
    const std::optional<QString>& raw = detection.barcodes.front().rawValue;
    if (!raw) return;
    // Set before the camera stops and the dialog pops, so a late frame or detection cannot pop a
    // second time.
    done_ = true;
    if (camera_) camera_->stop();
    zt_core::AppNavigator::pop(this, *raw);
}

BarcodeScannerPage* BarcodeScannerPage::open(QWidget* context) {
    auto* page = new BarcodeScannerPage;
    const bool large = zt_core::ContextExt::isLargeWidth(zt_core::ContextExt::screenWidth(context));
    zt_core::AppNavigator::openDialog(context, page, true, large ? kLargeDialogWidth : 0);
    return page;
}

QCoro::Task<std::optional<QString>> BarcodeScannerPage::openDialog(QWidget* context) {
    BarcodeScannerPage* page = open(context);
    zt_core::Navigator* nav = zt_core::Navigator::of(page);
    const QVariant value = co_await zt_core::Navigator::result(nav ? nav->routeOf(page) : nullptr);
    // An empty code is still a valid QVariant and returns an empty string; only an invalid one
    // means no scan.
    co_return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

}  // namespace zt_widgets

#include "moc_barcode_scanner_page.cpp"
