#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/print/core/print_records.h"

namespace zt_core {

// A proforma invoice: the receipt's record, printed with the proforma layout.
struct ProformaPrintData : OrderPrintData {};

// One add-on of a kitchen-ticket line.
struct AddOnItem {
    QString name;
    QString quantity;
};

// One kitchen-ticket line. The routing keys are decimal id texts, empty when
// unknown; only a top line is routed, its bundle children go with it.
struct PrintKotItem {
    QString name;
    QString quantity;
    QString remarks;
    std::vector<AddOnItem> addOns;
    std::vector<PrintKotItem> bundleItems;
    QString categoryId;
    QString subCategoryId;
    QString brandId;
    QString incomeHead;
    QString manufacturerId;
    QString productId;
};

// A kitchen ticket or a void ticket.
struct KotPrintData {
    HeaderText header;  // "KOT 4" / "VOID KOT 4", and the table-name text
    BillingInfoPrintData billing;
    std::vector<PrintKotItem> items;
    QString orderType;
    QString serverName;
    std::optional<QString> voidReason;

    // The same ticket with other lines (a printer's share of it).
    KotPrintData copyWith(std::vector<PrintKotItem> newItems) const;
};

// The void invoice of a refund.
struct VoidBillingInfoPrintData {
    QString orderId;
    QString refundOrderId;
    QString orderTime;
    QString voidTime;
    QString printTime;
    QString userName;
    QString voidRemarks;
};

struct VoidPrintData {
    StorePrintData store;
    HeaderText header;  // "VOID INVOICE", the invoice number, the refund's invoice number
    VoidBillingInfoPrintData billing;
    std::vector<PrintItem> items;
    QString total;  // "120.0"
    std::vector<PaymentModePrintData> payments;
    std::optional<CustomerPrintData> customer;
};

// The receipt of a customer's advance payment (a credit note top-up).
struct AdvancePaymentPrintData {
    StorePrintData store;
    HeaderText header;
    QString creditNoteId;
    QString creditNoteExpiryDate;  // empty when none
    CustomerPrintData customer;
    std::vector<PaymentModePrintData> payments;
};

// Assembles one receipt. build() throws std::runtime_error "Missing required
// print fields!" without store, header, billing or amounts; a receipt printed
// with a blank shop header would look valid at the counter.
class OrderPrintBuilder {
public:
    std::optional<StorePrintData> store;
    std::vector<PrintItem> items;
    std::optional<AmountDetail> amountDetail;
    std::vector<PaymentModePrintData> payments;
    std::optional<CustomerPrintData> customer;
    std::vector<ModifierItem> modifierItem;
    QString irnQRCode;
    ReceiptLoyaltyInfo loyaltyInfo;
    QString paymentQrCode;

    OrderPrintBuilder& header(const QString& secondText, const QString& title);
    // The counter name is the session's, given by the caller (empty when none).
    OrderPrintBuilder& billing(const QString& billNumber, const QString& billTime, const QString& orderType,
                               const QString& printTime, const QString& userName, const QString& counterName,
                               const QString& billNumberLabel = QStringLiteral("Bill No."),
                               const QString& billTimeLabel = QStringLiteral("Bill Time"),
                               const QString& remark = QString());
    OrderPrintBuilder& itemSummary(int count, double quantity);
    OrderPrintBuilder& numReceiptPrints(std::optional<qint64> count);
    OrderPrintData build() const;

private:
    std::optional<HeaderText> header_;
    std::optional<BillingInfoPrintData> billing_;
    std::optional<int> itemCount_;
    std::optional<double> itemQuantity_;
    int numReceiptPrints_ = 1;
};

// Assembles one kitchen ticket; build() throws std::runtime_error
// "KotPrintDataBuilder: Missing fields before build()" when the header,
// billing, order type or server name was not set. No lines is allowed.
class KotPrintBuilder {
public:
    std::vector<PrintKotItem> items;
    std::optional<QString> orderType;
    std::optional<QString> serverName;
    std::optional<QString> voidReason;

    KotPrintBuilder& setHeader(const QString& title, const QString& tableName);
    KotPrintBuilder& setBillingInfo(const QString& billNumber, const QString& billTime, const QString& userName,
                                    const QString& orderType, const QString& printTime,
                                    const QString& remark = QString());
    KotPrintData build() const;

private:
    std::optional<HeaderText> header_;
    std::optional<BillingInfoPrintData> billing_;
};

}  // namespace zt_core
