/*
 * Turns the money figures stored on an online order into the cart's amount, charge and discount
 * types. A line's figures are scaled by a ratio of its ordered units and summed, and
 * orderBillAmountDetail then adds the order-level charges and settles the total and rounding. Both
 * bill builders end in that one function, so the figure shown for an order and the figure of its
 * cart follow the same rules. Charges are built without a ledger account, and the two account
 * functions fill it in from a master map as a later step. Nothing is kept between calls.
 */
#include "rodi/domain/adapters/online_order_adapter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "zt_core/models/discount/applied_discount.h"
#include "zt_core/models/sale/applied_charge.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

namespace {

// Case does not matter, and any other text, an empty one included, counts as a percentage.
bool adapterIsAmountKind(const QString& type) {
    const QString t = type.toUpper();
    return t == QLatin1String("ABSOLUTE") || t == QLatin1String("AMOUNT") || t == QLatin1String("VALUE");
}

// The percent flag is dropped here: "5%" and "5" both give 5, so callers take the kind from the
// separate list of types.
double adapterDiscountValue(const QString& text) { return parseChargeValue(text).value; }

// Empty when the text is not an integer. The callers skip such an entry but still advance the
// index, so the other lists stay aligned with the ids.
std::optional<qint64> adapterId(const QString& text) { return zt_core::parseIntegerText(text.toStdString()); }

// The last share is the total less the shares already given, not its own rounded portion, so the
// shares add up to the total. Weights 1, 1, 1 over 100 give 33.33, 33.33 and 33.34.
std::vector<double> adapterSplitByWeights(const std::vector<double>& weights, double total) {
    double sum = 0;
    for (double w : weights) sum += w;
    // Written as a negated comparison so that a sum that is not a number also stops here, before
    // the division below.
    if (weights.empty() || !(sum > 0)) return {};
    std::vector<double> out;
    double given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const double amount = i + 1 < weights.size() ? roundMoney2(weights[i] / sum * total) : roundMoney2(total - given);
        given += amount;
        out.push_back(amount);
    }
    return out;
}

// Breaks the line's single discount total into one entry for each discount id, with the amounts
// from splitDiscountTotal. The names, types and values may be shorter than the ids, and each has
// its own fallback below.
std::vector<zt_core::AppliedAmount> adapterDiscountBreakup(const OnlineOrderItemUi& item) {
    if (!(item.discountTotalValue > 0)) return {};
    QStringList ids = splitCsv(item.discountIds);
    // A total without ids still needs one entry, or the discount would be missing from the
    // breakup. The empty id gives n = 1, so that entry takes the whole total.
    if (ids.isEmpty()) ids << QString();
    const QStringList names = splitCsv(item.discountNames);
    const QStringList values = splitCsv(item.discountValues);
    const QStringList types = splitCsv(item.discountType);
    const std::vector<double> amounts =
        OnlineOrderAdapter::splitDiscountTotal(int(ids.size()), types, values, item.discountTotalValue);
    std::vector<zt_core::AppliedAmount> out;
    for (qsizetype i = 0; i < ids.size() && std::size_t(i) < amounts.size(); ++i) {
        QString name;
        if (i < names.size() && !names[i].isEmpty()) {
            name = names[i];
        } else if (!ids[i].isEmpty()) {
            name = QStringLiteral("Discount ") + ids[i];
        } else {
            name = QStringLiteral("Online Discount");
        }
        const QString typeText = i < types.size() ? types[i] : QStringLiteral("ABSOLUTE");
        zt_core::AppliedDiscount applied;
        applied.discountID = ids[i];
        applied.discountName = name;
        applied.discountPrice = amounts[std::size_t(i)];
        applied.discountType = adapterIsAmountKind(typeText) ? QStringLiteral("ABSOLUTE") : QStringLiteral("PERCENTAGE");
        // Without a value text at this position the share from the split stands in as the
        // discount's value.
        applied.discountValue = i < values.size() ? adapterDiscountValue(values[i]) : amounts[std::size_t(i)];
        out.push_back(zt_core::AppliedAmount{name, amounts[std::size_t(i)], applied.toJson()});
    }
    return out;
}

