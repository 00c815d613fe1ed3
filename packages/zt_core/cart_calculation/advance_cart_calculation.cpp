#include "zt_core/cart_calculation/advance_cart_calculation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>

#include "zt_core/models/sale/applied_charge.h"
#include "zt_core/cart_calculation/bundle_child_amount_splitter.h"
#include "zt_core/cart_calculation/tax_calculation.h"
#include "zt_core/models/discount/applied_discount.h"
#include "zt_core/promotion_engine/id_interner.h"
#include "zt_core/promotion_engine/main_discount_engine.h"
#include "zt_core/utils/number_formatter.h"

namespace zt_core {

namespace {


// The record of a granted discount, one per discount and calculation, shared
// by every line it is on; each entry carries its own amount.
class DiscountMeta final : public AppliedAmountSource {
public:
    explicit DiscountMeta(DiscountPtr discount) : discount_(std::move(discount)) {}
    Json toJson(double value) const override { return AppliedDiscount::fromDiscount(*discount_, value).toJson(); }

private:
    DiscountPtr discount_;
};

// The record of a charge on one line or on the order: the master record,
// shared, and the taxes of this amount.
class ChargeMeta final : public AppliedAmountSource {
public:
    ChargeMeta(std::shared_ptr<const ChargeData> master, std::vector<CalculatedTax> taxes)
        : master_(std::move(master)), taxes_(std::move(taxes)) {}
    Json toJson(double value) const override {
        const ChargeData& m = *master_;
        AppliedCharge applied;
        applied.additionalChargeID = m.additionalChargeID;
        applied.additionalChargeName = m.name;
        applied.accountID = m.accountID;
        applied.accountName = m.accountName;
        applied.additionalChargePrice = value;
        applied.additionalChargeValue = m.value;
        applied.appliedOnLevel = m.appliedOnLevel;
        applied.chargeType = m.chargeType;
        applied.taxes = taxes_;
        return applied.toJson();
    }

private:
    std::shared_ptr<const ChargeData> master_;
    std::vector<CalculatedTax> taxes_;
};

// A charge as one calculation applies it: its own taxes resolved once, its
// master record shared by the entries it makes.
struct PreparedCharge {
    const ApplyCharge* charge = nullptr;
    ResolvedTaxes taxes;
    std::shared_ptr<const ChargeData> master;
};

std::vector<PreparedCharge> prepareCharges(const std::vector<ApplyCharge>& charges, const TaxMap& taxMap) {
    std::vector<PreparedCharge> out;
    out.reserve(charges.size());
    for (const ApplyCharge& c : charges) {
        PreparedCharge p;
        p.charge = &c;
        p.taxes = BaseCalculation::calculateTaxRate(c.taxIds, taxMap);
        if (c.chargeData) p.master = std::make_shared<const ChargeData>(*c.chargeData);
        out.push_back(std::move(p));
    }
    return out;
}

struct DiscountInfo {
    double total = 0;
    std::vector<AppliedAmount> amounts;
    double taxAdjustment = 0;
};

struct ChargeInfo {
    double total = 0;
    std::vector<AppliedAmount> amounts;
};

// The granted discounts, once each by id, in order of first use, and the
// one record of each discount object that its entries share.
class AppliedDiscountSet {
public:
    explicit AppliedDiscountSet(const std::vector<DiscountPtr>& owners) : owners_(owners) {}
    const std::shared_ptr<const AppliedAmountSource>& add(const BaseDiscount* discount) {
        auto& meta = metas_[discount];
        if (!meta) {
            // A discount object met for the first time; its id may still be
            // another object's.
            const DiscountPtr& d = *std::find_if(owners_.begin(), owners_.end(),
                                                 [discount](const DiscountPtr& o) { return o.get() == discount; });
            meta = std::make_shared<DiscountMeta>(d);
            if (seen_.find(d->id) < 0) {
                seen_.intern(d->id);
                list_.push_back(d);
            }
        }
        return meta;
    }
    std::vector<DiscountPtr> take() { return std::move(list_); }

private:
    const std::vector<DiscountPtr>& owners_;  // every granted discount, kept alive by the engine's run
    IdInterner seen_;
    std::vector<DiscountPtr> list_;
    std::unordered_map<const BaseDiscount*, std::shared_ptr<const AppliedAmountSource>> metas_;
};

// Order-scope charges in the order the lines first met them; a charge is
// known by its place in the caller's list.
class OrderChargeSet {
public:
    explicit OrderChargeSet(std::size_t count) : seen_(count, false) {}
    void add(std::size_t index) {
        if (seen_[index]) return;
        seen_[index] = true;
        order_.push_back(index);
    }
    const std::vector<std::size_t>& order() const { return order_; }

private:
    std::vector<bool> seen_;
    std::vector<std::size_t> order_;
};

// The running sum of the line amounts: the amount-detail addition done in
// place (tax lines added by tax id, discounts and charges by name, in
// first-seen order; the total kept in its two-decimal form after every line;
// order charges not carried), so a long cart is not copied once per line.
class CartAmountSum {
public:
    void add(const AmountDetail& line) {
        const AmountDetail::Fields& b = line.fields();
        for (const CalculatedTax& t : b.taxes) {
            const auto at = taxIndex_.constFind(t.taxID);
            if (at == taxIndex_.constEnd()) {
                taxIndex_.insert(t.taxID, qsizetype(f_.taxes.size()));
                f_.taxes.push_back(t);
            } else {
                // CalculatedTax's addition for the same id, in place: the
                // sum's texts are the kept ones already.
                CalculatedTax& kept = f_.taxes[std::size_t(*at)];
                kept.taxValue += t.taxValue;
                kept.taxableAmount = kept.taxableAmount.value_or(0) + t.taxableAmount.value_or(0);
            }
        }
        merge(f_.discounts, discountIndex_, discountByText_, b.discounts);
        merge(f_.charges, chargeIndex_, chargeByText_, b.charges);
        f_.total = NumberFormatter::roundDouble(f_.total + b.total);
        f_.subtotal += b.subtotal;
        f_.basePrice += b.basePrice;
        f_.totalTax += b.totalTax;
        f_.totalDiscount += b.totalDiscount;
        f_.totalCharge += b.totalCharge;
        f_.rounding += b.rounding;
        f_.orderLevelCharge += b.orderLevelCharge;
        f_.productLevelCharge += b.productLevelCharge;
        f_.grossBillDecimal += b.grossBillDecimal;
    }
    // The sum's fields; its total is already in the two-decimal form.
    AmountDetail::Fields take() { return std::move(f_); }

private:
    // An amount's name is a copy of its record's name and shares its text, so
    // the text's address finds the entry before the name is hashed. Only the
    // address of an entry's own name is kept: that text lives, unchanged, as
    // long as the entry, so an address found always names that entry's text.
    static void merge(std::vector<AppliedAmount>& into, QHash<QString, qsizetype>& index,
                      std::unordered_map<const QChar*, qsizetype>& byText, const std::vector<AppliedAmount>& items) {
        for (const AppliedAmount& a : items) {
            const QChar* text = a.name.constData();
            if (const auto known = byText.find(text); known != byText.end()) {
                AppliedAmount& kept = into[std::size_t(known->second)];
                if (kept.name.constData() == text && kept.name.size() == a.name.size()) {
                    addInto(kept, a);
                    continue;
                }
            }
            const auto at = index.constFind(a.name);
            if (at == index.constEnd()) {
                index.insert(a.name, qsizetype(into.size()));
                byText.insert_or_assign(text, qsizetype(into.size()));
                into.push_back(a);
            } else {
                addInto(into[std::size_t(*at)], a);
            }
        }
    }
    // What AppliedAmount's addition gives, without copying the meta again.
    static void addInto(AppliedAmount& kept, const AppliedAmount& a) {
        kept.value += a.value;
        if (!kept.meta) kept.meta = a.meta;
    }

