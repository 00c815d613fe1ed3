#pragma once

// An online order as the online-order screens and its conversion into a bill
// see it: the header, the customer, the lines with identical lines merged,
// the taxes merged by tax id, the payments, the status history, the rider
// and the order-level charge.

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "zt_core/models/order/stored/order_customer_info.h"
#include "zt_core/models/sale/calculated_tax.h"

namespace rodi {

// One modifier of a line; the unit price and value are per modifier unit.
struct OnlineOrderItemModifier {
    qint64 modifierGroupId = 0;
    qint64 modifierId = 0;
    QString modifierName;
    double unitPrice = 0;
    double unitValue = 0;
    QString modifierGroupName;
    double quantity = 0;
    double actualPrice = 0;

    bool operator==(const OnlineOrderItemModifier&) const = default;
};

// One line of the order as received, inside a merged line: the back office
// tracks each under its own sub id.
struct OnlineOrderLinePart {
    qint64 piSubId = -1;
    qint64 quantityOrdered = 0;

    bool operator==(const OnlineOrderLinePart&) const = default;
};

// One merged line. The values are those of the line's keys as received (an
// absent whole number is -1); the comma texts (taxes, charges, discounts)
// are lists aligned by position.
struct OnlineOrderItemUi {
    qint64 id = -1;
    qint64 storeId = -1;
    QString proformaInvoiceId;
    qint64 piSubId = -1;
    QString productType;
    qint64 productId = -1;
    QString productName;
    qint64 variantId = -1;
    QString variantName;
    QString hsnOrSacCode;
    qint64 sizeId = -1;
    QString sizeName;
    qint64 colourId = -1;
    QString colourName;
    qint64 styleId = -1;
    QString styleName;
    QString sizeVariant;
    QString incomeHead;
    QString costCentre;
    double productBasePrice = 0;
    double productActualPrice = 0;
    qint64 measurementUnitId = -1;
    QString soldIn;
    qint64 quantityOrdered = 0;
    double productValue = 0;
    QString additionalChargeIds;
    QString additionalChargeNames;
    QString additionalChargePrices;
    QString additionalChargeValues;
    double totalChargeValue = 0;
    QString discountIds;
    double discountTotalValue = 0;
    QString discountType;
    QString discountNames;
    QString discountValues;
    QString discountRemarks;
    qint64 voucherId = -1;
    double itemSales = 0;
    double taxableValue = 0;
    QString taxIds;
    qint64 priceIncludesTaxes = 0;
    QString taxNames;
    QString taxPercentages;
    QString taxValues;
    double totalTaxValue = 0;
    double modifierTotal = 0;
    QString piTimeUtc;
    QString piTimeLocal;
    QString timezone;
    QString status;
    QString posDate;
    QString subCategory;
    QString category;
    qint64 categoryId = -1;
    qint64 subCategoryId = -1;
    QString categoryName;
    QString subCategoryName;
    qint64 brandId = -1;
    QString brandName;
    qint64 departmentId = -1;
    QString departmentName;
    QString barcode;
    qint64 sku = -1;
    QString voucherCode;
    qint64 isOpenItem = 0;
    qint64 isActive = 0;
    qint64 batchVariantId = -1;
    QString batchVariantName;
    double mrp = 0;
    QString extraDetails;
    qint64 quantityAccepted = 0;
    qint64 quantityRejected = 0;
    // Set by the partial-accept dialog, never by the reply.
    std::optional<QString> rejectionReason;
    qint64 enablePricingSlabs = 0;
    QString printerIds;
    qint64 allowVariablePricing = 0;
    std::vector<OnlineOrderItemModifier> modifiers;
    // The received lines merged into this one, in order; empty for a line
    // that was not merged (its own sub id and quantity are the whole).
    std::vector<OnlineOrderLinePart> parts;

    bool operator==(const OnlineOrderItemUi&) const = default;
};

// The delivery rider of the order.
struct DeliveryRiderInfo {
    QString name;
    QString phone;
    QString otp;

    bool hasData() const { return !name.trimmed().isEmpty() && !phone.trimmed().isEmpty(); }
    bool operator==(const DeliveryRiderInfo&) const = default;
};

// The order-level charge of the header, as received (comma texts).
struct OnlineOrderCharge {
    QString chargeIds;
    QString chargeNames;
    QString chargePrices;
    QString taxIds;

    bool operator==(const OnlineOrderCharge&) const = default;
};

struct OrderPaymentInfo {
    QString paymentType;
    qint64 paymentSubId = -1;
    double amount = 0;
    QString partyName;
    QString transactionId;
    QString lastFourDigits;
    QString cardHolderName;
    QString expDate;
    qint64 creditNoteId = -1;

    bool operator==(const OrderPaymentInfo&) const = default;
};

struct OrderStatusInfo {
    QString status;
    QString time;

    bool operator==(const OrderStatusInfo&) const = default;
};

struct OnlineOrderUiModel {
    QString proformaInvoiceId;
    QString orderType;
    QString status;
    QString integrationChannel;
    QDateTime createdAt;
    double grossBill = 0;
    int itemCount = 0;
    double totalDiscount = 0;
    double totalCharge = 0;
    double taxes = 0;
    double rounding = 0;
    std::vector<zt_core::CalculatedTax> taxList;
    double itemSales = 0;
    zt_core::OrderCustomerInfo customer;
    std::vector<OnlineOrderItemUi> items;
    std::vector<OrderStatusInfo> statusHistory;
    std::vector<OrderPaymentInfo> payments;
    std::optional<QString> aggregatorOrderId;
    QString remarks;
    QString billingUsername;
    DeliveryRiderInfo rider;
    std::optional<OnlineOrderCharge> orderCharge;

    // Each compares the status trimmed and upper-cased.
    bool isPlaced() const;
    bool isAccepted() const;  // "ACCEPTED" or "ACKNOWLEDGED"
    bool isFoodReady() const;  // "FOOD READY" or "READY"
    bool isAssigned() const;
    bool isDispatched() const;
    bool isInvoiced() const;
    bool isDelivered() const;
    bool isRejected() const;
    bool isCancelled() const;  // "CANCELLED" or "CANCELED"
    // Fulfilled through Unicommerce or EasyEcom.
    bool isUnicommerceChannel() const;
};

}  // namespace rodi
