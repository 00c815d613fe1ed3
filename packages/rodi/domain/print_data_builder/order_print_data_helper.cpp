/*
 * Turns sale lines, stored orders, refunds and cash declarations into the plain data that print
 * layouts draw. Item mappers first make print rows, folding equal lines or bundle parts together
 * where the document calls for it; the document builders then add store, header, billing,
 * customer, payments and amounts around those rows. Documents made at the moment of sale take
 * their store block from the caller, while reprints first await the session's meta and throw
 * without it. The helpers keep nothing between calls except the session values, whose now function
 * has to be set because it is called without a check.
 */
#include "rodi/domain/print_data_builder/order_print_data_helper.h"

#include <cmath>

#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/order/answers/pi_creation_response.h"
#include "zt_core/order_payload/create_proforma_invoice_request.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_core/utils/name_utils.h"
#include <QRegularExpression>
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_core/models/order/answers/booked_order_summary_dto.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/store/chain_detail.h"
#include "zt_core/models/store/store_detail.h"
#include "zt_core/order_payload/create_order.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/utils/upi_qr_builder.h"
#include "zt_core/models/order/stored/sale_order_detail_mapper.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"
#include "tillprint/layouts/common_print_text_helper.h"

namespace rodi {

namespace {

using zt_core::Rounding2;

// Texts joined with a separator no value holds: equal keys for equal values,
// and no two different lines share one.
QString printKeyOf(const QStringList& parts) {
    return parts.join(QChar(0x1f));
}

// Seventeen significant digits are enough to tell any two different doubles apart, so prices that
// differ only in a far decimal still give different keys. A display format would let such lines
// fall together.
QString realKey(double value) {
    return QString::number(value, 'g', 17);
}

// The plus sign keeps a present but empty text ("+") apart from an absent one ("-"), and a present
// "-" becomes "+-".
QString optionalKey(const std::optional<QString>& text) {
    return text ? QStringLiteral("+") + *text : QStringLiteral("-");
}

// An absent id gives a bare "-", which no number prints as, so it can't collide with an id such as
// 0 or -1.
template <typename T>
QString optionalIdKey(const std::optional<T>& id) {
    return id ? QString::number(*id) : QStringLiteral("-");
}

// "18.0", "2.5", "0.13": the rounded percentage, always with a point.
QString taxPercentText(double percentage) {
    // Rounding comes before the whole-number test, so 17.999 becomes 18 and takes the ".0" branch
    // to print "18.0", while 2.5 goes to the formatter. aggregateTaxes groups by this text, so
    // equal rates need to give equal text.
    const double r = Rounding2::rounding2(percentage);
    if (r == std::trunc(r)) return QString::number(static_cast<qint64>(r)) + QStringLiteral(".0");
    return zt_core::NumberFormatter::formatNumber(r);
}

// Maps entry for entry without merging: two taxes of the same rate on one line stay two rows here,
// and are only added together when aggregateTaxes builds a bundle row.
std::vector<zt_core::PrintingTaxItem> taxEntriesOf(const std::vector<zt_core::CalculatedTax>& taxes) {
    std::vector<zt_core::PrintingTaxItem> out;
    for (const auto& t : taxes) out.push_back({taxPercentText(t.taxPercentage), Rounding2::rounding2(t.taxValue)});
    return out;
}

// Values pass through unrounded, unlike the tax values above.
std::vector<zt_core::PrintingDiscountItem> discountEntriesOf(const std::vector<zt_core::AppliedAmount>& discounts) {
    std::vector<zt_core::PrintingDiscountItem> out;
    for (const auto& d : discounts) out.push_back({d.name, d.value});
    return out;
}

// Entries of one key added, in first-seen order.
template <typename T, typename KeyOf, typename Add>
std::vector<T> mergeByKey(const std::vector<T>& first, const std::vector<T>& second, KeyOf keyOf, Add add) {
    // The map holds an index into the output rather than a pointer, because push_back may move the
    // elements. The output vector alone decides the order; the map would sort by key text.
    std::vector<T> out;
    std::map<QString, std::size_t> at;
    for (const auto* list : {&first, &second}) {
        // Addition happens only while the second list is walked. With first {A 5} and second {A 3,
        // B 2} the result is {A 8, B 2}; a key repeated inside the first list keeps its first
        // position but takes the later entry.
        const bool adding = list == &second;
        for (const T& entry : *list) {
            const QString key = keyOf(entry);
            const auto found = at.find(key);
            if (found == at.end()) {
                at.emplace(key, out.size());
                out.push_back(entry);
            } else {
                out[found->second] = adding ? add(out[found->second], entry) : entry;
            }
        }
    }
    return out;
}

// Keeps the difference between "no list" and "empty list": the result is absent only when both
// inputs are. With one side absent the other is merged against an empty list, so its entries come
// through with their values unchanged.
template <typename T, typename KeyOf, typename Add>
std::optional<std::vector<T>> mergeOptional(const std::optional<std::vector<T>>& first,
                                            const std::optional<std::vector<T>>& second, KeyOf keyOf, Add add) {
    if (!first && !second) return std::nullopt;
    return mergeByKey(first.value_or(std::vector<T>{}), second.value_or(std::vector<T>{}), keyOf, add);
}

// Identifies a modifier for merging by ids, names and unit price. modifierPrice and
// modifierQuantity are left out because they are the values being summed; the same add-on at
// another unit price remains an entry of its own.
QString modifierKey(const zt_core::OrderItemModifier& m) {
    return printKeyOf({QString::number(m.modifierID), QString::number(m.modifierGroupID), m.modifierName,
                       m.modifierGroupName, realKey(m.modifierActualPrice)});
}

// Decides which plain order lines share one printed row: everything that describes the product and
// its unit price must match, attributes and modifiers included. Quantity, line totals, discounts
// and charges are left out since mergeForPrint adds them. Modifiers are compared in list order, so
// the same add-ons in another order make a separate row.
QString orderLineKey(const zt_core::NewOrderItem& line) {
    QStringList parts{QString::number(line.productID), optionalIdKey(line.batchVariantID), line.productName,
                      realKey(line.productActualPrice), realKey(line.productBasePrice), optionalKey(line.soldInValue),
                      line.priceIncludesTaxes ? QStringLiteral("1") : QStringLiteral("0"), line.taxIdsJson};
    if (line.reportingData) {
        parts << optionalKey(line.reportingData->batchVariantName) << realKey(line.reportingData->mrp);
        for (const auto& a : line.reportingData->attributes.value_or(std::vector<zt_core::ReportingAttribute>{})) {
            parts << a.name << a.linkedTo << optionalKey(a.attibuteValue);
        }
    } else {
        // Two placeholders stand in for the variant name and MRP, so a line without reporting data
        // still has the same number of fields before the modifiers start.
        parts << QStringLiteral("-") << QStringLiteral("-");
    }
    // Attributes and modifiers both vary in number; this mark shows where the one list ends and
    // the other begins.
    parts << QStringLiteral("|");
    for (const auto& m : line.modifiersList.value_or(std::vector<zt_core::OrderItemModifier>{})) parts << modifierKey(m);
    return printKeyOf(parts);
}

// Folds a line into one with the same orderLineKey. Quantities and line totals are summed, while
// names, unit prices and everything else not set in the change set come from the kept line, which
// is sound because the key already made them equal. Money sums are rounded again, since adding
// doubles leaves residue, as in 0.1 + 0.2 giving 0.30000000000000004.
zt_core::NewOrderItem mergeForPrint(const zt_core::NewOrderItem& kept, const zt_core::NewOrderItem& next) {
    zt_core::NewOrderItemChanges c;
    c.quantity = kept.quantity + next.quantity;
    c.itemSales = Rounding2::rounding2(kept.itemSales + next.itemSales);
    c.productValue = Rounding2::rounding2(kept.productValue + next.productValue);
    c.discountValues = Rounding2::rounding2(kept.discountValues + next.discountValues);
    c.taxableValue = Rounding2::rounding2(kept.taxableValue + next.taxableValue);
    c.taxes = mergeByKey(kept.taxes, next.taxes, [](const auto& t) { return QString::number(t.taxID); },
                         [](const auto& a, const auto& b) { return a + b; });
    // The first parameter is taken by value so that it can be changed and returned; only the price
    // and quantity of the modifier grow. Two lines that each carry one add-on with a modifierPrice
    // of 20 end with price 40 and quantity 2.
    c.modifiersList = mergeOptional(kept.modifiersList, next.modifiersList, modifierKey,
                                    [](zt_core::OrderItemModifier a, const zt_core::OrderItemModifier& b) {
                                        a.modifierPrice = Rounding2::rounding2(a.modifierPrice + b.modifierPrice);
                                        a.modifierQuantity += b.modifierQuantity;
                                        return a;
                                    });
    // Discounts and charges are matched by name alone, so equal names from the two lines end up as
    // one entry.
    auto byName = [](const zt_core::AppliedAmount& a) { return a.name; };
    auto plus = [](const zt_core::AppliedAmount& a, const zt_core::AppliedAmount& b) { return a + b; };
    c.discounts = mergeOptional(kept.discounts, next.discounts, byName, plus);
    c.additionalCharges = mergeOptional(kept.additionalCharges, next.additionalCharges, byName, plus);
    zt_core::NewOrderItem merged = kept.copyWith(c);
    // copyWith keeps an absent list absent; the merge decides here.
    merged.modifiersList = c.modifiersList;
    merged.discounts = c.discounts;
    merged.additionalCharges = c.additionalCharges;
    return merged;
}

// Builds the "label: value" texts printed beneath a line, leaving out those that would tell the
// customer nothing. Needs the finished print name, so it has to run after the name is set in
// toPrintItem.
QStringList attributeTexts(const zt_core::NewOrderItem& line, const QString& printName) {
    QStringList out;
    if (!line.reportingData || !line.reportingData->attributes) return out;
    for (const auto& a : *line.reportingData->attributes) {
        // The attribute's own name is preferred; linkedTo is the label only when that name is
        // blank.
        const QString label = (a.name.trimmed().isEmpty() ? a.linkedTo : a.name).trimmed();
        const QString value = a.attibuteValue.value_or(QString()).trimmed();
        if (value.isEmpty() || value.compare(QStringLiteral("null"), Qt::CaseInsensitive) == 0) continue;
        // A size that the name already shows is not repeated: "Shirt (Large)" with size "Large"
        // yields no extra text. The test ignores case and looks for the value anywhere in the
        // name, and it applies to the label "size" only.
        if (label.compare(QStringLiteral("size"), Qt::CaseInsensitive) == 0 &&
            printName.toLower().contains(value.toLower())) {
            continue;
        }
        // Compares as a number rather than as text, so "0", "0.0" and "0.00" are all dropped. A
        // value that isn't a number at all is kept.
        const auto number = zt_core::parseFiniteRealText(value.toStdString());
        if (number && *number == 0) continue;
        out << label + QStringLiteral(": ") + value;
    }
    return out;
}

// Adds up the taxes of several rows per rate, in first-seen order. Rates are compared as text, so
// "18" and "18.0" would stay apart; callers pass rows whose rates were written by the same mapper.
// Two parts with 4.50 and 2.25 at "5.0" give one entry of 6.75.
std::vector<zt_core::PrintingTaxItem> aggregateTaxes(const std::vector<zt_core::PrintItem>& lines) {
    std::vector<zt_core::PrintingTaxItem> out;
    std::map<QString, std::size_t> at;
    for (const auto& line : lines) {
        for (const auto& tax : line.taxItems) {
            const auto found = at.find(tax.percentage);
            if (found == at.end()) {
                at.emplace(tax.percentage, out.size());
                out.push_back(tax);
            } else {
                out[found->second].amount += tax.amount;
            }
        }
    }
    // Rounded once after all additions, so that a long bundle doesn't gather a rounding step for
    // each part.
    for (auto& tax : out) tax.amount = Rounding2::rounding2(tax.amount);
    return out;
}

// Makes one row of the lines of one bundle. The list must not be empty and its first line must
// carry a bundle, which toPrintItems guarantees by grouping only such lines; the name, price and
// display setting are read from that first line.
zt_core::PrintItem bundlePrintItem(const std::vector<zt_core::NewOrderItem>& lines) {
    const zt_core::OrderItemBundle& bundle = *lines.front().bundle;
    std::vector<zt_core::PrintItem> children;
    for (const auto& line : lines) children.push_back(NewOrderItemPrintMapper::toPrintItem(line));
    double bundleQty = bundle.bundleAppliedQuantity;
    // Guards the division below. Written as a negated comparison, it also catches NaN, which would
    // pass a plain "<= 0" test.
    if (!(bundleQty > 0)) bundleQty = 1;
    double price = bundle.bundlePrice;
    // A dynamic price is the price of one bundle. Line quantities cover all bundles together, so
    // each is divided by the number of bundles first: 2 bundles holding 4 pieces at 25 give 25 *
    // (4 / 2) = 50.
    if (bundle.isDynamicPricing) {
        price = 0;
        for (const auto& line : lines) price += line.productActualPrice * (line.quantity / bundleQty);
    }
    zt_core::PrintItem item;
    item.name = bundle.bundleName;
    item.quantity = zt_core::NumberFormatter::qty(bundle.bundleAppliedQuantity);
    item.price = price;
    // Taxes are summed before the parts are moved away below, and they stand on the bundle row
    // even when the parts themselves are not shown.
    item.taxItems = aggregateTaxes(children);
    if (bundle.displayBundleItemsOnInvoice) item.bundleItems = std::move(children);
    return item;
}

// The cart's counterpart of orderLineKey: lines with equal keys print as one row. The sold unit
// and its conversion factor are part of it, so a box and a piece of one product stay separate even
// at the same price. Quantity, amounts and remarks are not, and so don't keep two lines apart.
QString cartLineKey(const zt_core::CartItem& line) {
    QStringList parts{QString::number(line.productId), optionalIdKey(line.batchVariantId), line.name,
                      realKey(line.price), line.actualPrice ? realKey(*line.actualPrice) : QStringLiteral("-"),
                      line.soldInValue, line.priceIncludesTaxes ? QStringLiteral("1") : QStringLiteral("0"),
                      realKey(line.mrp)};
    parts << (line.unit ? QString::number(line.unit->unitId) + QLatin1Char('/') + realKey(line.unit->conversionFactor)
                        : QStringLiteral("-"));
    parts << (line.baseUnit ? QString::number(line.baseUnit->unitId) : QStringLiteral("-"));
    parts << (line.batchVariant ? QStringLiteral("+") + line.batchVariant->name : QStringLiteral("-"));
    parts << line.taxIds.join(QLatin1Char(',')) << line.chargeIds.join(QLatin1Char(',')) << QStringLiteral("|");
    for (const auto& m : line.modifiers.value_or(std::vector<zt_core::SelectedModifier>{})) {
        // Each modifier is joined into a single part of its own, holding its group and the linked
        // product's id and price, so an add-on whose price changed between two lines keeps them on
        // separate rows.
        parts << printKeyOf({QString::number(m.modifier.id), QString::number(m.group.groupId), m.modifier.name,
                             m.group.groupName, QString::number(m.product.id), realKey(m.product.price),
                             QString::number(m.batchVariantId)});
    }
    return printKeyOf(parts);
}

}  // namespace

// The company name and its registered address come from the chain; the remaining contact and tax
// fields describe the individual store. The logo is passed on as a path, not loaded here.
zt_core::StorePrintData buildStorePrintData(const zt_core::StoreDetail& store, const zt_core::ChainDetail& chain,
                                            const QString& receiptImagePath) {
    zt_core::StorePrintData out;
    out.companyName = chain.companyName;
    out.companyAddress = chain.regAddLine1;
    out.storeName = store.storeName;
    out.address = store.addressLine1;
    out.city = store.city;
    out.state = store.state;
    out.country = store.country;
    out.pincode = store.pincode;
    out.tin = store.tinNumber;
    out.cin = store.cinNumber;
    out.gstNumber = store.gstNumber;
    out.phone = store.phone;
    out.email = store.email;
    out.fssaiNumber = store.fssaiNumber;
    out.logoPath = receiptImagePath;
    return out;
}

// Maps one posted line to a row. Unit prices are rounded for display, and modifierPrice goes
// through as it stands on the line, without being multiplied by the quantity, in contrast to the
// cart mapper.
zt_core::PrintItem NewOrderItemPrintMapper::toPrintItem(const zt_core::NewOrderItem& line) {
    zt_core::PrintItem item;
    const std::optional<QString> variant =
        line.reportingData && line.reportingData->batchVariantName
            ? std::optional<QString>(line.reportingData->batchVariantName->trimmed())
            : std::nullopt;
    item.name = KotPrintDataHelper::formatBatchVariantName(line.productName, variant);
    item.price = Rounding2::rounding2(line.productActualPrice);
    item.productBasePrice = Rounding2::rounding2(line.productBasePrice);
    item.mrp = line.reportingData ? line.reportingData->mrp : 0;
    item.quantity = zt_core::NumberFormatter::qty(line.quantity);
    item.soldInValue = line.soldInValue.value_or(QString());
    item.taxItems = taxEntriesOf(line.taxes);
    for (const auto& m : line.modifiersList.value_or(std::vector<zt_core::OrderItemModifier>{})) {
        item.modifiers.push_back({m.modifierName, Rounding2::rounding2(m.modifierPrice), m.modifierQuantity});
    }
    item.discountItem = discountEntriesOf(line.discounts.value_or(std::vector<zt_core::AppliedAmount>{}));
    // Last because it compares the attributes with the finished name, including the variant in
    // brackets.
    item.attributes = attributeTexts(line, item.name);
    return item;
}

// Rows for plain lines come first, in the order of first appearance, followed by one row for each
// bundle. Plain lines with equal keys are folded into the first one's row; lines of a bundle are
// collected and priced together at the end.
std::vector<zt_core::PrintItem> NewOrderItemPrintMapper::toPrintItems(const std::vector<zt_core::NewOrderItem>& lines) {
    std::vector<zt_core::PrintItem> out;
    // Holds the merged source line next to the index of its row. The source is needed because a
    // print row stores its quantity as formatted text, which can't be added to.
    std::map<QString, std::pair<zt_core::NewOrderItem, std::size_t>> kept;
    std::vector<QString> bundleOrder;
    std::map<QString, std::vector<zt_core::NewOrderItem>> bundles;
    for (const auto& line : lines) {
        if (line.bundle) {
            // Both ids form the key, so the same bundle sold twice under different bundleSubID
            // values prints as two rows instead of one.
            const QString key = QString::number(line.bundle->bundleID) + QLatin1Char('_') +
                                zt_core::doubleToQString(line.bundle->bundleSubID);
            auto& group = bundles[key];
            // The group was just created if it is empty, so its key is recorded exactly once. The
            // separate list is needed because the map would give the bundles back in text order of
            // their keys.
            if (group.empty()) bundleOrder.push_back(key);
            group.push_back(line);
            continue;
        }
        const QString key = orderLineKey(line);
        const auto found = kept.find(key);
        if (found == kept.end()) {
            kept.emplace(key, std::pair{line, out.size()});
            out.push_back(toPrintItem(line));
        } else {
            found->second.first = mergeForPrint(found->second.first, line);
            // The whole row is made anew from the merged line. Two lines of 1 and 2 pieces become
            // one row of quantity 3 in the first line's place.
            out[found->second.second] = toPrintItem(found->second.first);
        }
    }
    for (const auto& key : bundleOrder) out.push_back(bundlePrintItem(bundles[key]));
    return out;
}

// Maps one cart line. The taxes and discounts come from the given amounts when there are any,
// otherwise from the line's own; callers pass amounts when a line was priced elsewhere or stands
// for several merged lines.
zt_core::PrintItem CartPrintMapper::toPrintItem(const zt_core::CartItem& line,
                                                const std::optional<zt_core::AmountDetail>& amounts) {
    const zt_core::AmountDetail& priced = amounts ? *amounts : line.amountDetail;
    const double multiplier = static_cast<double>(KotPrintDataHelper::addOnMultiplier(line.qty));
    zt_core::PrintItem item;
    item.name = KotPrintDataHelper::formatBatchVariantName(
        line.name, line.batchVariant ? std::optional<QString>(line.batchVariant->name.trimmed()) : std::nullopt);
    item.quantity = zt_core::NumberFormatter::qty(line.qty);
    item.price = Rounding2::rounding2(line.price);
    // A line without an actual price uses its selling price as the base price too, so the base
    // price is not left at zero.
    item.productBasePrice = Rounding2::rounding2(line.actualPrice.value_or(line.price));
    item.mrp = line.mrp;
    item.soldInValue = line.soldInValue;
    item.remarks = line.remarks.value_or(QString());
    for (const auto& m : line.modifiers.value_or(std::vector<zt_core::SelectedModifier>{})) {
        // The cart holds an add-on's price for a single unit, so it is scaled here: an add-on of
        // 20 on a line of 3 prints as 60 with quantity 3. The unit price is rounded before
        // scaling, so the printed total is a multiple of the printed unit price.
        item.modifiers.push_back({m.modifier.name, Rounding2::rounding2(m.product.price) * multiplier, multiplier});
    }
    item.taxItems = taxEntriesOf(priced.taxes());
    item.discountItem = discountEntriesOf(priced.discounts());
    return item;
}

// Groups first and maps afterwards, so each row is formatted once from its final quantity and
// amounts. Unlike the mapper for posted orders, bundles keep their place among the other lines and
// are never merged, even when two are alike.
std::vector<zt_core::PrintItem> CartPrintMapper::toPrintItems(const std::vector<zt_core::CartItem>& lines,
                                                              const std::map<qint64, zt_core::AmountDetail>& lineAmounts) {
    struct Group {
        zt_core::CartItem line;
        zt_core::AmountDetail amounts;
    };
    std::vector<Group> groups;
    std::map<QString, std::size_t> at;
    for (const auto& line : lines) {
        // Amounts are looked up by the line's key, and a line missing from the map falls back to
        // the amounts it carries itself. An empty map is therefore a valid argument.
        const auto priced = lineAmounts.find(line.lineKey());
        const zt_core::AmountDetail amounts = priced != lineAmounts.end() ? priced->second : line.amountDetail;
        if (line.bundle) {
            groups.push_back({line, amounts});
            continue;
        }
        const QString key = cartLineKey(line);
        const auto found = at.find(key);
        if (found == at.end()) {
            at.emplace(key, groups.size());
            groups.push_back({line, amounts});
            continue;
        }
        // The cart line in the group is a copy, so raising its quantity leaves the caller's cart
        // as it was. Names, prices and remarks stay those of the first line.
        Group& group = groups[found->second];
        group.line.qty += line.qty;
        group.amounts = group.amounts + amounts;
    }
    std::vector<zt_core::PrintItem> out;
    for (const auto& group : groups) {
        if (!group.line.bundle) {
            out.push_back(toPrintItem(group.line, group.amounts));
            continue;
        }
        // The bundle row starts as an ordinary line, which gives it the quantity, price, taxes and
        // discounts. Then the name is replaced and the modifiers, base price and MRP are cleared,
        // as those belong to a single product.
        zt_core::PrintItem bundle = toPrintItem(group.line, group.amounts);
        bundle.name = group.line.bundle->info.bundleName;
        bundle.modifiers.clear();
        bundle.productBasePrice = 0;
        bundle.mrp = 0;
        if (group.line.bundle->info.displayBundleItemsOnInvoice) {
            for (const auto& g : group.line.bundle->groups) {
                // Taken by value on purpose: the next step changes the quantity, and a reference
                // would change the group's own line.
                for (zt_core::CartItem child : g.cartItem) {
                    // A part's quantity is stored for one bundle, so 2 bundles with 3 pieces each
                    // show 6 pieces. The parts get zero amounts because taxes and discounts are
                    // already on the bundle row.
                    child.qty *= group.line.qty;
                    bundle.bundleItems.push_back(toPrintItem(child, zt_core::AmountDetail::zero()));
                }
            }
        }
        out.push_back(std::move(bundle));
    }
    return out;
}

// Cleans a comma-joined address of blank parts and the literal word "null": "A, null, , B" becomes
// "A, B". An address with nothing left is reported as absent rather than as an empty text, which
// lets callers fall back to another source.
std::optional<QString> OrderPrintDataHelper::sanitizeAddress(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QStringList kept;
    for (const QString& part : text->split(QLatin1Char(','))) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty() || trimmed.compare(QStringLiteral("null"), Qt::CaseInsensitive) == 0) continue;
        kept << trimmed;
    }
    if (kept.isEmpty()) return std::nullopt;
    return kept.join(QStringLiteral(", "));
}

