#include <QImage>

#include "widgets_fixture.h"
#include "zt_widgets/scanner/barcode_decoder.h"
#include "zt_widgets/widgets/qr_code_view.h"

using namespace zt_widgets;

// The view's picture reads back as the text it was given, byte for byte, at
// the size a dialog shows it and at a size that is no whole multiple of the
// modules; a long link needs more modules, and the view keeps its size.
TEST(QrCodeViewTable, ThePictureDecodesToTheTextAtAnySize) {
    const struct {
        const char* text;
        int size;
    } rows[] = {
        {"https://shop.example", 260},
        {"http://shop.example", 260},
        {"https://retail-demo.sellory.example/catalogue?page=2&sort=new", 260},
        {"https://shop.example/caf\xc3\xa9", 173},  // not a multiple: the code is centred in whole pixels
    };
    for (const auto& row : rows) {
        const QString text = QString::fromUtf8(row.text);
        QrCodeView view(text, row.size);
        EXPECT_EQ(view.size(), QSize(row.size, row.size)) << row.text;
        EXPECT_GT(view.modules(), 0) << row.text;
        const QImage picture = view.image(row.size);
        EXPECT_EQ(picture.size(), QSize(row.size, row.size));
        EXPECT_EQ(picture.pixelColor(1, 1), QColor(Qt::white)) << "the quiet zone stays white";
        const BarcodeDetection found = decodeBarcodes(picture);
        ASSERT_EQ(found.barcodes.size(), 1u) << row.text;
        EXPECT_EQ(found.barcodes[0].format, "QRCode");
        EXPECT_EQ(found.barcodes[0].rawValue.value_or(QString()), text);
    }
    EXPECT_GT(QrCodeView("https://retail-demo.sellory.example/catalogue?page=2&sort=new", 260).modules(),
              QrCodeView("https://shop.example", 260).modules());
}
