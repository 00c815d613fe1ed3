/*
 * Turns the stored receipt settings into the labelled rows a viewer shows and searches. load()
 * publishes a loading state and then one outcome: an error, an empty result or the settings of a
 * single row. The remaining functions keep no state of their own: receiptSettingGroups lays a
 * fixed table of labels and keys over the settings' JSON form, and matchingReceiptSettingGroups
 * narrows that result for a search. The query given to the matching must first have gone through
 * receiptSettingsQuery, because the rows are lowered for the comparison but the query is not.
 */
#include "rodi/domain/settings/receipt/receipt_settings_cubit.h"

#include <exception>

#include <QPointer>

#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

// `key` is looked up in the settings' JSON exactly as written, case included. A key the JSON lacks
// raises no error; its row simply has no value, so a changed spelling shows up only as a dash in
// the viewer.
struct ReceiptRowSpec {
    const char* label;
    const char* key;
    const char* description;
};

// `flags` decides for the whole group which kind of JSON value its rows accept: booleans when
// true, strings when false. A new row therefore has to go into a group of its own kind, or its
// value is ignored.
struct ReceiptGroupSpec {
    const char* title;
    bool flags;
    std::vector<ReceiptRowSpec> rows;
};

// What the viewer lists, as the receipt printing reads the settings.
const std::vector<ReceiptGroupSpec>& receiptGroupSpecs() {
    // Built once, on the first call, and then shared by reference. The order of groups and rows
    // here is the order receiptSettingGroups returns them in, and the rows add up as 10 + 14 + 5 +
    // 34 + 3 = 66, the count the header states.
    static const std::vector<ReceiptGroupSpec> specs{
        {"Labels",
         false,
         {{"Tax Number Label", "taxNumberLabel", "Label printed next to the chain tax number."},
          {"Duplicate Invoice Label", "duplicateInvoiceLabel", "Label printed on duplicate copies."},
          {"Product Name Heading", "productNameHeading", "Header for the product-name column."},
          {"Quantity Heading", "qtyHeading", "Header for the qty column."},
          {"Price Heading", "priceHeading", "Header for the price column."},
          {"Order ID Label", "orderIDLabel", "Prefix shown before the order id."},
          {"Refund Invoice Label", "refundInvoiceLabel", "Heading shown for refund receipts."},
          {"Refund ID Label", "refundIDLabel", "Prefix shown before the refund id."},
          {"KOT Label", "kotLabal", "Heading shown on KOT receipts."},
          {"Customer Print Label", "customerPrintLabel", "Label printed next to the customer."}}},
        {"Display Flags",
         true,
         {{"Show Image", "showImage", "Logo / brand image on the receipt."},
          {"Show Barcode", "showBarcode", "Print the order barcode on the receipt."},
          {"Show QR Code", "showQrCode", "Print the order QR code on the receipt."},
          {"Show Company Name", "showCompanyName", "Print the company name in the header."},
          {"Show Brand Name", "showBrandName", "Print the brand name in the header."},
          {"Show Store Name", "showStoreName", "Print the store name in the header."},
          {"Show Company Address", "showCompanyAddress", "Print the company address."},
          {"Show Store Address", "showStoreAddress", "Print the store address."},
          {"Show Customer Billing Address", "showCustomerBillingAddress", "Print the customer billing address block."},
          {"Show Customer Shipping Address", "showCustomerShippingAddress",
           "Print the customer shipping address block."},
          {"Show TIN Number", "showTinNumber", "Print the TIN number on the receipt."},
          {"Show CIN Number", "showCinNumber", "Print the CIN number on the receipt."},
          {"Show GST Number", "showGSTNumber", "Print the GST number on the receipt."},
          {"Show Contact Info", "showContactInfo", "Print store contact information."}}},
        {"Header / Footer / Codes",
         false,
         {{"Header", "header", "Free-text printed at the top."},
          {"Footer", "footer", "Free-text printed at the bottom."},
          {"Receipt Heading", "receiptHeading", "Title shown above the items table."},
          {"Barcode Source", "barcode", "Field used to render the barcode."},
          {"QR Code Source", "qrcode", "Field used to render the QR code."}}},
        {"Print Options",
         true,
         {{"Print Zatca QR Code", "printZatcaQrCode", "Saudi Zatca-compliant QR."},
          {"Show Product Barcode", "showProductBarcode", "Print product-line barcodes."},
          {"Show Subtotal", "showSubTotal", "Print the line-item subtotal."},
          {"Show Product Size", "showProductSize", "Print product size next to name."},
          {"Show Product SKU", "showProductSKU", "Print product SKU next to name."},
          {"Show Product HSN/SAC", "showProductHsnSacCode", "Print HSN/SAC code per line."},
          {"Show MRP", "showMRP", "Print MRP next to selling price."},
          {"Show Product-wise Taxes", "showProductWiseTaxes", "Print taxes broken down per product."},
          {"Show Print Time", "showPrintTime", "Print the print time on receipt."},
          {"Show Billing User", "showBillingUser", "Print the billing operator's name."},
          {"Show Discount on Product", "showDiscountOnProduct", "Show product-level discount line."},
          {"Show Quantity in Receipt", "showQtyInReceipt", "Print the qty column."},
          {"Show Tax Percentage in Column", "showTaxPercentageInColumn", "Render tax % as a column."},
          {"Show Tax Summary", "showTaxSummary", "Print the consolidated tax breakdown."},
          {"Item Price Includes Taxes", "showItemPriceIncludesTaxes", "Annotate that prices are inclusive of taxes."},
          {"Show Total MRP Saving", "showTotalMRPSaving", "Print the total MRP savings line."},
          {"Show Change Amount", "showChangeAmount", "Print the change-due amount."},
          {"Show Tender Amount", "showTenderAmount", "Print the tender amount."},
          {"Show Order Type", "showOrderType", "Print the order type (dine-in / takeaway / etc.)."},
          {"Print Weight in Products Qty", "printWeightInProductsQty", "Show weight inline in the qty column."},
          {"Print Combo Product Price", "printComboProductPrice", "Print individual prices for combo children."},
          {"Hide Invoice No on Bill", "hideInvoiceNoOnBill", "Suppress the invoice number."},
          {"Print Order ID Barcode", "printOrderIDBarcode", "Encode the order ID as a barcode."},
          {"Print Invoice QR Code", "printInvoiceQRCode", "Print the invoice QR."},
          {"Enable Dynamic QR Code", "enableDynamicQRCode", "Use a dynamic QR (e.g. UPI)."},
          {"Print IRN QR Code", "printIRNQRCode", "Print the e-invoice IRN QR."},
          {"Print Tax Info on Bill", "printTaxInfoOnBill", "Print the tax-info block."},
          {"Print IMEI Number", "printImeiNumber", "Print IMEI for handset orders."},
          {"Print Serial Number", "printSerialNumber", "Print product serial numbers."},
          {"Print Group Barcode", "printGroupBarcode", "Print one barcode per group/bundle."},
          {"Print eStore URL", "printeStoreUrl", "Print the eStore URL on the receipt."},
          {"Print Income Head-wise Total", "printIncomeHeadWiseTotal", "Group totals by income head."},
          {"Print Category on KOT", "printCategoryOnKOT", "Print product category on the KOT."},
          {"Use Printer Name as KOT Label", "usePrinterNameAsKOTLabel", "Use printer name for KOT header."}}},
        {"Bottom Print Options",
         true,
         {{"Print Logo in Bottom", "printLogoInBottom", "Move the logo to the bottom."},
          {"Print QR Code in Bottom", "printQrcodeInBottom", "Move the QR code to the bottom."},
          {"Print Barcode in Bottom", "printBarcodeInBottom", "Move the barcode to the bottom."}}},
    };
    return specs;
}

}  // namespace