zt_core::PaymentModePrintData OrderPrintDataHelper::paymentModeFromOrderPayment(const zt_core::OrderPayment& payment) {
    zt_core::PaymentModePrintData out;
    out.paymentType = payment.paymentType;
    out.amount = Rounding2::rounding2(payment.amount);
    out.cardType = payment.cardType;
    out.lastFourDigits = payment.lastFourDigits;
    out.transactionId = payment.transactionID;
    out.referenceId = payment.referenceId;
    out.bankReferenceNumber = payment.bankRRN;
    out.loyaltyName = payment.loyaltyName;
    return out;
}

namespace {

// Trims, collapses inner whitespace and lowers the case, so "Gold  Club " and "gold club" compare
// equal. An absent text becomes an empty one, which callers must not treat as a match.
QString normalizedName(const std::optional<QString>& text) {
    return text.value_or(QString()).simplified().toLower();
}

// Reads a number from the discount's JSON meta. Missing meta, a meta that isn't an object, a
// missing key and a non-number, such as digits held as text, all give 0, so callers can add the
// result or test it against 0 without further checks.
double discountMetaDouble(const zt_core::AppliedAmount& discount, const char* key) {
    const auto meta = discount.meta.json();
    if (!meta || !meta->is_object() || !meta->contains(key)) return 0;
    const auto& value = (*meta)[key];
    return value.is_number() ? value.get<double>() : 0;
}

// The first address that passes, else the first address; none for none.
const zt_core::CustomerAddress* selectAddress(const std::vector<zt_core::CustomerAddress>& addresses, bool billing) {
    // The result points into the given vector, so it is valid only as long as that vector is
    // neither changed nor destroyed.
    if (addresses.empty()) return nullptr;
    for (const auto& a : addresses) {
        // For billing, a primary address passes whatever its type, and list order decides between
        // it and an address typed as billing. For shipping only the type counts.
        const bool passes = billing ? (a.addressType == zt_core::AddressType::billing || a.isPrimaryAddress == 1)
                                    : a.addressType == zt_core::AddressType::shipping;
        if (passes) return &a;
    }
    // With a single address of any type, both the billing and the shipping lookup end here and
    // return the same one.
    return &addresses.front();
}

std::optional<QString> resolvedAddress(const std::vector<zt_core::CustomerAddress>& addresses, bool billing) {
    const auto* chosen = selectAddress(addresses, billing);
    if (!chosen) return std::nullopt;
    return OrderPrintDataHelper::sanitizeAddress(chosen->address());
}

// The contact fields every customer record of a sale names alike.
template <typename Person>
zt_core::CustomerPrintData contactBlockOf(const QString& name, const Person& person) {
    zt_core::CustomerPrintData block;
    block.name = name;
    block.phone = person.phone;
    block.phoneCode = person.phoneCode;
    block.email = person.email.value_or(QString());
    block.pan = person.panNumber;
    block.taxNumber = person.gstNumber;
    return block;
}

// Starts from the shared contact fields and then overrides two of them: the PAN is taken from the
// identity record, and the company's GST number replaces the personal one when it is filled in.
// The overrides must follow contactBlockOf, which sets both fields.
zt_core::CustomerPrintData customerBlockOf(const zt_core::CustomerDetail& customer) {
    const auto& info = customer.info;
    zt_core::CustomerPrintData block = contactBlockOf(
        zt_core::buildFullName(info.firstName, info.middleName.value_or(QString()), info.lastName.value_or(QString())),
        info);
    block.pan = customer.identity.panNumber;
    if (customer.companyInfo && !customer.companyInfo->gstNumber.isEmpty()) block.taxNumber = customer.companyInfo->gstNumber;
    block.billingAddress = resolvedAddress(customer.addresses, true);
    block.shippingAddress = resolvedAddress(customer.addresses, false);
    return block;
}

}  // namespace

