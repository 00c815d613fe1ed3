/*
 * Works out what returning part of a sales-order line gives back. The three factories at the end
 * choose the quantity base, the consumed units and the cap, then share one builder that splits the
 * line's comma texts into tax, discount and charge records in minor units. reverse() limits the
 * count through returnableQuantity(), takes each amount's share for exactly those units and adds
 * up the line totals from the shares. A line is not changed by reverse(), so consumedQuantity must
 * already cover earlier returns when the next one is worked out.
 */
#include "zt_core/models/order/stored/returnable_line.h"

#include <algorithm>

#include "zt_core/models/order/stored/comma_lists.h"
#include "zt_core/models/order/stored/proportional_allocator.h"

namespace zt_core {

namespace {

// The lists are parallel: entry i of each describes the same tax. The ids drive the loop, and an
// entry is dropped if its id is unreadable or 0, or its amount is 0.
std::vector<ReturnableTax> taxesOf(const SalesOrderItem& line) {
    const QStringList ids = CommaLists::splitAligned(line.taxIDs);
    const QStringList values = CommaLists::splitAligned(line.taxValues);
    const QStringList names = CommaLists::splitAligned(line.taxNames.value_or(QString()));
    const QStringList percentages = CommaLists::splitAligned(line.taxPercentages);
    std::vector<ReturnableTax> out;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const std::optional<qint64> id = CommaLists::integer(ids.at(i));
        if (!id || *id == 0) continue;
        const double amount = CommaLists::number(CommaLists::at(values, i));
        if (amount == 0) continue;
        ReturnableTax tax;
        tax.taxID = *id;
        tax.name = CommaLists::at(names, i);
        tax.percentage = CommaLists::percentage(CommaLists::at(percentages, i));
        // The flag is read from the name, in either case, as the lists carry no field for it.
        tax.isIGST = tax.name.toUpper().contains(QLatin1String("IGST"));
        tax.amountMinor = toMinor(amount);
        out.push_back(tax);
    }
    return out;
}

std::vector<ReturnableDiscount> discountsOf(const SalesOrderItem& line) {
    const QStringList ids = CommaLists::splitAligned(line.discountIDs);
    const QStringList prices = CommaLists::splitAligned(line.discountPrices);
    const QStringList names = CommaLists::splitAligned(line.discountNames);
    const QStringList types = CommaLists::splitAligned(line.discountType);
    const QStringList values = CommaLists::splitAligned(line.discountValues);
    std::vector<ReturnableDiscount> out;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString& id = ids.at(i);
        // Discount ids stay text, so "0" and an empty entry are turned away here without parsing a
        // number; an id with letters passes.
        if (id.isEmpty() || id == QLatin1String("0")) continue;
        const double amount = CommaLists::number(CommaLists::at(prices, i));
        if (amount == 0) continue;
        ReturnableDiscount discount;
        discount.discountID = id;
        discount.discountName = CommaLists::at(names, i);
        discount.discountType = CommaLists::at(types, i);
        discount.value = CommaLists::percentage(CommaLists::at(values, i));
        discount.amountMinor = toMinor(amount);
        out.push_back(discount);
    }
    return out;
}

std::vector<ReturnableCharge> chargesOf(const SalesOrderItem& line) {
    const QStringList ids = CommaLists::splitAligned(line.additionalChargeIDs);
    const QStringList prices = CommaLists::splitAligned(line.additionalChargePrices);
    const QStringList names = CommaLists::splitAligned(line.additionalChargeNames);
    const QStringList values = CommaLists::splitAligned(line.additionalChargeValues);
    std::vector<ReturnableCharge> out;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const std::optional<qint64> id = CommaLists::integer(ids.at(i));
        if (!id || *id == 0) continue;
        const double amount = CommaLists::number(CommaLists::at(prices, i));
        if (amount == 0) continue;
        const QString valueText = CommaLists::at(values, i);
        ReturnableCharge charge;
        charge.additionalChargeID = *id;
        charge.additionalChargeName = CommaLists::at(names, i);
        // The percent sign is the one thing that tells the types apart: "10%" is a percentage,
        // "10" an amount.
        charge.chargeType = valueText.contains(QLatin1Char('%')) ? QStringLiteral("PERCENTAGE") : QStringLiteral("AMOUNT");
        charge.value = CommaLists::percentage(valueText);
        charge.amountMinor = toMinor(amount);
        out.push_back(charge);
    }
    return out;
}