// The account stays at -1 with an empty name until withOrderChargeAccounts or withChargeAccounts
// finds the id in its master map. `level` is "PRODUCT" for a line's charge and "ORDER" for the
// order's own.
zt_core::ChargeData adapterCharge(qint64 id, const QString& name, const ChargeParseResult& value, const char* level,
                                  const QString& taxIds) {
    zt_core::ChargeData c;
    c.additionalChargeID = id;
    c.accountID = -1;
    c.accountName = QString();
    c.appliedOnLevel = QString::fromLatin1(level);
    c.name = name;
    c.nameOnBill = name;
    c.chargeType = value.isPercentage ? QStringLiteral("PERCENTAGE") : QStringLiteral("ABSOLUTE");
    c.value = value.value;
    c.taxIDs = taxIds;
    c.applyOnOrderDelivery = 0;
    c.maximumOrderValue = 0;
    c.applyOnlyOnOnlineOrders = 0;
    c.orderTypes = QString();
    c.isAssignedToStore = 1;
    c.isServiceCharge = 0;
    c.status = QString();
    c.isActive = 1;
    return c;
}

// Adds the line's discounts to a list shared by all lines. The first line that carries an id fixes
// its name, type and value; later lines only add their product. Discount 7 on products 11 and 12
// ends as one entry with the base ids 11 and 12.
void adapterCollectDiscounts(const OnlineOrderItemUi& item, std::vector<zt_core::ProductDiscount>& discounts) {
    if (item.discountIds.trimmed().isEmpty()) return;
    const QStringList ids = splitCsv(item.discountIds);
    const QStringList names = splitCsv(item.discountNames);
    const QStringList values = splitCsv(item.discountValues);
    const QStringList types = splitCsv(item.discountType);
    const QString productId = QString::number(item.productId);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const std::optional<qint64> id = adapterId(ids[i]);
        if (!id) continue;
        // The parsed number written back as text, so that lines which spell the same id
        // differently still merge.
        const QString key = QString::number(*id);
        auto found = std::find_if(discounts.begin(), discounts.end(),
                                  [&key](const zt_core::ProductDiscount& d) { return d.id == key; });
        if (found != discounts.end()) {
            // The same product can stand on two lines of an order; its id is listed once.
            if (!found->scope.baseIds.contains(productId)) found->scope.baseIds << productId;
            continue;
        }
        zt_core::ProductDiscount d;
        d.id = key;
        d.name = i < names.size() ? names[i] : QStringLiteral("Discount ") + key;
        d.applyMode = zt_core::DiscountApplyMode::manual;
        d.priority = 0;
        d.removeOtherDiscount = false;
        d.isVoucherEnabled = false;
        const QString type = i < types.size() ? types[i] : QStringLiteral("PERCENTAGE");
        d.value.type = adapterIsAmountKind(type) ? zt_core::DiscountValueType::amount
                                                 : zt_core::DiscountValueType::percentage;
        d.value.value = i < values.size() ? adapterDiscountValue(values[i]) : 0;
        d.value.applyOnMRP = false;
        d.scope.baseEntity = zt_core::EntityType::product;
        d.scope.baseIds = QStringList{productId};
        d.repeatType = zt_core::DiscountRepeatType::set;
        d.allowMultipleCoupons = false;
        d.minCartQty = 0;
        discounts.push_back(std::move(d));
    }
}

// Unlike discounts, charges are not merged: a charge id found on two lines gives two entries,
// since the price and the tax ids come from the line. A missing price reads as an absolute 0.
void adapterCollectCharges(const OnlineOrderItemUi& item, std::vector<zt_core::ChargeData>& charges) {
    if (item.additionalChargeIds.trimmed().isEmpty()) return;
    const QStringList ids = splitCsv(item.additionalChargeIds);
    const QStringList values = splitCsv(item.additionalChargePrices);
    const QStringList names = splitCsv(item.additionalChargeNames);
    const QString taxIds = item.taxIds.trimmed();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const std::optional<qint64> id = adapterId(ids[i]);
        if (!id) continue;
        const QString value = i < values.size() ? values[i] : QString();
        const QString name = i < names.size() ? names[i] : QString();
        charges.push_back(adapterCharge(*id, name, parseChargeValue(value), "PRODUCT", taxIds));
    }
}

}  // namespace

// The order of the checks matters, as accepted units win over rejected ones. With 5 ordered, 3
// accepted and 2 rejected it bills 3; with 0 accepted and 5 rejected it bills 0; with neither
// recorded it bills 5.
qint64 OnlineOrderAdapter::billedQuantity(const OnlineOrderItemUi& item) {
    if (item.quantityAccepted >= 1) return item.quantityAccepted;
    if (item.quantityRejected >= 1) return 0;
    return item.quantityOrdered;
}

