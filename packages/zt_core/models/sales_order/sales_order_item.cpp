/*
 * Turns the lines of a sales document into cart lines, discount objects, bundle groups and one
 * money breakup. Values in a line's comma lists belong together by position, so blanks are skipped
 * while looping and never removed beforehand. buildBreakupAmount sits on top: it calls the
 * aggregate functions, which gather what the per-line functions return. Wherever entries are
 * merged, a vector keeps the order of first appearance and a hash maps each key to an index in it.
 * Nothing is cached, so a changed line shows in the next call.
 */
#include "zt_core/models/sales_order/sales_order_item.h"

#include <algorithm>
#include <map>
#include <memory>

#include <QHash>

#include "zt_core/models/order/stored/comma_lists.h"

namespace zt_core {

namespace {

// Fills the one data member that is outside the field table, from the "taxID" of the entries in
// "taxes".
void keepSalesLineTaxIds(SalesOrderItem& line, const Json& json) {
    line.listedTaxIds = CommaLists::listedIds(json, "taxes", "taxID");
}

}  // namespace

// The third argument hooks keepSalesLineTaxIds into the reading. Without it listedTaxIds would
// stay empty and toCartItem would have no second source of tax ids.
ZT_DEFINE_FROM_JSON(SalesOrderItem, ZT_SALES_ORDER_ITEM_FIELDS, keepSalesLineTaxIds)

double SalesOrderItem::unfulfilledReturnableQuantity() const {
    // Ordered 5 and fulfilled 2 gives 3; ordered 5 and fulfilled 7 gives 0 instead of -2. Void and
    // cancelled quantities play no part here.
    return std::max(0.0, quantityOrdered - fulfilledQuantity);
}

bool SalesOrderItem::isFullyFulfilled() const {
    // The clamp at 0 means an over-fulfilled line also passes. The first test is needed because 0
    // ordered and 0 fulfilled also leaves 0 open.
    return quantityOrdered > 0 && unfulfilledReturnableQuantity() <= 0;
}

CartItem SalesOrderItem::toCartItem(std::optional<double> qty) const {
    CartItem item;
    item.productId = productID;
    item.name = productName;
    // Only a missing argument falls back to the ordered quantity; an explicit 0 is used as given.
    item.qty = qty.value_or(quantityOrdered);
    item.price = productActualPrice;
    if (productActualPrice > 0) item.actualPrice = productActualPrice;
    // Base 100 and actual 118 means the price holds its taxes; 100 and 100 does not, nor does a
    // line without a base price.
    item.priceIncludesTaxes = productBasePrice > 0 && productActualPrice > productBasePrice;
    // Without its taxes the line would be billed and booked with none.
    item.taxIds = CommaLists::idList(taxIDs);
    // The "taxIDs" text wins. The ids from the "taxes" list are used only when it yields none, so
    // the two sources are never mixed.
    if (item.taxIds.isEmpty()) item.taxIds = CommaLists::idList(listedTaxIds);
    item.chargeIds = CommaLists::idList(additionalChargeIDs);
    // A missing unit id, or one that does not read as an integer, becomes unit 1.
    item.soldIn = displayUnitID ? CommaLists::integer(*displayUnitID).value_or(1) : 1;
    item.soldInValue = displayUnitName.value_or(QStringLiteral("Piece"));
    if (batchVariantID >= 1) item.batchVariantId = batchVariantID;
    item.mrp = mrp;
    return item;
}

namespace {

// One discount gathered from the lines that carried it.
struct SalesOrderReconstructedDiscount {
    QString id;
    QString name;
    QString type;
    double value = 0;
    QString level;
    std::vector<qint64> productIds;