// Common builder for the three factories. The money is that of the whole line, so quantity must be
// the number of units this money covers, or the shares come out wrong.
ReturnableLine asReturnableLine(const SalesOrderItem& line, double consumed, double quantity,
                                std::optional<double> returnableCap) {
    ReturnableLine r;
    r.quantity = quantity;
    r.consumedQuantity = consumed;
    r.itemSalesMinor = toMinor(line.itemSales);
    r.discountMinor = toMinor(line.discountTotalValue);
    r.chargeMinor = toMinor(line.totalChargeValue);
    r.taxes = taxesOf(line);
    r.discounts = discountsOf(line);
    r.charges = chargesOf(line);
    // A bundle ID below 1 means the line stands alone, and bundle stays empty.
    if (line.bundleID >= 1) r.bundle = ReturnableBundleRef{line.bundleID, line.bundleSubID};
    r.returnableCap = returnableCap;
    return r;
}

}  // namespace

// With a quantity of 5, 2 consumed and a cap of 1, the result is 1. Overconsumed lines and
// negative caps both give 0.
double ReturnableLine::returnableQuantity() const {
    double left = std::max(0.0, quantity - consumedQuantity);
    if (returnableCap) left = std::min(left, std::max(0.0, *returnableCap));
    return left;
}

ReversedLineAmount ReturnableLine::reverse(double count) const {
    // A negative count would pay money out; it returns nothing.
    const double n = std::max(0.0, std::min(count, returnableQuantity()));
    // Takes the units that follow the consumed ones. For an amount of 100 over 3 units with 1
    // consumed, returning 1 gives 67 - 33 = 34.
    const auto share = [&](qint64 amount) {
        return ProportionalAllocator::step(quantity, consumedQuantity, n, amount);
    };
    const qint64 itemSales = share(itemSalesMinor);

    std::vector<ReturnableTax> reversedTaxes;
    qint64 tax = 0;
    for (const ReturnableTax& t : taxes) {
        // The account id and name are left blank in the reversed records; the other fields carry
        // over and the amount becomes the share.
        ReturnableTax r{t.taxID, t.name, t.percentage, 0, QString(), t.isIGST, share(t.amountMinor)};
        tax += r.amountMinor;
        reversedTaxes.push_back(std::move(r));
    }
    std::vector<ReturnableDiscount> reversedDiscounts;
    qint64 discount = 0;
    for (const ReturnableDiscount& d : discounts) {
        ReturnableDiscount r{d.discountID, d.discountName, d.discountType, d.value, 0, QString(), share(d.amountMinor)};
        // The total is the sum of the rounded entries, so it agrees with the list. Two discounts
        // of 5 over 2 units give 3 each for the first unit, 6 in all, where a share of the joint
        // 10 would be 5.
        discount += r.amountMinor;
        reversedDiscounts.push_back(std::move(r));
    }
    // The line's total stands in just when no discount is itemised; using both would take it off
    // twice. Charges follow the same rule below, while tax has no such fallback.
    if (discounts.empty()) discount = share(discountMinor);
    std::vector<ReturnableCharge> reversedCharges;
    qint64 charge = 0;
    for (const ReturnableCharge& c : charges) {
        ReturnableCharge r{c.additionalChargeID, c.additionalChargeName, c.chargeType, c.value, 0, QString(),
                           QStringLiteral("PRODUCT"), share(c.amountMinor)};
        charge += r.amountMinor;
        reversedCharges.push_back(std::move(r));
    }
    if (charges.empty()) charge = share(chargeMinor);

    // Discounts come off and charges go on before tax. Sales of 1000, a discount of 100, a charge
    // of 50 and tax of 95 give a taxable value of 950 and a product value of 1045.
    const qint64 taxableValue = itemSales - discount + charge;
    const qint64 productValue = taxableValue + tax;
    return ReversedLineAmount(itemSales, discount, taxableValue, productValue, std::move(reversedTaxes),
                              std::move(reversedDiscounts), std::move(reversedCharges));
}

ReturnableLine toFulfilmentReturnableLine(const SalesOrderItem& line) {
    // Before any fulfilment the fulfilled quantity is 0 and would leave no base to share over, so
    // the ordered quantity steps in.
    const double quantity = line.fulfilledQuantity > 0 ? line.fulfilledQuantity : line.quantityOrdered;
    return asReturnableLine(line, 0, quantity, std::nullopt);
}

ReturnableLine toFulfillableLine(const SalesOrderItem& line) {
    // With 10 ordered and 4 fulfilled, 6 units are left, and the shares are those of units 5 to
    // 10.
    return asReturnableLine(line, line.fulfilledQuantity, line.quantityOrdered, std::nullopt);
}

ReturnableLine toDeliveryPlanReturnableLine(const SalesOrderItem& line, std::optional<double> cap) {
    // An empty cap sets no limit, which makes the result the same as that of toFulfillableLine.
    return asReturnableLine(line, line.fulfilledQuantity, line.quantityOrdered, cap);
}

}  // namespace zt_core