// The early return keeps the division away from zero. 3 accepted of 4 ordered gives 0.75. The
// ratio is not capped, so accepting more than was ordered gives a value above 1.
double OnlineOrderAdapter::acceptedRatio(const OnlineOrderItemUi& item) {
    if (item.quantityOrdered <= 0) return 1.0;
    return double(billedQuantity(item)) / double(item.quantityOrdered);
}

// Values serve as weights only when they share a unit. Values 30 and 10, both amounts, split a
// total of 20 into 15 and 5; if either is a percentage, the split is 10 and 10. A single discount
// takes the whole rounded total, whatever its value says.
std::vector<double> OnlineOrderAdapter::splitDiscountTotal(int n, const QStringList& types, const QStringList& values,
                                                           double total) {
    if (n < 1) return {};
    if (n == 1) return {roundMoney2(total)};
    std::vector<double> weights;
    bool allAmounts = true;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        // A missing value weighs 0, so in a split by values that discount gets nothing unless it
        // is last and takes a remainder.
        const double w = i < values.size() ? adapterDiscountValue(values[i]) : 0;
        weights.push_back(w);
        sum += w;
        if (i < types.size() && !adapterIsAmountKind(types[i])) allAmounts = false;
    }
    if (allAmounts && sum > 0) return adapterSplitByWeights(weights, total);
    return adapterSplitByWeights(std::vector<double>(std::size_t(n), 1.0), total);
}

zt_core::AmountDetail OnlineOrderAdapter::buildItemAmountDetail(const OnlineOrderItemUi& item) {
    return buildItemAmountDetail(item, acceptedRatio(item));
}

// Scales the stored figures instead of computing them again from prices and rates. One ratio goes
// to the taxes as well, so they shrink along with the base price. Only the total is rounded: a
// product value of 10 at a third gives a total of 3.33, while grossBillDecimal keeps the longer
// fraction.
zt_core::AmountDetail OnlineOrderAdapter::buildItemAmountDetail(const OnlineOrderItemUi& item, double ratio) {
    zt_core::AmountDetail::Fields f;
    f.taxes = csvTaxes(item.taxIds, item.taxNames, item.taxPercentages, item.taxValues, ratio);
    f.basePrice = item.taxableValue * ratio;
    f.rounding = 0;
    f.subtotal = item.itemSales * ratio;
    f.total = roundMoney2(item.productValue * ratio);
    f.totalCharge = item.totalChargeValue * ratio;
    f.totalDiscount = item.discountTotalValue * ratio;
    f.totalTax = item.totalTaxValue * ratio;
    f.grossBillDecimal = item.productValue * ratio;
    f.discounts = adapterDiscountBreakup(item);
    return zt_core::AmountDetail(std::move(f));
}

zt_core::AmountDetail OnlineOrderAdapter::buildOrderAmountDetail(const std::vector<OnlineOrderItemUi>& items) {
    zt_core::AmountDetail sum = zt_core::AmountDetail::zero();
    for (const OnlineOrderItemUi& item : items) sum = sum + buildItemAmountDetail(item);
    return sum;
}

// Pairs the lists purely by position, so both must be in the same order. When one order line is
// spread over several cart lines, buildCartBillAmounts does the pairing through an index list
// instead.
zt_core::LineAmounts OnlineOrderAdapter::buildEachCartAmount(const std::vector<zt_core::CartItem>& cartItems,
                                                             const std::vector<OnlineOrderItemUi>& items) {
    zt_core::LineAmounts out;
    const std::size_t n = std::min(cartItems.size(), items.size());
    for (std::size_t i = 0; i < n; ++i) out.insert(zt_core::lineItemKey(cartItems[i]), buildItemAmountDetail(items[i]));
    return out;
}