    // Chooses between an order discount and a product discount, and gives both the same common
    // part through fill.
    DiscountPtr toDiscount() const {
        DiscountValue discountValue;
        // Any type text containing "percent", in any case, is a percentage; everything else, an
        // empty text included, is a fixed amount.
        discountValue.type = type.toUpper().contains(QLatin1String("PERCENT")) ? DiscountValueType::percentage
                                                                               : DiscountValueType::amount;
        discountValue.value = value;
        const QString upperLevel = level.toUpper();
        // An explicit level decides first. With any other text the product count does: two
        // products make it an order discount, one product or none a product discount.
        const bool orderLevel = upperLevel == QLatin1String("ORDER") ||
                                (upperLevel != QLatin1String("PRODUCT") && productIds.size() > 1);
        DiscountScope scope;
        scope.baseEntity = EntityType::product;
        // fill copies scope into the discount when it is called, so both branches must set baseIds
        // before calling it.
        const auto fill = [&](BaseDiscount& d) {
            d.id = id;
            d.name = name;
            d.applyMode = DiscountApplyMode::manual;
            d.priority = 0;
            d.removeOtherDiscount = false;
            d.value = discountValue;
            d.scope = scope;
        };
        if (orderLevel) {
            auto discount = std::make_shared<OrderDiscount>();
            scope.baseIds = {QStringLiteral("ALL")};
            fill(*discount);
            return discount;
        }
        auto discount = std::make_shared<ProductDiscount>();
        for (qint64 product : productIds) scope.baseIds << QString::number(product);
        fill(*discount);
        discount->repeatType = DiscountRepeatType::continuous;
        discount->allowMultipleCoupons = false;
        discount->minCartQty = 0;
        return discount;
    }
};

// Pairs two comma lists by position, for example "Packing,Delivery" with "5,3" gives Packing 5 and
// Delivery 3.
std::vector<AppliedAmount> salesOrderNamedAmounts(const QString& namesText, const QString& valuesText) {
    const QStringList names = CommaLists::splitAligned(namesText);
    const QStringList values = CommaLists::splitAligned(valuesText);
    std::vector<AppliedAmount> out;
    // Runs to the end of the longer list, so an amount without a name is not lost when the lists
    // differ in length.
    for (qsizetype i = 0; i < std::max(names.size(), values.size()); ++i) {
        const QString name = CommaLists::at(names, i);
        const double value = CommaLists::number(CommaLists::at(values, i));
        // Only a position with neither name nor amount is dropped. A named entry of 0 stays, and
        // so does an unnamed amount.
        if (name.isEmpty() && value == 0) continue;
        out.push_back(AppliedAmount{name, value, {}});
    }
    return out;
}

// The member pointer selects which per-line amounts are merged, so charges and discounts share one
// loop. Packing 5, Delivery 3 and a later Packing 2 give Packing 7, then Delivery 3.
std::vector<AppliedAmount> salesOrderSumByName(const std::vector<SalesOrderItem>& lines,
                                               std::vector<AppliedAmount> (SalesOrderItem::*amounts)() const) {
    std::vector<AppliedAmount> out;
    QHash<QString, std::size_t> position;
    for (const SalesOrderItem& line : lines) {
        for (const AppliedAmount& amount : (line.*amounts)()) {
            const auto known = position.constFind(amount.name);
            if (known == position.cend()) {
                // The hash holds an index and not a pointer, because out may move its elements as
                // it grows. The size must be read before the push to be the new entry's index.
                position.insert(amount.name, out.size());
                out.push_back(amount);
            } else {
                out[*known] = out[*known] + amount;
            }
        }
    }
    return out;
}

}  // namespace

// Works in two passes: first it collects each discount id with all products that carried it, then
// it converts. The conversion has to wait, since toDiscount may decide the level by the final
// product count.
std::vector<DiscountPtr> SalesOrderItem::reconstructAppliedDiscounts(const std::vector<SalesOrderItem>& lines) {
    std::vector<SalesOrderReconstructedDiscount> gathered;
    QHash<QString, std::size_t> position;
    for (const SalesOrderItem& line : lines) {
        const QStringList ids = CommaLists::splitAligned(line.discountIDs);
        const QStringList names = CommaLists::splitAligned(line.discountNames);
        const QStringList types = CommaLists::splitAligned(line.discountType);
        const QStringList values = CommaLists::splitAligned(line.discountValues);
        const QStringList levels = CommaLists::splitAligned(line.discountLevels);
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const QString& id = ids.at(i);
            // A blank or "0" id marks a position without a discount. Skipping it leaves i
            // unchanged for the other lists, so later positions still match.
            if (id.isEmpty() || id == QLatin1String("0")) continue;
            auto known = position.constFind(id);
            if (known == position.cend()) {
                known = position.insert(id, gathered.size());
                gathered.push_back({id, CommaLists::at(names, i), CommaLists::at(types, i),
                                    CommaLists::number(CommaLists::at(values, i)), CommaLists::at(levels, i), {}});
            }
            // This reference is taken after the push above, which could have moved the elements of
            // gathered. The product is added once, however many lines repeat it, as a duplicate
            // would make a one-product discount look order-wide.
            std::vector<qint64>& products = gathered[*known].productIds;
            if (line.productID > 0 && std::find(products.begin(), products.end(), line.productID) == products.end()) {
                products.push_back(line.productID);
            }
        }
    }
    std::vector<DiscountPtr> out;
    out.reserve(gathered.size());
    for (const SalesOrderReconstructedDiscount& d : gathered) out.push_back(d.toDiscount());
    return out;
}

