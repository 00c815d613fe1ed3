/*
 * Converts cart lines into pricing input, choosing one of two routes for each. An ordinary line,
 * or a bundle with a price or tax of its own, goes through plainLine, which settles its taxes; a
 * bundle priced and taxed from its children gets them as child lines instead. Both routes start
 * from basicCartOf and both resolve taxes in taxIdsFor. slabPriceOverrides serves a second round:
 * its result, made from the first pricing's amounts, goes into the options of a new builder.
 */
#include "zt_core/cart_calculation/basic_cart_builder.h"

#include <algorithm>

#include "zt_core/cart_calculation/tax_resolution_service.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/utils/deep_hash.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

std::optional<QString> idText(const std::optional<qint64>& id) {
    // An absent id stays absent instead of turning into the text of a number.
    return id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
}

// The fields every input line takes from its cart line as they are.
BasicCart basicCartOf(const CartItem& line, qint64 key) {
    BasicCart b;
    b.lineKey = key;
    b.productId = QString::number(line.productId);
    b.name = line.name;
    b.quantity = line.baseQuantity();
    b.consumableQuantity = b.quantity;
    b.unitPrice = line.perItemPrice();
    b.mrp = line.mrp;
    b.priceIncludesTaxes = line.priceIncludesTaxes;
    b.categoryId = idText(line.categoryId);
    b.brandId = idText(line.brandId);
    b.variantId = idText(line.batchVariantId);
    b.subCategoryId = idText(line.subCategoryId);
    b.incomeHead = line.incomeHead;
    b.manufacturerId = idText(line.manufacturerID);
    return b;
}

}  // namespace

BasicCartBuilder::BasicCartBuilder(const TaxMap& taxMap, Options options)
    : taxMap_(taxMap), options_(std::move(options)) {
    // Filled only when HSN taxes are mandated, the one case in which taxIdsFor reads it. It is a
    // copy taken here, whereas a line's own ids are looked up in the map at each build, so a map
    // changed in between would leave the two out of step.
    if (options_.mandateHsn) {
        allTaxes_.reserve(std::size_t(taxMap_.size()));
        for (const TaxData& t : taxMap_) allTaxes_.push_back(t);
        std::sort(allTaxes_.begin(), allTaxes_.end(), [](const TaxData& a, const TaxData& b) { return a.id < b.id; });
    }
}

std::vector<BasicCart> BasicCartBuilder::build(const std::vector<CartItem>& lines) const {
    std::vector<BasicCart> out;
    out.reserve(lines.size());
    for (const CartItem& line : lines) out.push_back(build(line));
    return out;
}

BasicCart BasicCartBuilder::build(const CartItem& line) const {
    const qint64 key = lineItemKey(line);
    // Both flags are needed: a bundle with only one of them is priced as a plain line, with taxes
    // on the parent and no child lines.
    const bool fromChildren = line.bundle && line.bundle->info.isDynamicPrice && line.bundle->info.isDynamicTax;
    if (!fromChildren) {
        BasicCart b = plainLine(line, key);
        b.bundleChildIntrinsicAmounts = bundleChildIntrinsicAmounts(line);
        return b;
    }
    // Priced and taxed from its children: the parent carries no taxes of its own.
    BasicCart b = basicCartOf(line, key);
    // Replaces the per-item price and the tax flag that basicCartOf copied; the option that
    // overrides the flag is not consulted on this route.
    b.unitPrice = line.bundle->amountDetail.subtotal();
    b.priceIncludesTaxes = false;
    if (options_.channelCharges) b.chargeIds = line.chargeIds;
    for (const SelectedBundleGroup& group : line.bundle->groups) {
        // Groups are flattened in the same order as in bundleChildIntrinsicAmounts, so a child and
        // its stored amount share one index. Changing one loop without the other would pair
        // children with wrong amounts.
        for (const CartItem& child : group.cartItem) b.childItems.push_back(bundleChild(child, key));
    }
    b.bundleChildIntrinsicAmounts = bundleChildIntrinsicAmounts(line);
    return b;
}