    AmountDetail::Fields f_;
    QHash<qint64, qsizetype> taxIndex_;
    QHash<QString, qsizetype> discountIndex_;
    QHash<QString, qsizetype> chargeIndex_;
    std::unordered_map<const QChar*, qsizetype> discountByText_;
    std::unordered_map<const QChar*, qsizetype> chargeByText_;
};

TaxBucketMap lineTaxBuckets(const CartProductSnapshot& line, double price) {
    TaxBucketMap buckets;
    const double base = std::max(0.0, price * line.quantity);
    if (!line.children.empty()) {
        double totalWeight = 0;
        for (const CartProductSnapshot& c : line.children) totalWeight += c.unitPrice * c.quantity;
        for (const CartProductSnapshot& c : line.children) {
            const double share = totalWeight > 0 ? c.unitPrice * c.quantity / totalWeight * base : 0;
            BaseCalculation::accumulateTaxableBase(buckets, c.taxes, share);
        }
    } else {
        BaseCalculation::accumulateTaxableBase(buckets, line.taxes, base);
    }
    return buckets;
}

double bucketTax(const TaxBucketMap& buckets) {
    double sum = 0;
    for (const TaxBucket& b : buckets) sum += Rounding2::rounding2(b.percentage / 100 * b.taxableAmount);
    return Rounding2::rounding2(sum);
}

// `bucketTax(lineTaxBuckets(line, price))` of a line without children, without
// building the buckets: each tax id's base is summed as its bucket would sum
// it, so the figure is the same to the last bit.
double lineTaxAt(const CartProductSnapshot& line, double price) {
    const double base = std::max(0.0, price * line.quantity);
    const std::vector<TaxData>& taxes = line.taxes;
    double sum = 0;
    for (std::size_t i = 0; i < taxes.size(); ++i) {
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) seen = taxes[j].id == taxes[i].id;
        if (seen) continue;
        double amount = 0;
        for (std::size_t j = i; j < taxes.size(); ++j) {
            if (taxes[j].id == taxes[i].id) amount += base;
        }
        sum += Rounding2::rounding2(taxes[i].value / 100 * amount);
    }
    return Rounding2::rounding2(sum);
}

// Whether the line's marked price includes its taxes. A bundle priced from its
// children does when each of them does (a combo of two inclusive dishes is
// sold at the sum of their marked prices); one that mixes inclusive and
// exclusive children has no marked price with its taxes in it.
bool markedWithTaxes(const CartProductSnapshot& line) {
    if (line.children.empty()) return line.priceIncludesTaxes;
    return std::all_of(line.children.begin(), line.children.end(),
                       [](const CartProductSnapshot& c) { return c.priceIncludesTaxes && c.children.empty(); });
}

// The line before discounts and charges, net of tax. A tax-inclusive line is
// charged its marked price: its taxes are rounded each on its own, so the net
// is what the marked amount leaves after them, never the net price rounded
// apart (43.81 and twice 1.10 would charge 46.01 for a 46.00 item). `tax0` is
// the line's tax at `price`, its discounted price.
double lineSubtotal(const CartProductSnapshot& line, double price, double tax0) {
    const double marked = line.markedPrice * line.quantity;
    if (!markedWithTaxes(line) || !(marked > 0)) return Rounding2::rounding2(line.unitPrice * line.quantity);
    double undiscountedTax = tax0;
    if (price != line.unitPrice) {
        undiscountedTax = line.children.empty() ? lineTaxAt(line, line.unitPrice)
                                                : bucketTax(lineTaxBuckets(line, line.unitPrice));
    }
    return Rounding2::rounding2(Rounding2::rounding2(marked) - undiscountedTax);
}

// The engine's live entries grouped by line, each line's in grant order, in
// one array. An entry names its line by place and its discount by pointer:
// the discount's id, name and kind are read from the discount, never copied
// into each line's entry.
class EntriesByLine {
public:
    EntriesByLine(std::size_t lines, const std::vector<GrantedEntry>& granted) {
        start_.assign(lines + 1, 0);
        for (const GrantedEntry& g : granted) {
            if (g.live && g.discount && std::size_t(g.line) < lines) ++start_[std::size_t(g.line) + 1];
        }
        for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
        entries_.resize(start_.back());
        std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
        for (const GrantedEntry& g : granted) {
            if (g.live && g.discount && std::size_t(g.line) < lines) entries_[fill[std::size_t(g.line)]++] = &g;
        }
    }
    std::span<const GrantedEntry* const> of(std::size_t line) const {
        return {entries_.data() + start_[line], start_[line + 1] - start_[line]};
    }

private:
    std::vector<std::size_t> start_;
    std::vector<const GrantedEntry*> entries_;
};

DiscountInfo lineDiscounts(std::span<const GrantedEntry* const> resolved, double f, AppliedDiscountSet& applied) {
    DiscountInfo info;
    info.amounts.reserve(resolved.size());
    double adj = 0;
    for (const GrantedEntry* r : resolved) {
        const double a = r->amount;
        double b = Rounding2::rounding2(a);
        if (f > 0) {
            if (r->discount->value.type == DiscountValueType::amount) {
                adj += a - a / (f + 1);
            } else {
                const double g = Rounding2::rounding2(a * (f + 1));
                adj += g - b;
                b = g;
            }
        }
        info.amounts.push_back(AppliedAmount{r->discount->name, b, AppliedMeta(applied.add(r->discount), b)});
        info.total += b;
    }
    info.taxAdjustment = Rounding2::rounding2(adj);
    return info;
}

AppliedAmount chargeAmount(const PreparedCharge& charge, std::vector<CalculatedTax> taxes, double x) {
    const double value = Rounding2::rounding2(x);
    AppliedMeta meta;
    if (charge.master) meta = AppliedMeta(std::make_shared<ChargeMeta>(charge.master, std::move(taxes)), value);
    return AppliedAmount{charge.charge->name, value, std::move(meta)};
}

ChargeInfo lineCharges(const std::vector<PreparedCharge>& charges, const CartProductSnapshot& line,
                       TaxBucketMap& lineBuckets, double price, OrderChargeSet& orderCharges) {
    ChargeInfo info;
    double total = 0;
    for (std::size_t i = 0; i < charges.size(); ++i) {
        const ApplyCharge& c = *charges[i].charge;
        if (c.scope == AdjustmentScope::order) {
            orderCharges.add(i);
            continue;
        }
        if (!line.chargeIds.contains(c.id)) continue;
        const double perUnit = c.type == AdjustmentType::absolute ? c.value : c.value * price / 100;
        const double d = perUnit * line.quantity;

        // A charge without taxes of its own is taxed like the line it is on.
        const std::vector<TaxData>& own = charges[i].taxes.taxes;
        const std::vector<TaxData>& taxes = own.empty() ? line.taxes : own;
        TaxBucketMap buckets;
        BaseCalculation::accumulateTaxableBase(buckets, taxes, d);
        BaseCalculation::accumulateTaxableBase(lineBuckets, taxes, d);

        info.amounts.push_back(chargeAmount(charges[i], BaseCalculation::buildTaxBreakupFromBuckets(buckets), d));
        total += Rounding2::rounding2(d);
    }
    info.total = Rounding2::rounding2(total);
    return info;
}

AmountDetail applyOrderLevelCharges(bool finalRoundOff, const std::vector<PreparedCharge>& charges,
                                    const OrderChargeSet& orderCharges, AmountDetail::Fields cart) {
    const double cartTotal = cart.total;
    std::vector<AppliedAmount> allCharges = std::move(cart.charges);
    std::vector<AppliedAmount> orderAmounts;
    orderAmounts.reserve(orderCharges.order().size());
    TaxBucketMap orderBuckets;
    double orderLevelCharge = 0;
    for (std::size_t index : orderCharges.order()) {
        const ApplyCharge& c = *charges[index].charge;
        const double b = c.type == AdjustmentType::absolute ? c.value : c.value * cartTotal / 100;
        const ResolvedTaxes& resolved = charges[index].taxes;
        TaxBucketMap own;
        BaseCalculation::accumulateTaxableBase(own, resolved.taxes, b);
        BaseCalculation::accumulateTaxableBase(orderBuckets, resolved.taxes, b);
        AppliedAmount amount = chargeAmount(charges[index], BaseCalculation::buildTaxBreakupFromBuckets(own), b);
        allCharges.push_back(amount);
        orderAmounts.push_back(std::move(amount));
        orderLevelCharge += resolved.rate / 100 * b + b;
    }

    std::vector<CalculatedTax> taxes = std::move(cart.taxes);
    for (CalculatedTax& t : BaseCalculation::buildTaxBreakupFromBuckets(orderBuckets)) taxes.push_back(std::move(t));
    taxes = BaseCalculation::mergeTaxBreakups(taxes);
    const double tax = BaseCalculation::sumTax(taxes);
    const double totalCharge = Rounding2::rounding2(AppliedAmountList::sum(allCharges));
    const double e = Rounding2::rounding2(cart.subtotal - cart.totalDiscount + totalCharge + tax);

    AmountDetail::Fields f;
    if (finalRoundOff) {
        f.total = std::round(e);
        f.rounding = Rounding2::rounding2(f.total - e);
    } else {
        f.total = e;
        f.rounding = 0;
    }
    f.subtotal = cart.subtotal;
    f.basePrice = cart.basePrice;
    f.totalDiscount = cart.totalDiscount;
    f.discounts = std::move(cart.discounts);
    f.productLevelCharge = cart.productLevelCharge;
    f.taxes = std::move(taxes);
    f.totalTax = Rounding2::rounding2(tax);
    f.totalCharge = totalCharge;
    f.charges = std::move(allCharges);
    f.orderCharges = std::move(orderAmounts);
    f.orderLevelCharge = orderLevelCharge;
    f.grossBillDecimal = e;
    return AmountDetail(std::move(f));  // the total through the two-decimal text form
}

// The taxes of a tax-id list, resolved once per calculation: a cart's lines
// share a few lists (a shop has a handful of tax groups), and resolving one
// reads its ids as numbers and looks each up in the tax map.
class TaxListCache {
public:
    TaxListCache(const TaxMap& taxMap, bool calculateIGST) : taxMap_(taxMap), igst_(calculateIGST) {}
    const ResolvedTaxes& of(const QStringList& taxIds) {
        for (const auto& [ids, resolved] : known_) {
            if (ids == taxIds) return resolved;
        }
        if (known_.size() < kListsKept) {
            known_.emplace_back(taxIds, BaseCalculation::calculateTaxRate(taxIds, taxMap_, igst_));
            return known_.back().second;
        }
        spare_ = BaseCalculation::calculateTaxRate(taxIds, taxMap_, igst_);
        return spare_;
    }

private:
    // Past this many lists a linear look costs more than it saves.
    static constexpr std::size_t kListsKept = 16;
    const TaxMap& taxMap_;
    bool igst_;
    std::vector<std::pair<QStringList, ResolvedTaxes>> known_;
    ResolvedTaxes spare_;
};

CartProductSnapshot snapshotOf(const BasicCart& line, TaxListCache& taxLists) {
    CartProductSnapshot s;
    s.productId = QString::number(line.lineKey);
    s.catalogProductId = line.productId;
    s.quantity = line.quantity;
    s.consumableQuantity = line.consumableQuantity;
    s.chargeIds = line.chargeIds;
    s.priceIncludesTaxes = line.priceIncludesTaxes;
    static_cast<ProductScope&>(s) = line;
    s.bundleChildIntrinsicAmounts = line.bundleChildIntrinsicAmounts;

    if (!line.childItems.empty()) {
        s.children.reserve(line.childItems.size());
        for (const BasicCart& child : line.childItems) {
            s.children.push_back(snapshotOf(child, taxLists));
            const CartProductSnapshot& c = s.children.back();
            s.unitPrice += c.unitPrice * c.quantity;
            s.mrp += c.mrp * c.quantity;
            s.markedPrice += c.markedPrice * c.quantity;
        }
        s.workingPrice = s.unitPrice;
        return s;
    }

    s.markedPrice = line.unitPrice;
    const ResolvedTaxes& resolved = taxLists.of(line.taxIds);
    s.taxRate = resolved.rate;
    s.taxes = resolved.taxes;
    if (line.priceIncludesTaxes) {
        const InclusiveTaxCalculation mode(line.unitPrice, s.taxRate);
        s.unitPrice = mode.netPrice();
        s.mrp = mode.netOf(line.mrp);
    } else {
        const ExclusiveTaxCalculation mode(line.unitPrice, s.taxRate);
        s.unitPrice = mode.netPrice();
        s.mrp = mode.netOf(line.mrp);
    }
    s.workingPrice = s.unitPrice;
    return s;
}

}  // namespace

