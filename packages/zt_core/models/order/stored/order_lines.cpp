/*
 * Turns a stored order's lines into what is shown: merged lines, an item count and one amount
 * breakdown. The groups are first flattened, then lines with the same text key are folded into the
 * first of their kind. The breakdown sums the amounts of those merged lines and combines them with
 * the order's summary, which supplies the bill totals, taxes and discount, while the lines supply
 * the itemised lists. The functions keep no state between calls and leave their input unchanged.
 */
#include "zt_core/models/order/stored/order_lines.h"

#include <algorithm>

#include <QHash>

#include "zt_core/models/order/stored/order_amount_texts.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

// The comma goes in even when a side is empty, so "" and "7" give ",7". An empty text thus holds
// one slot, and parallel lists such as ids and values stay aligned after a merge if they were
// aligned before.
QString joined(const QString& kept, const QString& added) { return kept + QLatin1Char(',') + added; }

// Returns a reference to one of its arguments, so the result has to be copied while both still
// exist, as merged() does by assigning it.
const QString& firstNonEmpty(const QString& kept, const QString& added) { return kept.isEmpty() ? added : kept; }

// Starts from a copy of the kept line, so a field not assigned below silently keeps that line's
// value. A new field that should add up or be joined needs its own line here.
OrderDetailItem merged(const OrderDetailItem& kept, const OrderDetailItem& added) {
    // Identity, catalogue, bundle and pricing fields stay those of the kept line.
    OrderDetailItem m = kept;
    m.productValue = kept.productValue + added.productValue;
    m.itemSales = kept.itemSales + added.itemSales;
    m.quantityOrdered = kept.quantityOrdered + added.quantityOrdered;
    m.displayQuantityOrdered = kept.displayQuantityOrdered + added.displayQuantityOrdered;
    m.totalTaxValue = kept.totalTaxValue + added.totalTaxValue;
    m.taxableValue = kept.taxableValue + added.taxableValue;
    m.discountTotalValue = kept.discountTotalValue + added.discountTotalValue;
    m.voidQuantity = kept.voidQuantity + added.voidQuantity;
    m.voidedQuantity = kept.voidedQuantity + added.voidedQuantity;
    m.voidAmount = kept.voidAmount + added.voidAmount;
    m.totalModifierValue = kept.totalModifierValue + added.totalModifierValue;
    m.bundleAppliedQuantity = kept.effectiveBundleAppliedQuantity() + added.effectiveBundleAppliedQuantity();

    // The kept line's text goes first in each list. Changing the order in just one of them would
    // pair an id with another entry's value.
    m.taxIDs = joined(kept.taxIDs, added.taxIDs);
    m.taxNames = joined(kept.taxNames, added.taxNames);
    m.taxPercentages = joined(kept.taxPercentages, added.taxPercentages);
    m.taxValues = joined(kept.taxValues, added.taxValues);
    m.additionalChargeIDs = joined(kept.additionalChargeIDs, added.additionalChargeIDs);
    m.additionalChargePrices = joined(kept.additionalChargePrices, added.additionalChargePrices);
    m.additionalChargeValues = joined(kept.additionalChargeValues, added.additionalChargeValues);
    m.additionalChargeNames = joined(kept.additionalChargeNames, added.additionalChargeNames);
    m.discountIDs = joined(kept.discountIDs, added.discountIDs);
    m.discountValues = joined(kept.discountValues, added.discountValues);
    m.discountNames = joined(kept.discountNames, added.discountNames);
    m.discountPrices = joined(kept.discountPrices, added.discountPrices);

    // One voided line marks the merged line as void. The four texts below are picked one by one,
    // so the time may come from one line and the remarks from the other.
    m.isVoid = kept.isVoid || added.isVoid;
    m.voidTimeLocal = firstNonEmpty(kept.voidTimeLocal, added.voidTimeLocal);
    m.voidTimeUTC = firstNonEmpty(kept.voidTimeUTC, added.voidTimeUTC);
    m.voidUser = firstNonEmpty(kept.voidUser, added.voidUser);
    m.voidRemarks = firstNonEmpty(kept.voidRemarks, added.voidRemarks);

    // The result holds a list even if neither line had one; buildModifierKey treats an empty list
    // and a missing one alike. Equal modifiers are not folded: two lines with one modifier each
    // give a list of two.
    std::vector<ModifierOrderItemDto> modifiers = kept.modifierArrayList.value_or(std::vector<ModifierOrderItemDto>{});
    if (added.modifierArrayList) {
        modifiers.insert(modifiers.end(), added.modifierArrayList->begin(), added.modifierArrayList->end());
    }
    m.modifierArrayList = std::move(modifiers);
    return m;
}

}  // namespace