std::vector<AppliedAmount> SalesOrderItem::appliedCharges() const {
    return salesOrderNamedAmounts(additionalChargeNames, additionalChargePrices);
}

std::vector<AppliedAmount> SalesOrderItem::appliedDiscounts() const {
    // Takes discountPrices, the money taken off, whereas the rebuilt discounts use discountValues,
    // the rule's own figure. For 10 percent off 200 these are 20 and 10.
    return salesOrderNamedAmounts(discountNames, discountPrices);
}

std::vector<CalculatedTax> SalesOrderItem::calculatedTaxes() const {
    const QStringList ids = CommaLists::splitAligned(taxIDs);
    if (ids.isEmpty() || (ids.size() == 1 && ids.front().isEmpty())) return {};
    const QStringList names = CommaLists::splitAligned(taxNames.value_or(QString()));
    const QStringList rates = CommaLists::splitAligned(taxPercentages);
    const QStringList amounts = CommaLists::splitAligned(taxValues);
    std::vector<CalculatedTax> out;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // An id that does not read as an integer counts as 0 and is skipped like a real 0.
        const qint64 id = CommaLists::integer(ids.at(i)).value_or(0);
        if (id == 0) continue;
        const double value = CommaLists::number(CommaLists::at(amounts, i));
        if (value == 0) continue;
        const QString name = CommaLists::at(names, i);
        CalculatedTax tax;
        tax.taxID = id;
        tax.accountID = 0;
        tax.accountName = QString();
        tax.taxValue = value;
        tax.taxPercentage = CommaLists::percentage(CommaLists::at(rates, i));
        tax.nameOnBill = name;
        tax.taxName = name;
        tax.isIGST = false;
        out.push_back(tax);
    }
    return out;
}

std::vector<AppliedAmount> SalesOrderItem::aggregateCharges(const std::vector<SalesOrderItem>& lines) {
    return salesOrderSumByName(lines, &SalesOrderItem::appliedCharges);
}

std::vector<AppliedAmount> SalesOrderItem::aggregateDiscounts(const std::vector<SalesOrderItem>& lines) {
    return salesOrderSumByName(lines, &SalesOrderItem::appliedDiscounts);
}

