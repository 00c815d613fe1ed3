/*
 * Makes a new order line from a stored sales-order line and a quantity to fulfil. The money comes
 * from reversing that quantity on the fulfillable form of the line, and its minor units become
 * decimal amounts here.
 */
#include "zt_core/order_payload/sales_order_fulfilment_line.h"

#include "zt_core/models/order/stored/returnable_line.h"

namespace zt_core {

NewOrderItem toFulfilmentOrderItem(const SalesOrderItem& line, double qty, qint64 lineNumber) {
    // The line's amounts, taxes, discounts and charges below are all taken from this one result,
    // so they belong to the same allocation. Working them out again from price and quantity would
    // lose that.
    const ReversedLineAmount amount = toFulfillableLine(line).reverse(qty);
    NewOrderItem item;
    item.productID = line.productID;
    item.quantity = qty;
    item.soldInValue = line.soldIn.value_or(QStringLiteral("Piece"));
    item.productActualPrice = line.productActualPrice;
    item.orderSubID = static_cast<double>(lineNumber);
    item.itemSales = amount.itemSales();
    item.productValue = amount.productValue();
    item.productName = line.productName;
    // An id below 1 counts as no batch variant and leaves the optional unset.
    if (line.batchVariantID >= 1) item.batchVariantID = line.batchVariantID;
    item.priceIncludesTaxes = false;
    item.discountValues = amount.discount();
    item.taxableValue = amount.taxableValue();
    for (const ReturnableTax& t : amount.taxes()) {
        CalculatedTax tax;
        tax.taxID = t.taxID;
        tax.accountID = 0;
        tax.accountName = QString();
        // Minor units are hundredths, and the cast comes before the division so that the fraction
        // is kept: 1234 becomes 12.34, not 12.
        tax.taxValue = static_cast<double>(t.amountMinor) / 100;
        tax.taxPercentage = t.percentage;
        tax.nameOnBill = t.name;
        tax.taxName = t.name;
        tax.isIGST = t.isIGST;
        item.taxes.push_back(tax);
    }
    item.productBasePrice = line.productActualPrice;
    item.kotNumber = -1;
    item.isNoCharge = 0;
    // With no discounts the optional stays unset, so the line's JSON carries no discount keys
    // instead of empty lists.
    if (!amount.discounts().empty()) {
        std::vector<AppliedAmount> discounts;
        for (const ReturnableDiscount& d : amount.discounts()) {
            discounts.push_back(AppliedAmount{d.discountName, static_cast<double>(d.amountMinor) / 100, d.toJson()});
        }
        item.discounts = std::move(discounts);
    }
    if (!amount.charges().empty()) {
        std::vector<AppliedAmount> charges;
        for (const ReturnableCharge& c : amount.charges()) {
            charges.push_back(AppliedAmount{c.additionalChargeName, static_cast<double>(c.amountMinor) / 100, c.toJson()});
        }
        item.additionalCharges = std::move(charges);
    }
    item.taxIdsJson = line.taxIDs;
    item.chargeIdsJson = QString();
    return item;
}

}  // namespace zt_core