// Gives no charges when the order has none. The id is kept twice: as received in `id`, and as a
// number in chargeData, which is where withOrderChargeAccounts looks it up. The whole tax id list
// goes to each charge, as it is not aligned with the charge ids.
std::vector<zt_core::ApplyCharge> OnlineOrderAdapter::buildOrderCharges(const OnlineOrderUiModel& order) {
    if (!order.orderCharge) return {};
    const OnlineOrderCharge& charge = *order.orderCharge;
    const QStringList ids = splitCsv(charge.chargeIds.trimmed());
    const QStringList values = splitCsv(charge.chargePrices);
    const QStringList names = splitCsv(charge.chargeNames);
    const QStringList taxIds = splitCsv(charge.taxIds);
    std::vector<zt_core::ApplyCharge> out;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const std::optional<qint64> id = adapterId(ids[i]);
        if (!id) continue;
        const QString valueText = i < values.size() ? values[i] : QString();
        const QString name = i < names.size() ? names[i] : QString();
        const ChargeParseResult value = parseChargeValue(valueText);
        zt_core::ApplyCharge c;
        c.id = ids[i];
        c.name = name;
        c.value = value.value;
        c.type = value.isPercentage ? zt_core::AdjustmentType::percentage : zt_core::AdjustmentType::absolute;
        c.scope = zt_core::AdjustmentScope::order;
        c.taxIds = taxIds;
        c.chargeData = adapterCharge(*id, name, value, "ORDER", charge.taxIds);
        c.maximumOrderValue = 0;
        out.push_back(std::move(c));
    }
    return out;
}

zt_core::AmountDetail OnlineOrderAdapter::buildOrderBillAmountDetail(const OnlineOrderUiModel& order,
                                                                  const std::vector<zt_core::ApplyCharge>& charges) {
    bool refused = false;
    // One line billed below its ordered quantity is enough: the order's stored gross bill then no
    // longer fits, and the total is worked out from the lines.
    for (const OnlineOrderItemUi& item : order.items) refused = refused || billedQuantity(item) < item.quantityOrdered;
    // A line refused whole bills nothing: its ratio is 0.
    return orderBillAmountDetail(order, buildOrderAmountDetail(order.items), refused, charges);
}

// Each cart line takes its own part of an order line. 10 units ordered and picked as 6 and 4 give
// the ratios 0.6 and 0.4, which together carry the line's full amounts. inCart adds up the units
// for each order line, to compare them afterwards with what is billed.
OnlineCartBillAmounts OnlineOrderAdapter::buildCartBillAmounts(const OnlineOrderUiModel& order,
                                                               const std::vector<OnlineOrderItemUi>& lines,
                                                               const std::vector<zt_core::CartItem>& cartItems,
                                                               const std::vector<std::size_t>& lineOfItem,
                                                               const std::vector<zt_core::ApplyCharge>& charges) {
    OnlineCartBillAmounts out;
    bool refused = false;
    for (const OnlineOrderItemUi& item : order.items) refused = refused || billedQuantity(item) < item.quantityOrdered;
    std::vector<double> inCart(lines.size(), 0.0);
    zt_core::AmountDetail sum = zt_core::AmountDetail::zero();
    const std::size_t n = std::min(cartItems.size(), lineOfItem.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = lineOfItem[i];
        // An index beyond the lines leaves this cart line out of both the map and the sum.
        if (at >= lines.size()) continue;
        const OnlineOrderItemUi& line = lines[at];
        const double quantity = cartItems[i].qty;
        inCart[at] += quantity;
        // The cart line's units of the order line: its share of what was ordered.
        const double ratio = line.quantityOrdered > 0 ? quantity / double(line.quantityOrdered) : 1.0;
        const zt_core::AmountDetail amount = buildItemAmountDetail(line, ratio);
        out.eachCartAmount.insert(zt_core::lineItemKey(cartItems[i]), amount);
        sum = sum + amount;
    }
    // Fewer units picked than billed is a smaller sale: its rounding is worked
    // out again, as for units refused.
    for (std::size_t at = 0; at < lines.size(); ++at) {
        // The quantities are doubles, so fractions that should add up to a whole unit may miss it
        // by a tiny error; the tolerance keeps that from counting as a difference. More units than
        // billed also set the flag. A line that bills 0 and has no cart line matches.
        refused = refused || std::abs(inCart[at] - double(billedQuantity(lines[at]))) > 1e-9;
    }
    out.amounts = orderBillAmountDetail(order, sum, refused, charges);
    return out;
}

