/*
 * Expands one list of type and name pairs into the members of ReceiptSetting. The list takes
 * another macro as its argument and applies it to each pair, so an option is added in one place
 * and the struct and its comparison follow. The helper that writes a member is undefined again at
 * the end, while the list itself stays usable by files that include this one.
 */
#pragma once

#include <optional>

#include <QString>

namespace zt_core {

// The receipt options a printer works from, in their order: the part of the
// receipt layout that printing reads. The texts without a value print nothing.
#define ZT_RECEIPT_SETTING_FIELDS(X)             \
    X(bool, showImage)                           \
    X(bool, showBarcode)                         \
    X(bool, showQrCode)                          \
    X(bool, showCompanyName)                     \
    X(bool, showStoreName)                       \
    X(bool, showCompanyAddress)                  \
    X(bool, showStoreAddress)                    \
    X(bool, showTinNumber)                       \
    X(bool, showCinNumber)                       \
    X(bool, showGSTNumber)                       \
    X(bool, showContactInfo)                     \
    X(std::optional<QString>, header)            \
    X(std::optional<QString>, footer)            \
    X(std::optional<QString>, receiptHeading)    \
    X(std::optional<QString>, barcode)           \
    X(std::optional<QString>, qrcode)            \
    X(bool, showMRP)                             \
    X(bool, showProductWiseTaxes)                \
    X(bool, showPrintTime)                       \
    X(bool, showBillingUser)                     \
    X(bool, printLogoInBottom)                   \
    X(bool, printQrcodeInBottom)                 \
    X(bool, printBarcodeInBottom)                \
    X(bool, showOrderType)                       \
    X(bool, showTaxSummary)                      \
    X(bool, enableDynamicQRCode)                 \
    X(bool, hideInvoiceNoOnBill)                 \
    X(bool, showDiscountOnProduct)               \
    X(bool, printTaxInfoOnBill)                  \
    X(bool, printOrderIDBarcode)                 \
    X(bool, printIRNQRCode)                      \
    X(QString, productNameHeading)               \
    X(QString, qtyHeading)                       \
    X(QString, priceHeading)                     \
    X(bool, showQtyInReceipt)                    \
    X(QString, kotLabal)                         \
    X(bool, usePrinterNameAsKOTLabel)            \
    X(QString, refundInvoiceLabel)

// Turns X(bool, showImage) into "bool showImage{};". The empty braces give each member a starting
// value: false for a flag, no value for an optional text and an empty QString. Without them the
// flags of a default object would be indeterminate.
#define ZT_RECEIPT_SETTING_MEMBER(Type, name) Type name{};

// An aggregate, so it can be filled by position in the order of the list. Swapping two
// neighbouring flags there would still compile and silently exchange their values in such code.
struct ReceiptSetting {
    ZT_RECEIPT_SETTING_FIELDS(ZT_RECEIPT_SETTING_MEMBER)

    bool operator==(const ReceiptSetting&) const = default;
};

#undef ZT_RECEIPT_SETTING_MEMBER

}  // namespace zt_core