AdvanceCartCalculation::AdvanceCartCalculation(CartPricingSettings settings, LocalClock clock)
    : registry_(DiscountStrategyRegistry::standard(settings.promotionTargetCheapestFirst)),
      settings_(settings),
      clock_(std::move(clock)) {}

AdvanceCartCalculation::AdvanceCartCalculation(LocalClock clock)
    : registry_(DiscountStrategyRegistry::standard(CartPricingSettings::fromRegisteredStore().promotionTargetCheapestFirst)),
      clock_(std::move(clock)) {}

AdvanceCartCalculation::AdvanceCartCalculation(DiscountStrategyRegistry registry, LocalClock clock)
    : registry_(std::move(registry)), clock_(std::move(clock)) {}

bool AdvanceCartCalculation::storeFinalRoundOff() {
    return CartPricingSettings::fromRegisteredStore().disableRoundingOfFinalAmount;
}

CartSnapshot AdvanceCartCalculation::getSnapshot(const std::vector<BasicCart>& lines, const TaxMap& taxMap,
                                                 bool calculateIGST) const {
    CartSnapshot snapshot;
    snapshot.products.reserve(lines.size());
    TaxListCache taxLists(taxMap, calculateIGST);
    for (const BasicCart& line : lines) {
        snapshot.products.push_back(snapshotOf(line, taxLists));
        const CartProductSnapshot& s = snapshot.products.back();
        // The value order discounts are ranked against: the cart before
        // discounts, net of tax, quantities applied.
        snapshot.subtotal += s.unitPrice * s.quantity;
    }
    return snapshot;
}

