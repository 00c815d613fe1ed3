/*
 * Copies the back office's order records field by field into the structures the detail screens
 * use. Most values pass unchanged; the rest are settled here, such as number flags turned into
 * booleans and empty values turned into unset optionals. Each function works on its one record
 * alone, and grouping, filtering and merging of lines come later in OrderDetailMapper.
 */
#include "zt_core/models/order/stored/order_detail_mapping.h"

namespace zt_core {

OrderDetailItem OrderDetailMapping::item(const OrderItemDetailDto& line) {
    OrderDetailItem m;
    m.productID = line.productID;
    // "Milk" with batch "B7" becomes "Milk - B7"; without a batch name no separator is added.
    m.productName = line.batchVariantName.isEmpty() ? line.productName
                                                    : line.productName + QStringLiteral(" - ") + line.batchVariantName;
    m.orderID = line.orderID;
    m.orderSubID = line.orderSubID;
    m.bundleId = line.bundleID;
    m.bundleSubId = line.bundleSubID;
    // An empty name leaves the optional unset, so a reader can tell a line without a bundle name
    // by has_value().
    if (!line.bundleName.isEmpty()) m.bundleName = line.bundleName;
    // Either id is enough to give the line a bundle price, even one of 0. Without both ids the
    // price stays unset, whatever the record holds.
    if (line.bundleID || line.bundleSubID) m.bundlePrice = line.bundlePrice;
    m.bundleQuantity = line.effectiveBundleQuantity();
    // The record holds this flag as a number; 0 and negative numbers read as false.
    m.displayBundleItemsOnInvoice = line.displayBundleItemsOnInvoice > 0;
    m.productActualPrice = line.productActualPrice;
    m.productBasePrice = line.productBasePrice;
    // Both fields take the one source value, so a change to either assignment must be made to the
    // other as well.
    m.basePrice = line.productBasePrice;
    m.productValue = line.productValue;
    m.mrp = line.mrp;
    m.itemSales = line.itemSales;
    m.quantityOrdered = line.quantityOrdered;
    m.displayQuantityOrdered = line.displayQuantityOrdered;
    // The comma texts are carried over unsplit; OrderDetailItem::amountDetail() reads them later
    // by position, so ids, names, percentages and values must stay in step.
    m.taxIDs = line.taxIDs;
    m.taxNames = line.taxNames;
    m.taxPercentages = line.taxPercentages;
    m.taxValues = line.taxValues;
    m.totalTaxValue = line.totalTaxValue;
    m.taxableValue = line.taxableValue;
    m.additionalChargeIDs = line.additionalChargeIDs;
    m.additionalChargePrices = line.additionalChargePrices;
    m.additionalChargeValues = line.additionalChargeValues;
    m.additionalChargeNames = line.additionalChargeNames;
    m.discountIDs = line.discountIDs;
    m.discountValues = line.discountValues;
    m.discountTotalValue = line.discountTotalValue;
    m.discountNames = line.discountNames;
    m.discountType = line.discountType;
    m.discountPrices = line.discountPrices;
    m.voidQuantity = line.voidQuantity;
    m.isVoid = line.isVoid > 0;
    // Repeats voidQuantity under a second name. The mapper's line filter and bundle count read
    // voidQuantity, not this one.
    m.voidedQuantity = line.voidQuantity;
    m.voidTimeLocal = line.voidTimeLocal;
    m.voidTimeUTC = line.voidTimeUTC;
    m.voidAmount = line.voidAmount;
    m.voidUser = line.voidUser;
    m.voidRemarks = line.voidRemarks;
    m.displayUnitID = line.displayUnitID;
    m.displayUnitName = line.displayUnitName;
    m.soldInValue = line.soldIn;
    m.hsnOrSacCode = line.hsnOrSacCode;
    // Negative ids also become 0, so a reader has one value to test for no batch.
    m.batchID = line.batchVariantId > 0 ? line.batchVariantId : 0;
    // Stored as the effective count, which OrderDetailItem later uses only when the bundle detail
    // gives none of at least 1.
    m.bundleAppliedQuantity = line.effectiveBundleAppliedQuantity();
    m.isPriceInclusive = line.isPriceInclusive;
    m.incomeHead = line.incomeHead;
    m.categoryId = line.categoryID;
    m.subCategoryId = line.subCategoryID;
    m.brandId = line.brandID;
    m.manufacturerID = line.manufacturerID;
    m.totalModifierValue = line.totalModifierValue;
    m.modifierArrayList = line.modifierArrayList;
    std::vector<BundleDetailDto> details = line.parsedBundleDetails();
    // An empty list is stored as no details.
    if (!details.empty()) m.bundleDetails = std::move(details);
    return m;
}

OrderSummaryItem OrderDetailMapping::summary(const OrderSummaryDto& s) {
    OrderSummaryItem m;
    m.id = s.id;
    m.storeID = s.storeID;
    m.orderID = s.orderID;
    m.orderType = s.orderType;
    m.orderCreationTimeLocal = s.orderCreationTimeLocal;
    m.paymentStatus = s.paymentStatus;
    m.IRDSyncStatus = s.IRDSyncStatus;
    m.netBill = s.netBill;
    m.grossBill = s.grossBill;
    m.payableAmount = s.payableAmount;
    m.discountTotalValue = s.discountTotalValue;
    m.totalChargeValue = s.totalChargeValue;
    m.taxes = s.taxes;
    m.rounding = s.rounding;
    m.isOrderRounded = s.isOrderRounded;
    // Comes from orderChargeValue, while totalChargeValue above keeps its own source; the two are
    // separate amounts and must not be swapped.
    m.chargeTotal = s.orderChargeValue;
    m.customersIDs = s.customersIDs;
    m.invoiceNumber = s.invoiceNumber;
    m.voidAmount = s.voidAmount;
    m.orderRemarks = s.orderRemarks;
    m.PINumber = s.PINumber;
    m.externalOrderID = s.externalOrderID;
    m.deliveryPlatform = s.deliveryPlatform;
    m.additionalChargeIDs = s.additionalChargeIDs;
    m.additionalChargeNames = s.additionalChargeNames;
    m.additionalChargePrices = s.additionalChargePrices;
    m.additionalChargeValue = s.additionalChargeValue;
    m.IRNNumber = s.IRNNumber;
    m.numReceiptPrints = s.numReceiptPrints;
    return m;
}

OrderPaymentDetail OrderDetailMapping::payment(const OrderPaymentDto& p) {
    // Filled by position, so the values must follow the order of the fields in OrderPaymentDetail;
    // swapping two texts would still compile. The manual entry flag is carried as the text "true"
    // or "false".
    return OrderPaymentDetail{p.paymentType,
                              p.amount,
                              p.lastFourDigits,
                              p.transactionId,
                              p.manualEntry ? QStringLiteral("true") : QStringLiteral("false"),
                              p.cardType,
                              p.referenceID,
                              p.bankRRN,
                              p.loyaltyName};
}

OrderCustomerInfo OrderDetailMapping::customer(const OrderCustomerInfoDto& c) {
    OrderCustomerInfo m;
    m.customerId = c.customerID;
    m.customerName = c.customerName;
    m.phone = c.phone;
    m.phoneCode = c.phoneCode;
    m.email = c.email;
    m.address = c.address;
    m.gstNumber = c.gstNumber;
    m.panNumber = c.panNumber;
    // Any part of the address that is not blank makes one.
    const bool anyPart = !c.addressLine1.trimmed().isEmpty() || !c.addressLine2.trimmed().isEmpty() ||
                         !c.city.trimmed().isEmpty() || !c.state.trimmed().isEmpty() ||
                         !c.country.trimmed().isEmpty() || !c.pincode.trimmed().isEmpty();
    // The phone does not count as a part: a customer with only a phone gets no address, though an
    // address that is made carries the phone. Texts of spaces alone do not count either.
    if (anyPart) {
        CustomerAddress a;
        a.addressLine1 = c.addressLine1;
        // The second line is optional in the address, so an empty text leaves it unset; the other
        // parts are copied even when empty.
        if (!c.addressLine2.isEmpty()) a.addressLine2 = c.addressLine2;
        a.city = c.city;
        a.state = c.state;
        a.country = c.country;
        a.pincode = c.pincode;
        a.phone = c.phone;
        a.addressType = AddressType::billing;
        m.addresses.push_back(std::move(a));
    }
    return m;
}

}  // namespace zt_core