// A batch ID of 0 means no batch. Product 12 without modifiers gives "12_3_no_modifiers" for batch
// 3 and "12_no_modifiers" for batch 0. The line's own price is not part of the key, so lines that
// differ just in price merge.
QString OrderLines::mergeKey(const OrderDetailItem& line) {
    const QString modifiers = buildModifierKey(line.modifierArrayList);
    const QString product = QString::number(line.productID);
    if (line.batchID != 0) return product + QLatin1Char('_') + QString::number(line.batchID) + QLatin1Char('_') + modifiers;
    return product + QLatin1Char('_') + modifiers;
}

QString OrderLines::buildModifierKey(const std::optional<std::vector<ModifierOrderItemDto>>& modifiers) {
    if (!modifiers || modifiers->empty()) return QStringLiteral("no_modifiers");
    QStringList parts;
    for (const ModifierOrderItemDto& m : *modifiers) {
        // Price, value, quantity and remarks count as well as the ids, so the same modifier with
        // another remark keeps two lines apart. Missing remarks are written as "null", which
        // differs from empty remarks.
        parts << QStringList{QString::number(m.modifierID),     QString::number(m.productID),
                             QString::number(m.variantID),      doubleToQString(m.modifierPrice),
                             doubleToQString(m.modifierValue),  QString::number(m.modifierQuantity),
                             m.modifierRemarks.value_or(QStringLiteral("null"))}
                     .join(QLatin1Char('_'));
    }
    parts.sort();
    return parts.join(QLatin1Char('|'));
}

std::vector<OrderDetailItem> OrderLines::mergeSameProducts(const std::vector<OrderDetailItem>& lines) {
    std::vector<OrderDetailItem> out;
    // Holds indexes into the result, not pointers, because push_back may move the lines in memory.
    QHash<QString, std::size_t> positionOf;
    for (const OrderDetailItem& line : lines) {
        // The key comes from the incoming line, never from the merged one, whose modifier list
        // grows with each merge and would no longer match.
        const QString key = mergeKey(line);
        const auto it = positionOf.constFind(key);
        if (it == positionOf.constEnd()) {
            positionOf.insert(key, out.size());
            out.push_back(line);
        } else {
            out[*it] = merged(out[*it], line);
        }
    }
    return out;
}

std::vector<OrderDetailItem> OrderLines::flattenedProducts(const std::vector<GroupedOrderDetailItem>& groups) {
    std::vector<OrderDetailItem> all;
    for (const GroupedOrderDetailItem& group : groups) all.insert(all.end(), group.items.begin(), group.items.end());
    return mergeSameProducts(all);
}

// Counts lines as stored, before any merging and whatever their quantity: a bundle of three lines
// and a group of two single lines give 3.
int OrderLines::totalItemCount(const std::vector<GroupedOrderDetailItem>& groups) {
    int count = 0;
    for (const GroupedOrderDetailItem& group : groups) count += group.bundleId ? 1 : static_cast<int>(group.items.size());
    return count;
}

AmountDetail OrderLines::buildAmountDetail(const OrderSummaryItem& summary,
                                           const std::vector<GroupedOrderDetailItem>& groups) {
    AmountDetail lines = AmountDetail::zero();
    for (const OrderDetailItem& line : flattenedProducts(groups)) lines = lines + line.amountDetail();
    const std::vector<AppliedAmount> orderCharges =
        OrderAmountTexts::appliedAmounts(summary.additionalChargeNames, summary.additionalChargePrices);

    // The charges are taken from their itemised lists: the lines' own and the
    // order's. The summary's single charge total is the posted order-level
    // total, so adding the lines' charges to it while taking only it out of
    // the net bill showed a product charge twice, once inside the subtotal;
    // it stands in for the order's charges only when they are not itemised.
    const double orderLevel = orderCharges.empty() ? summary.chargeTotal : AppliedAmountList::sum(orderCharges);
    // Line charges of 10 and itemised order charges of 5 give 15. With no itemised order charges
    // and a charge total of 5 in the summary, the result is the same 15.
    const double charges = Rounding2::rounding2(lines.totalCharge() + orderLevel);

    AmountDetail::Fields f;
    // Works back from the net bill: charges come out and the discount goes back in. A net bill of
    // 115 with charges of 15 and a discount of 10 gives a subtotal of 110.
    f.subtotal = summary.netBill - charges + summary.discountTotalValue;
    f.total = NumberFormatter::roundDouble(summary.grossBill);
    f.rounding = summary.rounding;
    f.totalTax = summary.taxes;
    f.totalDiscount = summary.discountTotalValue;
    f.totalCharge = charges;
    f.basePrice = lines.basePrice();
    f.taxes = lines.taxes();
    f.discounts = lines.discounts();
    f.productLevelCharge = lines.productLevelCharge();
    f.charges = lines.charges();
    // Line charges come first, then the order's. The order's charges are also kept apart in the
    // next field, so they can still be told from the lines' own.
    f.charges.insert(f.charges.end(), orderCharges.begin(), orderCharges.end());
    f.orderCharges = orderCharges;
    f.orderLevelCharge = AppliedAmountList::sum(orderCharges);
    return AmountDetail(std::move(f));
}

}  // namespace zt_core
