/*
 * Loads a slip's pictures and places them among its sections, and runs the build-then-print
 * sequence that several layouts share. A layout first awaits the gathering, which reads the logo
 * file, then lets the result append itself once near the top and once near the bottom. Both calls
 * need the same setting, because its flags decide which of the two emits each picture.
 */
#include "tillprint/layouts/layout_support.h"

#include <QUrl>

#include "tillprint/render/print_utils.h"

namespace tillprint {

QCoro::Task<std::optional<QByteArray>> LayoutSupport::readLogo(QString path) {
    if (path.trimmed().isEmpty()) co_return std::nullopt;
    // Only text with "://" is parsed as a URL. A plain path such as C:/shop/logo.png becomes a
    // file address, so its drive letter is not taken for a scheme.
    const QUrl address = path.contains(QStringLiteral("://")) ? QUrl(path) : QUrl::fromLocalFile(path);
    if (!address.isValid() || !address.isLocalFile()) co_return std::nullopt;
    auto reading = PrintUtils::getChainImageFromUri(address.toString());
    std::optional<QByteArray> bytes = co_await std::move(reading);
    // An empty file counts as no logo, so callers need to test only the optional.
    if (bytes && bytes->isEmpty()) co_return std::nullopt;
    co_return bytes;
}

// The printer is held by reference across both waits and must outlive the returned task.
QCoro::Task<void> LayoutSupport::printBuilt(QCoro::Task<PrintData> building, PosPrinter& printer) {
    PrintData document = co_await std::move(building);
    auto printing = printer.print(std::move(document));
    co_await std::move(printing);
}

QCoro::Task<SlipPictures> SlipPictures::of(zt_core::ReceiptSetting setting, QString logoPath) {
    SlipPictures pictures;
    // The file is read only when the setting shows images.
    if (setting.showImage && !logoPath.isEmpty()) {
        auto reading = LayoutSupport::readLogo(logoPath);
        pictures.logo = co_await std::move(reading);
    }
    if (setting.showQrCode) pictures.qrCode = setting.qrcode.value_or(QString());
    if (setting.showBarcode) pictures.barcode = setting.barcode.value_or(QString());
    co_return pictures;
}

void SlipPictures::appendTop(PrintSections& out, const zt_core::ReceiptSetting& setting) const {
    const QString header = setting.header.value_or(QString());
    if (!header.isEmpty()) out.push_back(PrintText{header, PrintStyles::regularCenter()});
    if (logo && !setting.printLogoInBottom) out.push_back(PrintImage{*logo, PrintStyles::regularCenter()});
    if (!qrCode.isEmpty() && !setting.printQrcodeInBottom) out.push_back(PrintQR{qrCode, 4, PrintStyles::regularCenter()});
    if (!barcode.isEmpty() && !setting.printBarcodeInBottom) {
        out.push_back(PrintBarcode{barcode, PrintStyles::regularCenter()});
    }
}

// These conditions mirror those of appendTop with the flag reversed, so a picture lands in one
// place.
void SlipPictures::appendBottom(PrintSections& out, const zt_core::ReceiptSetting& setting,
                                const PrintStyles& styles) const {
    if (logo && setting.printLogoInBottom) out.push_back(PrintImage{*logo, styles});
    if (!qrCode.isEmpty() && setting.printQrcodeInBottom) out.push_back(PrintQR{qrCode, 4, styles});
    if (!barcode.isEmpty() && setting.printBarcodeInBottom) out.push_back(PrintBarcode{barcode, styles});
}

}  // namespace tillprint