std::vector<CalculatedTax> SalesOrderItem::aggregateTaxes(const std::vector<SalesOrderItem>& lines,
                                                          const std::vector<CalculatedTax>& orderChargeTaxes) {
    std::vector<CalculatedTax> out;
    QHash<QString, std::size_t> position;
    const auto add = [&](const CalculatedTax& tax) {
        // The prefixes keep a tax named "5" apart from tax id 5. Line taxes always have an id
        // here, so name keys can come only from the order-charge taxes.
        const QString key = tax.taxID != 0 ? QStringLiteral("id:") + QString::number(tax.taxID)
                                           : QStringLiteral("name:") + tax.nameOnBill.value_or(QString());
        const auto known = position.constFind(key);
        if (known == position.cend()) {
            position.insert(key, out.size());
            out.push_back(tax);
        } else {
            // The merged entry is built from the first one seen, with only the summed value passed
            // in; the later entry adds just its amount.
            out[*known] = out[*known].copyWith(out[*known].taxValue + tax.taxValue);
        }
    };
    for (const SalesOrderItem& line : lines) {
        for (const CalculatedTax& tax : line.calculatedTaxes()) add(tax);
    }
    for (const CalculatedTax& tax : orderChargeTaxes) add(tax);
    return out;
}

AmountDetail SalesOrderItem::buildBreakupAmount(const std::vector<SalesOrderItem>& lines, const BreakupTotals& totals,
                                                const std::vector<CalculatedTax>& orderChargeTaxes) {
    std::vector<AppliedAmount> discounts = aggregateDiscounts(lines);
    std::vector<AppliedAmount> charges = aggregateCharges(lines);
    // Both sums must be taken before the lists are moved into the result below.
    const double discount = AppliedAmountList::sum(discounts);
    const double productCharge = AppliedAmountList::sum(charges);
    // The net bill holds the discounts and every charge; the breakup starts before them.
    const double base = totals.netBill + discount - (productCharge + totals.orderLevelChargeNet);
    return AmountDetail({.total = totals.grossBill,
                         .subtotal = base,
                         .basePrice = base,
                         .totalTax = totals.taxes,
                         .totalDiscount = discount,
                         .totalCharge = productCharge + totals.orderLevelChargeNet,
                         .rounding = totals.rounding,
                         .taxes = aggregateTaxes(lines, orderChargeTaxes),
                         .discounts = std::move(discounts),
                         .charges = std::move(charges),
                         .orderCharges = {},
                         .orderLevelCharge = totals.orderLevelChargeNet,
                         .productLevelCharge = productCharge,
                         .grossBillDecimal = 0});
}

std::vector<SalesOrderItemGroup> SalesOrderItemGroup::group(const std::vector<SalesOrderItem>& lines) {
    std::vector<SalesOrderItemGroup> out;
    QHash<QString, std::size_t> position;
    for (const SalesOrderItem& line : lines) {
        if (line.bundleID <= 0) {
            // A line outside any bundle gets bundle price 0 and quantity 1, so totalValue falls
            // through to its product value.
            out.push_back(SalesOrderItemGroup{0, 0, std::nullopt, 0, 1, {line}});
            continue;
        }
        // The separator keeps bundle 1 with sub id 23 apart from bundle 12 with sub id 3.
        const QString key = QString::number(line.bundleID) + QLatin1Char(':') + QString::number(line.bundleSubID);
        const auto known = position.constFind(key);
        if (known != position.cend()) {
            out[*known].lines.push_back(line);
            continue;
        }
        position.insert(key, out.size());
        // Name, price and quantity come from the first line of the bundle; later lines add only
        // themselves. A missing or zero quantity becomes 1, so a priced bundle does not total 0.
        out.push_back(SalesOrderItemGroup{line.bundleID, line.bundleSubID, line.bundleName, line.bundlePrice,
                                          line.bundleAppliedQuantity > 0 ? line.bundleAppliedQuantity : 1.0,
                                          {line}});
    }
    return out;
}

double SalesOrderItemGroup::totalValue() const {
    // A bundle priced 100 with quantity 2 is worth 200, whatever its component lines say.
    if (bundlePrice > 0) return bundlePrice * bundleQuantity;
    double sum = 0;
    for (const SalesOrderItem& line : lines) sum += line.productValue;
    return sum;
}

}  // namespace zt_core