BasicCart BasicCartBuilder::plainLine(const CartItem& line, qint64 key) const {
    BasicCart b = basicCartOf(line, key);
    if (options_.priceIncludesTaxes) b.priceIncludesTaxes = *options_.priceIncludesTaxes;
    if (options_.channelCharges) b.chargeIds = line.chargeIds;
    if (!line.nonProduct) {
        const auto slab = options_.slabPrices.constFind(key);
        // Used only to choose the slab; b.unitPrice keeps the price set by basicCartOf.
        const double slabPrice = slab != options_.slabPrices.constEnd() ? *slab : line.perItemPrice();
        // A channel without taxes wins over the replacement ids, and those win over the line's
        // own. Even an empty list goes on to taxIdsFor, since a slab can still supply taxes.
        const QStringList own =
            !options_.channelTaxes ? QStringList{} : options_.taxIds ? *options_.taxIds : line.taxIds;
        b.taxIds = taxIdsFor(line, own, slabPrice);
    }
    return b;
}

BasicCart BasicCartBuilder::bundleChild(const CartItem& child, qint64 parentKey) const {
    BasicCart b = basicCartOf(child, bundleChildKey(parentKey, child));
    // The slab is chosen by the child's own price; slabPrices is not looked up for children.
    if (!child.nonProduct && options_.channelTaxes) b.taxIds = taxIdsFor(child, child.taxIds, child.perItemPrice());
    return b;
}

QStringList BasicCartBuilder::taxIdsFor(const CartItem& line, const QStringList& ownIds, double slabPrice) const {
    std::vector<TaxData> own;
    own.reserve(std::size_t(ownIds.size()));
    for (const QString& text : ownIds) {
        const auto id = parseIntegerText(text.toStdString());
        // Ids that are no number or not in the map drop out here, so they never reach the
        // resolution or the result.
        if (!id) continue;
        const auto it = taxMap_.constFind(*id);
        if (it != taxMap_.constEnd()) own.push_back(*it);
    }
    const std::vector<TaxData> resolved =
        options_.mandateHsn ? TaxResolutionService::resolveTaxes(options_.calculateIGST, line.hsnCode, true, own,
                                                                 allTaxes_, options_.slabs, slabPrice)
                            : std::move(own);
    QStringList ids;
    ids.reserve(qsizetype(resolved.size()));
    for (const TaxData& t : resolved) ids.push_back(QString::number(t.id));
    return ids;
}

qint64 BasicCartBuilder::bundleChildKey(qint64 parentKey, const CartItem& child) {
    return static_cast<qint64>(DeepHash::combineAll({static_cast<quint64>(parentKey),
                                                     static_cast<quint64>(lineItemKey(child)),
                                                     static_cast<quint64>(child.lineKey())}));
}

std::vector<AmountDetail> BasicCartBuilder::bundleChildIntrinsicAmounts(const CartItem& line) {
    std::vector<AmountDetail> out;
    if (!line.bundle) return out;
    const std::map<qint64, AmountDetail>& stored = line.bundle->eachCartAmount;
    for (const SelectedBundleGroup& group : line.bundle->groups) {
        for (const CartItem& child : group.cartItem) {
            // Stored amounts are keyed by the child's line item key alone, not by bundleChildKey,
            // which also mixes in the parent.
            const auto it = stored.find(lineItemKey(child));
            out.push_back(it != stored.end() ? it->second : child.amountDetail);
        }
    }
    return out;
}

QHash<qint64, double> BasicCartBuilder::slabPriceOverrides(const std::vector<CartItem>& lines,
                                                           const LineAmounts& amounts) {
    QHash<qint64, double> out;
    for (const CartItem& line : lines) {
        const qint64 key = lineItemKey(line);
        const auto it = amounts.constFind(key);
        // Lines without a discount get no entry, and plainLine then falls back to their per-item
        // price.
        if (it == amounts.constEnd() || !(it->totalDiscount() > 0)) continue;
        const double quantity = line.baseQuantity();
        // Keeps the division below from a zero or negative quantity.
        if (quantity <= 0) continue;
        // The discount covers the whole line, so it is spread over the base units first: a base
        // price of 1050 with 100 off 2 units gives 1050 - 50 = 1000.
        out.insert(key, it->basePrice() - it->totalDiscount() / quantity);
    }
    return out;
}

}  // namespace zt_core
