/*
 * Turns a kitchen order, or the part of one taken back, into a list of print sections and hands it
 * to a printer. Both tickets run the same course: heading, bill lines, column heading, item rows,
 * closing divider, paper cut. They differ in how the title is chosen, in the void reason and in
 * whether item notes print. Sections print in the order they are appended, so the order of calls
 * in each buildDocument is the layout of the paper.
 */
#include "tillprint/layouts/kot_print.h"

#include "tillprint/layouts/layout_support.h"
#include "zt_core/utils/date_time_utils.h"

namespace tillprint {

namespace {

// Key and value share the 12-unit grid, so the two widths should add up to 12, as 9 + 3 and 10 + 2
// do here. Styles and the divider keep their defaults.
KeyValueOptions kotWidths(int key, int value) {
    KeyValueOptions options;
    options.keyWidth = key;
    options.valueWidth = value;
    return options;
}

// The kitchen's items: each with its bundle parts and add-ons; notes only
// where the ticket asks to prepare.
void appendKotItems(PrintSections& out, const std::vector<zt_core::PrintKotItem>& items, bool withNotes) {
    auto row = [&](const QString& key, const QString& value, int keyWidth, int valueWidth) {
        LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(key, value, kotWidths(keyWidth, valueWidth)));
    };
    // Depth first, so every part and add-on stays under its own item: a meal with a burger part
    // that has extra cheese gives the meal, "   - burger", "     +cheese", then the meal's own
    // add-ons as " +...". The leading spaces alone show the level.
    for (const auto& item : items) {
        row(item.name, CommonPrintTextHelper::formatQty(item.quantity), 9, 3);
        for (const auto& part : item.bundleItems) {
            row(QStringLiteral("   - ") + part.name, CommonPrintTextHelper::formatQty(part.quantity), 10, 2);
            for (const auto& addOn : part.addOns) {
                row(QStringLiteral("     +") + addOn.name, CommonPrintTextHelper::formatQty(addOn.quantity), 10, 2);
            }
        }
        for (const auto& addOn : item.addOns) {
            row(QStringLiteral(" +") + addOn.name, CommonPrintTextHelper::formatQty(addOn.quantity), 10, 2);
        }
        // Remarks of nothing but spaces count as none, so no bare "Note : " line appears.
        if (withNotes && !item.remarks.trimmed().isEmpty()) {
            out.push_back(PrintText{QStringLiteral("Note : ") + item.remarks.trimmed(), PrintStyles::boldLeft()});
        }
    }
}

// Uses the same 9 and 3 as the item rows, which keeps "Qty" above the quantities; change both
// together.
void appendColumnHeading(PrintSections& out) {
    KeyValueOptions heading = kotWidths(9, 3);
    heading.addDivider = true;
    LayoutSupport::append(out, CommonPrintTextHelper::getKeyValueRow(QStringLiteral("Item"), QStringLiteral("Qty"), heading));
}

}  // namespace

PrintSections CommonPrintTextHelper::getKotBillingInfo(const zt_core::KotPrintData& kot) {
    PrintSections out;
    auto line = [&](const QString& text, const PrintStyles& styles = PrintStyles::regularLeft()) {
        out.push_back(PrintText{text, styles});
    };
    // A time the formatter turns into empty text is printed as it came, so the label never stands
    // without a value.
    auto readable = [](const QString& time) {
        const QString formatted = zt_core::DateTimeUtils::formatReadableDate(time);
        return formatted.isEmpty() ? time : formatted;
    };
    const auto& billing = kot.billing;
    if (!billing.billNumber.isEmpty()) line(QStringLiteral("Bill No.:") + billing.billNumber);
    // The kitchen reads when the ticket came out before when the bill began.
    if (!billing.printTime.isEmpty()) line(QStringLiteral("Print Time: ") + readable(billing.printTime));
    if (!billing.billTime.isEmpty()) line(QStringLiteral("Bill Time: ") + readable(billing.billTime));
    if (!kot.orderType.isEmpty()) line(QStringLiteral("Order Type: ") + formatOrderType(kot.orderType));
    if (!kot.serverName.isEmpty()) line(QStringLiteral("Server Name:") + kot.serverName);
    if (!billing.remark.isEmpty()) line(QStringLiteral("Remark: ") + billing.remark, PrintStyles::boldLeft());
    // With every field empty the result stays empty, and no stray divider follows the heading.
    if (!out.empty()) out.push_back(PrintDivider{});
    return out;
}

KotPrint::KotPrint(zt_core::KotPrintData data, zt_core::ReceiptSetting setting, QString printerName)
    : data_(std::move(data)), setting_(std::move(setting)), printerName_(std::move(printerName)) {}

// The order of choice is printer name, then the setting's label, then the order's own title. With
// the printer-name option on and a name of " Grill ", the title is "Grill"; a blank name falls
// through to the label.
QString KotPrint::title() const {
    // Each kitchen printer titles its ticket with its own stored name, so the
    // station sees at once which share it holds.
    if (setting_.usePrinterNameAsKOTLabel && !printerName_.trimmed().isEmpty()) return printerName_.trimmed();
    return setting_.kotLabal.isEmpty() ? data_.header.title : setting_.kotLabal;
}

PrintData KotPrint::buildDocument() const {
    PrintData document;
    auto& out = document.sections;
    LayoutSupport::append(out, CommonPrintTextHelper::getHeaderSection(title(), data_.header.tableName));
    LayoutSupport::append(out, CommonPrintTextHelper::getKotBillingInfo(data_));
    appendColumnHeading(out);
    appendKotItems(out, data_.items, /*withNotes=*/true);
    out.push_back(PrintDivider{});
    document.cutPaper = true;
    return document;
}

// The printer is held by reference across the wait, so the caller must keep it alive until the
// task finishes.
QCoro::Task<void> KotPrint::print(PosPrinter& printer) {
    auto printing = printer.print(buildDocument());
    co_await std::move(printing);
}

VoidKotPrint::VoidKotPrint(zt_core::KotPrintData data, zt_core::ReceiptSetting setting)
    : data_(std::move(data)), setting_(std::move(setting)) {}

// The title comes straight from the order data; neither a printer name nor the setting's label
// replaces it.
PrintData VoidKotPrint::buildDocument() const {
    PrintData document;
    auto& out = document.sections;
    LayoutSupport::append(out, CommonPrintTextHelper::getHeaderSection(data_.header.title, data_.header.tableName));
    LayoutSupport::append(out, CommonPrintTextHelper::getKotBillingInfo(data_));
    // A missing, empty or blank reason all end up as empty text, and then both the reason line and
    // its divider are left out.
    const QString reason = data_.voidReason.value_or(QString()).trimmed();
    if (!reason.isEmpty()) {
        out.push_back(PrintText{QStringLiteral("Reason Remark: ") + reason, PrintStyles::plainFontA()});
        out.push_back(PrintDivider{});
    }
    appendColumnHeading(out);
    appendKotItems(out, data_.items, /*withNotes=*/false);
    out.push_back(PrintDivider{});
    document.cutPaper = true;
    return document;
}

QCoro::Task<void> VoidKotPrint::print(PosPrinter& printer) {
    auto printing = printer.print(buildDocument());
    co_await std::move(printing);
}

}  // namespace tillprint