// Tries the strongest sign first: points recorded in the discount's meta, then a telling word in
// the name, then a name equal to the programme of one of the loyalty payments. The caller is
// expected to pass loyalty payments only, since their type isn't tested here.
bool OrderPrintDataHelper::isLoyaltyDiscount(const zt_core::AppliedAmount& discount,
                                             const std::vector<zt_core::PaymentModePrintData>& loyaltyPayments) {
    if (discountMetaDouble(discount, "loyaltyPointsUsed") > 0) return true;
    if (discountMetaDouble(discount, "loyaltyPointsBalance") > 0) return true;
    const QString name = normalizedName(discount.name);
    if (name.contains(QStringLiteral("loyalty")) || name.contains(QStringLiteral("easyrewardz"))) return true;
    for (const auto& payment : loyaltyPayments) {
        const QString programme = normalizedName(payment.loyaltyName);
        // An empty programme name is ruled out first, as it would otherwise match a discount that
        // has no name.
        if (!programme.isEmpty() && programme == name) return true;
    }
    return false;
}

// Gathers what the receipt says about loyalty from two independent sources, discounts and
// payments. A sale may have either, both or neither; with neither, the info is returned with its
// defaults.
zt_core::ReceiptLoyaltyInfo OrderPrintDataHelper::buildReceiptLoyaltyInfo(
    const zt_core::AmountDetail& amounts, const std::vector<zt_core::PaymentModePrintData>& payments) {
    // Filtered out before the discounts are walked, because isLoyaltyDiscount compares discount
    // names with the programmes of these payments.
    std::vector<zt_core::PaymentModePrintData> loyaltyPayments;
    for (const auto& p : payments) {
        if (p.paymentType == u"PAYMENT_LOYALTY") loyaltyPayments.push_back(p);
    }
    zt_core::ReceiptLoyaltyInfo info;
    bool first = true;
    for (const auto& d : amounts.discounts()) {
        if (!isLoyaltyDiscount(d, loyaltyPayments)) continue;
        info.loyaltyDiscountApplied = true;
        // The label comes from the first loyalty discount only, while points and values are summed
        // over every one that matches.
        if (first) info.discountLabel = tillprint::CommonPrintTextHelper::discountLabel(d);
        first = false;
        info.pointsUsed += discountMetaDouble(d, "loyaltyPointsUsed");
        info.pointsBalance += discountMetaDouble(d, "loyaltyPointsBalance");
        info.discountTotal += d.value;
    }
    if (!loyaltyPayments.empty()) {
        info.hasLoyaltyPayment = true;
        const QString label = loyaltyPayments.front().loyaltyName.value_or(QString()).trimmed();
        // The first payment names the line, so a programme "Gold" prints "Gold Payment" and a
        // blank name prints "Loyalty Payment". The amounts of all loyalty payments are added under
        // that one label.
        info.paymentLabel = (label.isEmpty() ? QStringLiteral("Loyalty") : label) + QStringLiteral(" Payment");
        for (const auto& p : loyaltyPayments) {
            info.paymentTotal += p.amount;
            const QString points = p.loyaltyPointsUsed.value_or(QString()).trimmed();
            // Points on a payment are text, so they are not summed; the first text that isn't
            // blank is kept.
            if (!info.paymentPointsText && !points.isEmpty()) info.paymentPointsText = points;
        }
    }
    return info;
}

