/*
 * Draws barcodes with ZXing and checks what comes back from decodeBarcodes, called directly, and
 * from a BarcodeScannerPage opened on the test navigator. Pictures are turned into video frames
 * and fed to the page by hand, and its frameDecoded signal marks a finished decode. The dialog
 * tests look the page up again after a step that may close it, since a closed page is deleted and
 * a kept pointer would dangle. The dialog's result is awaited last, once a code or the back button
 * has ended the scan.
 */
#include <cstring>

#include <QLabel>
#include <QSignalSpy>
#include <QVideoFrame>
#include <QVideoFrameFormat>

// A macro affects just the headers read after it, so this has to stay above the ZXing includes.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include "widgets_fixture.h"
#include "zt_widgets/scanner/barcode_scanner_page.h"
#include "zt_testing/test_support.h"

using namespace zt_widgets;

namespace {

// A printed label: the code drawn black on white with a quiet margin.
QImage printedCode(ZXing::BarcodeFormat format, const std::string& text, int width, int height) {
    ZXing::MultiFormatWriter writer(format);
    writer.setMargin(16);
    const ZXing::BitMatrix bits = writer.encode(text, width, height);
    // Sized from the matrix, not from the requested width and height, so the loops below stay
    // inside both even if the writer returns another size.
    QImage image(bits.width(), bits.height(), QImage::Format_RGB32);
    for (int y = 0; y < bits.height(); ++y) {
        for (int x = 0; x < bits.width(); ++x) image.setPixel(x, y, bits.get(x, y) ? 0xFF000000u : 0xFFFFFFFFu);
    }
    return image;
}

QImage blankFrame() {
    // QImage leaves fresh pixels uninitialised; the fill is what makes this frame reliably free of
    // a code.
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A camera frame holding the image, as the preview's sink hands it over.
QVideoFrame cameraFrame(const QImage& picture) {
    // RGB32 stores four bytes per pixel, in memory order B, G, R, X on a little-endian machine.
    // That is the layout of BGRX8888, so rows can be copied as raw bytes.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::Format_BGRX8888));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < image.height(); ++y) {
        // Copied row by row because the frame's stride may be padded: a 380 pixel row holds 1520
        // bytes, while bytesPerLine may be larger.
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), image.constScanLine(y),
                    static_cast<std::size_t>(image.width()) * 4);
    }
    frame.unmap();
    return frame;
}

class BarcodeScanner : public zt_widgets::testing::WidgetsFixture {
protected:
    // The scanner open now; a closed one is gone once its deferred deletion ran.
    BarcodeScannerPage* page() {
        // Deferred deletions are not reliably run by processEvents, so they are flushed here;
        // otherwise a page that has just closed could still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto open = navigator->findChildren<BarcodeScannerPage*>();
        return open.isEmpty() ? nullptr : open.last();
    }
    // Hands a frame over and lets its decode come back.
    void feed(const QImage& image) {
        // The spy is connected before the frame goes in, so the signal cannot be missed. A page
        // must be open, as page() is dereferenced unchecked.
        QSignalSpy decoded(page(), &BarcodeScannerPage::frameDecoded);
        page()->feedFrame(cameraFrame(image));
        // A failed ASSERT leaves this helper alone; the calling test carries on with its next
        // line.
        ASSERT_TRUE(decoded.wait(zt_testing::kPatientGuardMs));
    }
};

}  // namespace

