#pragma once

// The local models of the printing code and the settings pages, built from
// the stored rows of printers, routing rules and receipt settings.

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

struct PrinterRequest;
struct PrinterResponse;

// A configured printer as the local printers table holds it.
struct PrinterData {
    qint64 printerID = -1;
    QString printerName;
    QString printerModel;
    QString printerType;
    QString printSize;
    QString connectionType;
    QString address;
    QString productId;
    QString vendorId;
    QString ipAddress;
    QString macAddress;
    qint64 printerConfigID = -1;
    QString printerDeviceMeta;
    bool isActive = false;

    // The printer the add-printer page keeps after a successful create: the
    // id from the answer, the rest from the request (no routing rule is -1).
    static PrinterData afterCreate(const PrinterRequest& request, const PrinterResponse& response);
};

// A kitchen-ticket routing rule as the local table holds it.
struct PrinterConfigurationData {
    qint64 id = -1;
    QString configurationName;
    QString entityType;
    QString entityIDs;
    QString excludedIDs;
};

// The receipt layout; written for the receipt configuration page. A header,
// footer, heading, barcode or QR text without a value is written as null.
#define ZT_RECEIPT_SETTING_DATA_FIELDS(F) \
    F(Int, id, "id") \
    F(Flag, showImage, "showImage") \
    F(Flag, showBarcode, "showBarcode") \
    F(Flag, showQrCode, "showQrCode") \
    F(Flag, showCompanyName, "showCompanyName") \
    F(Flag, showBrandName, "showBrandName") \
    F(Flag, showStoreName, "showStoreName") \
    F(Flag, showCompanyAddress, "showCompanyAddress") \
    F(Flag, showStoreAddress, "showStoreAddress") \
    F(Flag, showCustomerBillingAddress, "showCustomerBillingAddress") \
    F(Flag, showCustomerShippingAddress, "showCustomerShippingAddress") \
    F(Flag, showTinNumber, "showTinNumber") \
    F(Flag, showCinNumber, "showCinNumber") \
    F(Flag, showGSTNumber, "showGSTNumber") \
    F(Flag, showContactInfo, "showContactInfo") \
    F(OptionalText, header, "header") \
    F(OptionalText, footer, "footer") \
    F(OptionalText, receiptHeading, "receiptHeading") \
    F(OptionalText, barcode, "barcode") \
    F(OptionalText, qrcode, "qrcode") \
    F(Flag, printZatcaQrCode, "printZatcaQrCode") \
    F(Flag, showProductBarcode, "showProductBarcode") \
    F(Flag, showSubTotal, "showSubTotal") \
    F(Flag, showProductSize, "showProductSize") \
    F(Flag, showProductSKU, "showProductSKU") \
    F(Flag, showProductHsnSacCode, "showProductHsnSacCode") \
    F(Flag, showMRP, "showMRP") \
    F(Flag, showProductWiseTaxes, "showProductWiseTaxes") \
    F(Flag, showPrintTime, "showPrintTime") \
    F(Flag, showBillingUser, "showBillingUser") \
    F(Flag, printLogoInBottom, "printLogoInBottom") \
    F(Flag, printQrcodeInBottom, "printQrcodeInBottom") \
    F(Flag, printBarcodeInBottom, "printBarcodeInBottom") \
    F(Flag, showTotalMRPSaving, "showTotalMRPSaving") \
    F(Flag, showChangeAmount, "showChangeAmount") \
    F(Flag, showTenderAmount, "showTenderAmount") \
    F(Flag, showItemPriceIncludesTaxes, "showItemPriceIncludesTaxes") \
    F(Flag, showOrderType, "showOrderType") \
    F(Flag, showTaxSummary, "showTaxSummary") \
    F(Flag, printeStoreUrl, "printeStoreUrl") \
    F(Flag, printImeiNumber, "printImeiNumber") \
    F(Flag, printSerialNumber, "printSerialNumber") \
    F(Flag, printGroupBarcode, "printGroupBarcode") \
    F(Flag, enableDynamicQRCode, "enableDynamicQRCode") \
    F(Flag, printInvoiceQRCode, "printInvoiceQRCode") \
    F(Flag, hideInvoiceNoOnBill, "hideInvoiceNoOnBill") \
    F(Flag, showDiscountOnProduct, "showDiscountOnProduct") \
    F(Flag, printComboProductPrice, "printComboProductPrice") \
    F(Text, taxNumberLabel, "taxNumberLabel") \
    F(Flag, printTaxInfoOnBill, "printTaxInfoOnBill") \
    F(Text, duplicateInvoiceLabel, "duplicateInvoiceLabel") \
    F(Flag, printOrderIDBarcode, "printOrderIDBarcode") \
    F(Flag, printIRNQRCode, "printIRNQRCode") \
    F(Text, productNameHeading, "productNameHeading") \
    F(Text, qtyHeading, "qtyHeading") \
    F(Text, priceHeading, "priceHeading") \
    F(Flag, showQtyInReceipt, "showQtyInReceipt") \
    F(Flag, printWeightInProductsQty, "printWeightInProductsQty") \
    F(Text, orderIDLabel, "orderIDLabel") \
    F(Text, kotLabal, "kotLabal") \
    F(Flag, usePrinterNameAsKOTLabel, "usePrinterNameAsKOTLabel") \
    F(Flag, printIncomeHeadWiseTotal, "printIncomeHeadWiseTotal") \
    F(Flag, printCategoryOnKOT, "printCategoryOnKOT") \
    F(Flag, showTaxPercentageInColumn, "showTaxPercentageInColumn") \
    F(Text, customerPrintLabel, "customerPrintLabel") \
    F(Text, refundInvoiceLabel, "refundInvoiceLabel") \
    F(Text, refundIDLabel, "refundIDLabel")

struct ReceiptSettingData {
    ZT_RECEIPT_SETTING_DATA_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

}  // namespace zt_core
