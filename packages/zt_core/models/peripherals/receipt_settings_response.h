/*
 * Holds the receipt layout settings that arrive as JSON: a row record and a reply record with a
 * list of such rows. Each record has one field list macro, whose entries give a reader kind, a
 * member name and a JSON key. The struct expands the list to declare its members, and the source
 * file expands the same list to define the JSON functions, so members and keys cannot drift apart.
 * Reading starts at the reply's fromJson, which takes the rows from under "data".
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// One row of the receipt settings reply. Every int but "ID" is a layout
// switch, on above 0 (so an absent one, -1, is off). The logo location must be
// a text when present: anything else fails the whole reply.
#define ZT_RECEIPT_SETTINGS_DTO_FIELDS(F) \
    F(Int, ID, "ID") \
    F(Int, showImage, "showImage") \
    F(Int, showBarcode, "showBarcode") \
    F(Int, showQrCode, "showQrCode") \
    F(Int, showCompanyName, "showCompanyName") \
    F(Int, showBrandName, "showBrandName") \
    F(Int, showStoreName, "showStoreName") \
    F(Int, showCompanyAddress, "showCompanyAddress") \
    F(Int, showStoreAddress, "showStoreAddress") \
    F(Int, showCustomerBillingAddress, "showCustomerBillingAddress") \
    F(Int, showCustomerShippingAddress, "showCustomerShippingAddress") \
    F(Int, showTinNumber, "showTinNumber") \
    F(Int, showCinNumber, "showCinNumber") \
    F(Int, showGSTNumber, "showGSTNumber") \
    F(Int, showContactInfo, "showContactInfo") \
    F(Text, header, "header") \
    F(Text, footer, "footer") \
    F(Text, receiptHeading, "receiptHeading") \
    F(Text, barcode, "barcode") \
    F(Text, qrcode, "qrcode") \
    F(Int, printZatcaQrCode, "printZatcaQrCode") \
    F(Int, showProductBarcode, "showProductBarcode") \
    F(Int, showSubTotal, "showSubTotal") \
    F(Int, showProductSize, "showProductSize") \
    F(Int, showProductSKU, "showProductSKU") \
    F(Int, showProductHsnSacCode, "showProductHsnSacCode") \
    F(Int, showMRP, "showMRP") \
    F(Int, showProductWiseTaxes, "showProductWiseTaxes") \
    F(Int, showPrintTime, "showPrintTime") \
    F(Int, showBillingUser, "showBillingUser") \
    F(Int, printLogoInBottom, "printLogoInBottom") \
    F(Int, printQrcodeInBottom, "printQrcodeInBottom") \
    F(Int, printBarcodeInBottom, "printBarcodeInBottom") \
    F(Int, showTotalMRPSaving, "showTotalMRPSaving") \
    F(Int, showChangeAmount, "showChangeAmount") \
    F(Int, showTenderAmount, "showTenderAmount") \
    F(Int, showItemPriceIncludesTaxes, "showItemPriceIncludesTaxes") \
    F(Int, showOrderType, "showOrderType") \
    F(Int, showTaxSummary, "showTaxSummary") \
    F(Int, printeStoreUrl, "printeStoreUrl") \
    F(Int, printImeiNumber, "printImeiNumber") \
    F(Int, printSerialNumber, "printSerialNumber") \
    F(Int, printGroupBarcode, "printGroupBarcode") \
    F(Int, enableDynamicQRCode, "enableDynamicQRCode") \
    F(Int, printInvoiceQRCode, "printInvoiceQRCode") \
    F(Int, hideInvoiceNoOnBill, "hideInvoiceNoOnBill") \
    F(Int, showDiscountOnProduct, "showDiscountOnProduct") \
    F(Int, printComboProductPrice, "printComboProductPrice") \
    F(Text, taxNumberLabel, "taxNumberLabel") \
    F(Int, printTaxInfoOnBill, "printTaxInfoOnBill") \
    F(Text, duplicateInvoiceLabel, "duplicateInvoiceLabel") \
    F(Int, printOrderIDBarcode, "printOrderIDBarcode") \
    F(Int, printIRNQRCode, "printIRNQRCode") \
    F(Text, productNameHeading, "productNameHeading") \
    F(Text, qtyHeading, "qtyHeading") \
    F(Text, priceHeading, "priceHeading") \
    F(Int, showQtyInReceipt, "showQtyInReceipt") \
    F(Int, printWeightInProductsQty, "printWeightInProductsQty") \
    F(Text, orderIDLabel, "orderIDLabel") \
    F(Text, kotLabal, "kotLabal") \
    F(Int, usePrinterNameAsKOTLabel, "usePrinterNameAsKOTLabel") \
    F(Int, printIncomeHeadWiseTotal, "printIncomeHeadWiseTotal") \
    F(Int, printCategoryOnKOT, "printCategoryOnKOT") \
    F(Int, showTaxPercentageInColumn, "showTaxPercentageInColumn") \
    F(Text, customerPrintLabel, "customerPrintLabel") \
    F(Text, refundInvoiceLabel, "refundInvoiceLabel") \
    F(Text, refundIDLabel, "refundIDLabel") \
    F(RawText, imageLocationOriginal, "imageLocationOriginal")

// The member name and the quoted key are separate arguments of an entry: renaming a member leaves
// the JSON as it is, while changing a key changes what is read and written. A new field goes into
// the list above, not into the struct. Each line of the list but the last must end in a backslash,
// and a // comment inside the list would swallow the entries after it.
struct ReceiptSettingsDTO {
    // Expands to one member per entry, in list order. Test a switch with > 0 and not for truth: an
    // absent one holds -1, which converts to true, though it means off just as 0 does.
    ZT_RECEIPT_SETTINGS_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ReceiptSettingsDTO fromJson(const Json& json);
    // Works from the same list as fromJson, so a field added there takes part in both directions.
    Json toJson() const;
};

#define ZT_RECEIPT_SETTINGS_RESPONSE_FIELDS(F) F(ParsedList<ReceiptSettingsDTO>, data, "data")

// The receipt layouts of the chain; "data" must be a list. The reply's status
// is not kept, and the reply is never written back.
struct ReceiptSettingsResponse {
    ZT_RECEIPT_SETTINGS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ReceiptSettingsResponse fromJson(const Json& json);
};

}  // namespace zt_core
