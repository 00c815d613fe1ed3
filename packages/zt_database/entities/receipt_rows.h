#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

#define ZT_RECEIPT_SETTINGS_FIELDS(X) \
    X(qint64, id) \
    X(bool, showImage) \
    X(bool, showBarcode) \
    X(bool, showQrCode) \
    X(bool, showCompanyName) \
    X(bool, showBrandName) \
    X(bool, showStoreName) \
    X(bool, showCompanyAddress) \
    X(bool, showStoreAddress) \
    X(bool, showCustomerBillingAddress) \
    X(bool, showCustomerShippingAddress) \
    X(bool, showTinNumber) \
    X(bool, showCinNumber) \
    X(bool, showGSTNumber) \
    X(bool, showContactInfo) \
    X(std::optional<QString>, header) \
    X(std::optional<QString>, footer) \
    X(std::optional<QString>, receiptHeading) \
    X(std::optional<QString>, barcode) \
    X(std::optional<QString>, qrcode) \
    X(bool, printZatcaQrCode) \
    X(bool, showProductBarcode) \
    X(bool, showSubTotal) \
    X(bool, showProductSize) \
    X(bool, showProductSKU) \
    X(bool, showProductHsnSacCode) \
    X(bool, showMRP) \
    X(bool, showProductWiseTaxes) \
    X(bool, showPrintTime) \
    X(bool, showBillingUser) \
    X(bool, printLogoInBottom) \
    X(bool, printQrcodeInBottom) \
    X(bool, printBarcodeInBottom) \
    X(bool, showTotalMRPSaving) \
    X(bool, showChangeAmount) \
    X(bool, showTenderAmount) \
    X(bool, showItemPriceIncludesTaxes) \
    X(bool, showOrderType) \
    X(bool, showTaxSummary) \
    X(bool, printeStoreUrl) \
    X(bool, printImeiNumber) \
    X(bool, printSerialNumber) \
    X(bool, printGroupBarcode) \
    X(bool, enableDynamicQRCode) \
    X(bool, printInvoiceQRCode) \
    X(bool, hideInvoiceNoOnBill) \
    X(bool, showDiscountOnProduct) \
    X(bool, printComboProductPrice) \
    X(QString, taxNumberLabel) \
    X(bool, printTaxInfoOnBill) \
    X(QString, duplicateInvoiceLabel) \
    X(bool, printOrderIDBarcode) \
    X(bool, printIRNQRCode) \
    X(QString, productNameHeading) \
    X(QString, qtyHeading) \
    X(QString, priceHeading) \
    X(bool, showQtyInReceipt) \
    X(bool, printWeightInProductsQty) \
    X(QString, orderIDLabel) \
    X(QString, refundInvoiceLabel) \
    X(QString, kotLabal) \
    X(bool, usePrinterNameAsKOTLabel) \
    X(bool, printIncomeHeadWiseTotal) \
    X(bool, printCategoryOnKOT) \
    X(bool, showTaxPercentageInColumn) \
    X(QString, customerPrintLabel) \
    X(QString, refundIDLabel) \
    X(QString, imageLocationOriginal)

// One receipt layout of the back office; the printers take the row with the
// lowest id. A null free text is left out of a write, so it keeps what is stored.
struct ReceiptSettings {
    ZT_ROW_CLASS_BODY(ReceiptSettings, ReceiptEntityTable, ZT_RECEIPT_SETTINGS_FIELDS)
};

}  // namespace zt_database
