#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "tillprint/layouts/common_print_text_helper.h"
#include "tillprint/transport/pos_printer.h"

namespace tillprint {

// What the slip layouts share beyond the blocks.
struct LayoutSupport {
    static void append(PrintSections& out, PrintSections more) {
        for (auto& section : more) out.push_back(std::move(section));
    }
    // The bytes of the store's logo file, or none when the path is empty, is
    // no file address or the file cannot be read: a slip then goes on
    // without its logo.
    static QCoro::Task<std::optional<QByteArray>> readLogo(QString path);
    // Awaits the document being built, then the printer printing it.
    static QCoro::Task<void> printBuilt(QCoro::Task<PrintData> building, PosPrinter& printer);
};

// The setting's own pictures of a sale slip: the logo (with `showImage`), its
// fixed QR code and barcode (shown and not empty), each at the top or the
// bottom as the setting says.
struct SlipPictures {
    std::optional<QByteArray> logo;
    QString qrCode;   // empty: none
    QString barcode;  // empty: none

    static QCoro::Task<SlipPictures> of(zt_core::ReceiptSetting setting, QString logoPath);
    // The setting's header text, then the pictures that go at the top, centred.
    void appendTop(PrintSections& out, const zt_core::ReceiptSetting& setting) const;
    // The pictures that go at the bottom, in the given styles.
    void appendBottom(PrintSections& out, const zt_core::ReceiptSetting& setting, const PrintStyles& styles) const;
};

}  // namespace tillprint