// Gives a payment code for dine-in orders only. The type is normalized first, so "Dine in" and
// "DINE_IN" are the same; for those the URI builder alone decides whether the UPI id and total
// yield a code.
std::optional<QString> OrderPrintDataHelper::paymentQrCode(const QString& orderType, const std::optional<QString>& upiId,
                                                           double total, const QString& currencyCode) {
    QString kind = orderType.trimmed().toUpper();
    kind.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (kind != u"DINE_IN") return std::nullopt;
    return zt_core::UpiQrBuilder::buildPaymentUri(upiId, total, currencyCode);
}

// Only the exact status "INVOICED" turns the document into a tax invoice. An absent status, or one
// written in other letter case, gives the booking headings.
OrderPrintDataHelper::SalesOrderHeading OrderPrintDataHelper::salesOrderHeading(
    const std::optional<QString>& invoiceStatus) {
    if (invoiceStatus == QStringLiteral("INVOICED")) {
        return {QStringLiteral("Tax Invoice"), QStringLiteral("Bill No."), QStringLiteral("Bill Time")};
    }
    return {QStringLiteral("Booking Summary"), QStringLiteral("SO No."), QStringLiteral("SO Time")};
}

// Builds the receipt of a sale just posted: the ids, times and remarks come from the back office's
// answer, while the items and amounts come from the order that was sent. Payments are converted
// first because the receipt's payment list and the loyalty info use the same converted lines.
zt_core::OrderPrintData OrderPrintDataHelper::getOrderPrintData(const zt_core::OrderSummaryDTO& saved,
                                                                const zt_core::CreateOrder& order,
                                                                const std::vector<zt_core::OrderPayment>& payments,
                                                                const std::optional<zt_core::CustomerDetail>& customer,
                                                                const zt_core::StorePrintData& store) const {
    const auto items = NewOrderItemPrintMapper::toPrintItems(order.productsList);
    std::vector<zt_core::PaymentModePrintData> paymentLines;
    for (const auto& p : payments) paymentLines.push_back(paymentModeFromOrderPayment(p));
    zt_core::OrderPrintBuilder builder;
    builder.store = store;
    builder.header(saved.invoiceNumber.value_or(QString()), QStringLiteral("Tax Invoice"));
    builder.numReceiptPrints(saved.numReceiptPrints);
    builder.billing(saved.orderID.value_or(QString()), saved.orderCreationTimeLocal.value_or(QString()), order.orderType,
                    session_.now(), session_.userName, session_.counterName, QStringLiteral("Bill No."),
                    QStringLiteral("Bill Time"), saved.orderRemarks.value_or(QString()));
    // The item count is taken from the printed rows but the quantity from the order's own lines.
    // Two equal lines of 1 piece each therefore show as 1 item with quantity 2.
    double quantity = 0;
    for (const auto& line : order.productsList) quantity += line.quantity;
    builder.items = items;
    builder.itemSummary(static_cast<int>(items.size()), quantity);
    builder.amountDetail = order.amountDetail;
    builder.payments = paymentLines;
    builder.loyaltyInfo = buildReceiptLoyaltyInfo(order.amountDetail, paymentLines);
    if (customer) builder.customer = customerBlockOf(*customer);
    builder.irnQRCode = saved.IRNNumber.value_or(QString());
    return builder.build();
}