QCoro::Task<void> ReceiptSettingsCubit::load() {
    // The emitter is taken before the first suspension and carries every state of this load, so
    // nothing after the co_await has to reach for a member of the cubit.
    auto out = emitter();
    out(ReceiptSettingsLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<ReceiptSettingUseCase>();
    auto reading = useCase->getReceiptSettingData();
    auto answer = co_await std::move(reading);
    // A failed read arrives here as a value of the answer, and its message is passed on unchanged.
    // Returning at this point matters, since the std::get below expects the Result alternative.
    if (auto* error = std::get_if<zt_core::Error<std::vector<zt_core::ReceiptSettingData>>>(&answer)) {
        out(ReceiptSettingsError{error->message});
        co_return;
    }
    auto& rows = std::get<zt_core::Result<std::vector<zt_core::ReceiptSettingData>>>(answer).data;
    // Having no stored row is a state of its own, not an error. The test also has to come before
    // front(), which is undefined on an empty vector.
    if (rows.empty()) {
        out(ReceiptSettingsEmpty{});
    } else {
        // Only the first row is used and any further ones are dropped. `rows` refers into the
        // local `answer`, which is not read again, so the row can be moved out.
        out(ReceiptSettingsResult{std::move(rows.front())});
    }
}

// A set flag wins over any text. A flag row whose value is missing falls through to the text
// branch and ends as the dash, just like a text of blanks only; " Total " is shown as "Total".
QString ReceiptSettingEntry::shownValue() const {
    if (flag) return *flag ? QStringLiteral("Enabled") : QStringLiteral("Disabled");
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("—") : trimmed;
}

// Label, description and value are joined with single spaces into one string, so a query may run
// across their borders: "footer free" finds the row "Footer" with the description "Free-text
// printed at the bottom.". A missing value adds nothing, so the dash shown in its place cannot be
// searched for.
bool ReceiptSettingEntry::matches(const QString& query) const {
    if (query.isEmpty()) return true;
    QString value;
    if (flag) {
        value = *flag ? QStringLiteral("enabled") : QStringLiteral("disabled");
    } else if (text) {
        value = text->toLower();
    }
    const QString haystack = label.toLower() + QLatin1Char(' ') + description.toLower() + QLatin1Char(' ') + value;
    return haystack.contains(query);
}

// "  Tax NUMBER " becomes "tax number". Input of blanks only becomes empty, which matches every
// row, so it does not blank the list.
QString receiptSettingsQuery(const QString& typed) { return typed.trimmed().toLower(); }

// Walks the fixed table, not the JSON, so keys the table does not know are ignored and the shape
// of the result is the same for any input.
std::vector<ReceiptSettingGroup> receiptSettingGroups(const zt_core::Json& settings) {
    std::vector<ReceiptSettingGroup> groups;
    for (const ReceiptGroupSpec& spec : receiptGroupSpecs()) {
        ReceiptSettingGroup group{QString::fromUtf8(spec.title), {}};
        for (const ReceiptRowSpec& row : spec.rows) {
            ReceiptSettingEntry entry{QString::fromUtf8(row.label), QString::fromUtf8(row.description), {}, {}};
            // end() stands for "no value" in both cases: the key is absent, or the settings are
            // not a JSON object at all (null, for instance). The single comparison below then
            // covers both.
            const auto it = settings.is_object() ? settings.find(row.key) : settings.end();
            if (it != settings.end()) {
                // The kind is tested before get<>(), which throws on a mismatch. Nothing is
                // converted: the number 1 or the string "true" under a flag key leaves the row
                // without a value.
                if (spec.flags && it->is_boolean()) entry.flag = it->get<bool>();
                if (!spec.flags && it->is_string()) entry.text = QString::fromStdString(it->get<std::string>());
            }
            group.entries.push_back(std::move(entry));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// Copies the matching rows into new groups and leaves the input as it was, so the next query can
// again start from the full list. Group titles are not searched; only the rows decide whether a
// group stays.
std::vector<ReceiptSettingGroup> matchingReceiptSettingGroups(const std::vector<ReceiptSettingGroup>& groups,
                                                              const QString& query) {
    std::vector<ReceiptSettingGroup> kept;
    for (const ReceiptSettingGroup& group : groups) {
        ReceiptSettingGroup narrowed{group.title, {}};
        for (const ReceiptSettingEntry& entry : group.entries) {
            if (entry.matches(query)) narrowed.entries.push_back(entry);
        }
        if (!narrowed.entries.empty()) kept.push_back(std::move(narrowed));
    }
    return kept;
}

// Cuts at the first question mark: in "logo.png?v=2" it is at index 8, and left(8) gives
// "logo.png". A path without one is returned unchanged, and one that starts with it becomes empty.
QString receiptLogoFilePath(const QString& storedPath) {
    const qsizetype mark = storedPath.indexOf(QLatin1Char('?'));
    return mark < 0 ? storedPath : storedPath.left(mark);
}

}  // namespace rodi

#include "moc_receipt_settings_cubit.cpp"
