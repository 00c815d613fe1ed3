/*
 * Works out what a refund leaves on an order line and what it gives back, then writes the
 * cancellation body. forRefund turns each sold line into a refund entry, and setRefundedLines
 * takes those entries and settles the order's status and order-level charges before toJson runs.
 * The split rests on refundedShare: amounts on the line lose that share, while taxes, discounts,
 * charges and accounts are cut down to it. The order's own totals are written as the caller set
 * them.
 */
#include "zt_core/models/order/requests/void_order_request.h"

#include <cmath>

#include "zt_core/json/record_fields.h"
#include "zt_core/utils/number_formatter.h"

namespace zt_core {

// Expects the line as sold, not an earlier result, since the share is worked out from the full
// quantity. Voiding 1 of 4 with itemSales 200 leaves quantity 3 and itemSales 150, while a tax of
// 20 on the line becomes 5.
OrderRefundItem OrderRefundItem::forRefund(const OrderRefundItem& sold, double voidQuantity,
                                           const QString& voidTimeLocal) {
    const double qty = sold.quantityOrdered;
    // Rounding comes after the share is taken, so a value of 100 with 1 of 3 refunded gives 66.67
    // left and 33.33 refunded.
    auto left = [&](double v) { return Rounding2::rounding2(scaledToQuantityLeft(v, qty, voidQuantity)); };
    auto refunded = [&](double v) { return Rounding2::rounding2(refundedShare(v, qty, voidQuantity)); };

    // Starting from a copy carries over ids, names, unit prices and modifiers unchanged; the lines
    // below overwrite only what the refund alters.
    OrderRefundItem out = sold;
    out.quantityOrdered = qty - voidQuantity;
    out.voidQuantity = voidQuantity;
    // Needs the reduced quantity set just above, as does the modifier value's test further down.
    out.status = statusFor(out.quantityOrdered);
    out.voidRemarks = QString();
    out.voidTimeLocal = voidTimeLocal;
    out.itemSales = left(sold.itemSales);
    out.productValue = left(sold.productValue);
    out.discountValues = left(sold.discountValues);
    out.taxableValue = left(sold.taxableValue);
    out.totalModifierValue = out.quantityOrdered > 0 ? left(sold.totalModifierValue) : sold.totalModifierValue;
    // Bundles are whole, so the scaled count is rounded to the nearest integer: 2 bundles on a
    // line of 4 with 2 refunded leave 1.
    if (sold.bundleID) out.bundleQuantity = std::llround(scaledToQuantityLeft(double(sold.bundleQuantity), qty, voidQuantity));

    for (CalculatedTax& t : out.taxes) {
        t.taxValue = refunded(t.taxValue);
        // An absent taxable amount stays absent instead of turning into 0.
        if (t.taxableAmount) t.taxableAmount = refunded(*t.taxableAmount);
    }
    for (AppliedDiscount& d : out.discounts) d.discountPrice = refunded(d.discountPrice);
    for (AppliedCharge& c : out.additionalCharges) {
        c.additionalChargePrice = refunded(c.additionalChargePrice);
        for (CalculatedTax& t : c.taxes) t.taxValue = refunded(t.taxValue);
    }
    for (AccountDetail& a : out.accountList) a.amount = refunded(a.amount);
    return out;
}

double OrderRefundItem::refundedShare(double value, double lineQuantity, double refundQuantity) {
    // Avoids dividing by zero; the refunded part is then 0, so scaledToQuantityLeft returns the
    // value whole.
    if (lineQuantity == 0) return 0;
    return value / lineQuantity * refundQuantity;
}

// Left unrounded here, because the bundle count needs a whole number and the amounts two decimals.
double OrderRefundItem::scaledToQuantityLeft(double value, double lineQuantity, double refundQuantity) {
    return value - refundedShare(value, lineQuantity, refundQuantity);
}

// Zero or less counts as fully cancelled; 0.5 left of a weighed or split quantity is still
// partial.
QString OrderRefundItem::statusFor(double quantityLeft) {
    return QString::fromLatin1(quantityLeft > 0 ? kPartiallyCancelled : kCancelled);
}

Json OrderRefundItem::toJson() const {
    Json j = Json::object();
    j["bundleID"] = bundleID;
    j["bundleName"] = bundleName;
    j["bundleAppliedQuantity"] = bundleQuantity;
    j["bundleQuantity"] = bundleQuantity;
    j["bundleSubID"] = bundleSubID;
    j["productID"] = productID;
    j["variantID"] = productID;
    j["quantityOrdered"] = quantityOrdered;
    j["productActualPrice"] = productActualPrice;
    j["productBasePrice"] = productBasePrice;
    j["orderSubID"] = orderSubID;
    j["Status"] = status;
    j["voidQuantity"] = voidQuantity;
    j["voidRemarks"] = voidRemarks;
    j["voidTimeLocal"] = voidTimeLocal;
    j["itemSales"] = itemSales;
    j["productValue"] = productValue;
    j["productName"] = productName;
    j["batchVariantID"] = batchVariantID;
    j["discountValues"] = discountValues;
    j["taxableValue"] = taxableValue;
    j["totalModifierValue"] = totalModifierValue;
    j["accountList"] = field::listToJson(accountList);
    j["taxes"] = field::listToJson(taxes);
    j["discounts"] = field::listToJson(discounts);
    j["additionalCharges"] = field::listToJson(additionalCharges);
    // The key is written either way: null for an absent list, and an array, possibly empty, for a
    // present one.
    if (modifiersList) {
        j["modifiersList"] = field::listToJson(*modifiersList);
    } else {
        j["modifiersList"] = nullptr;
    }
    return j;
}

// The caller decides anyLineLeft; it is not worked out from the lines, which hold only what was
// refunded and cannot show untouched lines.
void VoidOrderRequest::setRefundedLines(std::vector<OrderRefundItem> lines, bool anyLineLeft,
                                        const std::vector<AppliedCharge>& orderCharges,
                                        const std::vector<AccountDetail>& orderChargeAccounts) {
    refundsList = std::move(lines);
    status = QString::fromLatin1(anyLineLeft ? OrderRefundItem::kPartiallyCancelled : OrderRefundItem::kCancelled);
    if (anyLineLeft) {
        // Clearing, not just skipping, drops charges set earlier on the same request, for instance
        // by a previous call for a full cancellation.
        additionalCharges.clear();
        orderLevelAccounting.clear();
    } else {
        additionalCharges = orderCharges;
        orderLevelAccounting = orderChargeAccounts;
    }
}

Json VoidOrderRequest::toJson() const {
    Json j = Json::object();
    j["Status"] = status;
    j["appVersion"] = appVersion;
    j["deviceID"] = deviceID;
    j["paymentType"] = paymentType;
    j["productAdditionalCharge"] = productAdditionalCharge;
    j["rounding"] = rounding;
    j["roundingUpdate"] = field::listToJson(roundingUpdate);
    j["orderLevelAccounting"] = field::listToJson(orderLevelAccounting);
    j["additionalCharges"] = field::listToJson(additionalCharges);
    j["voidRemarks"] = voidRemarks;
    j["timezone"] = timezone;
    j["discountValue"] = discountValue;
    j["grossBill"] = grossBill;
    j["invoiceNumber"] = invoiceNumber;
    j["isNoCharge"] = isNoCharge;
    j["netBill"] = netBill;
    j["orderID"] = orderID;
    j["payableAmount"] = payableAmount;
    j["posDate"] = posDate;
    j["voidUserID"] = voidUserID;
    j["userName"] = userName;
    j["voidUserName"] = voidUserName;
    j["voidAmount"] = voidAmount;
    j["taxes"] = taxes;
    j["refundSettledTime"] = refundSettledTime;
    j["refundStoreID"] = refundStoreID;
    j["voidTimeLocal"] = voidTimeLocal;
    j["refundOrderID"] = refundOrderID;
    j["refundPayments"] = field::listToJson(refundPayments);
    j["refundsList"] = field::listToJson(refundsList);
    if (customers) {
        Json out = Json::array();
        for (const auto& c : *customers) {
            if (c) {
                out.push_back(c->toJson());
            } else {
                // A null keeps the place of an absent customer, so the other entries hold their
                // positions.
                out.push_back(nullptr);
            }
        }
        j["customers"] = std::move(out);
    }
    return j;
}

}  // namespace zt_core