CartCalculatedAmount AdvanceCartCalculation::calculateCart2(const CartSnapshot& snapshot, const TaxMap& taxMap,
                                                            const std::vector<ApplyCharge>& charges,
                                                            const std::vector<DiscountPtr>& discounts,
                                                            bool finalRoundOff) const {
    const MainDiscountEngine engine(registry_, clock_, OrderDiscountPolicy::maxFirst);
    const DiscountExecutionContext engineRun = engine.run(snapshot, discounts);
    const std::vector<ProductExecutionState>& priced = engineRun.productStates();

    const std::size_t lineCount = snapshot.products.size();
    // The engine keeps one state per line in snapshot order (it refuses
    // repeated line keys), so a line's result is found by its place.
    if (priced.size() != lineCount) throw std::logic_error("The discount engine lost cart lines");
    const EntriesByLine resolvedByLine(lineCount, engineRun.entries());
    const bool onMrp = (settings_ ? *settings_ : CartPricingSettings::fromRegisteredStore()).applyDiscountOnMrp;
    const std::vector<PreparedCharge> prepared = prepareCharges(charges, taxMap);

    CartCalculatedAmount result;
    result.lineAmounts.reserve(qsizetype(snapshot.products.size()));
    AppliedDiscountSet applied(engineRun.grantedDiscounts());
    OrderChargeSet orderCharges(charges.size());
    CartAmountSum cart;

    for (std::size_t i = 0; i < lineCount; ++i) {
        const CartProductSnapshot& s = snapshot.products[i];
        double price = priced[i].finalPrice;
        const double qty = s.quantity;
        const std::span<const GrantedEntry* const> resolved = resolvedByLine.of(i);

        const double discounted = price;
        TaxBucketMap buckets = lineTaxBuckets(s, price);
        const double tax0 = bucketTax(buckets);

        // Discounts on a tax-inclusive MRP: an amount off the MRP takes its
        // tax part off the tax, not off the taxable price.
        double f = 0;
        if (onMrp && s.priceIncludesTaxes && price * qty > 0) f = tax0 / (price * qty);
        if (f > 0) {
            double adj = 0;
            for (const GrantedEntry* r : resolved) {
                if (r->discount->value.type == DiscountValueType::amount) adj += r->amount - r->amount / (f + 1);
            }
            if (qty > 0) price += adj / qty;
            if (adj != 0) buckets = lineTaxBuckets(s, price);
        }

        DiscountInfo discountInfo = lineDiscounts(resolved, f, applied);
        ChargeInfo chargeInfo = lineCharges(prepared, s, buckets, price, orderCharges);
        std::vector<CalculatedTax> lineTaxes = BaseCalculation::buildTaxBreakupFromBuckets(buckets);
        double taxSum = 0;
        for (const CalculatedTax& t : lineTaxes) taxSum += t.taxValue;
        const double lineTax = Rounding2::rounding2(taxSum);

        const double gross = lineSubtotal(s, discounted, tax0);
        AmountDetail::Fields f2;
        f2.subtotal = gross + discountInfo.taxAdjustment;
        f2.basePrice = Rounding2::rounding2(s.unitPrice) + discountInfo.taxAdjustment;
        f2.totalTax = lineTax;
        f2.taxes = std::move(lineTaxes);
        f2.totalDiscount = discountInfo.total;
        f2.discounts = std::move(discountInfo.amounts);
        f2.totalCharge = chargeInfo.total;
        f2.productLevelCharge = chargeInfo.total;
        f2.charges = std::move(chargeInfo.amounts);
        f2.total = gross + discountInfo.taxAdjustment - discountInfo.total + chargeInfo.total + lineTax;
        AmountDetail line(std::move(f2));

        const qint64 key = s.productId.toLongLong();
        if (result.lineAmounts.contains(key)) throw DuplicateLineKeyError(s.productId);
        if (!s.bundleChildIntrinsicAmounts.empty()) {
            std::vector<AmountDetail> children = BundleChildAmountSplitter::split(s.bundleChildIntrinsicAmounts, line, qty);
            AmountDetail sum;
            for (const AmountDetail& c : children) sum = sum + c;
            line = std::move(sum);
            result.bundleChildAmounts.insert(key, std::move(children));
        }
        cart.add(line);
        result.lineAmounts.emplace(key, std::move(line));
    }

    result.amountDetail = applyOrderLevelCharges(finalRoundOff, prepared, orderCharges, cart.take());
    result.appliedDiscounts = applied.take();
    return result;
}

}  // namespace zt_core