// Builds a table order's bill from its cart lines. The invoice number in the header is left empty
// and no payments are set. Throws if the stored customer details hold text that is not a JSON
// object.
zt_core::OrderPrintData OrderPrintDataHelper::getDedoDodiOrderPrintData(
    const std::vector<zt_core::CartItem>& lines, const zt_core::OrderDTO& order, const zt_core::AmountDetail& amounts,
    const std::map<qint64, zt_core::AmountDetail>& lineAmounts, const zt_core::StorePrintData& store,
    const std::optional<QString>& upiId, const QString& currencyCode) const {
    zt_core::OrderPrintBuilder builder;
    builder.items = CartPrintMapper::toPrintItems(lines, lineAmounts);
    // Blank details mean that no customer was chosen, which is a normal case and leaves the
    // customer block unset. It has to be tested before parsing, since empty text is not valid
    // JSON.
    const QString customerText = order.customerDetails.trimmed();
    if (!customerText.isEmpty()) {
        const auto json =
            zt_core::parseJsonTextOrThrow(customerText.toStdString(), QStringLiteral("An order's customer details"),
                                          QStringLiteral("OrderPrintDataHelper"));
        // Text such as [] or 5 is valid JSON and passes the parser, yet has no fields to read a
        // customer from.
        if (!json.is_object()) throw std::runtime_error("customer details are not a JSON object");
        const auto selected = zt_core::SelectedCustomer::fromJson(json);
        zt_core::CustomerPrintData block = contactBlockOf(selected.firstName, selected);
        block.billingAddress = resolvedAddress(selected.address, true);
        block.shippingAddress = resolvedAddress(selected.address, false);
        builder.customer = block;
    }
    builder.paymentQrCode = paymentQrCode(order.orderType, upiId, amounts.total(), currencyCode).value_or(QString());
    builder.store = store;
    builder.header(QString(), QStringLiteral("Tax Invoice"));
    builder.billing(order.orderID, order.creationTimeLocal, order.orderType, session_.now(), session_.userName,
                    session_.counterName);
    // Counts what the customer sees listed. A bundle whose parts are printed adds its parts, so 2
    // bundles of 3 pieces add 6; a bundle printed as a single row, like a plain line, adds its own
    // quantity of 2.
    double quantity = 0;
    for (const auto& line : lines) {
        if (!line.bundle || !line.bundle->info.displayBundleItemsOnInvoice) {
            quantity += line.qty;
            continue;
        }
        for (const auto& group : line.bundle->groups) {
            for (const auto& child : group.cartItem) quantity += child.qty * line.qty;
        }
    }
    builder.itemSummary(static_cast<int>(builder.items.size()), quantity);
    builder.amountDetail = amounts;
    return builder.build();
}

// Finds the number to print in three steps: the id if one was returned, then a number of the form
// SO-12 or SO12 inside the message, and finally the message without its known phrases. "Sales
// Order SO-123 created successfully" gives "SO-123" at the second step.
QString OrderPrintDataHelper::salesOrderNumberFrom(const QString& message, const std::optional<QString>& salesOrderId) {
    const QString given = salesOrderId.value_or(QString());
    if (!given.isEmpty()) return given;
    // Static, so the pattern is compiled on the first call only. The match is returned as written
    // in the message, with its own letter case and with or without the hyphen.
    static const QRegularExpression number(QStringLiteral("SO-\\d+|SO\\d+"), QRegularExpression::CaseInsensitiveOption);
    const auto match = number.match(message);
    if (match.hasMatch()) return match.captured(0);
    // Nothing looked like a number with the SO prefix, so the surrounding words are cut away
    // instead: "Sales order 45 created successfully" leaves "45". A message made only of those
    // words gives an empty text.
    QString rest = message;
    rest.remove(QStringLiteral("created successfully"), Qt::CaseInsensitive);
    static const QRegularExpression words(QStringLiteral("sales\\s*order\\s*"), QRegularExpression::CaseInsensitiveOption);
    rest.remove(words);
    return rest.trimmed();
}

// Builds the booking slip straight from the request, for use right after the order was created.
// The slip's number comes from the reply message or id, because the request was made before a
// number existed.
zt_core::OrderPrintData OrderPrintDataHelper::getSalesOrderPrintDataFromRequest(
    const zt_core::CreateSalesOrderRequest& request, const QString& message, const std::optional<QString>& salesOrderId,
    const zt_core::StorePrintData& store) const {
    zt_core::OrderPrintData data;
    data.store = store;
    data.items = NewOrderItemPrintMapper::toPrintItems(request.productsList);
    // Only the type and amount of a payment are filled in; card, reference and loyalty fields keep
    // their defaults.
    for (const auto& p : request.paymentList) {
        zt_core::PaymentModePrintData line;
        line.paymentType = p.paymentType;
        line.amount = Rounding2::rounding2(p.amount);
        data.payments.push_back(std::move(line));
    }
    // Only the first customer is printed, with name and phone. The list may be absent or empty,
    // and front() must not be reached in either case.
    if (request.customers && !request.customers->empty()) {
        const auto& first = request.customers->front().customer;
        zt_core::CustomerPrintData block;
        block.name = zt_core::buildFullName(first.firstName, first.middleName.value_or(QString()),
                                            first.lastName.value_or(QString()));
        block.phone = first.phone;
        data.customer = block;
    }
    data.header = {QStringLiteral("Booking Summary"), QString(), QString()};
    // The values are bound by position: number, time, print time, user, counter, order type,
    // remarks and the two labels. Most are plain texts, so swapping two of them would still
    // compile and merely print in the wrong place.
    data.billing = {salesOrderNumberFrom(message, salesOrderId),
                    request.createdAt.toString(QStringLiteral("yyyy-MM-dd")),
                    session_.now(),
                    request.billingUsername.value_or(QString()),
                    QString(),
                    QStringLiteral("Sales Order"),
                    request.salesOrderRemarks,
                    QStringLiteral("SO No."),
                    QStringLiteral("SO Time")};
    data.amounts = request.amountDetail;
    return data;
}

