/*
 * Builds the refund slip and defines the refund blocks of the shared text helper that it uses. The
 * logo is read first, then header, store, invoice numbers, billing details, refunded payments,
 * items and the refunded total are appended in that order. The billing, payment and item blocks
 * each close themselves with a divider when they have content, so the slip adds none between them.
 * The build is a coroutine that reads its members after the wait for the logo, so the object must
 * outlive the task.
 */
#include "tillprint/layouts/void_print.h"

#include "tillprint/layouts/layout_support.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace tillprint {

namespace {

// The widths of the cells in one row are chosen to add up to 12.
PrintColumn refundCell(const QString& text, const PrintStyles& styles, int width) { return PrintColumn{text, styles, width}; }

}  // namespace

PrintSections CommonPrintTextHelper::getRefundBillingInfoDetails(const zt_core::VoidBillingInfoPrintData& billing,
                                                                 const QString& country,
                                                                 const std::optional<zt_core::CustomerPrintData>& customer,
                                                                 const zt_core::ReceiptSetting& setting) {
    PrintSections out;
    // Drops a line whose value is empty, so no label is left standing alone.
    auto line = [&](const QString& label, const QString& value) {
        if (!value.isEmpty()) out.push_back(PrintText{label + value, PrintStyles::regularLeft()});
    };
    // Falls back to the raw text when the formatter returns nothing, so a time it cannot format is
    // still printed.
    auto readable = [](const QString& time) {
        const QString formatted = zt_core::DateTimeUtils::formatReadableDate(time);
        return formatted.isEmpty() ? time : formatted;
    };
    line(QStringLiteral("Bill No.:"), billing.orderId);
    line(QStringLiteral("Refund No.:"), billing.refundOrderId);
    // The check keeps an empty time away from the formatter; the line would be dropped later
    // anyway.
    if (!billing.orderTime.isEmpty()) line(QStringLiteral("Bill Time: "), readable(billing.orderTime));
    if (!billing.voidTime.isEmpty()) line(QStringLiteral("Refund Time: "), readable(billing.voidTime));
    if (setting.showPrintTime && !billing.printTime.isEmpty()) line(QStringLiteral("Print Time: "), readable(billing.printTime));
    line(QStringLiteral("REFUND User:"), billing.userName);
    line(QStringLiteral("Remark:"), billing.voidRemarks);
    LayoutSupport::append(out, getCustomerDetails(country, customer));
    // The divider depends on the lines actually written, so a refund with no details leaves no
    // stray rule.
    if (!out.empty()) out.push_back(PrintDivider{});
    return out;
}

PrintSections CommonPrintTextHelper::getRefundPaymentMode(const std::vector<zt_core::PaymentModePrintData>& payments) {
    PrintSections out;
    KeyValueOptions widths;
    widths.keyWidth = 9;
    widths.valueWidth = 3;
    for (const auto& payment : payments) {
        const zt_core::PaymentMode mode = getPaymentModeType(payment.paymentType);
        // Both Nector modes share one fixed label; every other payment takes its receipt label
        // with " Refunded" added.
        const QString key = mode == zt_core::PaymentMode::PAYMENT_NECTOR || mode == zt_core::PaymentMode::PAYMENT_NECTOR_LOYALITY
                                ? QStringLiteral("Nector Refunded")
                                : zt_core::paymentModeReceiptLabel(payment.paymentType) + QStringLiteral(" Refunded");
        // Amounts appear in the shortest form, so 1250 is written as "1250.0".
        LayoutSupport::append(out, getKeyValueRow(key, zt_core::doubleToQString(payment.amount), widths));
    }
    if (!out.empty()) out.push_back(PrintDivider{});
    return out;
}

