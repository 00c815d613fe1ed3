/*
 * Builds two slips from the shared blocks: the proforma, which awaits its pictures and footer, and
 * the advance payment slip, which awaits nothing while building. Both append their sections in
 * paper order, ask for a cut and pass the finished document to the printer. The proforma's build
 * is a coroutine that reads its members between waits, so that object must outlive the task.
 */
#include "tillprint/layouts/proforma_print.h"

#include "tillprint/layouts/layout_support.h"

namespace tillprint {

ProformaPrint::ProformaPrint(zt_core::ProformaPrintData data, zt_core::ReceiptSetting setting,
                             zt_core::DevicePlatform platform)
    : data_(std::move(data)), setting_(std::move(setting)), platform_(std::move(platform)) {}

QCoro::Task<PrintData> ProformaPrint::buildDocument() {
    auto gathering = SlipPictures::of(setting_, data_.store.logoPath);
    const SlipPictures pictures = co_await std::move(gathering);
    PrintData document;
    auto& out = document.sections;
    pictures.appendTop(out, setting_);
    LayoutSupport::append(out, CommonPrintTextHelper::getStoreDetails(setting_, data_.store));
    // The title comes straight from the data, without the setting's heading or a duplicate mark,
    // and the second text, where the sale receipt puts its invoice number, stays empty.
    LayoutSupport::append(out, CommonPrintTextHelper::getHeaderSection(data_.header.title, QString()));
    LayoutSupport::append(out, CommonPrintTextHelper::getBillingInfoDetails(data_.billing, data_.store.country, setting_,
                                                                            data_.customer));
    out.push_back(PrintDivider{});
    out.push_back(CommonPrintTextHelper::getItemHeading(setting_));
    LayoutSupport::append(out, CommonPrintTextHelper::getProductItem(data_.items, setting_));
    LayoutSupport::append(out, CommonPrintTextHelper::getBottomTotalAmount(data_.amounts, data_));
    out.push_back(PrintDivider{});
    LayoutSupport::append(out, CommonPrintTextHelper::getDiscountDetails(data_.amounts));
    // Taxes come before the payment modes here, while the sale receipt prints them the other way
    // round.
    LayoutSupport::append(out, CommonPrintTextHelper::getCompleteTaxSection(data_.amounts, setting_));
    LayoutSupport::append(out, CommonPrintTextHelper::getPaymentMode(data_.payments));
    // The bottom pictures and the bill number barcode take the plain style here, whereas appendTop
    // uses the centred one whatever the layout.
    pictures.appendBottom(out, setting_, PrintStyles::plainFontA());
    if (setting_.printOrderIDBarcode) out.push_back(PrintBarcode{data_.billing.billNumber, PrintStyles::plainFontA()});
    auto footer = CommonPrintTextHelper::getFooter(setting_, platform_);
    LayoutSupport::append(out, co_await std::move(footer));
    document.cutPaper = true;
    co_return document;
}

QCoro::Task<void> ProformaPrint::print(PosPrinter& printer) {
    return LayoutSupport::printBuilt(buildDocument(), printer);
}

AdvancePaymentPrint::AdvancePaymentPrint(zt_core::AdvancePaymentPrintData data, zt_core::ReceiptSetting setting)
    : data_(std::move(data)), setting_(std::move(setting)) {}

// An ordinary function rather than a coroutine, since no logo is read and no footer is fetched;
// the document is complete on return.
PrintData AdvancePaymentPrint::buildDocument() const {
    PrintData document;
    auto& out = document.sections;
    LayoutSupport::append(out, CommonPrintTextHelper::getStoreDetails(setting_, data_.store));
    LayoutSupport::append(out, CommonPrintTextHelper::getHeaderSection(data_.header.title, data_.header.tableName));
    KeyValueOptions widths;
    widths.keyWidth = 8;
    widths.valueWidth = 4;
    // Each row works on its own copy of the widths, so a divider asked for by one row does not
    // carry over to the next. Here only the phone row, the last of the four, asks for it, which
    // closes the block before the payments.
    auto row = [&](const QString& key, const QString& value, bool divider = false) {
        KeyValueOptions options = widths;
        options.addDivider = divider;
        LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(key, value, options));
    };
    row(QStringLiteral("Credit Note ID"), data_.creditNoteId);
    row(QStringLiteral("Credit Note Expiry Date"), data_.creditNoteExpiryDate);
    row(QStringLiteral("Customer Name"), data_.customer.name);
    row(QStringLiteral("Customer Phone"), data_.customer.phone, /*divider=*/true);
    LayoutSupport::append(out, CommonPrintTextHelper::getPaymentMode(data_.payments));
    document.cutPaper = true;
    return document;
}

QCoro::Task<void> AdvancePaymentPrint::print(PosPrinter& printer) {
    // The document is built in full before the printer is called, so an exception while building
    // sends nothing.
    auto printing = printer.print(buildDocument());
    co_await std::move(printing);
}

}  // namespace tillprint
