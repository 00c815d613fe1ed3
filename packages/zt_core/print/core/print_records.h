#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/models/sale/amount_detail.h"

namespace zt_core {

// What the slips print, filled by the print data builders from orders,
// declarations and reports. An empty text prints nothing (the slip skips the
// line), so texts that may be absent are plain empty texts unless a rule
// tells absent from empty.

// The shop's own lines at the top of every slip.
struct StorePrintData {
    QString companyName;
    QString companyAddress;  // first line of the chain's registered address
    QString storeName;
    QString address;
    QString city;
    QString state;
    QString country;
    QString pincode;
    QString tin;
    QString cin;
    QString gstNumber;
    QString phone;
    QString email;
    QString fssaiNumber;
    QString logoPath;  // empty when the store has no receipt logo
};

struct HeaderText {
    QString title;
    QString tableName;      // the invoice number on receipts, the table on kitchen tickets
    QString invoiceNumber;  // the refund's invoice number on refund slips
};

struct BillingInfoPrintData {
    QString billNumber;
    QString billTime;
    QString printTime;
    QString userName;
    QString counterName;
    QString orderType;
    QString remark;
    QString billNumberLabel = QStringLiteral("Bill No.");
    QString billTimeLabel = QStringLiteral("Bill Time");
};

struct CustomerPrintData {
    QString name;
    QString phone;
    std::optional<QString> phoneCode;
    QString email;
    std::optional<QString> pan;  // the Emirates ID in a VAT market
    std::optional<QString> taxNumber;
    std::optional<QString> billingAddress;
    std::optional<QString> shippingAddress;
};

struct ModifierItem {
    QString name;
    double price = 0;
    double quantity = 1;
};

struct PrintingDiscountItem {
    QString name;
    double value = 0;
};

struct PrintingTaxItem {
    QString percentage;  // as stored: "5", "5%", "5.0 %"
    double amount = 0;
};

// One printed line of a slip.
struct PrintItem {
    QString name;
    QString quantity;  // numeric text
    QString soldInValue;
    double price = 0;
    double productBasePrice = 0;
    double mrp = 0;
    std::vector<PrintItem> bundleItems;
    std::vector<ModifierItem> modifiers;
    std::vector<PrintingDiscountItem> discountItem;
    std::vector<PrintingTaxItem> taxItems;
    QString remarks;
    QStringList attributes;

    // The price rounded to two decimals times the quantity; 12.345 x 2 is
    // 24.70. Throws std::invalid_argument when the quantity is not a number,
    // which fails the slip as a whole rather than printing a wrong total.
    double total() const;
};

struct PaymentModePrintData {
    QString paymentType;  // the payment type key, "PAYMENT_CASH"
    double amount = 0;
    std::optional<QString> cardType;
    std::optional<QString> lastFourDigits;
    std::optional<QString> transactionId;
    std::optional<QString> referenceId;
    std::optional<QString> bankReferenceNumber;
    std::optional<QString> loyaltyName;
    std::optional<QString> loyaltyPointsUsed;
};

struct ReceiptLoyaltyInfo {
    bool loyaltyDiscountApplied = false;
    QString discountLabel;
    double discountTotal = 0;
    double pointsUsed = 0;
    double pointsBalance = 0;
    bool hasLoyaltyPayment = false;
    QString paymentLabel;
    double paymentTotal = 0;
    std::optional<QString> paymentPointsText;
};

// The receipt of a sale.
struct OrderPrintData {
    StorePrintData store;
    HeaderText header;
    BillingInfoPrintData billing;
    std::vector<PrintItem> items;
    AmountDetail amounts;
    std::vector<PaymentModePrintData> payments;
    std::optional<CustomerPrintData> customer;
    std::vector<ModifierItem> modifierItem;
    std::optional<int> itemCount;        // default: the number of items
    std::optional<double> itemQuantity;  // default: the items' quantities added
    QString irnQRCode;
    ReceiptLoyaltyInfo loyaltyInfo;
    int numReceiptPrints = 1;
    QString paymentQrCode;

    int resolvedItemCount() const;
    // Throws like PrintItem::total for a quantity that is not a number.
    double resolvedItemQuantity() const;
};

// The cash declaration of a day or shift, and the till-management slip of
// money added to or taken from the drawer.
struct CashDeclarationPrintData {
    StorePrintData store;
    HeaderText header;
    BillingInfoPrintData billing;
    bool isOpening = false;
    bool isTillManagement = false;
    QString amountLabel;  // "Added Amount" or "Withdrawal Amount"
    double declaredAmount = 0;
    double systemAmount = 0;
    double varianceAmount = 0;
    double openingTenderedAmount = 0;
    double totalAddedAmount = 0;
    double totalWithdrawnAmount = 0;
    QString remarks;
};

struct SalesSummaryData {
    QString name;
    double amount = 0;
};

struct PaymentSummaryData {
    QString name;
    double amount = 0;
};

struct SalesPaymentSummaryPrintData {
    StorePrintData store;
    HeaderText salesHeader;  // the readable date range, "Sales Summary"
    std::vector<SalesSummaryData> salesSummary;
    HeaderText paymentHeader;  // "Payment Summary"
    std::vector<PaymentSummaryData> paymentSummary;
};

struct StockLevelData {
    StorePrintData store;
    HeaderText header;  // "Stock Level"; the table name holds another store's name
    std::vector<PrintItem> items;  // name, whole-number quantity text, stock cost as price
    // Off for a user without the cost right: the slip then carries no cost
    // and no "Total Amount", which would total the hidden cost.
    bool showCost = true;
    // The report's rows each carry the cost of their whole stock: when given,
    // "Total Amount" is this sum rather than price × quantity of the lines.
    std::optional<double> costTotal;
};

}  // namespace zt_core