// Builds the first print of a proforma from the request that was sent and the report that came
// back. The report supplies the id and the preferred creation time; everything the customer bought
// is taken from the request.
zt_core::ProformaPrintData OrderPrintDataHelper::getProformaPrintData(const zt_core::CreateProformaInvoiceRequest& request,
                                                                      const zt_core::PICreationReport& report,
                                                                      const zt_core::StorePrintData& store) const {
    zt_core::ProformaPrintData data;
    data.store = store;
    data.items = NewOrderItemPrintMapper::toPrintItems(request.productsList);
    if (request.customers && !request.customers->empty()) {
        const auto& first = request.customers->front();
        const auto& info = first.customer;
        zt_core::CustomerPrintData block = contactBlockOf(
            zt_core::buildFullName(info.firstName, info.middleName.value_or(QString()), info.lastName.value_or(QString())),
            info);
        // Only the billing address is resolved for a proforma; the reprint clears its shipping
        // address to match.
        block.billingAddress = resolvedAddress(first.customerAddress, true);
        data.customer = block;
    }
    // The time from the report wins, and the request's own time is used only when the report
    // leaves it empty.
    QString time = report.PISummary.PICreationTimeLocal;
    if (time.isEmpty()) time = request.creationTimeLocal;
    data.header = {QStringLiteral("NEW PI"), QString(), QString()};
    data.billing = {report.proformaInvoiceID, time,      session_.now(),          request.userName,
                    QString(),                QString(), request.remarks,         QStringLiteral("PI ID"),
                    QStringLiteral("PI Time")};
    data.amounts = request.amountDetail;
    return data;
}

// Turns refunded items into rows: items without a bundle id first, in input order and unmerged,
// then one row for each bundle. Unlike on a sale receipt, the parts of a bundle are always listed,
// as there is no display setting to consult.
std::vector<zt_core::PrintItem> VoidPrintItems::build(const std::vector<zt_core::OrderRefundItem>& refunds) {
    auto plain = [](const zt_core::OrderRefundItem& line) {
        zt_core::PrintItem item;
        item.name = line.productName.value_or(QString());
        item.quantity = zt_core::NumberFormatter::qty(line.voidQuantity);
        item.price = Rounding2::rounding2(line.productActualPrice);
        item.productBasePrice = Rounding2::rounding2(line.productBasePrice);
        return item;
    };
    std::vector<zt_core::PrintItem> out;
    std::vector<QString> order;
    // Holds pointers into the caller's list rather than copies; they stay valid because the list
    // is constant and outlives this call.
    std::map<QString, std::vector<const zt_core::OrderRefundItem*>> bundles;
    for (const auto& line : refunds) {
        if (!line.bundleID) {
            out.push_back(plain(line));
            continue;
        }
        // An absent sub id is written as "-", so parts without one group together and stay apart
        // from those that have one.
        const QString key = QString::number(*line.bundleID) + QLatin1Char('_') + optionalIdKey(line.bundleSubID);
        auto& group = bundles[key];
        if (group.empty()) order.push_back(key);
        group.push_back(&line);
    }
    for (const auto& key : order) {
        const auto& group = bundles[key];
        // Guards the division below and is also the printed quantity, so a bundle stored with
        // quantity 0 prints as 1.
        const qint64 q = group.front()->bundleQuantity > 0 ? group.front()->bundleQuantity : 1;
        zt_core::PrintItem bundle;
        bundle.name = group.front()->bundleName.value_or(QString());
        bundle.quantity = QString::number(q);
        double price = 0;
        for (const auto* child : group) {
            // Works out the price of one bundle from what is voided. For 2 bundles, a part at 50
            // with 2 voided and a part at 30 with 4 voided give 50 * 1 + 30 * 2 = 110. The cast
            // keeps the division fractional, so 1 of 2 counts as half.
            price += child->productActualPrice * (child->voidQuantity / static_cast<double>(q));
            bundle.bundleItems.push_back(plain(*child));
        }
        bundle.price = Rounding2::rounding2(price);
        out.push_back(std::move(bundle));
    }
    return out;
}

// Puts the void slip together from the refund request; the store, the customer and the refund
// invoice number are supplied by the caller. The current time is taken from the session values
// passed in, since this function has no helper object of its own.
zt_core::VoidPrintData VoidPrintItems::getVoidPrintData(const zt_core::VoidOrderRequest& request,
                                                        const QString& orderTimeLocal,
                                                        const std::optional<zt_core::CustomerPrintData>& customer,
                                                        const QString& refundInvoiceNumber,
                                                        const zt_core::StorePrintData& store,
                                                        const PrintSessionValues& session) {
    zt_core::VoidPrintData data;
    data.store = store;
    data.header = {QStringLiteral("VOID INVOICE"), request.invoiceNumber, refundInvoiceNumber};
    data.billing = {request.orderID, request.refundOrderID, orderTimeLocal, request.voidTimeLocal,
                    session.now(),   session.userName,      request.voidRemarks};
    data.items = build(request.refundsList);
    data.total = zt_core::doubleToQString(request.voidAmount);
    for (const auto& p : request.refundPayments) {
        zt_core::PaymentModePrintData line = OrderPrintDataHelper::paymentModeFromOrderPayment(p);
        // The shared mapper rounds the amount and copies the loyalty name. A void slip shows the
        // amount as requested and no programme name, so both are put back here, after the mapping.
        line.amount = p.amount;
        line.loyaltyName.reset();
        data.payments.push_back(std::move(line));
    }
    data.customer = customer;
    return data;
}

// Serves two documents, a cash declaration at opening or closing and a till movement, with the
// same data type. Amounts are copied as they are; nothing is calculated or rounded here.
zt_core::CashDeclarationPrintData CashDeclarationPrintDataHelper::getCashDeclarationPrintData(
    bool isOpen, const zt_auth::CashDeclarationResult& result, const QString& userName,
    const zt_core::StorePrintData& store, const QString& deviceId, const QString& printTime) {
    using Banking = zt_auth::CashDeclarationBankingType;
    // The mere presence of a banking type makes this a till movement. The order of the two tests
    // matters, because the type may be read only when it is present.
    const bool till = result.bankingType.has_value();
    const bool withdraw = till && *result.bankingType == Banking::withdrawMoney;
    zt_core::CashDeclarationPrintData data;
    data.store = store;
    data.header.title = till ? QStringLiteral("Till Management") : QStringLiteral("Cash Declaration");
    // isOpen picks the subtitle only for a declaration; for a till movement the direction does,
    // and any type other than withdrawal counts as adding money.
    data.header.tableName = till ? (withdraw ? QStringLiteral("Withdraw Money") : QStringLiteral("Add Money"))
                                 : (isOpen ? QStringLiteral("Open") : QStringLiteral("Close"));
    data.billing = zt_core::BillingInfoPrintData{deviceId,  QString(), printTime, userName,
                                                 QString(), QString(), QString(), QStringLiteral("Device ID"),
                                                 QStringLiteral("Time")};
    data.isOpening = isOpen;
    data.isTillManagement = till;
    if (till) data.amountLabel = withdraw ? QStringLiteral("Withdrawal Amount") : QStringLiteral("Added Amount");
    data.declaredAmount = result.declaredAmount;
    data.systemAmount = result.systemAmount;
    data.varianceAmount = result.variance;
    data.remarks = result.varianceRemarks;
    data.openingTenderedAmount = result.openingAmount;
    data.totalAddedAmount = result.totalAddMoney;
    data.totalWithdrawnAmount = result.totalWithdrawMoney;
    return data;
}

