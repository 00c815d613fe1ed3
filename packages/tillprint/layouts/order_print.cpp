/*
 * Builds the sale receipt as a list of sections and hands it to the printer. The pictures are
 * gathered first, then the blocks are appended in the order they appear on paper, and the footer
 * is awaited near the end. Whether the data counts as a sales document decides both the title and
 * the invoice number line. The build reads the object's members after its waits, so the object
 * must live until the task has finished.
 */
#include "tillprint/layouts/order_print.h"

#include "tillprint/layouts/layout_support.h"
#include "zt_logging/console/developer_console.h"

namespace tillprint {

OrderPrint::OrderPrint(zt_core::OrderPrintData data, zt_core::ReceiptSetting setting, zt_core::DevicePlatform platform)
    : data_(std::move(data)), setting_(std::move(setting)), platform_(std::move(platform)) {}

// Any one match is enough: the order type or either of the two titles. The comparison is exact, so
// a title with other capitals or extra spaces does not count.
bool OrderPrint::isSalesDocument(const zt_core::OrderPrintData& data) {
    return data.billing.orderType == u"Sales Order" || data.header.title == u"Sales Order" ||
           data.header.title == u"Booking Summary";
}

QString OrderPrint::titleOf(const zt_core::OrderPrintData& data, const zt_core::ReceiptSetting& setting) {
    const QString heading = setting.receiptHeading.value_or(QString());
    // The || binds tighter than the ?:, so a sales document keeps its own title even when the
    // setting has a heading, and an empty heading falls back to that title too.
    QString title = isSalesDocument(data) || heading.isEmpty() ? data.header.title : heading;
    if (data.numReceiptPrints > 1) {
        // The number is the count of reprints, not of prints: with numReceiptPrints 3 and the
        // title "Tax Invoice" this gives "Duplicate(2)Tax Invoice", with no space between. A count
        // of 1 or less adds nothing.
        title = QStringLiteral("Duplicate(") + QString::number(data.numReceiptPrints - 1) + QLatin1Char(')') + title;
    }
    return title;
}

QCoro::Task<PrintData> OrderPrint::buildDocument() {
    const QString logoPath = data_.store.logoPath;
    zt_logging::debugConsolePrint(QStringLiteral("Receipt Image Uri ") + logoPath);
    auto gathering = SlipPictures::of(setting_, logoPath);
    const SlipPictures pictures = co_await std::move(gathering);

    PrintData document;
    auto& out = document.sections;
    pictures.appendTop(out, setting_);
    LayoutSupport::append(out, CommonPrintTextHelper::getStoreDetails(setting_, data_.store));
    const QString invoiceNumber = data_.header.tableName;
    // All three conditions must hold; otherwise an empty text is passed in place of the number, so
    // the prefix does not stand alone.
    const bool showInvoiceNumber = !isSalesDocument(data_) && !setting_.hideInvoiceNoOnBill && !invoiceNumber.isEmpty();
    LayoutSupport::append(out, CommonPrintTextHelper::getHeaderSection(
                                   titleOf(data_, setting_),
                                   showInvoiceNumber ? QStringLiteral("Invoice No. ") + invoiceNumber : QString()));
    LayoutSupport::append(out, CommonPrintTextHelper::getBillingInfoDetails(data_.billing, data_.store.country, setting_,
                                                                            data_.customer));
    out.push_back(PrintDivider{});
    out.push_back(CommonPrintTextHelper::getItemHeading(setting_));
    LayoutSupport::append(out, CommonPrintTextHelper::getProductItem(data_.items, setting_));
    LayoutSupport::append(out, CommonPrintTextHelper::getBottomTotalAmount(data_.amounts, data_));
    out.push_back(PrintDivider{});
    LayoutSupport::append(out, CommonPrintTextHelper::getDiscountDetails(data_.amounts));
    LayoutSupport::append(out, CommonPrintTextHelper::getPaymentMode(data_.payments));
    LayoutSupport::append(out, CommonPrintTextHelper::getLoyaltySummary(data_.loyaltyInfo));
    LayoutSupport::append(out, CommonPrintTextHelper::getCompleteTaxSection(data_.amounts, setting_));
    if (!data_.irnQRCode.isEmpty() && setting_.printIRNQRCode) {
        out.push_back(PrintQR{data_.irnQRCode, 4, PrintStyles::regularCenter()});
    }
    pictures.appendBottom(out, setting_, PrintStyles::regularCenter());
    // This barcode carries the order's own bill number and is separate from the setting's fixed
    // barcode, so a slip can show both.
    if (setting_.printOrderIDBarcode) {
        out.push_back(PrintBarcode{data_.billing.billNumber, PrintStyles::regularCenter()});
    }
    auto footer = CommonPrintTextHelper::getFooter(setting_, platform_);
    LayoutSupport::append(out, co_await std::move(footer));
    // The payment code comes after the footer, as the last content before the cut. The empty text
    // ahead of it sets it apart from the footer.
    if (setting_.enableDynamicQRCode && !data_.paymentQrCode.isEmpty()) {
        out.push_back(PrintText{QString(), PrintStyles::plainFontA()});
        out.push_back(PrintText{QStringLiteral("QR for Payment"), PrintStyles::boldCenter()});
        out.push_back(PrintQR{data_.paymentQrCode, 4, PrintStyles::regularCenter()});
    }
    document.cutPaper = true;
    co_return document;
}

QCoro::Task<void> OrderPrint::print(PosPrinter& printer) {
    return LayoutSupport::printBuilt(buildDocument(), printer);
}

}  // namespace tillprint
