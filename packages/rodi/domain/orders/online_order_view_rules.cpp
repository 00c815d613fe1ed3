/*
 * Works out the money shown for an order from one of two sources: the adapter's bill when the
 * order was accepted in part, otherwise the order's stored totals with sums over its lines. The
 * named marketplace charges are worked out first, because both cases list them. Their sum is added
 * to the total charge only in the second case. The billed quantity that scales them comes from the
 * adapter as well.
 */
#include "rodi/domain/orders/online_order_view_rules.h"

#include <algorithm>

#include <QStringList>

#include "rodi/domain/adapters/online_order_adapter.h"

namespace rodi {

namespace {

// Splits at commas and drops blank pieces, so " Packing , Gift," gives "Packing" and "Gift". An
// empty text gives an empty list, and the line then adds no charges.
QStringList onlineChargeParts(const QString& text) {
    QStringList parts;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) parts << trimmed;
    }
    return parts;
}

}  // namespace

qint64 onlineBilledQuantity(const OnlineOrderItemUi& line) { return OnlineOrderAdapter::billedQuantity(line); }

bool isOnlineOrderPartlyAccepted(const OnlineOrderUiModel& order) {
    for (const OnlineOrderItemUi& line : order.items) {
        if (line.quantityAccepted > 0 && line.quantityAccepted < line.quantityOrdered) return true;
        // A line with nothing accepted and nothing rejected has no decision recorded, so it does
        // not make the order partial.
        if (line.quantityAccepted == 0 && line.quantityRejected >= 1) return true;
    }
    return false;
}

double onlineLineModifierTotal(const OnlineOrderItemUi& line) {
    double total = 0;
    for (const OnlineOrderItemModifier& modifier : line.modifiers) total += modifier.unitValue;
    return total;
}

std::vector<zt_core::AppliedAmount> onlineOrderProductCharges(const std::vector<OnlineOrderItemUi>& lines) {
    std::vector<zt_core::AppliedAmount> charges;
    for (const OnlineOrderItemUi& line : lines) {
        // With 4 ordered and 3 billed the ratio is 0.75, so a charge of 20 counts as 15. A line
        // with no ordered quantity keeps its charges unscaled, which also avoids a division by
        // zero.
        const double ratio = line.quantityOrdered > 0
                                 ? static_cast<double>(onlineBilledQuantity(line)) / static_cast<double>(line.quantityOrdered)
                                 : 1.0;
        const QStringList names = onlineChargeParts(line.additionalChargeNames);
        const QStringList values = onlineChargeParts(line.additionalChargeValues);
        for (qsizetype i = 0; i < std::min(names.size(), values.size()); ++i) {
            bool number = false;
            double value = values[i].toDouble(&number);
            value = (number ? value : 0.0) * ratio;
            // Written as a negated test so that NaN is skipped together with zero and negative
            // values. Text that is not a number was set to 0 above and is dropped here too.
            if (!(value > 0)) continue;
            // Names must match exactly, case included, to be added together. Two lines charging
            // "Packing" 15 and 10 end as one entry of 25.
            auto it = std::find_if(charges.begin(), charges.end(),
                                   [&](const zt_core::AppliedAmount& c) { return c.name == names[i]; });
            if (it == charges.end()) {
                zt_core::AppliedAmount charge;
                charge.name = names[i];
                charge.value = value;
                charges.push_back(charge);
            } else {
                it->value += value;
            }
        }
    }
    return charges;
}

zt_core::AmountDetail onlineOrderViewAmounts(const OnlineOrderUiModel& order) {
    std::vector<zt_core::AppliedAmount> charges;
    // For other channels the list stays empty, so chargeSum is 0 and the breakdown has no named
    // charges.
    if (order.isUnicommerceChannel()) charges = onlineOrderProductCharges(order.items);
    double chargeSum = 0;
    for (const zt_core::AppliedAmount& charge : charges) chargeSum += charge.value;

    zt_core::AmountDetail::Fields fields;
    if (isOnlineOrderPartlyAccepted(order)) {
        // What the sale of the accepted part books, its order-level charges
        // and rounding with it.
        const zt_core::AmountDetail bill =
            OnlineOrderAdapter::buildOrderBillAmountDetail(order, OnlineOrderAdapter::buildOrderCharges(order));
        fields.total = bill.total();
        fields.subtotal = bill.subtotal();
        fields.basePrice = bill.subtotal();
        fields.totalTax = bill.totalTax();
        fields.totalDiscount = bill.totalDiscount();
        fields.totalCharge = bill.totalCharge();
        fields.taxes = bill.taxes();
        fields.rounding = bill.rounding();
    } else {
        double itemSales = 0;
        double discounts = 0;
        for (const OnlineOrderItemUi& line : order.items) {
            itemSales += line.itemSales;
            discounts += line.discountTotalValue;
        }
        // Total, tax and rounding are the order's own figures; only sales and discounts are added
        // up from the lines.
        fields.total = order.grossBill;
        fields.subtotal = itemSales;
        fields.basePrice = itemSales;
        fields.taxes = order.taxList;
        fields.totalTax = order.taxes;
        fields.totalDiscount = discounts;
        fields.totalCharge = order.totalCharge + chargeSum;
        fields.rounding = order.rounding;
    }
    // The list is moved away here, so chargeSum has to be taken before this point.
    fields.charges = std::move(charges);
    return zt_core::AmountDetail(std::move(fields));
}

}  // namespace rodi