namespace {

// Blank or unreadable text counts as 0, so one bad entry in a stored list neither throws nor
// spoils the sum of the others.
double storedNumber(const QString& text) {
    return zt_core::parseFiniteRealText(text.trimmed().toStdString()).value_or(0);
}

// The stored tax texts, position by position: "2.5,2.5" with "5.5,5.5".
std::vector<zt_core::PrintingTaxItem> storedTaxItems(const zt_core::OrderDetailItem& line) {
    std::vector<zt_core::PrintingTaxItem> out;
    // Without both texts there is nothing to pair up, and splitting an empty string would still
    // yield one empty part.
    if (line.taxPercentages.isEmpty() || line.taxValues.isEmpty()) return out;
    const QStringList rates = line.taxPercentages.split(QLatin1Char(','));
    const QStringList values = line.taxValues.split(QLatin1Char(','));
    // Stops at the shorter list, so a rate without a value, or the reverse, is left out instead of
    // being read past the end.
    for (qsizetype i = 0; i < std::min(rates.size(), values.size()); ++i) {
        const QString rate = rates[i].trimmed();
        const double value = storedNumber(values[i]);
        // Skipping happens on the pair, after both sides were read at the same index, so the later
        // pairs stay aligned: "5,12" with "0,6" gives just 12 with 6. Equal rates are not merged
        // here.
        if (rate.isEmpty() || !(value > 0)) continue;
        out.push_back({rate, Rounding2::rounding2(value)});
    }
    return out;
}

// The session's store and chain, or a failure before anything is built.
QCoro::Task<zt_core::SessionMeta> requireSessionMeta(const PrintSessionValues& session) {
    std::optional<zt_core::SessionMeta> meta;
    // Calling an empty std::function would throw std::bad_function_call; testing it first makes a
    // missing reader end in the same clear error as a session without data. The session is held by
    // reference, so it has to live until this task has finished.
    if (session.meta) {
        auto reading = session.meta();
        meta = co_await std::move(reading);
    }
    if (!meta) throw std::runtime_error("No store and chain data in the session to print with");
    co_return *meta;
}

// Sums ordered quantities over the flattened lines, so the parts of a bundle are counted rather
// than the bundle as one.
double flattenedQuantity(const zt_core::OrderDetail& detail) {
    double quantity = 0;
    for (const auto& line : detail.flattenedProducts()) quantity += line.quantityOrdered;
    return quantity;
}

}  // namespace

// The stored-order counterpart of the mapper for posted lines. Taxes and discounts arrive as
// comma-joined texts and are split back into numbers here.
zt_core::PrintItem OrderDetailItemPrintMapper::toPrintItem(const zt_core::OrderDetailItem& line) {
    zt_core::PrintItem item;
    item.name = line.productName;
    item.price = Rounding2::rounding2(line.productActualPrice);
    item.productBasePrice = Rounding2::rounding2(line.productBasePrice);
    item.mrp = line.mrp;
    item.quantity = zt_core::NumberFormatter::qty(line.quantityOrdered);
    // The unit the line was sold in, as the order's detail shows it (two
    // boxes are not two pieces); the product's own where it names none.
    const QString soldIn = line.displayUnitName.trimmed();
    item.soldInValue = soldIn.isEmpty() ? line.soldInValue.value_or(QString()) : soldIn;
    item.taxItems = storedTaxItems(line);
    for (const auto& m : line.modifierArrayList.value_or(std::vector<zt_core::ModifierOrderItemDto>{})) {
        item.modifiers.push_back({m.modifierName, Rounding2::rounding2(m.modifierPrice), static_cast<double>(m.modifierQuantity)});
    }
    // Several discounts fold into a single entry, since the names are kept as one stored text:
    // values "10,5.5" become 15.5 under the full names text. An empty text adds no entry at all.
    if (!line.discountValues.isEmpty()) {
        double sum = 0;
        for (const QString& part : line.discountValues.split(QLatin1Char(','))) sum += storedNumber(part);
        item.discountItem.push_back({line.discountNames, Rounding2::rounding2(sum)});
    }
    return item;
}

// Makes one row of a stored bundle. The taxes of all parts are summed on the bundle row before the
// parts are moved into it, and they remain there when the parts are hidden.
zt_core::PrintItem GroupedOrderDetailPrintMapper::toBundlePrintItem(const zt_core::GroupedOrderDetailItem& group) {
    std::vector<zt_core::PrintItem> parts;
    for (const auto& line : group.items) parts.push_back(OrderDetailItemPrintMapper::toPrintItem(line));
    const qint64 quantity = group.bundleQuantity.value_or(0);
    // A missing or zero quantity divides by 1, while the printed quantity stays the stored one.
    const double divisor = quantity > 0 ? static_cast<double>(quantity) : 1.0;
    double price = 0;
    // A stored positive price is taken as it is. Otherwise the price of one bundle is derived from
    // its parts: with 2 bundles and a part at 40 ordered 4 times, 40 * (4 / 2) = 80.
    if (group.bundlePrice && *group.bundlePrice > 0) {
        price = *group.bundlePrice;
    } else {
        for (const auto& line : group.items) price += line.productActualPrice * (line.quantityOrdered / divisor);
    }
    zt_core::PrintItem bundle;
    bundle.name = group.bundleName.value_or(QString());
    bundle.quantity = QString::number(quantity);
    bundle.price = price;
    bundle.taxItems = aggregateTaxes(parts);
    if (group.displayBundleItemsOnInvoice) bundle.bundleItems = std::move(parts);
    return bundle;
}

// Keeps the stored order of the groups, with bundles in their place among plain lines. Nothing is
// merged: each line of a group without a bundle id becomes its own row.
std::vector<zt_core::PrintItem> GroupedOrderDetailPrintMapper::toPrintItems(
    const std::vector<zt_core::GroupedOrderDetailItem>& groups) {
    std::vector<zt_core::PrintItem> out;
    for (const auto& group : groups) {
        if (group.bundleId) {
            out.push_back(toBundlePrintItem(group));
            continue;
        }
        for (const auto& line : group.items) out.push_back(OrderDetailItemPrintMapper::toPrintItem(line));
    }
    return out;
}

// Besides the fields shared with paymentModeFromOrderPayment, this fills loyaltyPointsUsed, which
// buildReceiptLoyaltyInfo turns into the points text on a reprint.
zt_core::PaymentModePrintData OrderPrintDataHelper::paymentModeFromOrderPaymentDetail(
    const zt_core::OrderPaymentDetail& payment) {
    zt_core::PaymentModePrintData out;
    out.paymentType = payment.paymentType;
    out.amount = Rounding2::rounding2(payment.amount);
    out.cardType = payment.cardType;
    out.lastFourDigits = payment.lastFourDigits;
    out.transactionId = payment.transactionId;
    out.referenceId = payment.referenceID;
    out.bankReferenceNumber = payment.bankRRN;
    out.loyaltyName = payment.loyaltyName;
    // A loyalty payment stores the points it used as its transaction id.
    if (payment.paymentType == u"PAYMENT_LOYALTY") out.loyaltyPointsUsed = payment.transactionId;
    return out;
}

zt_core::CustomerPrintData OrderPrintDataHelper::customerFromOrderCustomerInfo(const zt_core::OrderCustomerInfo& customer) {
    zt_core::CustomerPrintData block;
    block.name = customer.customerName;
    block.phone = customer.phone;
    block.phoneCode = customer.phoneCode;
    block.email = customer.email;
    block.pan = customer.panNumber;
    block.taxNumber = customer.gstNumber;
    block.billingAddress = resolvedAddress(customer.addresses, true);
    // The address list is tried first, and the single address text is used only when the list
    // gives nothing printable. The shipping address has no such fallback and stays absent.
    if (!block.billingAddress) block.billingAddress = sanitizeAddress(customer.address);
    block.shippingAddress = resolvedAddress(customer.addresses, false);
    return block;
}