// Percentage charges are taken on the lines' total, not on a total that already holds earlier
// charges, so their order does not change the sum. Lines of 200 with a 5% charge and an absolute
// 20 give 10 and 20, so 230 before rounding.
zt_core::AmountDetail OnlineOrderAdapter::orderBillAmountDetail(const OnlineOrderUiModel& order,
                                                               const zt_core::AmountDetail& lines, bool refused,
                                                               const std::vector<zt_core::ApplyCharge>& charges) {
    // Starts from a copy of the lines' fields, so taxes, discounts and the other figures not set
    // below pass through unchanged.
    zt_core::AmountDetail::Fields f = lines.fields();
    double orderCharge = 0;
    for (const zt_core::ApplyCharge& c : charges) {
        const double amount =
            roundMoney2(c.type == zt_core::AdjustmentType::absolute ? c.value : c.value * lines.total() / 100);
        // Charges that come to zero or less are left out of the lists and the sum alike.
        if (!(amount > 0)) continue;
        zt_core::AppliedCharge applied;
        if (c.chargeData) {
            applied.additionalChargeID = c.chargeData->additionalChargeID;
            applied.accountID = c.chargeData->accountID;
            applied.accountName = c.chargeData->accountName;
            applied.appliedOnLevel = c.chargeData->appliedOnLevel;
            applied.chargeType = c.chargeData->chargeType;
        }
        applied.additionalChargeName = c.name;
        applied.additionalChargePrice = amount;
        applied.additionalChargeValue = c.value;
        zt_core::AppliedAmount entry{c.name, amount, zt_core::AppliedMeta(applied.toJson())};
        // The entry belongs in both lists. The copy has to come first, because the next line moves
        // it away.
        f.charges.push_back(entry);
        f.orderCharges.push_back(std::move(entry));
        orderCharge += amount;
    }
    f.productLevelCharge = lines.totalCharge();
    f.orderLevelCharge = roundMoney2(orderCharge);
    f.totalCharge = roundMoney2(lines.totalCharge() + orderCharge);
    const double unrounded = roundMoney2(lines.total() + orderCharge);
    f.grossBillDecimal = unrounded;
    // With nothing refused the order's own total and rounding are taken as they stand, not worked
    // out from the sum. Otherwise a rounded order is rounded again: 152.40 becomes 152 with a
    // rounding of -0.40, and a half goes away from zero. An order that had no rounding keeps the
    // two-decimal figure.
    if (!refused) {
        f.total = order.grossBill;
        f.rounding = order.rounding;
    } else if (order.rounding != 0) {
        f.total = std::round(unrounded);
        f.rounding = roundMoney2(f.total - unrounded);
    } else {
        f.total = unrounded;
        f.rounding = 0;
    }
    return zt_core::AmountDetail(std::move(f));
}

// Only the account id and name are passed on from the master; the amounts stay the order's. A
// charge without chargeData, or with an id the master lacks, is returned as it came.
std::vector<zt_core::ApplyCharge> OnlineOrderAdapter::withOrderChargeAccounts(
    std::vector<zt_core::ApplyCharge> charges, const QHash<qint64, zt_core::ChargeData>& master) {
    if (master.isEmpty()) return charges;
    for (zt_core::ApplyCharge& c : charges) {
        if (!c.chargeData) continue;
        const auto found = master.constFind(c.chargeData->additionalChargeID);
        if (found == master.constEnd()) continue;
        c = c.copyWith(c.chargeData->copyWith(found->accountID, found->accountName));
    }
    return charges;
}

// The same lookup for the line-level charges from buildProductLevelAdjustments, which hold the
// account directly.
std::vector<zt_core::ChargeData> OnlineOrderAdapter::withChargeAccounts(
    std::vector<zt_core::ChargeData> charges, const QHash<qint64, zt_core::ChargeData>& master) {
    if (master.isEmpty()) return charges;
    for (zt_core::ChargeData& c : charges) {
        const auto found = master.constFind(c.additionalChargeID);
        if (found != master.constEnd()) c = c.copyWith(found->accountID, found->accountName);
    }
    return charges;
}

// The same output lists go through every line, which is what lets a discount on a later line merge
// with one collected earlier.
ProductLevelAdjustments OnlineOrderAdapter::buildProductLevelAdjustments(const std::vector<OnlineOrderItemUi>& items) {
    ProductLevelAdjustments out;
    for (const OnlineOrderItemUi& item : items) {
        adapterCollectDiscounts(item, out.discounts);
        adapterCollectCharges(item, out.charges);
    }
    return out;
}

}  // namespace rodi