PrintSections CommonPrintTextHelper::getRefundItems(const std::vector<zt_core::PrintItem>& items,
                                                    const zt_core::ReceiptSetting& setting) {
    PrintSections out;
    const bool withQty = setting.showQtyInReceipt;
    // With the quantity shown there are three columns: 4 and 4, and the price gets 12 - 2 x 4 = 4.
    // Without it there are two: 6, and the price gets 12 - 1 x 6 = 6. The heading and the item
    // rows use the same formula and must change together, or the columns no longer line up.
    const int width = withQty ? 4 : 6;
    std::vector<PrintColumn> heading{refundCell(QStringLiteral("#") + setting.productNameHeading, PrintStyles::boldLeft(), width)};
    if (withQty) heading.push_back(refundCell(setting.qtyHeading, PrintStyles::boldRight(), width));
    heading.push_back(refundCell(setting.priceHeading, PrintStyles::boldRight(), 12 - (withQty ? 2 : 1) * width));
    out.push_back(PrintRow{std::move(heading), true});
    int number = 0;
    for (const auto& item : items) {
        ++number;
        std::vector<PrintColumn> columns{
            refundCell(QString::number(number) + QStringLiteral(". ") + item.name, PrintStyles::regularLeft(), width)};
        if (withQty) columns.push_back(refundCell(item.quantity, PrintStyles::boldRight(), width));
        // The price is rounded before it is multiplied: 99.999 x 3 is 300.0.
        const double amount = zt_core::NumberFormatter::roundDouble(item.total());
        columns.push_back(refundCell(zt_core::doubleToQString(amount), PrintStyles::regularRight(), 12 - (withQty ? 2 : 1) * width));
        out.push_back(PrintRow{std::move(columns), false});
        // The parts of a bundle follow their item, indented, unnumbered and without a price. Their
        // rows use their own split, 8 and 4, or the full 12 when quantities are hidden.
        for (const auto& part : item.bundleItems) {
            const QString name = QStringLiteral("   - ") + part.name;
            if (withQty) {
                const QString qty =
                    (formatPrintQty(part.quantity) + QLatin1Char(' ') + getUnitShortNameForPrint(part.soldInValue)).trimmed();
                out.push_back(PrintRow{{refundCell(name, PrintStyles::regularLeft(), 8), refundCell(qty, PrintStyles::regularRight(), 4)}, false});
            } else {
                out.push_back(PrintRow{{refundCell(name, PrintStyles::regularLeft(), 12)}, false});
            }
        }
    }
    // Tests the items rather than the output, because the heading row is already in the output
    // even for an empty list.
    if (!items.empty()) out.push_back(PrintDivider{});
    return out;
}

VoidPrint::VoidPrint(zt_core::VoidPrintData data, zt_core::ReceiptSetting setting)
    : data_(std::move(data)), setting_(std::move(setting)) {}

QCoro::Task<PrintData> VoidPrint::buildDocument() {
    std::optional<QByteArray> logo;
    // A logo set for the bottom is neither read nor printed here, since this slip has no bottom
    // pictures. It also leaves out the setting's QR code and barcode, which is why it does not use
    // the shared picture gathering.
    if (setting_.showImage && !setting_.printLogoInBottom && !data_.store.logoPath.isEmpty()) {
        auto reading = LayoutSupport::readLogo(data_.store.logoPath);
        logo = co_await std::move(reading);
    }
    PrintData document;
    auto& out = document.sections;
    const QString header = setting_.header.value_or(QString());
    if (!header.isEmpty()) out.push_back(PrintText{header, PrintStyles::regularCenter()});
    if (logo) out.push_back(PrintImage{*logo, PrintStyles::regularCenter()});
    LayoutSupport::append(out, CommonPrintTextHelper::getStoreDetails(setting_, data_.store));
    const QString refundInvoice = data_.header.invoiceNumber.trimmed();
    std::optional<QString> refundLine;
    // The number arrives as text, and the words "null" and "0" count as no number. After trimming,
    // " 12 " gives "Refund Invoice No. 12", while " 0 " leaves the optional unset.
    if (!refundInvoice.isEmpty() && refundInvoice != u"null" && refundInvoice != u"0") {
        refundLine = QStringLiteral("Refund Invoice No. ") + refundInvoice;
    }
    LayoutSupport::append(out, CommonPrintTextHelper::getHeaderSection(
                                   setting_.refundInvoiceLabel,
                                   setting_.hideInvoiceNoOnBill ? QString() : QStringLiteral("Invoice No. ") + data_.header.tableName,
                                   refundLine));
    LayoutSupport::append(out, CommonPrintTextHelper::getRefundBillingInfoDetails(data_.billing, data_.store.country,
                                                                                  data_.customer, setting_));
    LayoutSupport::append(out, CommonPrintTextHelper::getRefundPaymentMode(data_.payments));
    LayoutSupport::append(out, CommonPrintTextHelper::getRefundItems(data_.items, setting_));
    // The total is printed as the data gives it and is not summed from the items or payments
    // above.
    LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(QStringLiteral("Refunded Amount:"), data_.total));
    document.cutPaper = true;
    co_return document;
}

QCoro::Task<void> VoidPrint::print(PosPrinter& printer) {
    return LayoutSupport::printBuilt(buildDocument(), printer);
}

}  // namespace tillprint