// Prints a customer only when both name and phone are stored; with either missing, the whole block
// is left out. The sales order reprint is less strict and asks for the name alone.
std::optional<zt_core::CustomerPrintData> OrderPrintDataHelper::buildCustomerPrintDataFromOrderDetail(
    const zt_core::OrderDetail& detail) {
    if (!detail.customer || detail.customer->customerName.isEmpty() || detail.customer->phone.isEmpty()) {
        return std::nullopt;
    }
    return customerFromOrderCustomerInfo(*detail.customer);
}

// Reprints a stored order with amounts worked out by the caller. The parameters are taken by value
// because a coroutine keeps such copies across its suspension, whereas references could outlive
// what they point to. The helper itself must stay alive until the task is done, as session_ is
// read after the await.
QCoro::Task<zt_core::OrderPrintData> OrderPrintDataHelper::getOrderPrintDataFromOrderDetail(
    zt_core::OrderDetail detail, zt_core::AmountDetail amounts, QString fallbackBillNumber) const {
    auto requiring = requireSessionMeta(session_);
    const zt_core::SessionMeta meta = co_await std::move(requiring);
    const auto& summary = detail.summary;
    std::vector<zt_core::PaymentModePrintData> payments;
    for (const auto& p : detail.payments) payments.push_back(paymentModeFromOrderPaymentDetail(p));
    zt_core::OrderPrintBuilder builder;
    builder.items = GroupedOrderDetailPrintMapper::toPrintItems(detail.items);
    builder.payments = payments;
    builder.customer = buildCustomerPrintDataFromOrderDetail(detail);
    builder.store = buildStorePrintData(meta.store, meta.chain, session_.receiptImagePath);
    builder.header(summary.invoiceNumber, QStringLiteral("Tax Invoice"));
    // An order read without its count (the field absent reads -1, or 0)
    // was still printed when it was sold: its reprint is a duplicate, and
    // is never taken for the sale's first print (which opens the drawer).
    builder.numReceiptPrints(summary.numReceiptPrints >= 1 ? summary.numReceiptPrints : 2);
    // The caller's number stands in when the stored order has no id. The user is the one signed in
    // now, read from the session's meta, not the one who made the sale.
    builder.billing(summary.orderID.isEmpty() ? fallbackBillNumber : summary.orderID, summary.orderCreationTimeLocal,
                    summary.orderType, session_.now(), meta.user.userName, session_.counterName,
                    QStringLiteral("Bill No."), QStringLiteral("Bill Time"), summary.orderRemarks);
    // Both figures come from the stored detail and not from the printed rows, so they don't depend
    // on whether a bundle shows its parts.
    builder.itemSummary(detail.totalItemCount(), flattenedQuantity(detail));
    builder.amountDetail = amounts;
    builder.loyaltyInfo = buildReceiptLoyaltyInfo(amounts, payments);
    builder.irnQRCode = summary.IRNNumber;
    co_return builder.build();
}

// Reprints a stored proforma. Rows are made line by line without merging or bundling, so two equal
// stored lines stay two rows. As in the other reprints, the argument is a copy and the helper must
// outlive the task.
QCoro::Task<zt_core::ProformaPrintData> OrderPrintDataHelper::getProformaPrintDataFromDetail(ProformaData proforma) const {
    auto requiring = requireSessionMeta(session_);
    const zt_core::SessionMeta meta = co_await std::move(requiring);
    zt_core::ProformaPrintData data;
    for (const auto& line : proforma.items) {
        zt_core::PrintItem item;
        item.name = line.productName + QLatin1Char(' ');
        if (!line.batchVariantName.isEmpty()) item.name += QLatin1Char('(') + line.batchVariantName + QLatin1Char(')');
        item.quantity = zt_core::doubleToQString(line.quantityOrdered);
        // The unit price, as the first print shows it: "productValue" is the
        // line's whole value, which the slip would multiply by the quantity again.
        item.price = Rounding2::rounding2(line.productActualPrice);
        item.productBasePrice = Rounding2::rounding2(line.productBasePrice);
        item.mrp = line.mrp;
        // The unit's name where the line carries it ("soldIn" may be its id).
        item.soldInValue = line.soldInValue.isEmpty() ? line.soldIn : line.soldInValue;
        // Kept in a local so that the tax and discount lists read below have an owner for the
        // length of both loops; looping over a temporary's member could leave the list dangling.
        const zt_core::AmountDetail lineAmounts = line.amountDetail();
        for (const auto& tax : lineAmounts.taxes()) {
            item.taxItems.push_back({zt_core::doubleToQString(Rounding2::rounding2(tax.taxPercentage)),
                                     Rounding2::rounding2(tax.taxValue)});
        }
        for (const auto& discount : lineAmounts.discounts()) item.discountItem.push_back({discount.name, discount.value});
        data.items.push_back(std::move(item));
    }
    if (proforma.customer) {
        zt_core::CustomerPrintData block = customerBlockOf(*proforma.customer);
        // customerBlockOf fills both addresses, but the first print of a proforma carries only the
        // billing address, and the reprint has to match it.
        block.shippingAddress.reset();
        data.customer = block;
    }
    data.store = buildStorePrintData(meta.store, meta.chain, session_.receiptImagePath);
    // The reprint's own title: the slip shows it is no new proforma.
    data.header = {QStringLiteral("This proforma invoice already exists."), QString(), QString()};
    const auto& summary = proforma.summary;
    data.billing = {summary.proformaInvoiceID, summary.PICreationTimeLocal, session_.now(), summary.userName,
                    QString(),                 QString(),                   summary.PIRemarks, QStringLiteral("PI ID"),
                    QStringLiteral("PI Time")};
    data.amounts = proforma.amountDetail;
    co_return data;
}

// Reprints a stored sales order by mapping it to the ordinary order detail, so items, payments and
// amounts go through the same mappers as a normal reprint. The summary is still read from the
// original response, which holds the sales order's own id, status and times.
QCoro::Task<zt_core::OrderPrintData> OrderPrintDataHelper::getSalesOrderPrintData(
    zt_core::SalesOrderDetailResponse detail) const {
    // Checked before the session is awaited, so an incomplete response fails at once, and the
    // optional can be dereferenced below without a further test.
    if (!detail.summary) throw std::runtime_error("SalesOrderSummary is missing");
    auto requiring = requireSessionMeta(session_);
    const zt_core::SessionMeta meta = co_await std::move(requiring);
    const zt_core::OrderDetail order = zt_core::SaleOrderDetailMapper::toDomain(detail);
    const auto& summary = *detail.summary;
    std::vector<zt_core::PaymentModePrintData> payments;
    for (const auto& p : order.payments) payments.push_back(paymentModeFromOrderPaymentDetail(p));
    const zt_core::AmountDetail amounts = order.buildAmountDetail();
    const SalesOrderHeading heading = salesOrderHeading(summary.invoiceStatus);
    zt_core::OrderPrintBuilder builder;
    builder.store = buildStorePrintData(meta.store, meta.chain, session_.receiptImagePath);
    builder.header(QString(), heading.title);
    // The creation time is preferred, with the POS date in its place when that time is absent or
    // empty.
    QString billTime = summary.salesOrderCreationTimeLocal.value_or(QString());
    if (billTime.isEmpty()) billTime = summary.posDate.value_or(QString());
    // The user who billed the order is printed; the signed-in user is named only where none was
    // stored.
    QString user = summary.billingUsername.value_or(QString());
    if (user.isEmpty()) user = meta.user.userName;
    builder.billing(summary.salesOrderID, billTime, QStringLiteral("Sales Order"), session_.now(), user, QString(),
                    heading.billNumberLabel, heading.billTimeLabel);
    builder.items = GroupedOrderDetailPrintMapper::toPrintItems(order.items);
    builder.itemSummary(order.totalItemCount(), flattenedQuantity(order));
    builder.amountDetail = amounts;
    builder.payments = payments;
    builder.loyaltyInfo = buildReceiptLoyaltyInfo(amounts, payments);
    // A name is enough here, so a booking stored without a phone number still shows its customer.
    if (order.customer && !order.customer->customerName.isEmpty()) {
        builder.customer = customerFromOrderCustomerInfo(*order.customer);
    }
    co_return builder.build();
}

}  // namespace rodi
