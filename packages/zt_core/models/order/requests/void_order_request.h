#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/modifier_order_item_dto.h"
#include "zt_core/models/customer/order_customer.h"
#include "zt_core/models/discount/applied_discount.h"
#include "zt_core/models/order/requests/account_detail.h"
#include "zt_core/models/sale/applied_charge.h"
#include "zt_core/models/sale/calculated_tax.h"
#include "zt_core/models/sale/order_payment.h"

namespace zt_core {

// One refunded line of an order: the amounts are what stays on the line after
// the refund; the taxes, discounts, charges and accounting entries are those
// of the refunded quantity.
struct OrderRefundItem {
    qint64 batchVariantID = -1;
    std::optional<qint64> bundleID;
    std::optional<QString> bundleName;
    qint64 bundleQuantity = 0;
    std::optional<qint64> bundleSubID;
    double discountValues = 0;
    double itemSales = 0;
    qint64 orderSubID = -1;
    double productActualPrice = 0;
    double productBasePrice = 0;
    qint64 productID = -1;
    double productValue = 0;
    std::optional<QString> productName;
    double quantityOrdered = 0;
    QString status;
    double taxableValue = 0;
    double totalModifierValue = 0;
    double voidQuantity = 0;
    QString voidRemarks;
    QString voidTimeLocal;
    std::vector<AccountDetail> accountList;
    std::vector<CalculatedTax> taxes;
    std::vector<AppliedDiscount> discounts;
    std::vector<AppliedCharge> additionalCharges;
    std::optional<std::vector<ModifierOrderItemDto>> modifiersList;

    static constexpr const char* kCancelled = "ORST_CANCELLED";
    static constexpr const char* kPartiallyCancelled = "ORST_PARTIAL_CANCELLED";

    // What stays of `value` on a line of `lineQuantity` once `refundQuantity`
    // is refunded: the value less its share per unit times the refunded
    // quantity. A line without quantity keeps its value.
    static double scaledToQuantityLeft(double value, double lineQuantity, double refundQuantity);
    // The refunded quantity's part of `value`.
    static double refundedShare(double value, double lineQuantity, double refundQuantity);
    // "ORST_CANCELLED" when nothing is left, else "ORST_PARTIAL_CANCELLED".
    static QString statusFor(double quantityLeft);

    // The entry for refunding `voidQuantity` of a sold line. `sold` holds the
    // line as sold: its quantity in `quantityOrdered`, its whole amounts, and
    // the taxes, discounts, charges and accounting entries of the whole line.
    // The result keeps what is left of the amounts (rounded to the cent) and the
    // refunded quantity's part of the entries; a bundle child's bundle quantity
    // becomes the bundles left. The modifiers' value is scaled like the other
    // amounts, but sent whole when the whole line goes.
    static OrderRefundItem forRefund(const OrderRefundItem& sold, double voidQuantity, const QString& voidTimeLocal);

    // Both bundle keys carry `bundleQuantity` and "variantID" repeats the product id.
    Json toJson() const;
};

// Cancels an order or refunds part of it. The amounts are what is left of the
// order after the refund; `voidAmount` is what goes back.
struct VoidOrderRequest {
    QString status;
    QString appVersion;
    QString deviceID;
    double discountValue = 0;
    double grossBill = 0;
    QString invoiceNumber;
    qint64 isNoCharge = 0;
    double netBill = 0;
    QString orderID;
    double payableAmount = 0;
    QString paymentType;
    QString posDate;
    QString refundOrderID;
    QString refundSettledTime;
    qint64 refundStoreID = -1;
    QString voidTimeLocal;
    double productAdditionalCharge = 0;
    double rounding = 0;
    double taxes = 0;
    double voidAmount = 0;
    QString userName;
    QString voidUserName;
    QString voidUserID;
    QString timezone = QStringLiteral("Asia/Kolkata");
    QString voidRemarks;
    std::vector<AccountDetail> roundingUpdate;
    std::vector<AppliedCharge> additionalCharges;
    std::vector<AccountDetail> orderLevelAccounting;
    std::vector<OrderPayment> refundPayments;
    std::vector<OrderRefundItem> refundsList;
    std::optional<std::vector<std::optional<OrderCustomer>>> customers;

    // The refunded lines decide the status. Only a cancellation of the whole
    // order (no line left) gives back the order-level charges and books
    // their accounts; a partial refund leaves them on the order.
    void setRefundedLines(std::vector<OrderRefundItem> lines, bool anyLineLeft,
                          const std::vector<AppliedCharge>& orderCharges,
                          const std::vector<AccountDetail>& orderChargeAccounts);

    // "customers" is written only when the list is present; an absent entry is null.
    Json toJson() const;
};

}  // namespace zt_core
