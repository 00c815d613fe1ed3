/*
 * Prices a cart by letting discounts act in turn on one shared execution context. run builds the
 * context, orders the discounts and has the registry's strategies apply them; execute wraps run
 * and copies the line prices and grants into a result that stands alone. Since each discount sees
 * what earlier ones left in the context, the order of the run affects the prices.
 */
#include "zt_core/promotion_engine/main_discount_engine.h"

#include <algorithm>

#include "zt_core/promotion_engine/order_discount_strategy3.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

QString real(double v) { return QString::fromStdString(doubleToText(v)); }

}  // namespace

QString ProductPricingResult::toString() const {
    return QStringLiteral("ProductPricingResult(productId: %1, originalPrice: %2, finalPrice: %3)")
        .arg(productId, real(originalPrice), real(finalPrice));
}

// Grants of one product stay in grant order within its list.
QHash<QString, std::vector<ResolvedProductDiscount>> DiscountEngineResult::discountProductMap() const {
    QHash<QString, std::vector<ResolvedProductDiscount>> map;
    for (const auto& e : appliedDiscounts) map[e.productId].push_back(e);
    return map;
}

QHash<QString, ProductPricingResult> DiscountEngineResult::productMap() const {
    QHash<QString, ProductPricingResult> map;
    // insert replaces an earlier entry, so when two lines carry the same product id the map keeps
    // the later one, while products keeps both.
    for (const auto& p : products) map.insert(p.productId, p);
    return map;
}

QString DiscountEngineResult::toString() const {
    QStringList ps, ds;
    for (const auto& p : products) ps << p.toString();
    for (const auto& d : appliedDiscounts) ds << d.toString();
    return QStringLiteral("DiscountEngineResult(products: [%1], appliedDiscounts: [%2])")
        .arg(ps.join(QStringLiteral(", ")), ds.join(QStringLiteral(", ")));
}

void sortByKindAndPriority(std::vector<DiscountPtr>& discounts) {
    // Lower priority numbers come first: within one kind, 1 runs before 5, and equal ones keep
    // their given order. The pointers are dereferenced unchecked, so nulls must be dropped
    // beforehand.
    std::stable_sort(discounts.begin(), discounts.end(), [](const DiscountPtr& a, const DiscountPtr& b) {
        const int ra = kindRank(a->kind), rb = kindRank(b->kind);
        if (ra != rb) return ra < rb;
        return a->priority < b->priority;
    });
}

MainDiscountEngine::MainDiscountEngine(const DiscountStrategyRegistry& registry, LocalClock clock,
                                       OrderDiscountPolicy orderPolicy)
    : registry_(registry), clock_(std::move(clock)), orderPolicy_(orderPolicy) {}

DiscountEngineResult MainDiscountEngine::execute(const DiscountEngineInput& input) const {
    return execute(input.snapshot, input.discounts, input.selectedDiscountIds);
}

DiscountEngineResult MainDiscountEngine::execute(const CartSnapshot& snapshot, const std::vector<DiscountPtr>& discounts,
                                                 const QStringList& selectedDiscountIds) const {
    const DiscountExecutionContext ctx = run(snapshot, discounts, selectedDiscountIds);
    DiscountEngineResult result;
    result.products.reserve(ctx.productStates().size());
    for (const auto& s : ctx.productStates()) result.products.push_back({s.productId(), s.originalPrice, s.finalPrice});
    result.appliedDiscounts = ctx.appliedDiscounts();
    return result;
}

DiscountExecutionContext MainDiscountEngine::run(const CartSnapshot& snapshot, const std::vector<DiscountPtr>& discounts,
                                                 const QStringList& selectedDiscountIds) const {
    // The time is taken once, so the whole run is judged at the same moment. An empty clock falls
    // back to the system time.
    DiscountExecutionContext ctx =
        DiscountExecutionContext::fromSnapshot(snapshot, clock_ ? clock_() : QDateTime::currentDateTime());

    std::vector<DiscountPtr> orderDiscounts, run;
    for (const DiscountPtr& d : discounts) {
        if (!d) continue;
        if (dynamic_cast<const OrderDiscount*>(d.get())) {
            orderDiscounts.push_back(d);
        } else {
            run.push_back(d);
        }
    }
    // maxFirst is the only policy.
    const std::vector<DiscountPtr> resolved = OrderDiscountResolver::resolve(orderDiscounts, snapshot.subtotal);
    run.insert(run.end(), resolved.begin(), resolved.end());
    // Sorting follows the merge, because the list was filled in input order with the resolved
    // order discounts appended.
    sortByKindAndPriority(run);

    for (const DiscountPtr& d : run) {
        // The selection is tested after the resolver, so it can only narrow the list and does not
        // bring back an order discount the resolver left out.
        if (!selectedDiscountIds.isEmpty() && !selectedDiscountIds.contains(d->id)) continue;
        const DiscountStrategy& strategy = registry_.resolve(*d);
        // Eligibility is asked at the discount's own turn, against the context as earlier
        // discounts have changed it.
        if (!strategy.isEligible(*d, ctx)) continue;
        strategy.applyDiscount(d, ctx);
        // Reached only once the discount was eligible and has been applied, so a skipped discount
        // does not remove others.
        if (d->removeOtherDiscount) strategy.removeOtherDiscounts(d, ctx);
    }
    return ctx;
}

}  // namespace zt_core