TEST(BarcodeDecoder, ReadsThePrintedCodesOfEachKind) {
    const struct {
        ZXing::BarcodeFormat format;
        const char* text;
        int width, height;
        const char* name;
    } rows[] = {
        {ZXing::BarcodeFormat::EAN13, "5901234123457", 380, 140, "EAN-13"},
        {ZXing::BarcodeFormat::Code128, "SKU-00042/B", 420, 140, "Code128"},
        {ZXing::BarcodeFormat::QRCode, "8901030865278|2.5", 240, 240, "QRCode"},
    };
    for (const auto& row : rows) {
        const BarcodeDetection found = decodeBarcodes(printedCode(row.format, row.text, row.width, row.height));
        // Stops the test before front() would be called on an empty vector.
        ASSERT_EQ(found.barcodes.size(), 1u) << row.name;
        EXPECT_EQ(found.barcodes.front().rawValue, QString::fromLatin1(row.text)) << row.name;
        EXPECT_EQ(found.barcodes.front().format, row.name);
    }
    EXPECT_TRUE(decodeBarcodes(blankFrame()).barcodes.empty());
    // A null image counts as a picture without a code.
    EXPECT_TRUE(decodeBarcodes(QImage()).barcodes.empty());
}

TEST_F(BarcodeScanner, TheFirstReadableFrameClosesTheDialogWithItsText) {
    auto scan = BarcodeScannerPage::openDialog(rootPage());
    QApplication::processEvents();
    ASSERT_NE(page(), nullptr);
    EXPECT_FALSE(page()->hasCamera());  // none on this machine: frames come from the test
    EXPECT_EQ(find<QLabel>("appBarTitle")->text(), "Scan");
    page()->grab().save(screenshotPath("barcode_scanner.png"));

    feed(blankFrame());
    ASSERT_NE(page(), nullptr) << "a frame without a code keeps scanning";
    // Counted while the scanner is still open, so the check at the end can show that one route has
    // gone.
    const auto routes = navigator->routes().size();
    // Fed directly rather than through feed(), because this frame ends the dialog and the awaited
    // result is the signal to wait for.
    page()->feedFrame(cameraFrame(printedCode(ZXing::BarcodeFormat::EAN13, "5901234123457", 380, 140)));
    EXPECT_EQ(zt_testing::await(std::move(scan)), QString("5901234123457"));
    EXPECT_EQ(navigator->routes().size(), routes - 1);
}

TEST_F(BarcodeScanner, OnlyAFirstCodeWithARawValueCloses) {
    const struct {
        const char* name;
        BarcodeDetection detection;
        std::optional<QString> closesWith;  // none: scanning goes on
    } rows[] = {
        {"no code", {}, std::nullopt},
        {"a code without text", {{{std::nullopt, "QRCode"}, {QString("42"), "EAN-13"}}}, std::nullopt},
        {"empty text", {{{QString(""), "Code128"}}}, QString("")},
        {"two codes", {{{QString("A-1"), "Code128"}, {QString("B-2"), "Code128"}}}, QString("A-1")},
    };
    for (const auto& row : rows) {
        auto scan = BarcodeScannerPage::openDialog(rootPage());
        QApplication::processEvents();
        page()->handleBarcode(row.detection);
        QApplication::processEvents();
        // These rows leave the page open, so the test closes it itself; without that the await
        // below would have no result to return.
        if (!row.closesWith) {
            ASSERT_NE(page(), nullptr) << row.name;
            QTest::mouseClick(page()->findChild<QWidget*>("appBarBack"), Qt::LeftButton);  // closing ends it with nothing
        }
        EXPECT_EQ(zt_testing::await(std::move(scan)), row.closesWith) << row.name;
        QApplication::processEvents();
        EXPECT_EQ(page(), nullptr) << row.name;
    }
}

TEST_F(BarcodeScanner, IsFiveHundredWideOnALargeWindowOnly) {
    for (const int window : {1200, 1000}) {
        navigator->resize(window, 800);
        BarcodeScannerPage* opened = BarcodeScannerPage::open(rootPage());
        QApplication::processEvents();
        if (window == 1200) {
            EXPECT_EQ(opened->width(), 500);
        } else {
            EXPECT_NE(opened->width(), 500);
            EXPECT_EQ(opened->width(), opened->parentWidget()->width());
        }
        // Removes the page before the next width is tried, so the two openings do not stack up.
        navigator->pop();
        QApplication::processEvents();
    }
}
